// The program end to end, offscreen, as a user drives it: a new project, a small two-level
// problem typed into the parameters window, Run, Visualize with two probes and one density
// element, the plot window's Zoom, Undo and Save As Image, Save Project, and the project loaded
// again with its plot window back in place and the result files untouched.
#include "ParametersTest.h"

#include "PlotWindows.h"

#include "COM_Array.h"
#include "GEO_Point.h"
#include "GUI2D_Curve.h"
#include "GUI2D_DrawPanel.h"
#include "GUI2D_Plotter.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_Action.h"
#include "GUI_Button.h"
#include "GUI_LineEdit.h"
#include "GUI_ListBox.h"
#include "GUI_ListPanel.h"
#include "GUI_MatrixPanel.h"
#include "GUI_MenuPanel.h"
#include "GUI_NewProjectPanel.h"
#include "GUI_NewProjectWindow.h"
#include "GUI_RadioButton.h"
#include "GUI_RootMenu.h"
#include "GUI_Table.h"
#include "GUI_VectorPanel.h"
#include "Keyboard.h"
#include "TempDir.h"
#include "TestScreen.h"
#include "VTG_ActionEditParameters.h"
#include "VTG_ActionVisualize.h"
#include "VTG_Application.h"
#include "VTG_Captor.h"
#include "VTG_CaptorItemPanel.h"
#include "VTG_CaptorsSelectionPanel.h"
#include "VTG_DataWindow.h"
#include "VTG_MainWindow.h"
#include "VTG_NumericalDataMaxwellPanel.h"
#include "VTG_PhysicalDataMilieuPanel.h"
#include "VTG_VisualizationRootPanel.h"
#include "VTG_VisualizationWindow.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QTableWidgetItem>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <map>
#include <string>
#include <vector>

namespace {
using Milieu = VTG_PhysicalDataMilieuPanel;
using Steps = VTG_NumericalDataMaxwellPanel;
using Item = VTG_CaptorItemPanel;

class VisualizationEndToEnd : public ParametersTest {
protected:
    void SetUp() override {
        ParametersTest::SetUp();
        closeWindow();
        // The run leaves the model's backup and snapshot in the working directory.
        workIn(work.path());
        answerDialogs([this](QDialog& dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                files->selectFile(QString::fromStdString(image));
                dialog.done(QDialog::Accepted);
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                messages.push_back(box->text().toStdString());
            dialog.done(0);
        });
    }
    GUI_Action* command(const char* menu, int position) {
        GUI_RootMenu* found = main->getMenu()->getMenu(GUI_Object::translate(menu));
        return found != nullptr ? found->getAction(position) : nullptr;
    }
    static GUI_Action* plotCommand(GUI2D_PlotterWindow& w, const std::string& type) {
        GUI_MenuPanel& menus = *w.getMenu();
        for (unsigned long m = 0; m < menus.getMenus()->size(); ++m) {
            const GUI_RootMenu& menu = (*menus.getMenus())[m];
            for (unsigned long i = 0; i < menu.getActions()->size(); ++i)
                if ((*menu.getActions())[i].instanceOf(type))
                    return menu.getActions()->get(i);
        }
        return nullptr;
    }
    void newProject(const std::string& folder, const std::string& name) {
        command("&Project", 0)->trigger();
        std::vector<GUI_NewProjectWindow*> dialogs = childrenOf<GUI_NewProjectWindow>(*main);
        ASSERT_EQ(dialogs.size(), 1U);
        auto& panel = dynamic_cast<GUI_NewProjectPanel&>(*dialogs[0]->getPanel());
        dynamic_cast<GUI_LineEdit&>(*panel.getComponent(GUI_NewProjectPanel::COMPO_DIR))
            .setValue(folder);
        dynamic_cast<GUI_LineEdit&>(*panel.getComponent(GUI_NewProjectPanel::COMPO_NAME))
            .setValue(name);
        dynamic_cast<GUI_Button&>(*panel.getComponent(GUI_NewProjectPanel::COMPO_OK)).click();
        GUI_Object::releasePending();
    }
    /// A new project "sit" in the test's folder, its parameters window opened from the Edit
    /// menu, and a small two-level problem typed into it: 40 vertices, steps time steps.
    void smallProblem(const std::string& steps) {
        newProject(dir.path() + "/", "sit");
        project = dir.path() + "/sit/";
        ASSERT_EQ(main->getSavingPath(), project);
        command("&Edit", 0)->trigger();
        std::vector<VTG_DataWindow*> data = childrenOf<VTG_DataWindow>(*main);
        ASSERT_EQ(data.size(), 1U);
        useWindow(*data[0]);
        problem = dynamic_cast<VT_1DProblem*>(app->getModel());
        ASSERT_NE(problem, nullptr);
        type(physical(0), Milieu::COMPO_LE_LONG, "3.01e-6");
        type(numerical(1), Steps::COMPO_LE_TIME, steps);
    }
    /// Every result file of the project, by name, with its bytes.
    std::map<std::string, std::string> results() const {
        std::map<std::string, std::string> files;
        for (const QString& name :
             QDir(QString::fromStdString(project)).entryList({"*.res"}, QDir::Files))
            files[name.toStdString()] = TempDir::read(project + name.toStdString());
        return files;
    }
    struct View {
        double x, y, width, height;
        bool operator==(const View&) const = default;
    };
    static View viewOf(const GUI2D_DrawPanel& p) {
        return {p.mOrigin->getValues()[0], p.mOrigin->getValues()[1], p.mWidth, p.mHeight};
    }
    /// The same view up to the digits that a plot file keeps.
    static void expectSameView(const View& shown, const View& expected) {
        EXPECT_NEAR(shown.x, expected.x, 1e-6 * std::max(1.0, std::fabs(expected.x)));
        EXPECT_NEAR(shown.y, expected.y, 1e-6 * std::max(1.0, std::fabs(expected.y)));
        EXPECT_NEAR(shown.width, expected.width, 1e-6 * expected.width);
        EXPECT_NEAR(shown.height, expected.height, 1e-6 * expected.height);
    }

    TempDir dir;
    TempDir work;
    std::string project;
    std::string image;
    std::vector<std::string> messages;
};

TEST_F(VisualizationEndToEnd, RunVisualizeZoomSaveAndReloadAProject) {
    image = dir.path() + "/plot.bmp";
    // A small two-level problem: 40 vertices, 60 steps, typed into the parameters window.
    smallProblem("60");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(VT_Bloch::getLevelsNumber(), 2UL);
    EXPECT_EQ(problem->getMaxTimeStepsNumber(), 60UL);

    // Run: the progress window, then the outcome, which the user reads and closes.
    const std::string trace = captured([&] { command("&Run", 0)->trigger(); });
    ASSERT_EQ(messages,
              (std::vector<std::string>{GUI_Object::translate("Execution succeeds") + "."}))
        << trace;
    messages.clear();
    // The model's backup lands in the working folder, not in the project.
    EXPECT_TRUE(QDir(QString::fromStdString(work.path())).exists("parameters.xml~"));
    ASSERT_TRUE(QDir(QString::fromStdString(project)).exists("captors.res"));
    const std::map<std::string, std::string> written = results();

    // Visualize: the list of the five probes; Ex kept on the first two, one density element.
    main->getMenu()->updateStateMenus();
    ASSERT_TRUE(command("&Visualize", 0)->isEnabled());
    command("&Visualize", 0)->trigger();
    std::vector<VTG_VisualizationWindow*> visualizations =
        childrenOf<VTG_VisualizationWindow>(*main);
    ASSERT_EQ(visualizations.size(), 1U);
    VTG_VisualizationWindow& visualization = *visualizations[0];
    auto& root = dynamic_cast<VTG_VisualizationRootPanel&>(*visualization.getPanel());
    auto& list = dynamic_cast<VTG_CaptorsSelectionPanel&>(*root.getChild(0));
    ASSERT_EQ(list.getObjectsNumber(), 5UL);
    auto& item = dynamic_cast<Item&>(*list.getItemPanel());
    for (int i = 2; i < 5; ++i) {
        list.getListPanel()->getListBox()->setCurrentRow(i);
        dynamic_cast<GUI_RadioButton&>(*item.getComponent(Item::COMPO_Ex)).click();
    }
    list.getListPanel()->getListBox()->setCurrentRow(1);
    auto& editor = dynamic_cast<GUI_MatrixPanel<std::uint32_t>&>(*item.getChild(0));
    editor.getTable()->item(1, 1)->setCheckState(Qt::Checked);
    dynamic_cast<GUI_Button&>(
        *root.getComponent(VTG_VisualizationRootPanel::COMPO_VISUALIZE_BUTTON))
        .click();
    GUI_Object::releasePending();

    std::vector<GUI2D_PlotterWindow*> plots = childrenOf<GUI2D_PlotterWindow>(visualization);
    ASSERT_EQ(plots.size(), 1U);
    GUI2D_PlotterWindow& plot = *plots[0];
    const std::string at = " " + GUI_Object::translate("at Captor") + " ";
    const std::string ex = GUI_Object::translate("Ex");
    const std::vector<std::string> curves = {ex + at + "1", ex + at + "2",
                                             "Bloch Eq:0 Rho[1][1]" + at + "2"};
    EXPECT_EQ(curveNames(plot), curves);
    const COM_Array<GUI2D_Curve>& drawn = *plot.getPlotter()->getCurves();
    for (unsigned long c = 0; c < drawn.size(); ++c) {
        EXPECT_EQ(drawn[c].getX()->getDimension(), 60U) << c;
        EXPECT_EQ(drawn[c].getY()->getDimension(), 60U) << c;
    }
    // The pulse enters at the first probe; the upper-level population stays within 0 and 1.
    double field = 0.0;
    for (std::uint32_t m = 0; m < drawn[0].getY()->getDimension(); ++m)
        field = std::max(field, std::fabs(drawn[0].getY()->getValue(m)));
    EXPECT_GT(field, 0.0);
    for (std::uint32_t m = 0; m < drawn[2].getY()->getDimension(); ++m) {
        EXPECT_GE(drawn[2].getY()->getValue(m), 0.0) << m;
        EXPECT_LE(drawn[2].getY()->getValue(m), 1.0) << m;
    }
    // The times are the run's, in seconds: one per step, growing, well below a picosecond.
    for (std::uint32_t m = 1; m < 60; ++m)
        EXPECT_GT(drawn[0].getX()->getValue(m), drawn[0].getX()->getValue(m - 1)) << m;
    EXPECT_LT(drawn[0].getX()->getValue(59), 1e-12);

    // Zoom and Undo: the view comes back.
    const View fitted = viewOf(*plot.getDrawPanel());
    plotCommand(plot, "GUI2D_ActionZoomP")->trigger();
    EXPECT_FALSE(viewOf(*plot.getDrawPanel()) == fitted);
    plotCommand(plot, "GUI2D_ActionUndo")->trigger();
    EXPECT_TRUE(viewOf(*plot.getDrawPanel()) == fitted);

    // Save As Image writes a picture of the plot.
    plotCommand(plot, "GUI2D_ActionSaveAsImage")->trigger();
    QImage picture(QString::fromStdString(image));
    EXPECT_FALSE(picture.isNull());

    // Zoomed in twice and one step back: the view that Save Project keeps.
    plotCommand(plot, "GUI2D_ActionZoomP")->trigger();
    const View zoomed = viewOf(*plot.getDrawPanel());
    plotCommand(plot, "GUI2D_ActionZoomP")->trigger();
    const View closer = viewOf(*plot.getDrawPanel());
    plotCommand(plot, "GUI2D_ActionUndo")->trigger();
    const std::int32_t cursor = plot.getDrawPanel()->mCurrentIndexBox;
    const unsigned long views = plot.getDrawPanel()->mDrawingBoxes->size();

    // Save Project stores the plot window; a reload brings it back in place.
    plot.move(40, 60);
    command("&Project", 2)->trigger();
    const QPoint place = plot.pos();
    const QSize size = plot.size();
    main->load(project + "project.vtp");
    GUI_Object::releasePending();
    std::vector<GUI2D_PlotterWindow*> reopened = childrenOf<GUI2D_PlotterWindow>(*main);
    ASSERT_EQ(reopened.size(), 1U);
    EXPECT_EQ(curveNames(*reopened[0]), curves);
    EXPECT_TRUE(reopened[0]->isVisible());
    EXPECT_EQ(reopened[0]->pos(), place);
    EXPECT_EQ(reopened[0]->size(), size);
    EXPECT_EQ(reopened[0]->windowTitle().toStdString(),
              GUI_Object::translate("Veltrane Visualization"));
    EXPECT_EQ(results(), written);

    // The reloaded window shows the saved view; Undo and Redo walk the saved history.
    GUI2D_PlotterWindow& again = *reopened[0];
    const GUI2D_DrawPanel& panel = *again.getDrawPanel();
    expectSameView(viewOf(panel), zoomed);
    EXPECT_EQ(panel.mCurrentIndexBox, cursor);
    EXPECT_EQ(panel.mDrawingBoxes->size(), views);
    plotCommand(again, "GUI2D_ActionRedo")->trigger();
    expectSameView(viewOf(panel), closer);
    plotCommand(again, "GUI2D_ActionUndo")->trigger();
    plotCommand(again, "GUI2D_ActionUndo")->trigger();
    expectSameView(viewOf(panel), fitted);
}

// A run made while the visualisation window is open: the window lists the new run's probes at
// once, its normalisation switch as the user left it; Visualize, chosen again while the
// window lies under another, brings it forward.
TEST_F(VisualizationEndToEnd, ANewRunRefreshesTheOpenVisualizationWindow) {
    smallProblem("20");
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> succeeds = {GUI_Object::translate("Execution succeeds") + "."};
    captured([&] { command("&Run", 0)->trigger(); });
    ASSERT_EQ(messages, succeeds);
    messages.clear();
    main->getMenu()->updateStateMenus();
    command("&Visualize", 0)->trigger();
    std::vector<VTG_VisualizationWindow*> visualizations =
        childrenOf<VTG_VisualizationWindow>(*main);
    ASSERT_EQ(visualizations.size(), 1U);
    VTG_VisualizationWindow& visualization = *visualizations[0];
    auto list = [&]() -> VTG_CaptorsSelectionPanel& {
        return dynamic_cast<VTG_CaptorsSelectionPanel&>(*visualization.getPanel()->getChild(0));
    };
    auto root = [&]() -> VTG_VisualizationRootPanel& {
        return dynamic_cast<VTG_VisualizationRootPanel&>(*visualization.getPanel());
    };
    const unsigned long probes = list().getObjectsNumber();
    ASSERT_GT(probes, 0UL);
    dynamic_cast<GUI_RadioButton&>(
        *root().getComponent(VTG_VisualizationRootPanel::COMPO_E_NORMALIZATION))
        .click();
    ASSERT_TRUE(root().isENormalized());

    // One probe more, typed into the captors window, and Run again.
    click(physical(0), Milieu::COMPO_PB_CAP);
    auto* captors = dynamic_cast<GUI_ChildWindow*>(
        window->getChild(dynamic_cast<Milieu&>(physical(0)).getCaptorsWinId()));
    ASSERT_NE(captors, nullptr);
    GUI_ParentPanel& editor = *captors->getPanel()->getChild(0);
    const unsigned long count = milieu().getCaptors()->getDimension();
    Keyboard::enter(
        dynamic_cast<QWidget&>(component(editor, GUI_VectorPanel<double>::COMPO_SB_DIM)),
        QString::number(count + 1));
    ASSERT_EQ(milieu().getCaptors()->getDimension(), count + 1);
    milieu().getCaptors()->setValue(static_cast<std::uint32_t>(count), 80.0);
    captured([&] { command("&Run", 0)->trigger(); });
    ASSERT_EQ(messages, succeeds);
    messages.clear();
    EXPECT_EQ(childrenOf<VTG_VisualizationWindow>(*main).size(), 1U);
    EXPECT_EQ(list().getObjectsNumber(), probes + 1);
    EXPECT_TRUE(root().isENormalized());
    EXPECT_EQ(dynamic_cast<GUI_RadioButton&>(
                  *root().getComponent(VTG_VisualizationRootPanel::COMPO_E_NORMALIZATION))
                  .getValue(),
              "1");
    // The new probes plot: the last one's field is read from the new run's files.
    list().getListPanel()->getListBox()->setCurrentRow(static_cast<int>(probes));
    dynamic_cast<GUI_Button&>(
        *root().getComponent(VTG_VisualizationRootPanel::COMPO_VISUALIZE_BUTTON))
        .click();
    GUI_Object::releasePending();
    EXPECT_EQ(childrenOf<GUI2D_PlotterWindow>(visualization).size(), 1U);
    EXPECT_TRUE(messages.empty());

    // Under the parameters window, which the user has clicked; Visualize brings it forward.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    command("&Visualize", 0)->trigger();
    EXPECT_EQ(childrenOf<VTG_VisualizationWindow>(*main).size(), 1U);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&visualization));
    QCoreApplication::processEvents();
    TestScreen::snapshot(visualization, "visualization-after-new-run");
}
} // namespace
