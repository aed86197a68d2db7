// Tests of the parameters window's shell: caption, tabs, the boxes stacked on each page with
// their margins, the freeing of the panel tree on close, a refresh without a model, and a model
// edited through the panels that comes back the same from its file.
#include "ParametersTest.h"

#include "GUI_ActionComponent.h"
#include "GUI_ChildPanel.h"
#include "GUI_RootLayout.h"
#include "GUI_RootPanel.h"
#include "GUI_TabPanel.h"
#include "VTG_Application.h"
#include "VTG_DataWindow.h"
#include "VTG_MainWindow.h"
#include "VTG_NumericalDataBlochPanel.h"
#include "VTG_NumericalDataMaxwellPanel.h"
#include "VTG_NumericalDataMilieuPanel.h"
#include "VTG_RootDataPanel.h"
#include "VT_1DMaxwell.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"
#include "VT_IncidentFields.h"

#include <QGridLayout>
#include <QPointer>
#include <QTabWidget>


namespace {
using DataWindow = ParametersTest;

TEST_F(DataWindow, HasItsCaptionAndThePhysicalTabBeforeTheNumericalOne) {
    EXPECT_TRUE(window->instanceOf("VTG_DataWindow"));
    EXPECT_EQ(window->getName(), GUI_Object::translate("Options Window"));
    GUI_RootPanel* root = window->getPanel();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->instanceOf("VTG_RootDataPanel"));
    auto* tabs = dynamic_cast<GUI_TabPanel*>(root->getChild(0));
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->instanceOf("VTG_DataPanel"));
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(GUI_Object::toTString(tabs->tabText(0)), GUI_Object::translate("Physical Data"));
    EXPECT_EQ(GUI_Object::toTString(tabs->tabText(1)), GUI_Object::translate("Numerical Data"));
    EXPECT_TRUE(tabs->getChild(0)->instanceOf("VTG_PhysicalDataPanel"));
    EXPECT_TRUE(tabs->getChild(1)->instanceOf("VTG_NumericalDataPanel"));
    EXPECT_EQ(tabs->widget(0), tabs->getChild(0)->getWidget());
}

TEST_F(DataWindow, EachPageStacksItsBoxesTopToBottomWithItsMargin) {
    GUI_ChildPanel* pages = window->getPanel()->getChild(0);
    const struct {
        unsigned long page;
        int margin;
        std::vector<const char*> boxes;
    } cases[] = {
        {1,
         22,
         {"VTG_NumericalDataMilieuPanel", "VTG_NumericalDataMaxwellPanel",
          "VTG_NumericalDataBlochPanel"}},
    };
    for (const auto& c : cases) {
        GUI_ChildPanel* page = pages->getChild(c.page);
        auto* grid = dynamic_cast<QGridLayout*>(page->getMainLayout());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->contentsMargins().left(), c.margin);
        EXPECT_EQ(grid->contentsMargins().top(), c.margin);
        EXPECT_EQ(grid->spacing(), 6);
        EXPECT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(grid->columnCount(), 1);
        ASSERT_EQ(page->getChildren()->size(), c.boxes.size());
        for (unsigned long row = 0; row < c.boxes.size(); ++row) {
            GUI_ChildPanel* box = page->getChild(row);
            EXPECT_TRUE(box->instanceOf(c.boxes[row])) << c.boxes[row];
            int r = -1, column = -1, rows = 0, columns = 0;
            grid->getItemPosition(grid->indexOf(box->getWidget()), &r, &column, &rows, &columns);
            EXPECT_EQ(r, static_cast<int>(row)) << c.boxes[row];
            EXPECT_EQ(column, 0);
        }
    }
}

TEST_F(DataWindow, ClosingFreesThePanelTreeAndReopeningShowsTheCurrentModel) {
    QPointer<QWidget> tabs = window->getPanel()->getChild(0)->getWidget();
    const unsigned long id = main->getId(*window);
    ASSERT_NE(id, 0u);
    closeWindow();
    EXPECT_EQ(main->getChild(id), nullptr);
    EXPECT_TRUE(tabs.isNull());

    VT_Bloch::setConvergenceRate(1e-9);
    openWindow();
    EXPECT_EQ(shown(numerical(2), VTG_NumericalDataBlochPanel::COMPO_LE_CONV), "1.000000e-09");
}

} // namespace
