// The Options, Legends and Log/FFT Transform commands: one window each, found again by its id,
// brought forward by a second use, rebuilt after a close, the tools window centred over its
// plot window.
#include "GUI2D_ActionLegend.h"
#include "GUI2D_ActionOptions.h"
#include "GUI2D_ActionTools.h"
#include "GUI2D_LegendPanel.h"
#include "GUI2D_LegendWindow.h"
#include "GUI2D_OptionsPanel.h"
#include "GUI2D_OptionsWindow.h"
#include "GUI2D_ToolsPanel.h"
#include "GUI2D_ToolsWindow.h"

#include "PlotDialogTest.h"

#include <QTest>

TEST_F(PlotDialogs, EachDialogCommandKeepsOneWindowUntilItIsClosed) {
    GUI2D_PlotterWindow& w = plot();
    w.move(100, 100);
    w.resize(600, 400);
    for (const char* type : {"GUI2D_ActionOptions", "GUI2D_ActionLegend", "GUI2D_ActionTools"}) {
        GUI_Action* a = command(*w.getMenu(), type);
        ASSERT_NE(a, nullptr);
        a->trigger();
        COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
        w.getChildren(*children);
        ASSERT_EQ(children->size(), 1u) << type;
        GUI_ChildWindow* first = children->get(0);
        EXPECT_TRUE(first->isVisible());
        const QPoint place = first->pos();
        // The user clicks the plot window, which comes over the dialog; the command brings the
        // dialog forward again, where it was.
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << type;
        a->trigger();
        w.getChildren(*children);
        ASSERT_EQ(children->size(), 1u) << type;
        EXPECT_EQ(children->get(0), first);
        EXPECT_TRUE(QTest::qWaitForWindowActive(first)) << type << ": not brought forward";
        EXPECT_EQ(first->pos(), place) << type;
        if (std::string(type) == "GUI2D_ActionTools") {
            // Centred on the plot window's rectangle as the toolkit gives it.
            const QRect g = first->geometry();
            const QRect plot = w.geometry();
            EXPECT_EQ(first->pos(), QPoint(plot.left() + plot.width() / 2 - g.width() / 2,
                                           plot.top() + plot.height() / 2 - g.height() / 2));
        }
        first->close(false);
        GUI_Object::releasePending();
        w.getChildren(*children);
        EXPECT_EQ(children->size(), 0u) << type;
        a->trigger();
        w.getChildren(*children);
        ASSERT_EQ(children->size(), 1u) << type;
        EXPECT_TRUE(children->get(0)->instanceOf(std::string("GUI2D_") +
                                                 (std::string(type).substr(12)) + "Window") ||
                    std::string(type) == "GUI2D_ActionLegend");
        children->get(0)->close(false);
        GUI_Object::releasePending();
        children->Delete();
    }
    EXPECT_NE(
        dynamic_cast<GUI2D_ActionTools*>(command(*w.getMenu(), "GUI2D_ActionTools"))->mToolsWinId,
        0u);
}

TEST_F(PlotDialogs, DialogsOutsideAPlotWindowStayInert) {
    GUI2D_OptionsWindow* options = GUI2D_OptionsWindow::New(*mRoot, false);
    auto& o = panelOf<GUI2D_OptionsPanel>(*options);
    EXPECT_EQ(o.getDrawPanel(), nullptr);
    component<GUI_RadioButton>(o, GUI2D_OptionsPanel::COMPO_RB_SCALE).click();
    GUI2D_LegendWindow* legends = GUI2D_LegendWindow::New(*mRoot, false);
    auto& l = panelOf<GUI2D_LegendPanel>(*legends);
    component<GUI_CheckBox>(l, GUI2D_LegendPanel::COMPO_VISIBLE_IN_LEGEND).click();
    GUI2D_ToolsWindow* tools = GUI2D_ToolsWindow::New(*mRoot, false);
    EXPECT_EQ(panelOf<GUI2D_ToolsPanel>(*tools).getComponent(GUI2D_ToolsPanel::COMPO_OK), nullptr);
    for (GUI_ChildWindow* d : std::vector<GUI_ChildWindow*>{options, legends, tools})
        d->Delete();
}
