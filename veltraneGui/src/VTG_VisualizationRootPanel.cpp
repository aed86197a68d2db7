// VTG_VisualizationRootPanel: the captor list read from the probe list, the normalisation
// switch and the Visualize button, and the plot windows built from the result files.
#include "VTG_VisualizationRootPanel.h"

#include "COM_Color.h"
#include "COM_InputFile.h"
#include "COM_Integer.h"
#include "COM_Real.h"
#include "GUI2D_DrawPanel.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_Button.h"
#include "GUI_ChildWindow.h"
#include "GUI_HBoxLayout.h"
#include "GUI_Message.h"
#include "GUI_RadioButton.h"
#include "GUI_RootVBoxLayout.h"
#include "GUI_RootWindow.h"
#include "LA_RealVector.h"
#include "VTG_Captor.h"
#include "VTG_CaptorsSelectionPanel.h"
#include "VTG_ResultReader.h"
#include "VT_ResultFiles.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>
#include <optional>

// The names the curve builder reads by.
const std::string VTG_VisualizationRootPanel::CAPTORS_FILE = VT_ResultFiles::CAPTORS_FILE;
const std::string VTG_VisualizationRootPanel::E_FILE = VT_ResultFiles::E_FILE;
const std::string VTG_VisualizationRootPanel::E_EXT = VT_ResultFiles::RESULT_EXT;
const std::string VTG_VisualizationRootPanel::RHO_FILE = VT_ResultFiles::RHO_FILE;
const std::string VTG_VisualizationRootPanel::RHO_EXT = VT_ResultFiles::RESULT_EXT;

namespace {
// What the user chose on one captor, as the curve builder reads it.
VTG_ResultCurves::Choice choiceOf(const VTG_Captor* captor) {
    // A null captor, such as a list entry of another type, still yields a choice, with show[0],
    // the Ex flag, switched off by hand. visualize() therefore gets one choice per list entry, and
    // entry i of the list stays choice i.
    VTG_ResultCurves::Choice choice;
    if (captor == nullptr) {
        choice.show[0] = false;
        return choice;
    }
    choice.location = captor->getLocation();
    choice.eDimension = captor->getEDimension();
    choice.show[0] = captor->isEx();
    choice.show[1] = captor->isEy();
    choice.show[2] = captor->isEz();
    choice.blochEquations = captor->getBlochEquationsNumber();
    choice.rhoSize = captor->getRhoSize();
    // The density matrix flags are one flat block, ordered by equation b, then row k, then column
    // l. With rhoSize 3, the flag for b = 1, k = 2, l = 0 is at (1 * 3 + 2) * 3 + 0 = 15. When
    // either size is 0 the block is empty and the loops below do not run.
    choice.rho.assign(choice.blochEquations * choice.rhoSize * choice.rhoSize, 0);
    for (unsigned long b = 0; b < choice.blochEquations; ++b)
        for (unsigned long k = 0; k < choice.rhoSize; ++k)
            for (unsigned long l = 0; l < choice.rhoSize; ++l)
                choice.rho[(b * choice.rhoSize + k) * choice.rhoSize + l] =
                    captor->isRho(b, k, l) ? 1 : 0;
    return choice;
}

// values as a vector of the linear-algebra kind, which the plot window copies.
LA_RealVector* vectorOf(const std::vector<double>& values) {
    // The vector's length is a 32-bit number, so a longer input is cut to the largest such number
    // rather than wrapped to a small one. The caller owns the returned vector and has to Delete()
    // it.
    const std::size_t n =
        std::min<std::size_t>(values.size(), std::numeric_limits<std::uint32_t>::max());
    LA_RealVector* v = LA_RealVector::New(static_cast<std::uint32_t>(n));
    std::copy_n(values.begin(), n, v->getValues());
    return v;
}

// Does nothing for an empty list, so callers may pass on whatever they collected. The console gets
// one line per file with the reason untranslated; the user gets a single message, built by
// damageMessage(), that covers all the files.
void reportDamages(const std::vector<VTG_ResultCurves::FileDamage>& damages) {
    if (damages.empty())
        return;
    for (const auto& d : damages)
        std::cout << "damaged result file " << d.file << " at line " << d.damage.line << ": "
                  << d.damage.reason << std::endl;
    GUI_Message::printMessage(GUI_Object::translate("Damaged Result Files") + ":",
                              VTG_VisualizationRootPanel::damageMessage(damages));
}
} // namespace

VTG_VisualizationRootPanel::VTG_VisualizationRootPanel() {
    setType("VTG_VisualizationRootPanel");
    initComponents();
}

VTG_VisualizationRootPanel::VTG_VisualizationRootPanel(GUI_ParentWindow& parent)
    : GUI_RootPanel(parent) {
    setType("VTG_VisualizationRootPanel");
    initComponents();
}

// Gives no value when the panel has no window or the window has no root. createCaptorsPanel() then
// builds an empty list and visualize() returns without opening a window.
std::optional<std::string> VTG_VisualizationRootPanel::projectFolder() const {
    GUI_ParentWindow* root = mWindow != nullptr ? mWindow->getRoot() : nullptr;
    if (root == nullptr)
        return std::nullopt;
    return root->getSavingPath();
}

// The captor list has to stay the first child panel, because visualize() looks it up as child 0.
// Each part is released with Delete() once it has been added, since its new holder keeps it.
// Margins and part of the spacing come from the font's metrics, so they grow with the text size.
void VTG_VisualizationRootPanel::initComponents() {
    const QFontMetrics metrics(font());
    const int h = metrics.height();
    const int w = metrics.horizontalAdvance(QStringLiteral("_"));

    GUI_RootVBoxLayout* layout = GUI_RootVBoxLayout::New(*this);
    GUI_ParentPanel* captors = createCaptorsPanel();
    layout->addPanel(*captors);
    captors->Delete();

    GUI_HBoxLayout* normalizationRow = GUI_HBoxLayout::New();
    normalizationRow->setContentsMargins(h, h, h, h);
    GUI_RadioButton* normalization = GUI_RadioButton::New(*this, COMPO_E_NORMALIZATION);
    normalization->setLabel(translate("E Fields Normalization"));
    // The flag and the button's value are set together here, as they are in setENormalized() and
    // componentClicked(); visualize() reads only the flag.
    mIsENormalized = false;
    normalization->setValue(COM_Integer::toString(0));
    normalizationRow->addToComponents(*normalization);
    normalization->Delete();
    normalizationRow->addSpacer(w + 10);
    layout->addToChildren(*normalizationRow);
    normalizationRow->Delete();

    GUI_HBoxLayout* buttonRow = GUI_HBoxLayout::New();
    GUI_Button* button = GUI_Button::New(*this, COMPO_VISUALIZE_BUTTON, translate("Visualize"));
    buttonRow->addToComponents(*button);
    button->Delete();
    buttonRow->addSpacer(30);
    layout->addToChildren(*buttonRow);
    buttonRow->Delete();

    layout->Delete();
    updateValues();
}

// Builds the list in two steps: the probe file is read into plain records, then each record
// becomes a captor. The caller owns the returned panel and releases it after adding it to the
// layout.
GUI_ParentPanel* VTG_VisualizationRootPanel::createCaptorsPanel() {
    VTG_CaptorsSelectionPanel* list = VTG_CaptorsSelectionPanel::New(*this);

    std::vector<VTG_ResultReader::CaptorRecord> records;
    VTG_ResultReader::Damage damage;
    // Without a main window there is no project folder, and so no probe list.
    const std::optional<std::string> folder = projectFolder();
    std::FILE* file = nullptr;
    if (folder) {
        // takeFile() hands the open file over, so it is closed below by this method. A missing
        // probe list is an ordinary case and leaves the list empty without a message; other
        // failures to open set a reason that is reported at the end.
        COM_InputFile input(*folder + CAPTORS_FILE, VTG_ResultReader::MAX_CAPTORS_FILE_SIZE);
        file = input.takeFile();
        // A FIFO, a device or a huge file is refused before it is read.
        if (input.getStatus() != COM_InputFile::OPEN && input.getStatus() != COM_InputFile::MISSING)
            damage.reason = COM_InputFile::reason(input.getStatus());
    }
    if (file != nullptr) {
        {
            // The inner block ends the scanner's life before fclose(), so the scanner never
            // outlives the file it reads from.
            VTG_ResultReader::Scanner in(file);
            damage = VTG_ResultReader::readCaptors(in, records);
        }
        std::fclose(file);
    }

    // Records gathered before a damaged spot are still turned into captors, because this loop does
    // not look at damage.
    const unsigned long count = records.size();
    for (unsigned long i = 0; i < count; ++i) {
        const VTG_ResultReader::CaptorRecord& record = records[i];
        VTG_Captor* captor = VTG_Captor::New();
        captor->setLocation(record.location);
        captor->setRelativePosition(record.relativePosition);
        std::vector<double> p = record.position;
        // The number of coordinates selects the overload: one, two or three. With any other count
        // the captor keeps the position it was made with. The sizes and the field dimension below
        // are likewise set only when the record holds them.
        if (p.size() == 1)
            captor->setPosition(p[0]);
        else if (p.size() == 2)
            captor->setPosition(p[0], p[1]);
        else if (p.size() == 3)
            captor->setPosition(p[0], p[1], p[2]);
        // Both sizings give B cleared matrices of N x N in either order.
        if (record.rhoSize)
            captor->setRhoSize(*record.rhoSize);
        if (record.blochEquationsNumber)
            captor->setBlochEquationsNumber(*record.blochEquationsNumber);
        if (record.eDimension)
            captor->setEDimension(*record.eDimension);
        list->addToItems(*captor,
                         translate("Captor") + " " + VTG_ResultReader::captorNumber(i, count));
        captor->Delete();
    }
    // Reported once the list is filled, as a one-element list so that it takes the same path as
    // damage found in result files.
    if (damage.isDamaged())
        reportDamages({{CAPTORS_FILE, damage}});
    return list;
}

void VTG_VisualizationRootPanel::updateValues() {
    GUI_RootPanel::updateValues();
}

// Sets the switch from code, without a click. VTG_VisualizationWindow::readProbes() uses it to
// carry the user's choice over to the panel that replaces the old one.
void VTG_VisualizationRootPanel::setENormalized(bool value) {
    mIsENormalized = value;
    if (auto* normalization =
            dynamic_cast<GUI_ActionComponent*>(getComponent(COMPO_E_NORMALIZATION)))
        normalization->setValue(value ? "1" : "0");
}

void VTG_VisualizationRootPanel::componentClicked(GUI_ActionComponent& compo) {
    const std::string value = compo.getValue();
    switch (compo.getFlagId()) {
    case COMPO_VISUALIZE_BUTTON:
        visualize();
        break;
    case COMPO_E_NORMALIZATION:
        // The button's value arrives as text: "0" turns normalisation off, any other number turns
        // it on. Writing back "1" or "0" keeps the shown state equal to the flag. Plots that are
        // already open are not touched; the flag counts at the next visualize().
        mIsENormalized = COM_Integer::parseInt(value) != 0;
        compo.setValue(mIsENormalized ? "1" : "0");
        break;
    default:
        break;
    }
    updateValues();
}

std::string VTG_VisualizationRootPanel::damageMessage(
    const std::vector<VTG_ResultCurves::FileDamage>& damages) {
    std::string text;
    for (const auto& d : damages)
        text += d.file + ", " + translate("line") + " " +
                COM_Integer::toString(static_cast<std::int32_t>(std::min<unsigned long>(
                    d.damage.line, std::numeric_limits<std::int32_t>::max()))) +
                ": " + translate(d.damage.reason) + ".\n";
    return text + translate("Only the values that could be read are used") + ".";
}

// Turns the captors' settings into choices, lets VTG_ResultCurves::build() read the result files
// into a plot, and copies its curves into a new window. Normalisation has to follow the adding of
// curves, since it works on those the window holds. Damage is reported last, whether the window
// was shown or closed.
void VTG_VisualizationRootPanel::visualize() {
    auto* list = getChildren() != nullptr && getChildren()->size() > 0
                     ? dynamic_cast<VTG_CaptorsSelectionPanel*>(getChild(0))
                     : nullptr;
    const std::optional<std::string> folder = projectFolder();
    if (list == nullptr || !folder)
        return;
    const unsigned long n = list->getObjectsNumber();
    std::vector<VTG_ResultCurves::Choice> choices;
    choices.reserve(n);
    for (unsigned long i = 0; i < n; ++i)
        choices.push_back(
            choiceOf(dynamic_cast<VTG_Captor*>(list->getObject(static_cast<int>(i)))));

    // mWindow cannot be null here, because projectFolder() gave a value, which it does only when
    // there is a window.
    GUI2D_PlotterWindow* window =
        GUI2D_PlotterWindow::New(*mWindow, translate("Veltrane Visualization"), false);
    GUI2D_DrawPanel* panel = window->getDrawPanel();
    std::string title = translate("Veltrane Solutions");
    if (panel != nullptr) {
        panel->setTitle(title);
        panel->setXLabel(translate("Times"));
    }

    VTG_ResultCurves::Words words;
    words.ex = translate("Ex");
    words.ey = translate("Ey");
    words.ez = translate("Ez");
    words.atCaptor = translate("at Captor");
    words.eFields = translate("E Fields");
    words.rhoFields = translate("Rho Fields");
    VTG_ResultCurves::Plot plot;
    VTG_ResultCurves::build(*folder, choices, words, plot);

    // All curves share this one time vector, so it is released after the loop, while each y vector
    // and colour is released as soon as its curve is added.
    LA_RealVector* times = vectorOf(plot.times);
    for (const VTG_ResultCurves::Curve& curve : plot.curves) {
        LA_RealVector* y = vectorOf(curve.y);
        COM_Color* color = COM_Color::New(curve.red, curve.green, curve.blue);
        window->addPlot(*times, *y, curve.name, *color);
        color->Delete();
        y->Delete();
    }
    times->Delete();

    // Without a field value other than 0 there is nothing to divide by: the curves and the
    // title stay as they are.
    if (mIsENormalized && plot.canNormalize()) {
        // The three components get the same divisor, plot.largest, so their sizes relative to one
        // another are kept. The divisor is added to the title so that the original scale can still
        // be read.
        for (const char* component : {"Ex", "Ey", "Ez"})
            window->curvesYNormalization(component, plot.largest);
        title += " (" + translate("E Normalized by") + " " +
                 COM_Real::toString(plot.largest, 8, 6) + ")";
        if (panel != nullptr)
            panel->setTitle(title);
    }
    if (panel != nullptr)
        panel->setYLabel(plot.yLabel);
    window->resize(800, 500);

    // The count is taken from the window, so this branch covers both no choice made and choices
    // that gave no curve.
    if (window->getPlotsNumber() < 1) {
        GUI_Message::printMessage(translate("Visualization Empty") + ":",
                                  translate("No curve selected") + " !");
        // An empty window is not kept: a project save would store it and a reload show it.
        window->close(false);
    } else {
        window->show();
    }
    // Drops this method's own hold on the window in both branches; a shown window goes on living
    // as a child of mWindow.
    window->Delete();
    reportDamages(plot.damages);
}
