// VTG_PhysicalDataMilieuPanel: layout, refresh and commits of the medium box, and its captor
// window (a child of the parameters window, kept by id).
#include "VTG_PhysicalDataMilieuPanel.h"

#include "COM_Integer.h"
#include "COM_Real.h"
#include "GUI_ActionComponent.h"
#include "GUI_Button.h"
#include "GUI_ChildWindow.h"
#include "GUI_Label.h"
#include "GUI_LineEdit.h"
#include "GUI_RootGridLayout.h"
#include "GUI_Table.h"
#include "GUI_VectorWindow.h"
#include "LA_RealVector.h"
#include "VTG_DataFields.h"
#include "VTG_ModelAccess.h"
#include "VT_1DMilieu.h"

#include <vector>

// Lets the user edit the length, index and start and end positions of the medium, and opens an
// editor for its captors. Each widget carries a COMPO_ id: componentClicked uses it to choose the
// setter, and updateValues uses it to fill the right field. The medium is looked up from the
// problem at each use and never kept, so both methods must cope with there being none. After a
// commit the stored values are written back, so the fields show what was kept and not what was
// typed.
VTG_PhysicalDataMilieuPanel::VTG_PhysicalDataMilieuPanel(GUI_ParentPanel& parent)
    : GUI_FramePanel(parent) {
    setType("VTG_PhysicalDataMilieuPanel");
    initComponents();
}

void VTG_PhysicalDataMilieuPanel::initComponents() {
    setLineWidth(1);
    GUI_RootGridLayout* grid = GUI_RootGridLayout::New(*this, 7, 2, 22, 6);
    // Collects each object made here with New, the grid first, so that one loop at the end can
    // give up this method's references once everything is placed.
    std::vector<COM_Object*> made{grid};
    const struct {
        std::string text;
        int row;
    } labels[] = {{translate("Domain Length"), 1},
                  {translate("Milieu Index Property"), 2},
                  {translate("Milieu Begining Position") + " (%)", 3},
                  {translate("Milieu Ending Position") + " (%)", 4},
                  {translate("Captors"), 5}};
    for (const auto& label : labels) {
        GUI_Label* widget = GUI_Label::New(this, label.text);
        grid->addToComponents(*widget, label.row, 0);
        made.push_back(widget);
    }
    const struct {
        unsigned char id;
        int row;
    } fields[] = {{COMPO_LE_LONG, 1}, {COMPO_LE_IND, 2}, {COMPO_LE_DEB, 3}, {COMPO_LE_FIN, 4}};
    for (const auto& field : fields) {
        GUI_LineEdit* edit = GUI_LineEdit::New(*this, field.id);
        grid->addToComponents(*edit, field.row, 1);
        made.push_back(edit);
    }
    GUI_Button* details = GUI_Button::New(*this, COMPO_PB_CAP, translate("Details"));
    grid->addToComponents(*details, 5, 1);
    made.push_back(details);
    grid->addSpacer(30, 0, 1, 2);
    // The layout keeps what it places.
    for (COM_Object* object : made)
        object->Delete();
    setLabel(translate("Milieu"));
    setLineWidth(1);
    // Comes last because the refresh finds the fields by id, so they must exist by now.
    updateValues();
}

void VTG_PhysicalDataMilieuPanel::updateValues() {
    VT_1DMilieu* milieu = VTG_ModelAccess::getMilieu(VTG_ModelAccess::getProblem(*this));
    // Without a medium the fields keep their text, and the base class refresh is skipped as well.
    if (milieu == nullptr)
        return;
    const struct {
        unsigned char id;
        double value;
    } values[] = {{COMPO_LE_LONG, milieu->getLength()},
                  {COMPO_LE_IND, milieu->getIndice()},
                  {COMPO_LE_DEB, milieu->getStartingPosition()},
                  {COMPO_LE_FIN, milieu->getEndingPosition()}};
    for (const auto& value : values)
        VTG_DataFields::show(*this, value.id, COM_Real::toString(value.value, 8, 6));
    GUI_FramePanel::updateValues();
}

void VTG_PhysicalDataMilieuPanel::componentClicked(GUI_ActionComponent& component) {
    VT_1DMilieu* milieu = VTG_ModelAccess::getMilieu(VTG_ModelAccess::getProblem(*this));
    if (milieu == nullptr)
        return;
    // The id and the text are taken before any refresh, since updateValues rewrites the fields.
    const unsigned char id = component.getFlagId();
    const std::string text = component.getValue();
    // This test also runs for the Details button, ahead of the switch: isTypedNumber has to let
    // that id pass, or showCaptors would not be reached.
    if (!VTG_DataFields::isTypedNumber(*this, component)) {
        // Nothing stored: the refresh shows the stored value back in the field.
        updateValues();
        return;
    }
    switch (id) {
    case COMPO_LE_LONG:
        // A domain length is stored as typed: the run refuses one that makes no grid.
        milieu->setLength(COM_Real::parseReal(text));
        break;
    case COMPO_LE_DEB:
        // Positions pass through limitedPosition before they are stored, here and for the end
        // position.
        milieu->setStartingPosition(VT_1DMilieu::limitedPosition(COM_Real::parseReal(text)));
        break;
    case COMPO_LE_FIN:
        milieu->setEndingPosition(VT_1DMilieu::limitedPosition(COM_Real::parseReal(text)));
        break;
    case COMPO_LE_IND:
        milieu->setIndice(VT_Object::nonNegative(COM_Real::parseReal(text)));
        break;
    case COMPO_PB_CAP:
        showCaptors();
        break;
    default:
        VTG_DataFields::reportUnknown(id);
        break;
    }
    // Reached from each case, so a number changed by limitedPosition or nonNegative replaces the
    // typed text at once.
    updateValues();
}

void VTG_PhysicalDataMilieuPanel::showCaptors() {
    // The captor window belongs to the data window, not to this panel, so mCaptorsWinId only has a
    // meaning together with that window.
    GUI_ChildWindow* window = VTG_ModelAccess::getDataWindow(*this);
    if (window == nullptr)
        return;
    // A second click on Details shows the window already open instead of adding another on the
    // same captors. When the id matches no child, a new window is made below.
    if (GUI_ChildWindow* open = window->getChild(mCaptorsWinId)) {
        open->show();
        return;
    }
    VT_1DMilieu* milieu = VTG_ModelAccess::getMilieu(VTG_ModelAccess::getProblem(*window));
    if (milieu == nullptr || milieu->getCaptors() == nullptr)
        return;
    // The editor is given the medium's own captor vector by reference, which is why a null one has
    // to be turned away first.
    auto* captors = GUI_VectorWindow<double>::New(*window, false, *milieu->getCaptors(), true);
    captors->setDimensionLabel(translate("Captors Number"));
    captors->setValuesLabel(translate("Relative Position") + " (%)");
    captors->setName(translate("Captors Window"));
    // No more positions than a run takes.
    captors->setDimensionMaximum(static_cast<int>(VT_Milieu::MAX_PROBE_POSITIONS));
    // The header is longer than the numbers: the column takes its width.
    if (GUI_VectorPanel<double>* editor = captors->getVectorPanel())
        if (GUI_Table* table = editor->getTable())
            table->resizeColumnToContents(0);
    // The order matters: the labels and the column width decide the fitted size, and that size has
    // to be known before the window is placed.
    captors->fitToContents();
    captors->placeBeside(*window);
    // The id is noted while this method still holds its reference. After Delete the window lives
    // on through its parent, which is what makes the call to show() valid.
    mCaptorsWinId = window->getId(*captors);
    captors->Delete();
    captors->show();
}
