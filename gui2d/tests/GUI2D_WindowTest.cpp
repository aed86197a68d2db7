// The plot window: its root panel and plotter, curves added through it, and the plot file's
// name and presence as the window sees them.
#include "GUI2D_Window.h"
#include "GUI2D_Curve.h"
#include "GUI2D_RootPanel.h"
#include "PlotWindowTest.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <QFile>

using PlotWindows = PlotWindowTest;

namespace {
// A window that draws nothing keeps the interface's default answer.
class BareWindow : public GUI2D_Window {
public:
    // The caller owns the window and has to release it with Delete.
    static BareWindow* New() { return new BareWindow(); }
};
} // namespace

TEST_F(PlotWindows, ANewWindowHoldsOnePlotterWithoutCurves) {
    GUI2D_PlotterWindow& w = makeWindow("Probe 3");
    EXPECT_EQ(w.windowTitle(), QString("Probe 3"));
    EXPECT_TRUE(w.instanceOf("GUI2D_PlotterWindow"));
    EXPECT_TRUE(w.instanceOf("GUI2D_Window"));
    auto* root = dynamic_cast<GUI2D_RootPanel*>(w.getPanel());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildren()->size(), 1u);
    // The draw panel is found by its index among the root's children, and the plotter is the only
    // child.
    EXPECT_EQ(root->mDrawPanelIndex, 0u);
    GUI2D_Plotter* plotter = w.getPlotter();
    ASSERT_NE(plotter, nullptr);
    EXPECT_EQ(w.getDrawPanel(), plotter);
    EXPECT_EQ(plotter->getRoot(), root);
    EXPECT_EQ(w.getPlotsNumber(), 0);
    EXPECT_EQ(plotter->mDrawingBoxes->size(), 0u);
    // The window is registered with the root object, and its id leads back to the same object.
    EXPECT_EQ(mRoot->getChild(mRoot->getId(w)), &w);
}

TEST_F(PlotWindows, CurvesAddedThroughTheWindowAreShownOpaqueAndFitted) {
    GUI2D_PlotterWindow& w = makeWindow();
    // The last argument asks for an alpha of 77, but the curve is stored with 255.
    addCurve(w, {0, 1, 2}, {0, 1, 4}, "a", 10, 20, 30, 77);
    addCurve(w, {0, 1, 2}, {0, -1, -4}, "b");
    EXPECT_EQ(w.getPlotsNumber(), 2);
    GUI2D_Plotter& p = *w.getPlotter();
    // Each added curve fits the view anew and leaves at least one entry in the history.
    EXPECT_GE(p.mDrawingBoxes->size(), 2u);
    const GUI2D_Curve& a = (*p.getCurves())[0];
    EXPECT_TRUE(a.isShown());
    EXPECT_EQ(a.getName(), "a");
    EXPECT_EQ(a.getColor()->getRed(), 10);
    EXPECT_EQ(a.getColor()->getGreen(), 20);
    EXPECT_EQ(a.getColor()->getBlue(), 30);
    EXPECT_EQ(a.getColor()->getAlpha(), 255);
    // The values are divided by the factor, so the last y of b goes from -4 to -2. The curve is
    // picked by name, and a keeps its 4.
    w.curvesYNormalization("b", 2.0);
    EXPECT_DOUBLE_EQ((*(*p.getCurves())[1].getY())[2], -2.0);
    EXPECT_DOUBLE_EQ((*a.getY())[2], 4.0);
}

TEST_F(PlotWindows, AWindowWithoutDrawPanelDoesNothing) {
    GUI2D_PlotterWindow& w = makeWindow();
    auto* root = dynamic_cast<GUI2D_RootPanel*>(w.getPanel());
    // The first index is just past the only child. The other two would be negative as signed
    // 32-bit numbers, so a signed comparison with the child count would let them through.
    for (std::uint32_t index : {1u, 0xFFFFFFFFu, 0x80000000u}) {
        root->mDrawPanelIndex = index;
        EXPECT_EQ(root->getDrawPanel(), nullptr) << index;
        EXPECT_EQ(w.getDrawPanel(), nullptr) << index;
    }
    addCurve(w, {0, 1}, {0, 1}, "lost");
    EXPECT_EQ(w.getPlotsNumber(), 0);
    TempDir dir;
    w.setSavingPath(dir.path() + "/");
    w.setSavingFile("plot.xml");
    // With no panel to save, no file may be created, not even an empty one.
    w.save();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("plot.xml"))));
    // With the index restored the plotter is reachable again, which shows that the curve was
    // dropped and not added out of sight.
    root->mDrawPanelIndex = 0;
    EXPECT_EQ(w.getPlotsNumber(), 0);
}

TEST_F(PlotWindows, TheDefaultDrawPanelIsNullWithALine) {
    BareWindow* bare = BareWindow::New();
    StdoutCapture out;
    // The capture covers this one call, so the expected text is the complete output.
    out.start();
    EXPECT_EQ(bare->getDrawPanel(), nullptr);
    EXPECT_EQ(out.stop(), "GUI2D_Window::getDrawPanel();\n");
    bare->Delete();
}

TEST_F(PlotWindows, ThePlotFileIsThePathAndTheFileJoinedAsTheyStand) {
    TempDir dir;
    GUI2D_PlotterWindow& w = makeWindow();
    addCurve(w, {0, 1}, {0, 1}, "c");
    w.setSavingPath(dir.path() + "/");
    w.setSavingFile("plotter_window_saving_7.xml");
    w.save();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("plotter_window_saving_7.xml"))));
    // No separator is put between a path without one and the file.
    w.setSavingPath(dir.path());
    w.setSavingFile("plot.xml");
    w.save();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.path() + "plot.xml")));
    // The joined name lies beside the temporary folder, not in it: /tmp/a gives /tmp/aplot.xml. It
    // therefore has to be removed by hand.
    QFile::remove(QString::fromStdString(dir.path() + "plot.xml"));
}

TEST_F(PlotWindows, LoadingAMissingFileLeavesThePlotterAsItWas) {
    TempDir dir;
    GUI2D_PlotterWindow& w = makeWindow();
    addCurve(w, {0, 1, 2}, {3, 1, 2}, "c");
    GUI2D_Plotter& p = *w.getPlotter();
    // The zoom moves the view away from the plain fit, so a reset or a new fit during loading
    // would show in the values kept below.
    p.zoom(2.0);
    const auto boxes = p.mDrawingBoxes->size();
    const auto cursor = p.mCurrentIndexBox;
    const double width = p.mWidth;
    w.setSavingPath(dir.path() + "/");
    w.setSavingFile("none.xml");
    StdoutCapture out;
    out.start();
    w.load();
    const std::string printed = out.stop();
    EXPECT_NE(printed.find("can not be opened"), std::string::npos) << printed;
    EXPECT_EQ(w.getPlotsNumber(), 1);
    EXPECT_EQ(p.mDrawingBoxes->size(), boxes);
    EXPECT_EQ(p.mCurrentIndexBox, cursor);
    // Compared exactly, since a failed load must not recompute the view.
    EXPECT_EQ(p.mWidth, width);
}
