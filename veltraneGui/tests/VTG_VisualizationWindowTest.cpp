// Tests of the visualisation window as the Visualize command opens it on a project folder: the
// captor list read from "captors.res", the normalisation switch, and the plot windows that the
// Visualize button builds from the result files, with their curves, title and labels; nothing
// selected and damaged files each give a message.
#include "COM_InputFile.h"
#include "HostileFile.h"
#include "VtgTest.h"

#include "PlotWindows.h"

#include "COM_Array.h"
#include "COM_Color.h"
#include "DICO_Dictionary.h"
#include "DICO_Word.h"
#include "GUI2D_Curve.h"
#include "GUI2D_DrawPanel.h"
#include "GUI2D_Plotter.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_Action.h"
#include "GUI_Button.h"
#include "GUI_ListPanel.h"
#include "GUI_MenuPanel.h"
#include "GUI_RadioButton.h"
#include "GUI_RootMenu.h"
#include "LA_RealVector.h"
#include "TempDir.h"
#include "VTG_ActionVisualize.h"
#include "VTG_Captor.h"
#include "VTG_CaptorsSelectionPanel.h"
#include "VTG_MainWindow.h"
#include "VTG_ResultReader.h"
#include "VTG_VisualizationRootPanel.h"
#include "VTG_VisualizationWindow.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <filesystem>

#include <string>
#include <vector>

namespace {
using Panel = VTG_VisualizationRootPanel;

// Builds one line of "captors.res". captorLine(30) gives "captors Location: 30 RelPosition:
// 0.500000 Position: (1.000000e+00) RhoSize: 2 BlochEquationsNumber: 1 EDim: 1". The line ends
// with its own newline, so a list is made by adding calls together, in the order the file is to
// have.
std::string captorLine(int location, const std::string& position = "(1.000000e+00)", int rho = 2,
                       int bloch = 1, int eDim = 1) {
    return "captors Location: " + std::to_string(location) +
           " RelPosition: 0.500000 Position: " + position + " RhoSize: " + std::to_string(rho) +
           " BlochEquationsNumber: " + std::to_string(bloch) + " EDim: " + std::to_string(eDim) +
           "\n";
}

TEST(VisualizationDictionary, EveryShownTextHasAFrenchWord) {
    DICO_Dictionary* dictionary = DICO_Dictionary::New(1);
    dictionary->load(VELTRANE_TEST_DATA_ROOT "/linguist/dictionary.xml");
    // The last entries are the constants the readers report with, not copies of their text, so
    // rewording one of them fails here until the dictionary has the new key.
    for (const char* key : {"Visualization Window",
                            "E Fields Normalization",
                            "Visualize",
                            "Veltrane Visualization",
                            "Veltrane Solutions",
                            "Times",
                            "E Normalized by",
                            "Visualization Empty",
                            "No curve selected",
                            "Ex",
                            "Ey",
                            "Ez",
                            "at Captor",
                            "E Fields",
                            "Rho Fields",
                            "line",
                            "Damaged Result Files",
                            "Only the values that could be read are used",
                            VTG_ResultReader::NOT_A_NUMBER,
                            VTG_ResultReader::NEGATIVE_SIZE,
                            VTG_ResultReader::SIZE_TOO_LARGE,
                            VTG_ResultReader::TOO_MANY_CAPTORS,
                            COM_InputFile::reason(COM_InputFile::NOT_REGULAR),
                            COM_InputFile::reason(COM_InputFile::TOO_LARGE)}) {
        DICO_Word* word = dictionary->getWords().get(key);
        // A missing key has to stop the test here, because the next line follows the pointer.
        ASSERT_NE(word, nullptr) << key;
        EXPECT_FALSE(word->getTranslation("French").empty()) << key;
    }
    // The field components keep their names: the normalisation looks the curves up by them.
    for (const char* key : {"Ex", "Ey", "Ez"})
        EXPECT_EQ(dictionary->getWords().get(key)->getTranslation("French"), key);
    // The density label is found again by "Rho" in it.
    EXPECT_NE(dictionary->getWords().get("Rho Fields")->getTranslation("French").find("Rho"),
              std::string::npos);
    dictionary->Delete();
}

// Gives each test an empty project folder and a running application. A test writes its result
// files first, then calls open(), changes the choices through captor() or the panel, calls
// press(), and reads the outcome from plots() and messages.
class VtgVisualization : public VtgTest {
protected:
    // The main window is reached only after startApplication(), and the project path has to be set
    // before open(), since the command looks for its result files there.
    void SetUp() override {
        VtgTest::SetUp();
        startApplication();
        mainWindow()->setSavingPath(dir.path() + "/");
        mainWindow()->setSavingFile("project.vtp");
        // Every message box is read and closed as a user would.
        answerDialogs([this](QDialog& dialog) {
            // The box's object name carries its caption, so an entry reads "caption|text". A
            // dialog of another kind is closed without leaving an entry.
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                messages.push_back(box->objectName().toStdString() + "|" +
                                   box->text().toStdString());
            }
            dialog.done(0);
        });
    }
    void write(const std::string& name, const std::string& text) const {
        TempDir::write(dir.file(name), text);
    }

    // Menus are looked up by the text they show, so the key is translated first. The position
    // counts from 0 in that menu. An unknown menu gives null, which open() passes on to the test.
    GUI_Action* command(const char* menu, int position) {
        GUI_RootMenu* found = mainWindow()->getMenu()->getMenu(GUI_Object::translate(menu));
        return found != nullptr ? found->getAction(position) : nullptr;
    }
    /// The visualisation window that the Visualize command shows.
    VTG_VisualizationWindow* open() {
        GUI_Action* visualize = command("&Visualize", 0);
        if (visualize == nullptr)
            return nullptr;
        // The menus follow the files of the folder at their next refresh.
        mainWindow()->getMenu()->updateStateMenus();
        // The identity of the window is read from the command after the trigger, because it is the
        // trigger that opens the window or finds the one already open.
        visualize->trigger();
        const unsigned long id =
            dynamic_cast<VTG_ActionVisualize&>(*visualize).getVisualizationWinId();
        // The pointer form of the cast turns a missing or different child into null, which the
        // tests check before they use the window.
        return dynamic_cast<VTG_VisualizationWindow*>(mainWindow()->getChild(id));
    }
    // The casts to references here and in the helpers below throw std::bad_cast on another type,
    // so a changed panel structure shows up at once rather than as a null pointer.
    static Panel& panel(VTG_VisualizationWindow& w) { return dynamic_cast<Panel&>(*w.getPanel()); }
    // Relies on the captor list being the first child of the root panel; a child added before it
    // would break every helper that goes through list().
    static VTG_CaptorsSelectionPanel& list(VTG_VisualizationWindow& w) {
        return dynamic_cast<VTG_CaptorsSelectionPanel&>(*panel(w).getChild(0));
    }
    // The index is the place in the list, which is ordered by location, and not the line in
    // "captors.res".
    static VTG_Captor& captor(VTG_VisualizationWindow& w, int i) {
        return dynamic_cast<VTG_Captor&>(*list(w).getObject(i));
    }
    // Reads the texts from the list widget, while captor() reads the objects behind them; the same
    // index means the same probe in both.
    static std::vector<std::string> labels(VTG_VisualizationWindow& w) {
        std::vector<std::string> out;
        for (unsigned long i = 0; i < list(w).getObjectsNumber(); ++i)
            out.push_back(list(w).getListPanel()->getValue(static_cast<int>(i)));
        return out;
    }
    // Pending releases are carried out before returning, so that a following plots() counts only
    // the windows that remain.
    static void press(VTG_VisualizationWindow& w) {
        dynamic_cast<GUI_Button&>(*panel(w).getComponent(Panel::COMPO_VISUALIZE_BUTTON)).click();
        GUI_Object::releasePending();
    }
    static std::vector<GUI2D_PlotterWindow*> plots(GUI_ParentWindow& w) {
        return childrenOf<GUI2D_PlotterWindow>(w);
    }
    // Copies the vector so that it can be compared with a literal list. A null vector reads as
    // empty.
    static std::vector<double> values(const LA_RealVector* v) {
        return v != nullptr
                   ? std::vector<double>(v->getValues(), v->getValues() + v->getDimension())
                   : std::vector<double>();
    }

    // For values that come out of a division, where the last bits may differ. The size check comes
    // first because the loop indexes both lists; when it fails it leaves this helper only, and the
    // calling test goes on.
    static void expectNear(const std::vector<double>& got, const std::vector<double>& expected) {
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_DOUBLE_EQ(got[i], expected[i]) << i;
    }

    TempDir dir;
    // Filled by the handler installed in SetUp, in the order the boxes appear, including those
    // shown while open() runs.
    std::vector<std::string> messages;
};

TEST_F(VtgVisualization, TheCommandOpensOneWindowListingTheProbesByLocationWithPaddedNumbers) {
    std::string text;
    // The locations 30 to 250 in steps of 20, out of order, so that a list kept in file order
    // would fail. Twelve of them make the numbers reach two digits.
    const int locations[] = {130, 30, 250, 70, 50, 110, 90, 150, 210, 170, 190, 230};
    // Only the probe at 30 gets three coordinates. It stands second in the file and first in the
    // list, which shows below that a probe's data move with its location.
    for (int location : locations)
        text += captorLine(location, location == 30 ? "(1.0e+00,2.0e+00,3.0e+00)" : "(7.0e+00)");
    write("captors.res", text);
    write("tps.res", "0 1 0 \n");

    VTG_VisualizationWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle().toStdString(), GUI_Object::translate("Visualization Window"));
    // While the window is open, the command gives the same one again instead of a second.
    EXPECT_EQ(open(), w);

    std::vector<std::string> expected;
    // One-digit numbers get a leading zero: 9 is expected as "09" and 12 as "12".
    for (int i = 1; i <= 12; ++i)
        expected.push_back(GUI_Object::translate("Captor") + " " + (i < 10 ? "0" : "") +
                           std::to_string(i));
    EXPECT_EQ(labels(*w), expected);
    // Index 0 is location 30 and index 11 is 30 + 20 * 11 = 250.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(captor(*w, i).getLocation(), 30UL + 20UL * static_cast<unsigned long>(i));
    EXPECT_EQ(captor(*w, 0).getPosition()->getDimension(), 3U);
    EXPECT_EQ(captor(*w, 1).getPosition()->getDimension(), 1U);
    EXPECT_EQ(captor(*w, 0).getRhoSize(), 2UL);
    EXPECT_EQ(captor(*w, 0).getBlochEquationsNumber(), 1UL);
    EXPECT_DOUBLE_EQ(captor(*w, 0).getRelativePosition(), 0.5);

    // Closed by the user, the next command builds a new window.
    const unsigned long first = w->getIdentityNumber();
    w->close(false);
    VTG_VisualizationWindow* again = open();
    ASSERT_NE(again, nullptr);
    // Identities are compared rather than pointers, since a new window may be given the address of
    // a released one.
    EXPECT_NE(again->getIdentityNumber(), first);
    EXPECT_TRUE(messages.empty());
}

TEST_F(VtgVisualization, WithoutProbeListTheWindowHoldsAnEmptyListTheSwitchAndTheButton) {
    write("tps.res", "0 1 0 \n");
    VTG_VisualizationWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(list(*w).getObjectsNumber(), 0UL);
    auto* normalization =
        dynamic_cast<GUI_RadioButton*>(panel(*w).getComponent(Panel::COMPO_E_NORMALIZATION));
    ASSERT_NE(normalization, nullptr);
    EXPECT_FALSE(panel(*w).isENormalized());
    // Each click flips the switch; the panel's answer and the button's own "1" or "0" must change
    // together.
    normalization->click();
    EXPECT_TRUE(panel(*w).isENormalized());
    EXPECT_EQ(normalization->getValue(), "1");
    normalization->click();
    EXPECT_FALSE(panel(*w).isENormalized());
    EXPECT_EQ(normalization->getValue(), "0");

    // Nothing to plot: the message, and no plot window is kept.
    press(*w);
    // Comparing the whole list also shows that the missing "captors.res" gave no message when the
    // window opened: the only entry comes from the press.
    EXPECT_EQ(messages,
              (std::vector<std::string>{GUI_Object::translate("Visualization Empty") + ":|" +
                                        GUI_Object::translate("No curve selected") + " !"}));
    EXPECT_TRUE(plots(*w).empty());
}

TEST_F(VtgVisualization, DefaultCaptorsGiveOneExCurvePerProbeAgainstTheTimes) {
    // The middle location comes first in the file, so Captor 1 is the probe at 30 and its curve
    // comes from "E_at_30.res".
    write("captors.res", captorLine(50) + captorLine(30) + captorLine(70));
    // The third column holds the times: the curves' x values are expected to be 0, 5e-15 and
    // 1e-14, not the 0, 1, 2 of the first column.
    write("tps.res", "0.0 2.0e+14 0.0 \n1.0 2.0e+14 5.0e-15 \n2.0 2.0e+14 1.0e-14 \n");
    write("E_at_30.res", "0.0 1.0 \t \n1.0 2.0 \t \n2.0 3.0 \t \n");
    write("E_at_50.res", "0.0 -1.0 \t \n1.0 -2.0 \t \n2.0 -3.0 \t \n");
    // One row fewer than the times file: the curve is expected to keep its two values, with
    // nothing filled in for the third time.
    write("E_at_70.res", "0.0 0.5 \t \n1.0 0.5 \t \n");
    VTG_VisualizationWindow* w = open();
    ASSERT_NE(w, nullptr);
    // Back links: the window counts its panel, the panel its layout and the captor list.
    EXPECT_EQ(panel(*w).getInverseAgregatedObjectsCount(), 2UL);
    EXPECT_EQ(w->getInverseAgregatedObjectsCount(), 1UL);
    press(*w);
    // The new plot window adds one link to its parent, which takes the count from 1 to 2.
    EXPECT_EQ(w->getInverseAgregatedObjectsCount(), 2UL);

    const std::vector<GUI2D_PlotterWindow*> made = plots(*w);
    ASSERT_EQ(made.size(), 1U);
    GUI2D_PlotterWindow& plot = *made[0];
    EXPECT_TRUE(plot.isVisible());
    EXPECT_EQ(plot.windowTitle().toStdString(), GUI_Object::translate("Veltrane Visualization"));
    EXPECT_EQ(plot.width(), 800);
    EXPECT_EQ(plot.height(), 500);
    const std::string at = " " + GUI_Object::translate("at Captor") + " ";
    const std::string ex = GUI_Object::translate("Ex");
    EXPECT_EQ(curveNames(plot),
              (std::vector<std::string>{ex + at + "1", ex + at + "2", ex + at + "3"}));
    const GUI2D_DrawPanel& draw = *plot.getDrawPanel();
    EXPECT_EQ(draw.getTitle(), GUI_Object::translate("Veltrane Solutions"));
    EXPECT_EQ(draw.getXLabel(), GUI_Object::translate("Times"));
    EXPECT_EQ(draw.getYLabel(), GUI_Object::translate("E Fields"));

    const COM_Array<GUI2D_Curve>& curves = *plot.getPlotter()->getCurves();
    EXPECT_EQ(values(curves[0].getX()), (std::vector<double>{0.0, 5e-15, 1e-14}));
    EXPECT_EQ(values(curves[0].getY()), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(values(curves[1].getY()), (std::vector<double>{-1.0, -2.0, -3.0}));
    EXPECT_EQ(values(curves[2].getY()), (std::vector<double>{0.5, 0.5}));
    // The colours go from red towards blue in steps of 255 / 3 = 85: curve i has red 255 - 85 * i
    // and blue 85 * i. With three curves the last one therefore stops at blue 170.
    const int colours[3][3] = {{255, 0, 0}, {170, 0, 85}, {85, 0, 170}};
    for (int i = 0; i < 3; ++i) {
        const COM_Color& c = *curves[static_cast<unsigned long>(i)].getColor();
        EXPECT_EQ((std::vector<int>{c.getRed(), c.getGreen(), c.getBlue()}),
                  (std::vector<int>(colours[i], colours[i] + 3)));
    }

    // Each press makes a new window with the choices as they stand.
    press(*w);
    EXPECT_EQ(plots(*w).size(), 2U);
    EXPECT_TRUE(messages.empty());
}

// One divisor serves all the field curves: the largest absolute value among them. Here it is
// |-2.5| = 2.5 from the first probe, so 1.0 and -2.5 become 0.4 and -1.0, and the second probe's
// 0.5 and 2.0 become 0.2 and 0.8.
TEST_F(VtgVisualization, NormalizationDividesTheFieldCurvesAndNamesTheValueInTheTitle) {
    write("captors.res", captorLine(1) + captorLine(2));
    write("tps.res", "0 1 0 \n1 1 1 \n");
    write("E_at_1.res", "0 1.0 \n1 -2.5 \n");
    write("E_at_2.res", "0 0.5 \n1 2.0 \n");
    // After two leading numbers, each row holds the four elements of a 2 x 2 density; the last
    // one, 0.0 and then 0.5, is the Rho[1][1] plotted below.
    write("Rho_Bloch0_at_2.res", "0 1 1.0 0.0 0.0 0.0 \n1 1 0.5 0.5 0.5 0.5 \n");
    VTG_VisualizationWindow* w = open();
    ASSERT_NE(w, nullptr);
    // The arguments are the Bloch equation, the row and the column, as the curve name "Bloch Eq:0
    // Rho[1][1]" shows. The Ex curves are on by default, so this makes a third curve.
    captor(*w, 1).setRhoVisible(0, 1, 1, true);
    dynamic_cast<GUI_RadioButton&>(*panel(*w).getComponent(Panel::COMPO_E_NORMALIZATION)).click();
    press(*w);

    ASSERT_EQ(plots(*w).size(), 1U);
    GUI2D_PlotterWindow& plot = *plots(*w)[0];
    const COM_Array<GUI2D_Curve>& curves = *plot.getPlotter()->getCurves();
    ASSERT_EQ(curves.size(), 3U);
    expectNear(values(curves[0].getY()), {0.4, -1.0});
    expectNear(values(curves[1].getY()), {0.2, 0.8});
    // Density curves are not divided.
    EXPECT_EQ(curves[2].getName(),
              "Bloch Eq:0 Rho[1][1] " + GUI_Object::translate("at Captor") + " 2");
    EXPECT_EQ(values(curves[2].getY()), (std::vector<double>{0.0, 0.5}));
    const COM_Color& c = *curves[2].getColor();
    EXPECT_EQ((std::vector<int>{c.getRed(), c.getGreen(), c.getBlue()}),
              (std::vector<int>{64, 1, 128}));
    EXPECT_EQ(plot.getDrawPanel()->getTitle(), GUI_Object::translate("Veltrane Solutions") + " (" +
                                                   GUI_Object::translate("E Normalized by") +
                                                   " 2.500000e+00)");
    // With both kinds of curve in the plot, the label joins both names with a space.
    EXPECT_EQ(plot.getDrawPanel()->getYLabel(),
              GUI_Object::translate("E Fields") + " " + GUI_Object::translate("Rho Fields"));
}

TEST_F(VtgVisualization, NormalizationLeavesDensityCurvesAndMissingFieldsAlone) {
    write("captors.res", captorLine(1) + captorLine(2));
    write("tps.res", "0 1 0 \n1 1 1 \n");
    // The only curve file in this test: neither probe has a field file, so the second press has a
    // field curve without a value.
    write("Rho_Bloch0_at_1.res", "0 1 1.0 0.25 0.25 0.0 \n1 1 0.5 0.5 0.5 0.5 \n");
    VTG_VisualizationWindow* w = open();
    ASSERT_NE(w, nullptr);
    dynamic_cast<GUI_RadioButton&>(*panel(*w).getComponent(Panel::COMPO_E_NORMALIZATION)).click();

    // Only a density element: no division, the title unchanged.
    captor(*w, 0).setEx(false);
    captor(*w, 1).setEx(false);
    captor(*w, 0).setRhoVisible(0, 0, 1, true);
    // The first plot holds density alone. Its curve must come out as read, 0.25 and 0.5, although
    // the switch is on.
    press(*w);
    // Field curves whose files are missing: no value to divide by.
    captor(*w, 1).setEx(true);
    press(*w);

    ASSERT_EQ(plots(*w).size(), 2U);
    for (GUI2D_PlotterWindow* plot : plots(*w))
        EXPECT_EQ(plot->getDrawPanel()->getTitle(), GUI_Object::translate("Veltrane Solutions"));
    EXPECT_EQ(values((*plots(*w)[0]->getPlotter()->getCurves())[0].getY()),
              (std::vector<double>{0.25, 0.5}));
    // The label is the field part, a space and the density part. Without field curves the first
    // part is empty and the space stays in front.
    EXPECT_EQ(plots(*w)[0]->getDrawPanel()->getYLabel(), " " + GUI_Object::translate("Rho Fields"));
}

TEST_F(VtgVisualization, DamagedFilesAreNamedInAMessageAndTheirFirstValuesPlotted) {
    // The damage is on the second of three lines. Its location, 9, is read before the negative
    // size, so that probe is still listed; the third line, with location 5, is not.
    write("captors.res", captorLine(3) + "captors Location: 9 RhoSize: -1\n" + captorLine(5));
    write("tps.res", "0 1 0 \n1 1 1 \n2 1 2 \n");
    write("E_at_3.res", "0 1.5 \n1 1,5 \n2 3.0 \n");
    VTG_VisualizationWindow* w = open();
    ASSERT_NE(w, nullptr);
    // The probes before the damage, each placed by its location.
    ASSERT_EQ(list(*w).getObjectsNumber(), 2UL);
    EXPECT_EQ(captor(*w, 1).getLocation(), 9UL);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0],
              GUI_Object::translate("Damaged Result Files") + ":|captors.res, " +
                  GUI_Object::translate("line") +
                  " 2: " + GUI_Object::translate("a size is negative") + ".\n" +
                  GUI_Object::translate("Only the values that could be read are used") + ".");

    // The probe at 9 has no field file; with its curve off, the plot and the second message
    // concern "E_at_3.res" alone.
    captor(*w, 1).setEx(false);
    press(*w);
    ASSERT_EQ(plots(*w).size(), 1U);
    EXPECT_EQ(values((*plots(*w)[0]->getPlotter()->getCurves())[0].getY()),
              (std::vector<double>{1.5}));
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_NE(messages[1].find("E_at_3.res, " + GUI_Object::translate("line") +
                               " 2: " + GUI_Object::translate("a value is not a number")),
              std::string::npos);
}

TEST_F(VtgVisualization, AHostileProbeListIsRefusedUnreadWithAMessage) {
    // The command is offered while the folder holds result files.
    write("tps.res", "0 1 0 \n");
    for (const HostileFile::Kind kind : HostileFile::kinds()) {
        SCOPED_TRACE(HostileFile::name(kind));
        // The messages of the kind before would otherwise be counted in the size check below.
        messages.clear();
        const std::string name = dir.file("captors.res");
        // One byte above the reader's limit, the smallest size that must be refused as too large.
        ASSERT_TRUE(HostileFile::make(kind, name, VTG_ResultReader::MAX_CAPTORS_FILE_SIZE + 1));
        // A FIFO read as a file would hold the window here for ever.
        VTG_VisualizationWindow* w = open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(list(*w).getObjectsNumber(), 0UL);
        // Only the huge sparse file is an ordinary file, refused for its size; the other kinds are
        // refused for not being regular files.
        const COM_InputFile::Status status = kind == HostileFile::HUGE_SPARSE
                                                 ? COM_InputFile::TOO_LARGE
                                                 : COM_InputFile::NOT_REGULAR;
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_NE(messages[0].find("captors.res, " + GUI_Object::translate("line") +
                                   " 0: " + GUI_Object::translate(COM_InputFile::reason(status))),
                  std::string::npos)
            << messages[0];
        // An open window would be handed back by the next open() with its list as it is, so it is
        // closed to make the next kind be read. The name is then freed, whether it is a file or a
        // folder.
        w->close(false);
        std::filesystem::remove_all(name);
    }
}

TEST_F(VtgVisualization, AWindowWithoutParentReadsNoProbeListAndPlotsNothing) {
    // A probe list in the working folder belongs to no project.
    const QString previous = QDir::currentPath();
    // The probe list is placed where a bare "captors.res" would be found, so a window that fell
    // back on the working folder would list one probe. The folder belongs to the whole process and
    // is set back right after the window is built.
    QDir::setCurrent(QString::fromStdString(dir.path()));
    write("captors.res", captorLine(10));
    VTG_VisualizationWindow* w = VTG_VisualizationWindow::New();
    QDir::setCurrent(previous);
    EXPECT_EQ(list(*w).getObjectsNumber(), 0UL);
    press(*w);
    EXPECT_TRUE(plots(*w).empty());
    // Unlike a window opened by the command, this one does not even report that no curve is
    // selected.
    EXPECT_TRUE(messages.empty());
    // With no parent window to release it, the test has to do so itself.
    w->Delete();
}

TEST_F(VtgVisualization, TheListStaysAsReadWhenARunRewritesTheProbeList) {
    write("captors.res", captorLine(10) + captorLine(20));
    VTG_VisualizationWindow* w = open();
    ASSERT_NE(w, nullptr);
    // The new list has one probe, at another location. Reading it again at the press would leave
    // one curve and one label instead of the two expected.
    write("captors.res", captorLine(40));
    write("E_at_10.res", "0 1 \n");
    write("E_at_20.res", "0 2 \n");
    press(*w);
    ASSERT_EQ(plots(*w).size(), 1U);
    EXPECT_EQ(curveNames(*plots(*w)[0]).size(), 2U);
    EXPECT_EQ(labels(*w).size(), 2U);
}
} // namespace
