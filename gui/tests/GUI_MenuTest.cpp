// Tests of menus, tool bars and commands: accelerators from labels, icons, the menu tree and its
// links, tool bars made on demand, the refresh after each command and the teardown of a whole
// menu structure with its window.
#include "CommandTestWindows.h"
#include "GuiTest.h"

#include "DICO_Dictionary.h"
#include "GUI_Action.h"
#include "GUI_Application.h"
#include "GUI_ChildMenu.h"
#include "GUI_ComboBox.h"
#include "GUI_RootMenu.h"
#include "GUI_ToolBar.h"
#include "TempDir.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QWidgetAction>

#include <functional>

namespace {
using Menus = GuiTest;

// A command that logs its work before the base refresh.
class LoggingAction : public GUI_Action {
public:
    // The caller gets the first reference and must call Delete. The log is kept by reference, so
    // it has to live longer than the command.
    static LoggingAction* New(GUI_ParentWindow* window, CommandLog& log, std::string name) {
        return new LoggingAction(window, log, std::move(name));
    }
    // The base class does the refresh of the menu panel, which RefreshingMenu logs too. Logging
    // first lets the tests see the order of work and refresh.
    void toDo() override {
        mLog.push_back("work " + mWork);
        GUI_Action::toDo();
    }

protected:
    LoggingAction(GUI_ParentWindow* window, CommandLog& log, std::string name)
        : GUI_Action(window), mLog(log), mWork(std::move(name)) {
        // The label starts out equal to the logged name, but the two are separate: a later
        // setLabel changes the label and leaves the log entries as they were.
        setLabel(mWork);
    }
    CommandLog& mLog;
    std::string mWork;
};

// Reads the entries through the widget's list of actions, so it serves the menu bar and the menus
// alike. The order is the one on screen, and a separator is given as "--".
std::vector<std::string> titles(const QWidget& widget) {
    std::vector<std::string> texts;
    for (QAction* action : widget.actions())
        texts.push_back(action->isSeparator() ? "--" : action->text().toStdString());
    return texts;
}

// The first & names the letter for the Ctrl shortcut and is dropped from the plain text, while the
// menu text keeps it for the toolkit. A further & stays, so "Save &As &Copy" gives "Save As &Copy"
// and Ctrl+A. Without a letter after an & the key part is empty, and without a window there is no
// shortcut.
TEST_F(Menus, LabelGivesMenuTextPlainTextAndAccelerator) {
    const struct {
        const char* label;
        bool withWindow;
        const char* text;
        const char* accelerator; // as the toolkit reads it; null: none
    } cases[] = {
        {"&Load File", true, "Load File", "Ctrl+L"},
        {"&Load File", false, "Load File", nullptr},
        {"Save &As", true, "Save As", "Ctrl+A"},
        {"&quit", true, "quit", "Ctrl+q"},
        {"Plain", true, "Plain", "Ctrl+"},
        {"Ends&", true, "Ends", "Ctrl+"},
        {"Save &As &Copy", true, "Save As &Copy", "Ctrl+A"},
    };
    GUI_RootWindow* window = GUI_RootWindow::New();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The window is what makes the difference between the first two cases: the label is the
        // same, but a command without one gets no shortcut.
        GUI_Action* action = GUI_Action::New(c.withWindow ? window : nullptr);
        action->setLabel(c.label);
        EXPECT_EQ(action->getLabel(), c.label);
        EXPECT_EQ(action->getMenuText(), c.label);
        EXPECT_EQ(action->getText(), c.text);
        EXPECT_EQ(action->toolTip().toStdString(), c.text);
        EXPECT_EQ(action->shortcut(),
                  c.accelerator != nullptr ? QKeySequence(c.accelerator) : QKeySequence());
        action->Delete();
    }
    window->Delete();
}

TEST_F(Menus, NewCommandStartsAsActionAndAccelTextReplacesTheLabels) {
    GUI_RootWindow* window = GUI_RootWindow::New();
    GUI_Action* action = GUI_Action::New(window);
    EXPECT_EQ(action->getLabel(), "Action");
    EXPECT_EQ(action->getMenu(), nullptr);
    EXPECT_TRUE(action->instanceOf("GUI_Action"));
    // The name comes from Qt's meta-object, so this holds as long as the class is declared with
    // its own Q_OBJECT; otherwise the name of a base class would be returned.
    EXPECT_STREQ(action->metaObject()->className(), "GUI_Action");
    action->setLabel("&Cut");
    // The label has already given Ctrl+C. The explicit text replaces that shortcut and does not
    // add a second one.
    action->setAccelText("Ctrl+X");
    EXPECT_EQ(action->shortcut(), QKeySequence("Ctrl+X"));
    action->Delete();
    window->Delete();
}

TEST_F(Menus, IconIsReadFromTheIconFolder) {
    TempDir dir;
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(dir.file("red.png"))));
    // The folder is put directly before the file name, so it has to end with a slash. It is a
    // static setting that applies to all commands.
    GUI_Action::ICONS_PATH = dir.path() + "/";
    GUI_Action* action = GUI_Action::New();
    action->setIcon("red.png");
    EXPECT_FALSE(action->icon().isNull());
    // The red icon from before must not remain when the new file is missing, or the command would
    // show the picture of another one.
    action->setIcon("missing.png");
    EXPECT_TRUE(action->icon().isNull());
    // This file exists but holds no image. The outcome has to be the same empty icon as for a
    // missing file.
    TempDir::write(dir.file("broken.png"), "not an image");
    action->setIcon("broken.png");
    EXPECT_TRUE(action->icon().isNull());
    action->Delete();
}

TEST_F(Menus, AddingTwiceGivesOneEntry) {
    GUI_RootWindow* window = GUI_RootWindow::New();
    GUI_MenuPanel* panel = GUI_MenuPanel::New(*window);
    GUI_RootMenu* menu = GUI_RootMenu::New(*panel, "&File");
    // New has already put the menu on the panel, so this call and the next one repeat the link,
    // once from each side. Neither may create a second title in the bar.
    panel->addToMenus(*menu);
    menu->setPanel(*panel);
    GUI_Action* action = GUI_Action::New(window);
    menu->addToActions(*action);
    menu->addToActions(*action);
    // The form with a position must recognise the command too, as must setMenu below, which starts
    // from the command's side.
    menu->addToActions(*action, 0);
    action->setMenu(*menu);

    EXPECT_EQ(titles(*panel), std::vector<std::string>{"&File"});
    EXPECT_EQ(titles(*menu), std::vector<std::string>{"Action"});
    EXPECT_EQ(menu->getActions()->size(), 1u);
    EXPECT_EQ(panel->getMenus()->size(), 1u);
    EXPECT_EQ(panel->getMenu(0), menu);
    // An index outside the list gives null at both ends, so callers can ask without checking the
    // count first.
    EXPECT_EQ(panel->getMenu(1), nullptr);
    EXPECT_EQ(panel->getMenu(-1), nullptr);
    EXPECT_EQ(panel->getMenu("&File"), menu);
    // The search compares the title as it was given, including the &, so the plain word is not
    // found.
    EXPECT_EQ(panel->getMenu("File"), nullptr);
    EXPECT_EQ(menu->getAction(0), action);
    EXPECT_EQ(menu->getAction(1), nullptr);
    EXPECT_EQ(menu->getRoot(), menu);
    EXPECT_EQ(menu->getPanel(), panel);
    EXPECT_EQ(action->getMenu(), menu);

    action->Delete();
    menu->Delete();
    panel->Delete();
    window->Delete();
}

TEST_F(Menus, CommandsWithAToolBarNameShareOneToolBarMadeOnDemand) {
    GUI_RootWindow* window = GUI_RootWindow::New();
    GUI_MenuPanel* panel = GUI_MenuPanel::New(*window);
    GUI_RootMenu* menu = GUI_RootMenu::New(*panel, "&Edit");
    GUI_Action* first = GUI_Action::New(window);
    GUI_Action* second = GUI_Action::New(window);
    GUI_Action* plain = GUI_Action::New(window);
    first->setLabel("&Undo");
    second->setLabel("&Redo");
    // No tool bar exists until a command asks for it by name.
    EXPECT_EQ(panel->getToolBar("toolbar"), nullptr);
    // The first use of the name creates the tool bar in the panel's window, and the later use with
    // the same name finds it again. The command without a name goes to the menu only.
    menu->addToActions(*first, "toolbar");
    menu->addToActions(*plain);
    menu->addToActions(*second, std::string("toolbar"));

    GUI_ToolBar* bar = panel->getToolBar("toolbar");
    ASSERT_NE(bar, nullptr);
    // The buttons follow the order in which the commands were added, skipping the one that did not
    // name the bar.
    EXPECT_EQ(bar->actions(), (QList<QAction*>{first, second}));
    EXPECT_EQ(bar->getMenu(), panel);
    EXPECT_EQ(bar->parentWidget(), window);
    EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_EQ(panel->getInverseAgregatedObjectsCount(), 2u); // one menu, one tool bar
    EXPECT_EQ(titles(*menu), (std::vector<std::string>{"&Undo", "Action", "&Redo"}));

    // The commands go first and the window last, so each object gives up the test's reference
    // before its holder does.
    for (COM_Object* object : std::vector<COM_Object*>{first, second, plain, menu, panel, window})
        object->Delete();
}

// The way to a tool bar leads from the menu through its root to the panel. One menu here lacks the
// panel and the other has no parent at all, so the name has no effect, but the commands still
// enter their menus.
TEST_F(Menus, AToolBarNeedsAMenuOnAPanel) {
    GUI_RootWindow* window = GUI_RootWindow::New();
    GUI_MenuPanel* panel = GUI_MenuPanel::New(*window);
    GUI_RootMenu* loose = GUI_RootMenu::New();
    GUI_ChildMenu* orphan = GUI_ChildMenu::New();
    GUI_Action* inLoose = GUI_Action::New(window);
    GUI_Action* inOrphan = GUI_Action::New(window);
    loose->addToActions(*inLoose, "toolbar");
    orphan->addToActions(*inOrphan, "toolbar");
    EXPECT_EQ(orphan->getRoot(), nullptr);
    EXPECT_EQ(loose->getActions()->size(), 1u);
    EXPECT_EQ(orphan->getActions()->size(), 1u);
    // Added to the panel afterwards: still no tool bar.
    panel->addToMenus(*loose);
    // The name given earlier was not remembered, so joining the panel later does not make up for
    // it.
    EXPECT_EQ(panel->getToolBar("toolbar"), nullptr);
    EXPECT_TRUE(window->findChildren<QToolBar*>().isEmpty());
    for (COM_Object* object :
         std::vector<COM_Object*>{inLoose, inOrphan, loose, orphan, panel, window})
        object->Delete();
}

// A menu comes before its sub-menus, and these come before the next menu on the same level. Asked
// of the panel, the result includes the root menus; asked of a menu, it holds what lies below it
// and not the menu itself.
TEST_F(Menus, GetAllMenusIsDepthFirstEachMenuOnce) {
    GUI_MenuPanel* panel = GUI_MenuPanel::New();
    GUI_RootMenu* first = GUI_RootMenu::New(*panel, "first");
    GUI_RootMenu* second = GUI_RootMenu::New(*panel, "second");
    COM_Array<GUI_ParentMenu>* all = COM_Array<GUI_ParentMenu>::New();
    all->add(first); // emptied first
    panel->getAllMenus(*all);
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ(all->get(0), first);
    EXPECT_EQ(all->get(1), second);

    GUI_ChildMenu* a = GUI_ChildMenu::New();
    GUI_ChildMenu* a1 = GUI_ChildMenu::New();
    GUI_ChildMenu* a2 = GUI_ChildMenu::New();
    GUI_ChildMenu* b = GUI_ChildMenu::New();
    a->setName("a");
    a1->setName("a1");
    first->addToChildren(*a);
    a->addToChildren(*a1);
    // Linking from the child's side has the same effect as addToChildren. This menu gets no name,
    // hence the empty title further down.
    a2->setParent(*a);
    first->addToChildren(*b);
    first->addToChildren(*a); // held already
    EXPECT_EQ(a1->getRoot(), first);
    EXPECT_EQ(a1->getParent(), a);
    EXPECT_EQ(titles(*a), (std::vector<std::string>{"a1", ""}));

    // The array still holds the two menus of the previous call. Since it is emptied first, the
    // expected list has six entries and not eight.
    panel->getAllMenus(*all);
    const std::vector<GUI_ParentMenu*> expected{first, a, a1, a2, b, second};
    ASSERT_EQ(all->size(), expected.size());
    for (unsigned long i = 0; i < all->size(); ++i)
        EXPECT_EQ(all->get(i), expected[i]) << i;
    // The four are a, a1, a2 and b, in this order.
    first->getAllMenus(*all);
    EXPECT_EQ(all->size(), 4u);
    EXPECT_EQ(all->get(0), a);

    // A sub-menu that leaves takes its entry and everything below it along.
    a->removeFromChildren(*a1);
    EXPECT_EQ(a1->getParent(), nullptr);
    EXPECT_EQ(a1->getRoot(), nullptr);
    // The menu that left gives -1, and the ones after it move up: a2 goes from index 1 to 0.
    EXPECT_EQ(a->getIndex(*a1), -1);
    EXPECT_EQ(a->getIndex(*a2), 0);
    EXPECT_EQ(a->getChild(0), a2);
    EXPECT_EQ(a->getChild(1), nullptr);

    all->Delete();
    for (COM_Object* object : std::vector<COM_Object*>{a, a1, a2, b, first, second, panel})
        object->Delete();
}

TEST_F(Menus, RemovingTheMiddleMenuKeepsTheOthersInOrder) {
    GUI_RootWindow* window = GUI_RootWindow::New();
    GUI_MenuPanel* panel = GUI_MenuPanel::New(*window);
    std::vector<GUI_RootMenu*> menus;
    for (const char* name : {"&Project", "&Edit", "&Help"})
        menus.push_back(GUI_RootMenu::New(*panel, name));
    // A QPointer becomes null when its object is destroyed, so it can be asked safely about a menu
    // that may be gone.
    QPointer<QMenu> middle(menus[1]);
    panel->removeFromMenus(*menus[1]);
    EXPECT_EQ(titles(*panel), (std::vector<std::string>{"&Project", "&Help"}));
    EXPECT_EQ(menus[1]->getPanel(), nullptr);
    EXPECT_EQ(panel->getMenu(1), menus[2]);
    // The panel gave up its reference when the menu was removed, so the test's own is the last one
    // and this call destroys the menu.
    menus[1]->Delete();
    EXPECT_TRUE(middle.isNull());
    // The same removal, started from the menu's side. Setting the panel again puts the title at
    // the end of the bar.
    menus[2]->resetPanel();
    EXPECT_EQ(titles(*panel), std::vector<std::string>{"&Project"});
    menus[2]->setPanel(panel);
    EXPECT_EQ(titles(*panel), (std::vector<std::string>{"&Project", "&Help"}));
    menus[0]->Delete();
    menus[2]->Delete();
    panel->Delete();
    window->Delete();
}

// A panel that builds its menus from title keys, as the application's menu bars do.
class KeyedPanel : public GUI_MenuPanel {
public:
    // The using line below makes newMenu callable from the test. Since the panel is created with
    // new, the test owns the first reference, just as if New had been called.
    explicit KeyedPanel(GUI_ParentWindow& window) : GUI_MenuPanel(window) {}
    using GUI_MenuPanel::newMenu;
};

TEST_F(Menus, AMenuBuiltFromItsTitleKeyIsFoundByItWhateverTheLanguage) {
    // The language must be set before the menus are built, because a title is translated once,
    // when its menu is made.
    GUI_Object::setLang(DICO_Dictionary::LANG_FR);
    GUI_RootWindow* window = GUI_RootWindow::New();
    auto* panel = new KeyedPanel(*window);
    GUI_RootMenu* edit = panel->newMenu("&Edit");
    GUI_RootMenu* help = panel->newMenu("&Help");
    EXPECT_EQ(titles(*panel), (std::vector<std::string>{"É&dition", "&Aide"}));

    GUI_Object::setLang(DICO_Dictionary::LANG_EN);
    // The titles on screen keep their language; the keys still lead to the menus.
    EXPECT_EQ(panel->getMenu(GUI_Object::translate("&Edit")), nullptr);
    // The search by key goes by what newMenu was given and not by the title shown, so a change of
    // language in between does not matter.
    EXPECT_EQ(panel->getMenuByKey("&Edit"), edit);
    EXPECT_EQ(panel->getMenuByKey("&Help"), help);
    EXPECT_EQ(panel->getMenuByKey("&File"), nullptr);
    // A menu that leaves the bar is no longer found.
    panel->removeFromMenus(*edit);
    EXPECT_EQ(panel->getMenuByKey("&Edit"), nullptr);
    EXPECT_EQ(panel->getMenuByKey("&Help"), help);
    edit->Delete();
    help->Delete();
    panel->Delete();
    window->Delete();
}

// The refresh finds the panel by going from the command to its menu, up to the root menu and on to
// the panel. A command in a sub-menu thus refreshes as well, and one in no menu does its work
// without a refresh.
TEST_F(Menus, EachCommandRefreshesThePanelOnceAfterItsWork) {
    CommandLog log;
    GUI_RootWindow* window = GUI_RootWindow::New();
    RefreshingMenu* panel = RefreshingMenu::New(*window, log);
    GUI_RootMenu* menu = GUI_RootMenu::New(*panel, "&Project");
    GUI_ChildMenu* sub = GUI_ChildMenu::New();
    sub->setParent(menu);
    LoggingAction* inMenu = LoggingAction::New(window, log, "menu");
    LoggingAction* inSub = LoggingAction::New(window, log, "sub");
    LoggingAction* toggle = LoggingAction::New(window, log, "toggle");
    LoggingAction* nowhere = LoggingAction::New(window, log, "nowhere");
    menu->addToActions(*inMenu, "toolbar");
    sub->addToActions(*inSub);
    menu->addToActions(*toggle);
    toggle->setCheckable(true);

    // Each case performs one user action and lists the complete log expected from it, so a doubled
    // or missing refresh fails.
    const struct {
        std::function<void()> act;
        CommandLog expected;
    } cases[] = {
        {[&] { inMenu->trigger(); }, {"work menu", "refresh"}},
        {[&] { inSub->trigger(); }, {"work sub", "refresh"}},
        // A toggle command acts once per user action, not once more for the toggle.
        {[&] { toggle->trigger(); }, {"work toggle", "refresh"}},
        {[&] { toggle->setChecked(false); }, {}},
        {[&] { nowhere->trigger(); }, {"work nowhere"}},
        // The tool button runs the command like its menu entry.
        {[&] {
             // The tool bar shows each command through a widget of its own, and the click is sent
             // to that widget by the name of its slot. The assertion leaves just this lambda; the
             // empty log then fails the comparison below.
             auto* button = panel->getToolBar("toolbar")->widgetForAction(inMenu);
             ASSERT_NE(button, nullptr);
             QMetaObject::invokeMethod(button, "click");
         },
         {"work menu", "refresh"}},
    };
    for (const auto& c : cases) {
        // Clearing the log makes each case independent of the others. The toggle cases still share
        // the button's state: the trigger checks it, so that setChecked(false) is a real change,
        // which signals a toggle but no trigger.
        log.clear();
        c.act();
        EXPECT_EQ(log, c.expected);
    }
    EXPECT_TRUE(toggle->isChecked() == false);

    // A menu on a panel without a window still refreshes; a menu taken off its panel does not.
    log.clear();
    // The window lets go of the panel, but the test still holds it and the menu is still on it, so
    // the next trigger gives work and refresh.
    window->resetMenu();
    inMenu->trigger();
    // Now the link from the menu to the panel is cut. The last trigger logs its work alone, which
    // gives three entries in all.
    menu->resetPanel();
    inMenu->trigger();
    EXPECT_EQ(log, (CommandLog{"work menu", "refresh", "work menu"}));

    for (COM_Object* object :
         std::vector<COM_Object*>{inMenu, inSub, toggle, nowhere, sub, menu, panel, window})
        object->Delete();
}

TEST_F(Menus, EntryAtAChosenPlaceRunsTheCommandAndLeavesWithIt) {
    CommandLog log;
    GUI_RootWindow* window = GUI_RootWindow::New();
    RefreshingMenu* panel = RefreshingMenu::New(*window, log);
    GUI_RootMenu* menu = GUI_RootMenu::New(*panel, "&Edit");
    LoggingAction* first = LoggingAction::New(window, log, "&First");
    LoggingAction* placed = LoggingAction::New(window, log, "&Placed");
    menu->addToActions(*first);
    menu->addSeparator();
    // Position 1 lies between the first command and the separator. Given a position, the menu
    // makes an entry of its own instead of showing the command itself.
    menu->addToActions(*placed, 1);
    EXPECT_EQ(titles(*menu), (std::vector<std::string>{"&First", "&Placed", "--"}));
    QAction* entry = menu->actions().at(1);
    EXPECT_NE(entry, placed);
    // The entry took over the label and the shortcut when it was made. What happens to the command
    // later, such as a new label or being disabled, does not reach it.
    EXPECT_EQ(entry->shortcut(), QKeySequence("Ctrl+P"));
    // Not managed by the command.
    placed->setLabel("&Renamed");
    EXPECT_EQ(entry->text().toStdString(), "&Placed");
    placed->setEnabled(false);
    // The entry runs the command's work and its refresh even though the command itself is disabled
    // at this point.
    entry->trigger();
    EXPECT_EQ(log, (CommandLog{"work &Placed", "refresh"}));

    // The entry belongs to the menu's link with the command, so removing the command has to
    // destroy it; the pointer turning null proves it.
    QPointer<QAction> watch(entry);
    menu->removeFromActions(*placed);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(titles(*menu), (std::vector<std::string>{"&First", "--"}));
    EXPECT_EQ(placed->getMenu(), nullptr);
    menu->removeFromActions(*placed); // not held: nothing
    // The removal from the command's side. The separator belongs to no command and stays.
    first->resetMenu();
    EXPECT_EQ(titles(*menu), std::vector<std::string>{"--"});

    for (COM_Object* object : std::vector<COM_Object*>{first, placed, menu, panel, window})
        object->Delete();
}

TEST_F(Menus, AWindowTakesItsWholeMenuStructureAlongWhenItGoes) {
    GUI_RootWindow* window = GUI_RootWindow::New();
    GUI_MenuPanel* panel = GUI_MenuPanel::New(*window);
    GUI_RootMenu* menu = GUI_RootMenu::New(*panel, "&File");
    GUI_ChildMenu* sub = GUI_ChildMenu::New();
    menu->addToChildren(*sub);
    GUI_Action* action = GUI_Action::New(window);
    sub->addToActions(*action, "toolbar");
    GUI_ComboBox* combo = GUI_ComboBox::New(false, *panel->getToolBar("toolbar"), 4);
    // The test holds no reference of its own on the tool bar, as getToolBar just returns it. That
    // is why the bar is watched here but missing from the list of objects to delete below.
    QPointer<QObject> watches[] = {panel, menu, sub, action, panel->getToolBar("toolbar"), combo};
    for (COM_Object* object : std::vector<COM_Object*>{combo, action, sub, menu, panel})
        object->Delete();
    // With the test's references gone the objects live on, because the window holds the panel and
    // each level holds the one below. Deleting the window then has to bring down the whole chain.
    for (const QPointer<QObject>& watch : watches)
        EXPECT_FALSE(watch.isNull());
    window->Delete();
    for (const QPointer<QObject>& watch : watches)
        EXPECT_TRUE(watch.isNull());
}

// A command whose work lets go of the window and so of the menus holding the command.
class ClosingAction : public GUI_Action {
public:
    static ClosingAction* New(GUI_ParentWindow& window) { return new ClosingAction(window); }
    // Closing comes first, so the menus let go of this command while its own method is still
    // running. The base call after it uses the command again, which must therefore still exist.
    void toDo() override {
        mWindow->close(false);
        GUI_Action::toDo();
    }

protected:
    explicit ClosingAction(GUI_ParentWindow& window) : GUI_Action(&window), mWindow(&window) {}
    // A plain pointer without a reference: the test keeps the window until the end.
    GUI_ParentWindow* mWindow;
};

TEST_F(Menus, ACommandOutlivesTheMenusItsWorkLetsGo) {
    GUI_RootWindow* window = GUI_RootWindow::New();
    window->setSavingFile(""); // closes without the exit question
    GUI_MenuPanel* panel = GUI_MenuPanel::New(*window);
    GUI_RootMenu* menu = GUI_RootMenu::New(*panel, "&File");
    ClosingAction* action = ClosingAction::New(*window);
    menu->addToActions(*action, "toolbar");
    QPointer<QObject> watches[] = {panel, menu, action, panel->getToolBar("toolbar")};
    // From here on only the menus and the tool bar hold the command, so the close inside its work
    // removes the last references to it.
    for (COM_Object* object : std::vector<COM_Object*>{action, menu, panel})
        object->Delete();
    action->trigger();
    EXPECT_EQ(window->getMenu(), nullptr);
    // The window has already dropped its menu, yet the objects must still exist, since the trigger
    // was running in one of them. Their destruction is left to the event loop.
    for (const QPointer<QObject>& watch : watches)
        EXPECT_FALSE(watch.isNull());
    // Delivers the waiting events, among them the deferred deletions, after which nothing of the
    // structure may be left.
    QCoreApplication::sendPostedEvents();
    for (const QPointer<QObject>& watch : watches)
        EXPECT_TRUE(watch.isNull());
    window->Delete();
}

TEST_F(Menus, ToolBarComboBoxStandsOnTheBarAndReportsToTheMenuPanel) {
    CommandLog log;
    GUI_RootWindow* window = GUI_RootWindow::New();
    RefreshingMenu* panel = RefreshingMenu::New(*window, log);
    GUI_ToolBar* bar = GUI_ToolBar::New(window, "path");
    bar->setMenu(*panel);
    // The test gives up its reference at once and goes on using the bar, which its holders keep
    // alive until the window goes.
    bar->Delete();
    GUI_ComboBox* combo = GUI_ComboBox::New(true, *bar, 2);
    // The id 2 is already taken on this bar, so the first combo box keeps its place. The second
    // one stays without a tool bar, and the bar has a single action.
    GUI_ComboBox* second = GUI_ComboBox::New(false, *bar, 2);
    combo->addItems({"a", "b", "c"});
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(bar->getComponent(2), combo);
    EXPECT_EQ(second->getTool(), nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    // A tool bar wraps a widget in a QWidgetAction to lay it out, so the combo box is found
    // through that action.
    auto* holder = qobject_cast<QWidgetAction*>(bar->actions().at(0));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(bar->widgetForAction(holder), combo);
    EXPECT_EQ(combo->parentWidget(), bar);

    // The key moves the selection from "a" at index 0 to "b" at index 1. The panel hears of it
    // twice for one key press, each time with the id 2 and the index 1.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(combo, &down);
    EXPECT_EQ(log, (CommandLog{"clicked 2 = 1", "clicked 2 = 1"}));

    // Leaving the bar gives the widget back, unparented; the combo box lives on.
    bar->removeFromComponents(*combo);
    EXPECT_TRUE(bar->actions().isEmpty());
    EXPECT_EQ(combo->parentWidget(), nullptr);
    EXPECT_EQ(combo->getTool(), nullptr);
    // Setting the tool again restores the link, so the bar finds the combo box by its id, but this
    // does not bring back the widget's place on the bar.
    combo->setTool(bar);
    EXPECT_EQ(bar->getComponent(2), combo);
    EXPECT_TRUE(bar->actions().isEmpty()); // no longer a child of the bar: not laid out

    combo->Delete();
    second->Delete();
    panel->Delete();
    window->Delete();
}

TEST_F(Menus, ShippedIconsAreReadable) {
    // The data root lies beside the translation folder.
    std::string root = GUI_Application::TRANSLATOR_PATH;
    // Cuts the path at the last "linguist/" and keeps what stands before it: "/x/linguist/"
    // becomes "/x/", and the icons are then read from "/x/icons/".
    root = root.substr(0, root.rfind("linguist/"));
    GUI_Action::ICONS_PATH = root + "icons/";
    GUI_Action* action = GUI_Action::New();
    for (const char* name : {"filenew.png", "fileopen.png", "filesave.png"}) {
        action->setIcon(name);
        EXPECT_FALSE(action->icon().isNull()) << name;
    }
    action->Delete();
}
} // namespace
