// VTG_FrequenciesRootPanel: layout, refresh and commits of the frequencies window.
#include "VTG_FrequenciesRootPanel.h"

#include "COM_Integer.h"
#include "COM_Real.h"
#include "GUI_ActionComponent.h"
#include "GUI_Button.h"
#include "GUI_ChildWindow.h"
#include "GUI_ComboBox.h"
#include "GUI_HBoxLayout.h"
#include "GUI_Label.h"
#include "GUI_LineEdit.h"
#include "GUI_RootVBoxLayout.h"
#include "GUI_RootWindow.h"
#include "GUI_SpinBox.h"
#include "VTG_BlochSelectionPanel.h"
#include "VTG_DataFields.h"
#include "VTG_ModelAccess.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"

#include <QFontMetrics>

#include <vector>

namespace {
// Item i is the distribution method of number i of the problem.
const char* const STATISTICAL_METHODS[] = {"GAUSS"};

/// Sets a flag for the lifetime of the guard.
class Raised {
public:
    // The old value is saved before the flag is raised. Nested guards therefore work: one created
    // while the flag is already true leaves it true when it ends.
    explicit Raised(bool& flag) : mFlag(flag), mOld(flag) { mFlag = true; }
    ~Raised() { mFlag = mOld; }
    // A copy would restore the flag a second time, possibly after another guard had raised it.
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    // Held by reference, so the flag must outlive the guard.
    bool& mFlag;
    bool mOld;
};
} // namespace

VTG_FrequenciesRootPanel::VTG_FrequenciesRootPanel(GUI_ParentWindow& parent,
                                                   const COM_Array<VT_Bloch>* blochs)
    : GUI_RootPanel(parent) {
    setType("VTG_FrequenciesRootPanel");
    initComponents(blochs);
}

// Builds the rows from top to bottom: the level count, the list of equations and the controls of
// the frequency generation. The equations may be null or empty, in which case the level count
// starts at 1 instead of the shared value.
void VTG_FrequenciesRootPanel::initComponents(const COM_Array<VT_Bloch>* blochs) {
    const QFontMetrics metrics = fontMetrics();
    const int h = metrics.height();
    const int w = metrics.horizontalAdvance(QStringLiteral("_"));
    GUI_RootVBoxLayout* root = GUI_RootVBoxLayout::New(*this);
    std::vector<COM_Object*> made{root};

    GUI_HBoxLayout* levels = GUI_HBoxLayout::New();
    root->addToChildren(*levels);
    levels->setSpacing(w);
    GUI_Label* levelsLabel = GUI_Label::New(this, translate("Energy Levels Number"));
    GUI_SpinBox* count = GUI_SpinBox::New(*this, COMPO_SB_ELN);
    count->setMinimumSize(100, 20);
    count->setMaximumSize(100, 20);
    // The same bounds apply to typing and to values set by a refresh; the range is set before the
    // first value so that this one is held to it too.
    count->setRange(1, 100);
    // Set before the layout owns the box: its reports reach no panel yet.
    count->setValue(blochs == nullptr || blochs->size() == 0
                        ? 1
                        : static_cast<int>(VT_Bloch::getLevelsNumber()));
    levels->addToComponents(*levelsLabel);
    levels->addToComponents(*count);
    levels->addSpacer(30);
    made.insert(made.end(), {levels, levelsLabel, count});

    // componentClicked fetches this list as child 0. A panel created before it would take that
    // place, the cast there would fail, and no edit of this window would be stored.
    VTG_BlochSelectionPanel* list = VTG_BlochSelectionPanel::New(*this, blochs);
    root->addPanel(*list);
    made.push_back(list);

    GUI_HBoxLayout* generation = GUI_HBoxLayout::New();
    root->addToChildren(*generation);
    generation->setContentsMargins(h, h, h, h);
    generation->setSpacing(w);
    GUI_Label* methodLabel = GUI_Label::New(this, translate("Frequencies Generation"));
    GUI_ComboBox* method = GUI_ComboBox::New(*this, COMPO_CB_STAT);
    // The order of insertion matters: an item's index is the number stored in the problem, so new
    // methods belong at the end of the table.
    for (const char* item : STATISTICAL_METHODS)
        method->addItem(toQString(translate(item)));
    GUI_Label* meanLabel = GUI_Label::New(this, translate("Mean"));
    GUI_LineEdit* mean = GUI_LineEdit::New(*this, COMPO_LE_MEAN);
    mean->setMinimumSize(100, 20);
    mean->setMaximumSize(100, 20);
    GUI_Label* deltaLabel = GUI_Label::New(this, translate("Delta Type"));
    GUI_LineEdit* delta = GUI_LineEdit::New(*this, COMPO_LE_TYPE);
    delta->setMinimumSize(100, 20);
    delta->setMaximumSize(100, 20);
    GUI_Button* generate = GUI_Button::New(*this, COMPO_PB_GENERATE, translate("Generate"));
    for (GUI_Component* component : std::vector<GUI_Component*>{methodLabel, method, meanLabel,
                                                                mean, deltaLabel, delta, generate})
        generation->addToComponents(*component);
    made.insert(made.end(),
                {generation, methodLabel, method, meanLabel, mean, deltaLabel, delta, generate});

    // The layouts and the panel tree keep what they hold.
    for (COM_Object* object : made)
        object->Delete();
    // Fills the fields from the problem. If none can be reached, they keep the state they were
    // built with.
    updateValues();
}

// Copies the model's values into the fields and stores nothing. It runs after building and after
// edits, so it has to tolerate reports that its own changes trigger.
void VTG_FrequenciesRootPanel::updateValues() {
    VT_1DProblem* problem = VTG_ModelAccess::getProblem(*this);
    if (problem == nullptr)
        return;
    {
        // Raised while the fields are written, so that componentClicked can tell the spin box's
        // echo from a user's change. The enclosing block ends the guard before the base class
        // refresh below.
        Raised showing(mShowing);
        // The distribution controls need at least two equations: with one they still show the
        // stored values but cannot be used.
        const bool several = problem->getBlochEquations().size() >= 2;
        VTG_DataFields::show(*this, COMPO_SB_ELN,
                             COM_Integer::toString(long(VT_Bloch::getLevelsNumber())));
        VTG_DataFields::show(*this, COMPO_CB_STAT,
                             COM_Integer::toString(problem->getFrequenciesDistributionMethod()));
        VTG_DataFields::show(*this, COMPO_LE_MEAN,
                             COM_Real::toString(problem->getFrequenciesDistributionMean(), 8, 6));
        VTG_DataFields::show(*this, COMPO_LE_TYPE,
                             COM_Real::toString(problem->getFrequenciesDistributionDelta(), 8, 6));
        for (unsigned char id : {COMPO_CB_STAT, COMPO_LE_MEAN, COMPO_LE_TYPE, COMPO_PB_GENERATE})
            if (GUI_ActionComponent* component = VTG_DataFields::find(*this, id))
                component->setEnabled(several);
    }
    GUI_RootPanel::updateValues();
}

// Stores one edit in the problem, then reads everything back. An echo of the level count, a
// missing problem or an unreadable number ends the method before anything is stored.
void VTG_FrequenciesRootPanel::componentClicked(GUI_ActionComponent& component) {
    const unsigned char id = component.getFlagId();
    // The spin box repeating the count a refresh gave it: nothing of the user's to store.
    if (mShowing && id == COMPO_SB_ELN)
        return;
    VT_1DProblem* problem = VTG_ModelAccess::getProblem(*this);
    if (problem == nullptr)
        return;
    const std::string text = component.getValue();
    // Only line edits are really parsed here, so the spin box, the combo box and the button pass
    // this test whatever their text.
    if (!VTG_DataFields::isTypedNumber(*this, component)) {
        // Nothing stored: the refresh shows the stored value back in the field.
        updateValues();
        return;
    }
    // All cases depend on the list being found, including those that just change the problem.
    if (auto* list = dynamic_cast<VTG_BlochSelectionPanel*>(getChild(0))) {
        switch (id) {
        case COMPO_SB_ELN: {
            // Kept signed so that 0 or a negative number fails the test below instead of becoming
            // a huge unsigned count.
            const long n = COM_Integer::parseInt(text);
            if (n >= 1)
                list->setLevelsNumber(static_cast<unsigned long>(n));
            // Sizes shown in the atom panel's detail windows and the polarizations window.
            if (mWindow != nullptr)
                if (GUI_RootWindow* main = mWindow->getRoot())
                    main->updateValues();
            break;
        }
        case COMPO_CB_STAT:
            // The combo box reports the item's index as text: choosing GAUSS, the first item,
            // stores method 0.
            problem->setFrequenciesDistributionMethod(
                static_cast<unsigned char>(COM_Integer::parseInt(text)));
            break;
        case COMPO_LE_MEAN:
            // The number goes through nonNegative before it is stored, as the delta does below.
            // The final refresh then shows the value the problem holds, which can differ from the
            // typed one.
            problem->setFrequenciesDistributionMean(
                VT_Object::nonNegative(COM_Real::parseReal(text)));
            break;
        case COMPO_LE_TYPE:
            problem->setFrequenciesDistributionDelta(
                VT_Object::nonNegative(COM_Real::parseReal(text)));
            break;
        case COMPO_PB_GENERATE:
            // The call takes no arguments, so a mean or delta typed in a field counts only once
            // its own case above has stored it.
            problem->generateBlochFrequencies();
            break;
        default:
            // An unknown id is printed and does not stop the method: the refresh below still runs.
            VTG_DataFields::reportUnknown(id);
            break;
        }
    }
    // Runs after every handled edit, so the fields show what the model kept, and the controls
    // follow the current number of equations.
    updateValues();
}
