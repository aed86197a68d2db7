// Tests of the components: the click road from a widget to the panel that owns its layout tree
// and to its tool bar's menu panel, the value reports, labels, and the tool-bar registry.
#include "GuiTest.h"
#include "TestWidgets.h"

#include "GUI_HBoxLayout.h"
#include "GUI_Label.h"
#include "GUI_RootVBoxLayout.h"
#include "GUI_RootWindow.h"
#include "GUI_ToolBar.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
using Components = GuiTest;

// The frame sits inside the root, yet the report must stop at the frame, because main, the top of
// the tree that holds the spin box, belongs to it. Three nested boxes make the search climb
// several levels: level3, level2, level1, main, then the frame.
TEST_F(Components, ClickReachesTheNearestPanelOwningTheLayoutTree) {
    Log log;
    LoggingRoot* root = LoggingRoot::New(log);
    // Delete gives up the creator's reference, and the layout lives on because the root holds it.
    // That is why getMainLayout() works two lines below and why this layout is missing from the
    // clean-up list.
    GUI_RootVBoxLayout::New(*root)->Delete();
    LoggingFrame* frame = LoggingFrame::New(*root, "frame", log);
    root->getMainLayout()->addPanel(frame);
    GUI_RootVBoxLayout* main = GUI_RootVBoxLayout::New(*frame);
    GUI_HBoxLayout* level1 = GUI_HBoxLayout::New();
    GUI_HBoxLayout* level2 = GUI_HBoxLayout::New();
    GUI_HBoxLayout* level3 = GUI_HBoxLayout::New();
    main->addToChildren(level1);
    level1->addToChildren(level2);
    level2->addToChildren(level3);
    TestSpin* spin = TestSpin::New(6);
    level3->addToComponents(spin);

    // The qualified call picks Qt's integer setter instead of the text setter of the component, so
    // the report starts from the spin box's own change of value. The log entry then reads as id 6
    // and value 12.
    spin->QSpinBox::setValue(12);
    EXPECT_EQ(log, (Log{"frame clicked 6 = 12"}));

    // Each object made by New above and still held by this test gets one Delete here. Leaving one
    // out would leak it, and a second Delete would release a reference the test does not own.
    for (COM_Object* object :
         std::vector<COM_Object*>{spin, level3, level2, level1, main, frame, root})
        object->Delete();
}

// Three spin boxes cover the combinations: on the bar only, on the bar and in a panel's layout,
// and in neither. The expected log also fixes the order for the second one, panel first and menu
// panel after it.
TEST_F(Components, ClickReachesTheToolBarsMenuPanelAfterThePanel) {
    Log log;
    GUI_RootWindow* window = GUI_RootWindow::New();
    LoggingMenu* menu = LoggingMenu::New(*window, log);
    GUI_ToolBar* bar = GUI_ToolBar::New(window, "toolbar");
    bar->setMenu(*menu);
    // setMenu is called on the bar but links both sides: the menu panel can now find the bar under
    // its label.
    EXPECT_EQ(menu->getToolBar("toolbar"), bar);
    LoggingRoot* panel = LoggingRoot::New(*window, log);
    GUI_RootVBoxLayout* layout = GUI_RootVBoxLayout::New(*panel);

    TestSpin* onBar = TestSpin::New(1);
    onBar->setTool(bar);
    TestSpin* both = TestSpin::New(2);
    layout->addToComponents(both);
    both->setTool(*bar);
    TestSpin* nowhere = TestSpin::New(3);

    // The values differ from the starting 0, so each call is a real change. Spin box 3 has neither
    // a layout nor a bar, so its change leaves no entry in the log.
    onBar->QSpinBox::setValue(1);
    both->QSpinBox::setValue(2);
    nowhere->QSpinBox::setValue(3);
    EXPECT_EQ(log, (Log{"menu clicked 1 = 1", "root clicked 2 = 2", "menu clicked 2 = 2"}));

    // A tool bar that belongs to no menu panel tells nobody.
    log.clear();
    // The link goes on both sides: the menu panel no longer finds the label. The spin box is still
    // on the bar, so the change to 5 gets as far as the bar and ends there.
    bar->resetMenu();
    EXPECT_EQ(menu->getToolBar("toolbar"), nullptr);
    onBar->QSpinBox::setValue(5);
    EXPECT_EQ(log, Log{});

    for (COM_Object* object :
         std::vector<COM_Object*>{onBar, both, nowhere, layout, panel, bar, menu, window})
        object->Delete();
}

TEST_F(Components, ToolBarKeepsTheFirstComponentOfAnId) {
    GUI_RootWindow* window = GUI_RootWindow::New();
    GUI_ToolBar* bar = GUI_ToolBar::New(window, "toolbar");
    TestSpin* first = TestSpin::New(4);
    TestSpin* second = TestSpin::New(4);
    // Adding from the bar's side also sets the component's link back to the bar, as the next check
    // shows. Line by line, second then tries the same id 4 from the component's side and must be
    // turned away.
    bar->addToComponents(*first);
    EXPECT_EQ(first->getTool(), bar);
    second->setTool(bar);
    EXPECT_EQ(bar->getComponent(4), first);
    EXPECT_EQ(second->getTool(), nullptr); // refused: no half link
    // The count is 1 after two attempts, so the refused component left no reference behind.
    EXPECT_EQ(bar->getInverseAgregatedObjectsCount(), 1u);
    bar->removeFromComponents(*second); // not the registered one: nothing
    EXPECT_EQ(bar->getComponent(4), first);

    EXPECT_TRUE(bar->close(true));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->getComponent(4), first); // still usable

    // QPointer turns null when its widget is destroyed, so it can be read after the releases. The
    // window is deleted after that check, which shows that dropping the references ended the bar,
    // not the end of the window.
    QPointer<QWidget> watch(bar);
    for (COM_Object* object : std::vector<COM_Object*>{first, second, bar})
        object->Delete();
    EXPECT_TRUE(watch.isNull()); // nothing held it any more
    window->Delete();
}

// Both bars carry the label "toolbar", so the second setMenu takes the place of the first. The
// replaced bar must lose its link to the menu panel, and the count must be 1, not 2, or the old
// bar would stay held.
TEST_F(Components, MenuPanelLetsGoOfAToolBarReplacedUnderItsLabel) {
    GUI_RootWindow* window = GUI_RootWindow::New();
    GUI_MenuPanel* menu = GUI_MenuPanel::New(*window);
    GUI_ToolBar* first = GUI_ToolBar::New(window, "toolbar");
    GUI_ToolBar* second = GUI_ToolBar::New(window, "toolbar");
    first->setMenu(*menu);
    second->setMenu(*menu);
    EXPECT_EQ(menu->getToolBar("toolbar"), second);
    EXPECT_EQ(first->getMenu(), nullptr);
    EXPECT_EQ(menu->getInverseAgregatedObjectsCount(), 1u);
    first->Delete();
    second->Delete();
    menu->Delete();
    window->Delete();
}

TEST_F(Components, SetValueReportsOnlyAChange) {
    Log log;
    LoggingRoot* panel = LoggingRoot::New(log);
    GUI_RootVBoxLayout* layout = GUI_RootVBoxLayout::New(*panel);
    TestSpin* spin = TestSpin::New(0);
    layout->addToComponents(spin);
    spin->setValue("5");
    // The number is already 5, so nothing changes and no second entry is logged.
    spin->setValue("5");
    EXPECT_EQ(log, (Log{"root clicked 0 = 5"}));
    EXPECT_EQ(spin->getValue(), "5");
    for (COM_Object* object : std::vector<COM_Object*>{spin, layout, panel})
        object->Delete();
}

// A panel that rebuilds its widgets when one of them is used, as editors do.
class RebuildingRoot : public GUI_RootPanel {
public:
    static RebuildingRoot* New() { return new RebuildingRoot(); }
    // Runs while the widget's signal is still being delivered. Removing the component here drops
    // the layout's reference, so the widget's destruction has to wait until the signal has
    // returned.
    void componentClicked(GUI_ActionComponent& component) override {
        getMainLayout()->removeFromComponents(component);
    }
};

TEST_F(Components, APanelMayLetGoOfTheClickedWidget) {
    RebuildingRoot* panel = RebuildingRoot::New();
    GUI_RootVBoxLayout* layout = GUI_RootVBoxLayout::New(*panel);
    TestSpin* spin = TestSpin::New(1);
    layout->addToComponents(spin);
    // From here on the layout holds the one remaining reference, so the removal in
    // componentClicked is what releases the widget.
    spin->Delete();
    QPointer<QWidget> watch(spin);
    spin->QSpinBox::setValue(3);
    EXPECT_FALSE(watch.isNull()); // not freed inside its own signal
    // The destruction was put off to a posted event; delivering the queue carries it out, and
    // watch turns null.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(watch.isNull());
    layout->Delete();
    panel->Delete();
}

// The text keeps the name as given, while the tooltip loses its first ampersand and no other:
// "Save &As &Copy" becomes "Save As &Copy".
TEST_F(Components, LabelTextTooltipAndId) {
    const struct {
        const char* name;
        const char* tip;
    } cases[] = {
        {"&Levels", "Levels"}, {"Save &As &Copy", "Save As &Copy"}, {"", ""}, {"Plain", "Plain"}};
    Log log;
    LoggingRoot* panel = LoggingRoot::New(log);
    for (const auto& c : cases) {
        GUI_Label* label = GUI_Label::New(panel, 2, c.name);
        EXPECT_EQ(label->text().toStdString(), c.name);
        EXPECT_EQ(label->toolTip().toStdString(), c.tip);
        EXPECT_EQ(label->getFlagId(), 2);
        EXPECT_EQ(label->parentWidget(), panel);
        EXPECT_EQ(label->size(), label->sizeHint());
        label->Delete();
    }
    GUI_Label* loose = GUI_Label::New(nullptr, 7, "Loose");
    // Without a panel the label does not take the id it is given: 7 goes in and NO_ID comes out.
    EXPECT_EQ(loose->getFlagId(), GUI_Component::NO_ID);
    EXPECT_EQ(loose->parentWidget(), nullptr);
    EXPECT_TRUE(loose->instanceOf("GUI_Label"));
    loose->Delete();
    GUI_Label* empty = GUI_Label::New();
    // The description is the identity string, a space and the text, so an empty label ends in that
    // space.
    EXPECT_EQ(empty->toString(), empty->getIdentityString() + " ");
    empty->setLabel("d\xC3\xA9j\xC3\xA0");
    EXPECT_EQ(empty->toString(), empty->getIdentityString() + " d\xC3\xA9j\xC3\xA0");
    empty->Delete();
    panel->Delete();
}

TEST_F(Components, IconFolderStartsAsIcons) {
    EXPECT_EQ(GUI_Component::ICONS_PATH, "icons/");
}
} // namespace
