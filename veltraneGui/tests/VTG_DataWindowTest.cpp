// Tests of the parameters window's shell: caption, tabs, the boxes stacked on each page with
// their margins, the freeing of the panel tree on close, a refresh without a model, and a model
// edited through the panels that comes back the same from its file.
#include "ParametersTest.h"

#include "GUI_ActionComponent.h"
#include "GUI_ChildPanel.h"
#include "GUI_RootLayout.h"
#include "GUI_RootPanel.h"
#include "GUI_TabPanel.h"
#include "LA_RealVector.h"
#include "TempDir.h"
#include "VTG_Application.h"
#include "VTG_DataWindow.h"
#include "VTG_MainWindow.h"
#include "VTG_NumericalDataBlochPanel.h"
#include "VTG_NumericalDataMaxwellPanel.h"
#include "VTG_NumericalDataMilieuPanel.h"
#include "VTG_PhysicalDataMaxwellPanel.h"
#include "VTG_PhysicalDataMilieuPanel.h"
#include "VTG_RootDataPanel.h"
#include "VT_1DMaxwell.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"
#include "VT_IncidentFields.h"

#include <QGridLayout>
#include <QPointer>
#include <QTabWidget>

#include <map>

namespace {
using DataWindow = ParametersTest;

// The expected caption and tab titles go through GUI_Object::translate themselves, so the checks
// hold in whichever language the fixture runs.
TEST_F(DataWindow, HasItsCaptionAndThePhysicalTabBeforeTheNumericalOne) {
    EXPECT_TRUE(window->instanceOf("VTG_DataWindow"));
    EXPECT_EQ(window->getName(), GUI_Object::translate("Options Window"));
    GUI_RootPanel* root = window->getPanel();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->instanceOf("VTG_RootDataPanel"));
    auto* tabs = dynamic_cast<GUI_TabPanel*>(root->getChild(0));
    // The cast yields null if the root's first child is not a tab panel; stopping here keeps the
    // lines below from dereferencing it.
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->instanceOf("VTG_DataPanel"));
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(GUI_Object::toTString(tabs->tabText(0)), GUI_Object::translate("Physical Data"));
    EXPECT_EQ(GUI_Object::toTString(tabs->tabText(1)), GUI_Object::translate("Numerical Data"));
    EXPECT_TRUE(tabs->getChild(0)->instanceOf("VTG_PhysicalDataPanel"));
    EXPECT_TRUE(tabs->getChild(1)->instanceOf("VTG_NumericalDataPanel"));
    EXPECT_EQ(tabs->pageOf(0), tabs->getChild(0)->getWidget());
}

// Each row of the table gives a page's index, its margin and the class names of its boxes in the
// order expected from top to bottom.
TEST_F(DataWindow, EachPageStacksItsBoxesTopToBottomWithItsMargin) {
    GUI_ChildPanel* pages = window->getPanel()->getChild(0);
    const struct {
        unsigned long page;
        int margin;
        std::vector<const char*> boxes;
    } cases[] = {
        {0,
         11,
         {"VTG_PhysicalDataMilieuPanel", "VTG_PhysicalDataMaxwellPanel",
          "VTG_PhysicalDataBlochPanel"}},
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
        // This must stop the test on a mismatch, because the loop below asks the page for a child
        // at every index of the expected list.
        ASSERT_EQ(page->getChildren()->size(), c.boxes.size());
        for (unsigned long row = 0; row < c.boxes.size(); ++row) {
            GUI_ChildPanel* box = page->getChild(row);
            EXPECT_TRUE(box->instanceOf(c.boxes[row])) << c.boxes[row];
            // Starting at -1 makes a missing box visible: for a widget that is not in the layout,
            // indexOf gives -1 and getItemPosition leaves its outputs untouched, so r stays -1 and
            // matches no row.
            int r = -1, column = -1, rows = 0, columns = 0;
            grid->getItemPosition(grid->indexOf(box->getWidget()), &r, &column, &rows, &columns);
            EXPECT_EQ(r, static_cast<int>(row)) << c.boxes[row];
            EXPECT_EQ(column, 0);
        }
    }
}

TEST_F(DataWindow, ClosingFreesThePanelTreeAndReopeningShowsTheCurrentModel) {
    // A QPointer turns null by itself when its widget is destroyed, so it can be tested after the
    // close, where a plain pointer would dangle.
    QPointer<QWidget> tabs = window->getPanel()->getChild(0)->getWidget();
    // The id has to be read while the window still exists; after the close it is the only means
    // left to ask the main window for that child.
    const unsigned long id = main->getId(*window);
    ASSERT_NE(id, 0u);
    closeWindow();
    EXPECT_EQ(main->getChild(id), nullptr);
    EXPECT_TRUE(tabs.isNull());

    // Both values change while no window is open, so the strings checked after reopening can only
    // come from reading the model afresh. The length 2e-4 must then appear in the panels' own
    // format, as 2.000000e-04.
    milieu().setLength(2e-4);
    VT_Bloch::setConvergenceRate(1e-9);
    openWindow();
    EXPECT_EQ(shown(physical(0), VTG_PhysicalDataMilieuPanel::COMPO_LE_LONG), "2.000000e-04");
    EXPECT_EQ(shown(numerical(2), VTG_NumericalDataBlochPanel::COMPO_LE_CONV), "1.000000e-09");
}

TEST_F(DataWindow, WithoutAProblemRefreshesAndCommitsDoNothing) {
    using Milieu = VTG_PhysicalDataMilieuPanel;
    // Typed while the model is still attached, this length is stored and gives the baseline: 3e-4
    // must still be there after the later attempt to enter 5e-4.
    type(physical(0), Milieu::COMPO_LE_LONG, "3e-4");
    VT_1DProblem* kept = problem;
    // The extra reference keeps the problem alive through resetModel, so its values can be
    // inspected once the application has let go of it. It is given back by subReference at the
    // end, after the last use of the pointer.
    kept->addReference(nullptr);
    app->resetModel();
    problem = nullptr;

    // One action of each kind follows: a typed text, a spin box, a combo box and a button. None
    // may crash without a model or reach the detached problem.
    type(physical(0), Milieu::COMPO_LE_LONG, "5e-4");
    spin(physical(1), VTG_PhysicalDataMaxwellPanel::COMPO_DIMENSION, 2);
    pick(numerical(2), VTG_NumericalDataBlochPanel::COMPO_CB_METHOD, 3);
    click(physical(0), Milieu::COMPO_PB_CAP);
    window->updateValues();
    // A commit or a refresh would have rewritten the text as 5.000000e-04; finding it exactly as
    // typed shows that neither touched the field.
    EXPECT_EQ(shown(physical(0), Milieu::COMPO_LE_LONG), "5e-4") << "the widget is left alone";
    EXPECT_EQ(dynamic_cast<VT_1DMilieu*>(kept->getMilieu())->getLength(), 3e-4);
    EXPECT_EQ(kept->getMaxwellSystem()->getDimension(), 1u);
    EXPECT_EQ(kept->getMethod(), 0);
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    window->getChildren(*children);
    EXPECT_EQ(children->size(), 0u) << "no captor window without a medium";
    children->Delete();
    kept->subReference(nullptr);
}

// Every value the two pages show, by page, box and component id.
std::map<std::string, std::string>
everythingShown(ParametersTest& test, GUI_ParentPanel& (ParametersTest::*page)(unsigned long) const,
                unsigned long boxes) {
    // Keys have the form row:id, so 0:2 is component 2 of the first box. Passing the page accessor
    // as a member pointer lets one helper serve both pages. Ids without a component, or whose
    // component is no GUI_ActionComponent, fail the cast and are left out; an id of 9 or more
    // would not be compared at all.
    std::map<std::string, std::string> values;
    for (unsigned long row = 0; row < boxes; ++row)
        for (unsigned char id = 0; id < 9; ++id)
            if (auto* c = dynamic_cast<GUI_ActionComponent*>((test.*page)(row).getComponent(id)))
                values[std::to_string(row) + ":" + std::to_string(id)] = c->getValue();
    return values;
}

TEST_F(DataWindow, AModelEditedThroughThePanelsComesBackTheSameFromItsFile) {
    using Milieu = VTG_PhysicalDataMilieuPanel;
    using Maxwell = VTG_PhysicalDataMaxwellPanel;
    using Bloch = VTG_NumericalDataBlochPanel;
    type(physical(0), Milieu::COMPO_LE_LONG, "3e-5");
    type(physical(0), Milieu::COMPO_LE_IND, "1.5");
    type(physical(0), Milieu::COMPO_LE_DEB, "20");
    type(physical(0), Milieu::COMPO_LE_FIN, "150");
    // The reflexive-laser switch is not part of the model file; the laser switch is.
    click(physical(1), Maxwell::COMPO_CKB_LASER);
    type(physical(1), Maxwell::COMPO_LASER_COEF, "0.75");
    pick(physical(1), Maxwell::COMPO_CB_IF, 2);
    type(physical(1), Maxwell::COMPO_LE_E_MAX, "1e9");
    type(physical(1), Maxwell::COMPO_LE_LAMBDA, "8e-7");
    type(physical(1), Maxwell::COMPO_LE_DURATION, "5e-14");
    spin(physical(1), Maxwell::COMPO_DIMENSION, 2);
    spin(numerical(0), VTG_NumericalDataMilieuPanel::COMPO_SB_DISCR, 30);
    type(numerical(1), VTG_NumericalDataMaxwellPanel::COMPO_LE_TIME, "120");
    type(numerical(1), VTG_NumericalDataMaxwellPanel::COMPO_LE_CFL, "0.5");
    type(numerical(2), Bloch::COMPO_LE_CONV, "1e-8");
    pick(numerical(2), Bloch::COMPO_CB_SPLIT, 3);
    // Both snapshots are taken after the last edit, because one edit can change what another box
    // shows, as the dimension does with the method.
    const auto physicalBefore = everythingShown(*this, &ParametersTest::physical, 2);
    const auto numericalBefore = everythingShown(*this, &ParametersTest::numerical, 3);
    const double omega = pulse().getOmega0();

    TempDir folder;
    main->saveModelFile(folder.file("parameters.xml"));
    closeWindow();
    // The class-wide settings go back to other values before the file is read.
    VT_Bloch::setConvergenceRate(1e-6);
    // These settings belong to the class and not to a model object, so the edited values could
    // outlive the old model. Without the reset, the comparison would pass even if the file did not
    // hold them.
    VT_Bloch::setSplitType(0);
    replaceModel();
    ASSERT_TRUE(main->loadModelFile(folder.file("parameters.xml")));
    // Points the fixture at the model the application holds after the load, before the window is
    // opened on it.
    problem = dynamic_cast<VT_1DProblem*>(app->getModel());
    ASSERT_NE(problem, nullptr);
    openWindow();

    // Equal snapshots prove only that nothing changed on the way through the file, so the two
    // lines after them also pin a known value in each.
    EXPECT_EQ(everythingShown(*this, &ParametersTest::physical, 2), physicalBefore);
    EXPECT_EQ(everythingShown(*this, &ParametersTest::numerical, 3), numericalBefore);
    EXPECT_EQ(physicalBefore.at("0:2"), "1.000000e+02");
    EXPECT_EQ(numericalBefore.at("2:3"), "4") << "dimension 2 forced the split method";
    // Reals are written with seven significant digits.
    EXPECT_NEAR(pulse().getOmega0(), omega, omega * 1e-6);
    // Exact equality is possible here because 8e-7 fits in seven significant digits. The pulsation
    // above may be rounded by up to 5 parts in ten million, which its tolerance of one in a
    // million covers.
    EXPECT_EQ(milieu().getCaracteristicLength(), 8e-7);
}
} // namespace

namespace {
// Renders each page (and the captor window) offscreen; with VELTRANE_SNAPSHOTS naming a
// folder the images are kept there for a look.
TEST_F(DataWindow, BothPagesRenderOffscreen) {
    auto* tabs = dynamic_cast<QTabWidget*>(window->getPanel()->getChild(0)->getWidget());
    ASSERT_NE(tabs, nullptr);
    const QString folder = qEnvironmentVariable("VELTRANE_SNAPSHOTS");
    for (int page = 0; page < tabs->count(); ++page) {
        // The page has to be made current before the grab, since a tab widget shows one page at a
        // time and the image would otherwise repeat the same one.
        tabs->setCurrentIndex(page);
        const QPixmap image = window->grab();
        EXPECT_FALSE(image.isNull());
        EXPECT_GT(image.width(), 200);
        // The variable is optional: when it is unset the string is empty and nothing is written.
        // Otherwise the pages are saved as parameters_0.png and parameters_1.png.
        if (!folder.isEmpty())
            image.save(folder + QString("/parameters_%1.png").arg(page));
    }
    click(physical(0), VTG_PhysicalDataMilieuPanel::COMPO_PB_CAP);
    // A cast to a reference throws std::bad_cast on a wrong type, which fails the test without a
    // separate null check.
    auto& milieuBox = dynamic_cast<VTG_PhysicalDataMilieuPanel&>(physical(0));
    GUI_ChildWindow* captors = window->getChild(milieuBox.getCaptorsWinId());
    ASSERT_NE(captors, nullptr);
    if (!folder.isEmpty())
        captors->grab().save(folder + "/captors.png");
}
} // namespace
