// Tests of the windows: the child registry and its links, descendants, closing and the exit
// question, the document-operation chain, and teardown of whole window trees.
#include "GuiTest.h"

#include "COM_Array.h"
#include "GUI_Application.h"
#include "GUI_ChildWindow.h"
#include "GUI_FramePanel.h"
#include "GUI_Label.h"
#include "GUI_MenuPanel.h"
#include "GUI_RootPanel.h"
#include "GUI_RootVBoxLayout.h"
#include "GUI_RootWindow.h"
#include "GUI_Workspace.h"
#include "StdoutCapture.h"

#include <QAbstractButton>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

#include <string>
#include <vector>

namespace {
using Log = std::vector<std::string>;

// Writes an entry when the window leaves its parent and when it is updated, so that tests can
// check the order of these calls. The log is borrowed and may be null; when given, it must outlive
// the window.
class TestChild : public GUI_ChildWindow {
public:
    static TestChild* New(GUI_ParentWindow& parent, std::string name, Log* log = nullptr) {
        return new TestChild(parent, std::move(name), log);
    }
    void resetParent() override {
        // The parent is looked at before the base call, because that call may undo the link. A
        // reset on a window that has no parent logs nothing.
        if (mLog != nullptr && getParent() != nullptr)
            mLog->push_back("leave " + mName);
        GUI_ChildWindow::resetParent();
    }
    // The entry goes in before the base runs, so whatever the base call updates in turn is logged
    // after this window.
    void updateValues() override {
        if (mLog != nullptr)
            mLog->push_back("update " + mName);
        GUI_ChildWindow::updateValues();
    }
    const std::string& name() const { return mName; }

protected:
    TestChild(GUI_ParentWindow& parent, std::string name, Log* log)
        : GUI_ChildWindow(parent, false), mName(std::move(name)), mLog(log) {}

private:
    std::string mName;
    Log* mLog;
};

// Counts the calls of save() instead of storing anything, so a test can tell whether closing the
// window led to a save. The using-declaration keeps the base's other save overloads visible, which
// the override would otherwise hide.
class TestRoot : public GUI_RootWindow {
public:
    static TestRoot* New() { return new TestRoot(); }
    using GUI_ParentWindow::save;
    void save() const override { ++saves; }
    // Mutable because save() is const and still has to count.
    mutable int saves = 0;

protected:
    TestRoot() : GUI_RootWindow("Main", false) {}
};

// Unlike TestChild, it uses the log without a null check, so a log must be passed.
class TestRootPanel : public GUI_RootPanel {
public:
    static TestRootPanel* New(GUI_ParentWindow& window, Log* log) {
        return new TestRootPanel(window, log);
    }
    void updateValues() override {
        mLog->push_back("update panel");
        GUI_RootPanel::updateValues();
    }

protected:
    TestRootPanel(GUI_ParentWindow& window, Log* log) : GUI_RootPanel(window), mLog(log) {}
    Log* mLog;
};

using Windows = GuiTest;

// Either slash counts as a separator and the later one wins: "x\\y/z" is cut after the "/", giving
// "x\\y/" and "z". The path keeps its separator; without one it becomes "./", even for an empty
// name.
TEST_F(Windows, PathAndFileNameSplitAtTheLastSeparator) {
    const struct {
        const char* full;
        const char* path;
        const char* name;
    } cases[] = {
        {"/home/x/project.vtp", "/home/x/", "project.vtp"},
        {"/a/b/c.xml", "/a/b/", "c.xml"},
        {"a\\b.txt", "a\\", "b.txt"},
        {"c.xml", "./", "c.xml"},
        {"/a/b/", "/a/b/", ""},
        {"", "./", ""},
        {"x\\y/z", "x\\y/", "z"},
    };
    for (const auto& c : cases) {
        std::string path, name;
        GUI_ParentWindow::getPathAndFileName(c.full, path, name);
        EXPECT_EQ(path, c.path) << c.full;
        EXPECT_EQ(name, c.name) << c.full;
    }
}

TEST_F(Windows, ConstructorsSetCaptionSavingFileAndLinks) {
    GUI_RootWindow* named = GUI_RootWindow::New("Veltrane Simulation", false);
    EXPECT_EQ(named->getName(), "Veltrane Simulation");
    EXPECT_EQ(named->getSavingFile(), "save.txt");
    EXPECT_EQ(named->getSavingPath(), "");
    EXPECT_FALSE(named->isVisible());
    EXPECT_FALSE(named->isContainer());
    EXPECT_EQ(named->getRoot(), named);
    EXPECT_TRUE(named->instanceOf("GUI_ParentWindow"));
    EXPECT_TRUE(named->instanceOf("GUI_RootWindow"));

    // Making the child with a parent is enough to register it: the lookups below work without a
    // call to addToChildren.
    GUI_ChildWindow* child = GUI_ChildWindow::New(*named, false);
    EXPECT_EQ(child->getName(), "Parent Window");
    EXPECT_EQ(child->getSavingFile(), "");
    EXPECT_EQ(child->getParent(), named);
    EXPECT_EQ(child->getRoot(), named);
    EXPECT_EQ(named->getChild(child->getIdentityNumber()), child);
    EXPECT_EQ(named->getId(*child), child->getIdentityNumber());
    // The registry's reference and the child's on its parent, counted by the parent.
    EXPECT_EQ(child->getReferenceCount(), 2);
    EXPECT_EQ(named->getInverseAgregatedObjectsCount(), 1u);
    // Gives up the creator's reference only. The registry still holds the child until the parent
    // itself is released at the end.
    child->Delete();

    // Without a parent there is no chain to follow up, so both root and workspace come back null.
    GUI_ChildWindow* lone = GUI_ChildWindow::New();
    EXPECT_EQ(lone->getRoot(), nullptr);
    EXPECT_EQ(lone->getWorkspace(), nullptr);
    lone->Delete();
    named->Delete();
}

TEST_F(Windows, RegistryKeepsOneEntryPerChild) {
    GUI_RootWindow* root = GUI_RootWindow::New();
    GUI_RootWindow* other = GUI_RootWindow::New();
    TestChild* child = TestChild::New(*root, "A");
    // The constructor has already registered the child, so these are a second and a third
    // registration, one through each overload. The size of 1 below shows that neither adds an
    // entry.
    root->addToChildren(*child);
    root->addToChildren(child);
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    root->getChildren(*children);
    EXPECT_EQ(children->size(), 1u);

    // Removing from a window where it is not registered changes nothing.
    other->removeFromChildren(*child);
    EXPECT_EQ(child->getParent(), root);

    // Moving it: the new parent takes it and the old one forgets it.
    child->setParent(*other);
    EXPECT_EQ(root->getChild(child->getIdentityNumber()), nullptr);
    EXPECT_EQ(other->getChild(child->getIdentityNumber()), child);
    // A count of 4 would mean that the old parent had kept its reference after the move.
    EXPECT_EQ(child->getReferenceCount(), 3); // creator, registry, array

    children->Delete();
    child->Delete();
    other->Delete();
    root->Delete();
}

// Identity numbers rise in the order of creation, so the child made last leaves first. The log is
// declared before the windows because they write to it while they are being taken down.
TEST_F(Windows, ResetChildrenGoesFromTheHighestIdentityDown) {
    Log log;
    GUI_RootWindow* root = GUI_RootWindow::New();
    std::vector<TestChild*> made;
    for (const char* name : {"first", "second", "third"}) {
        made.push_back(TestChild::New(*root, name, &log));
        made.back()->Delete(); // the registry keeps it
    }
    // A QPointer turns null when its widget is destroyed. The raw pointer can still be used here
    // because the registry holds the window after the creator's release above.
    QPointer<QWidget> watch(made.front());
    root->resetChildren();
    EXPECT_EQ(log, (Log{"leave third", "leave second", "leave first"}));
    EXPECT_TRUE(watch.isNull()); // nothing else held them
    root->Delete();
}

// The tree is A with its child C, then B, all under the root. Pre-order puts C directly after its
// parent, before the sibling B.
TEST_F(Windows, DescendantsComeInPreOrder) {
    GUI_RootWindow* root = GUI_RootWindow::New();
    TestChild* a = TestChild::New(*root, "A");
    TestChild* b = TestChild::New(*root, "B");
    TestChild* c = TestChild::New(*a, "C");
    // Siblings are expected in order of identity, so the list checked below relies on A having the
    // lower number.
    ASSERT_LT(a->getIdentityNumber(), b->getIdentityNumber());

    COM_Array<GUI_ChildWindow>* descents = COM_Array<GUI_ChildWindow>::New();
    // The array starts with a stale entry: if the call appended, the names would begin with an
    // extra "C".
    descents->add(c); // replaced, not appended to
    root->getAllDescents(*descents);
    std::vector<std::string> names;
    // The cast holds because every window in this tree was made as a TestChild.
    for (unsigned long i = 0; i < descents->size(); ++i)
        names.push_back(static_cast<TestChild*>(descents->get(i))->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "B"}));

    descents->Delete();
    c->Delete();
    b->Delete();
    a->Delete();
    root->Delete();
}

TEST_F(Windows, ClosingAChildTakesItOutOfTheRegistry) {
    GUI_RootWindow* root = GUI_RootWindow::New();
    GUI_ChildWindow* child = GUI_ChildWindow::New(*root, false);
    // Taken while the child is alive, since the lookup after the close can no longer ask the child
    // for its number.
    const unsigned long id = root->getId(child);
    // From here the registry holds the last reference, so the close below destroys the window at
    // once. After it, only the id and the watch may be used, not the child pointer.
    child->Delete();
    QPointer<QWidget> watch(child);
    child->show();
    EXPECT_TRUE(child->close(false));
    EXPECT_EQ(root->getChild(id), nullptr);
    EXPECT_TRUE(watch.isNull());
    root->Delete();
}

TEST_F(Windows, ClosingAParentLeavesItsChildrenOpen) {
    GUI_RootWindow* root = GUI_RootWindow::New();
    // An empty saving file keeps the exit question away, so the close goes through without an
    // answerer.
    root->setSavingFile("");
    GUI_ChildWindow* child = GUI_ChildWindow::New(*root, false);
    child->show();
    EXPECT_TRUE(root->close(false));
    // The child is unlinked, not closed with its parent. It survives because the test still holds
    // the creator's reference.
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_TRUE(child->isVisible());
    child->Delete();
    root->Delete();
}

// Return acts as Yes, while Escape and closing the box act as Cancel. Only Yes saves, and only
// Cancel keeps the window open.
TEST_F(Windows, ExitQuestionHasThreeAnswers) {
    const struct {
        const char* name;
        std::function<void(QDialog&)> answer;
        bool closed;
        int saves;
    } cases[] = {
        {"Yes", clickButton("Yes"), true, 1},
        {"No", clickButton("No"), true, 0},
        {"Cancel", clickButton("Cancel"), false, 0},
        {"Return", pressKey(Qt::Key_Return), true, 1},
        {"Escape", pressKey(Qt::Key_Escape), false, 0},
        {"closed box", closeBox(), false, 0},
    };
    // The answerers find the buttons by their English labels, so the language has to be set before
    // any question is asked.
    GUI_Object::setLang(0);
    for (const auto& c : cases) {
        // The counter runs on through the whole test, so it is cleared for each case to let the
        // check expect exactly one dialog.
        dialogsShown = 0;
        answerDialogs(c.answer);
        TestRoot* root = TestRoot::New();
        root->setSavingFile("project.vtp");
        root->show();
        EXPECT_EQ(root->close(false), c.closed) << c.name;
        EXPECT_EQ(root->isVisible(), !c.closed) << c.name;
        EXPECT_EQ(root->saves, c.saves) << c.name;
        EXPECT_EQ(dialogsShown, 1) << c.name;
        root->Delete();
    }
}

// The answerer copies the texts out while the box is open, because the dialog can't be relied on
// once close() has returned. The locals it captures by reference outlive that call.
TEST_F(Windows, ExitQuestionIsTranslated) {
    GUI_Object::setLang(1);
    QString title, text;
    QStringList buttons;
    answerDialogs([&](QDialog& dialog) {
        title = dialog.windowTitle();
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        text = box->text();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        // Rejecting counts as Cancel, which is why the close below returns false.
        dialog.reject();
    });
    TestRoot* root = TestRoot::New();
    root->setSavingFile("project.vtp");
    EXPECT_FALSE(root->close(false));
    EXPECT_EQ(title, "Quitter");
    EXPECT_EQ(text, "Voulez-vous enregistrer avant de quitter ?");
    EXPECT_EQ(buttons, (QStringList{"Oui", "Non", "Annuler"}));
    root->Delete();
}

TEST_F(Windows, NoQuestionWithoutASavingFile) {
    // No dialog is expected, but with an answerer in place an unwanted one would be counted and
    // dismissed instead of waiting for a click.
    answerDialogs(reject());
    TestRoot* root = TestRoot::New();
    root->setSavingFile("");
    root->show();
    EXPECT_TRUE(root->close(false));
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_EQ(root->saves, 0);
    root->Delete();
}

// Closes through the native window, so the request arrives as a close event and not through a
// direct call of close(false). The root must be shown first, as windowHandle() is null until the
// native window exists.
TEST_F(Windows, WindowManagerCloseAsksTheSameQuestion) {
    GUI_Object::setLang(0);
    TestRoot* root = TestRoot::New();
    root->setSavingFile("project.vtp");
    root->show();

    answerDialogs(clickButton("Cancel"));
    root->windowHandle()->close();
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_TRUE(root->isVisible());

    answerDialogs(clickButton("Yes"));
    root->windowHandle()->close();
    // The counter was not cleared after the cancelled attempt, so 2 means one question for each
    // close.
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(root->saves, 1);
    GUI_Object::releasePending();
    root->Delete();
}

TEST_F(Windows, WindowManagerCloseOfAChildUnregistersIt) {
    GUI_RootWindow* root = GUI_RootWindow::New();
    GUI_ChildWindow* child = GUI_ChildWindow::New(*root, false);
    const unsigned long id = child->getIdentityNumber();
    // Leaves the registry as the only owner, as in the direct close; here, though, the window may
    // not die inside the call.
    child->Delete();
    QPointer<QWidget> watch(child);
    child->show();
    child->windowHandle()->close();
    EXPECT_EQ(root->getChild(id), nullptr);
    // Kept until the event loop is back: it must outlive the event it was handling.
    EXPECT_FALSE(watch.isNull());
    // The last release waits for posted events, so delivering them by hand stands in for the
    // return to the event loop.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(watch.isNull());
    root->Delete();
}

// Runs once without a panel and once with one, which shows that the panel is optional and comes
// before the children, and that these follow in order of identity.
TEST_F(Windows, UpdateValuesRefreshesPanelThenChildren) {
    Log log;
    GUI_RootWindow* root = GUI_RootWindow::New();
    TestChild* a = TestChild::New(*root, "A", &log);
    TestChild* b = TestChild::New(*root, "B", &log);
    root->updateValues();
    EXPECT_EQ(log, (Log{"update A", "update B"}));

    log.clear();
    TestRootPanel* panel = TestRootPanel::New(*root, &log);
    root->updateValues();
    EXPECT_EQ(log, (Log{"update panel", "update A", "update B"}));
    panel->Delete();
    b->Delete();
    a->Delete();
    root->Delete();
}

// load() and saveAs() split or take the names and store them even though the base operations only
// print a message.
TEST_F(Windows, DocumentOperationsChainAndKeepTheNames) {
    GUI_RootWindow* root = GUI_RootWindow::New();
    StdoutCapture out;

    out.start();
    root->load("/tmp/d/f.txt");
    EXPECT_EQ(out.stop(), "load() not yet implemented \n");
    EXPECT_EQ(root->getSavingPath(), "/tmp/d/");
    EXPECT_EQ(root->getSavingFile(), "f.txt");

    out.start();
    root->save("/tmp/e/", "g.txt");
    // Prints the message of save(), which shows that saveAs() ends in save(). The names stored
    // afterwards are those of this later call.
    root->saveAs("/tmp/h/", "i.txt");
    EXPECT_EQ(out.stop(), "save() not yet implemented \nsave() not yet implemented \n");
    EXPECT_EQ(root->getSavingPath(), "/tmp/h/");
    EXPECT_EQ(root->getSavingFile(), "i.txt");

    out.start();
    // A bare file name has no separator, so the stored path changes from "/tmp/h/" to "./".
    root->createFile("project.vtp");
    EXPECT_EQ(out.stop(), "");
    EXPECT_EQ(root->getSavingPath(), "./");
    EXPECT_EQ(root->getSavingFile(), "project.vtp");
    root->Delete();
}

TEST_F(Windows, RootPanelIsTheCentralWidgetAndASecondOneReplacesIt) {
    GUI_RootWindow* root = GUI_RootWindow::New();
    GUI_RootPanel* first = GUI_RootPanel::New(*root);
    EXPECT_EQ(root->getPanel(), first);
    EXPECT_EQ(first->getWindow(), root);
    EXPECT_EQ(root->centralWidget(), first);
    EXPECT_EQ(root->getInverseAgregatedObjectsCount(), 1u);

    // QMainWindow deletes a central widget that gets replaced, so the first panel has to be taken
    // out of the window before the second goes in.
    GUI_RootPanel* second = GUI_RootPanel::New(*root);
    EXPECT_EQ(first->getWindow(), nullptr);
    EXPECT_EQ(root->getPanel(), second);
    EXPECT_EQ(root->centralWidget(), second);
    EXPECT_EQ(first->parentWidget(), nullptr); // taken out, not deleted by the window
    // The window's reference is gone and the creator's remains, so the Delete below frees the
    // panel.
    EXPECT_EQ(first->getReferenceCount(), 1);
    first->Delete();
    second->Delete();
    root->Delete();
}

TEST_F(Windows, MenuPanelIsTheMenuBarAndLeavesWithoutBeingDeleted) {
    GUI_RootWindow* root = GUI_RootWindow::New();
    GUI_MenuPanel* menu = GUI_MenuPanel::New(*root);
    EXPECT_EQ(root->getMenu(), menu);
    EXPECT_EQ(menu->getWindow(), root);
    EXPECT_EQ(root->menuWidget(), menu);
    EXPECT_EQ(root->getInverseAgregatedObjectsCount(), 1u);

    GUI_MenuPanel* other = GUI_MenuPanel::New();
    root->setMenu(other);
    EXPECT_EQ(menu->getWindow(), nullptr);
    EXPECT_EQ(root->menuWidget(), other);
    // A replaced menu widget would be removed by a deferred delete. Delivering such events now
    // makes a wrong deletion happen before the count is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menu->getReferenceCount(), 1); // still ours
    root->resetMenu();
    EXPECT_EQ(root->menuWidget(), nullptr);
    EXPECT_EQ(other->getWindow(), nullptr);
    other->Delete();
    menu->Delete();
    root->Delete();
}

TEST_F(Windows, CountsTheLinksThatComeBack) {
    GUI_RootWindow* root = GUI_RootWindow::New();
    GUI_RootPanel* panel = GUI_RootPanel::New(*root);
    GUI_MenuPanel* menu = GUI_MenuPanel::New(*root);
    GUI_ChildWindow* a = GUI_ChildWindow::New(*root, false);
    GUI_ChildWindow* b = GUI_ChildWindow::New(*root, false);
    // One link each from the panel, the menu and the two children.
    EXPECT_EQ(root->getInverseAgregatedObjectsCount(), 4u);
    for (COM_Object* object : std::vector<COM_Object*>{panel, menu, a, b})
        object->Delete();
    root->Delete(); // the whole tree goes with it
}

// A window tree with panels, layouts and components is freed by its last release, however
// the toolkit's own parent-child deletion would have gone.
TEST_F(Windows, WholeTreeTearsDownWithTheLastRelease) {
    GUI_RootWindow* root = GUI_RootWindow::New("Main", false);
    // Released as soon as it is made: the window's own reference keeps the menu alive.
    GUI_MenuPanel::New(*root)->Delete();
    GUI_RootPanel* panel = GUI_RootPanel::New(*root);
    GUI_RootVBoxLayout* layout = GUI_RootVBoxLayout::New(*panel);
    GUI_FramePanel* frame = GUI_FramePanel::New(*panel);
    GUI_RootVBoxLayout* frameLayout = GUI_RootVBoxLayout::New(*frame);
    GUI_Label* label = GUI_Label::New(frame, 1, "Level");
    frameLayout->addToComponents(label);
    layout->addPanel(frame);
    // Drops every creator's reference, so from here the parts are held only by one another and by
    // the window.
    for (COM_Object* object : std::vector<COM_Object*>{label, frameLayout, frame, layout, panel})
        object->Delete();
    GUI_ChildWindow* child = GUI_ChildWindow::New(*root, false);
    GUI_RootPanel::New(*child)->Delete();
    child->Delete();
    root->show();

    // The label lies deepest, under the frame in the root panel, so its end shows that the release
    // went all the way down.
    QPointer<QWidget> watchLabel(label);
    root->Delete();
    EXPECT_TRUE(watchLabel.isNull());
}

TEST_F(Windows, PanelHeldElsewhereOutlivesItsWindow) {
    GUI_RootWindow* root = GUI_RootWindow::New();
    GUI_RootPanel* panel = GUI_RootPanel::New(*root);
    // The label is made inside the panel and has to stay its child widget when the window goes.
    GUI_Label* label = GUI_Label::New(panel, 3, "kept");
    root->Delete();
    // The window is gone; the panel, still held here, was taken out of its widget tree.
    EXPECT_EQ(panel->getWindow(), nullptr);
    EXPECT_EQ(panel->parentWidget(), nullptr);
    EXPECT_EQ(label->parentWidget(), panel);
    label->Delete();
    panel->Delete();
}

// A container root owns a workspace, and a child made with that root becomes a subwindow there and
// reports the same workspace.
TEST_F(Windows, ContainerWindowHoldsItsChildrenInAWorkspace) {
    GUI_RootWindow* root = GUI_RootWindow::New("Container", true);
    ASSERT_TRUE(root->isContainer());
    GUI_Workspace* workspace = root->getWorkspace();
    ASSERT_NE(workspace, nullptr);
    GUI_ChildWindow* child = GUI_ChildWindow::New(*root, false);
    EXPECT_EQ(child->getWorkspace(), workspace);
    EXPECT_EQ(workspace->subWindowList().size(), 1);
    child->Delete();
    root->Delete();
}
} // namespace
