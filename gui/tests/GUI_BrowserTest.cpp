// Tests of the help browser: the window with its history and bookmark files, the view and its
// panel (caption, path list, history), the menus and tool bar, and the commands, driven as a
// user drives them, on small pages written into a temporary folder that is the current folder.
#include "CommandTestWindows.h"
#include "GuiTest.h"

#include "COM_String.h"
#include "DICO_Dictionary.h"
#include "GUI_ActionBrowserAddBookMark.h"
#include "GUI_ActionBrowserBack.h"
#include "GUI_ActionBrowserBookMark.h"
#include "GUI_ActionBrowserClose.h"
#include "GUI_ActionBrowserHelp.h"
#include "GUI_ActionBrowserHistory.h"
#include "GUI_ActionBrowserHome.h"
#include "GUI_ActionBrowserLoad.h"
#include "GUI_ActionBrowserNewWindow.h"
#include "GUI_ActionBrowserNext.h"
#include "GUI_ActionBrowserPrint.h"
#include "GUI_Application.h"
#include "GUI_BrowserEdit.h"
#include "GUI_BrowserMenu.h"
#include "GUI_BrowserPanel.h"
#include "GUI_BrowserWindow.h"
#include "GUI_ComboBox.h"
#include "GUI_RootMenu.h"
#include "GUI_ToolBar.h"
#include "PdfPages.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QDialog>
#include <QDir>
#include <QIODevice>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>

#include <string>
#include <vector>

namespace {
// The three links cover a local page, a web address and a mail address; the first is to be
// followed, the other two are not. The title differs from the file name, so a test can tell which
// of them the caption shows.
const char* const START_PAGE = "<html><head><title>Start page</title></head><body>"
                               "<h1>Start</h1><p><a href=\"second.html\">second</a></p>"
                               "<p><a href=\"http://example.com/remote.html\">remote</a></p>"
                               "<p><a href=\"mailto:someone@example.com\">mail</a></p>"
                               "</body></html>";
// This page has no title on purpose: its caption has to fall back to the path.
const char* const SECOND_PAGE = "<html><body><p>Second page</p>"
                                "<p><a href=\"third.html\">third</a></p></body></html>";
const char* const THIRD_PAGE = "<html><head><title>Third</title></head><body><p>Third page</p>"
                               "</body></html>";

// Gives the bytes of a history or bookmark file: a count, then each string as its byte length and
// UTF-16 text, all numbers big-endian.
std::string streamed(const QStringList& list) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << list;
    return bytes.toStdString();
}

// Lists the actions in the order shown, with separators as "--". The path list in a tool bar is a
// widget behind an action without a useful text, so it is found through widgetForAction and
// written as "[paths]"; for a menu the cast to QToolBar gives null and that test is skipped.
std::vector<std::string> titles(const QWidget& widget) {
    std::vector<std::string> texts;
    for (QAction* action : widget.actions()) {
        if (action->isSeparator())
            texts.push_back("--");
        else if (auto* bar = qobject_cast<const QToolBar*>(&widget);
                 bar != nullptr && dynamic_cast<GUI_ComboBox*>(bar->widgetForAction(action)))
            texts.push_back("[paths]");
        else
            texts.push_back(action->text().toStdString());
    }
    return texts;
}

// Each entry becomes "key:text", such as "2:index.html", so one comparison checks the numbering
// along with the paths.
std::vector<std::string> texts(const COM_Map<int, COM_String>& map) {
    std::vector<std::string> all;
    for (int key : map.keys())
        all.push_back(std::to_string(key) + ":" + map.get(key)->toString());
    return all;
}

std::vector<std::string> comboItems(const GUI_ComboBox& combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo.count(); ++i)
        items.push_back(combo.itemText(i).toStdString());
    return items;
}

// Fixture that runs each test inside its own folder with three small pages and an English main
// window. A test that needs history or bookmarks writes those files before it opens a browser,
// because the lists are read while the window is built.
class Browser : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        mPreviousFolder = QDir::currentPath();
        // The browser looks for its pages and its two list files relative to the current folder,
        // so this has to happen before a window is opened.
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.path())));
        TempDir::write(folder.file("index.html"), START_PAGE);
        TempDir::write(folder.file("second.html"), SECOND_PAGE);
        TempDir::write(folder.file("third.html"), THIRD_PAGE);
        // The tests look menus up by their English titles, so the language is set before any
        // window is built; tests of the French texts change it themselves.
        GUI_Object::setLang(DICO_Dictionary::LANG_EN);
        main = GUI_RootWindow::New();
    }
    void TearDown() override {
        // When an assertion in SetUp fails, main is still null and there is no window to close.
        if (main != nullptr) {
            main->setSavingFile(""); // no exit question
            main->close(false);
            main->Delete();
        }
        // The process leaves the temporary folder before the member folder is destroyed, and later
        // tests start from where this one did.
        QDir::setCurrent(mPreviousFolder);
        GuiTest::TearDown();
    }

    /// A browser window held by the main window only, as the application leaves it.
    GUI_BrowserWindow* openBrowser(bool isLoadFile) {
        GUI_BrowserWindow* window = GUI_BrowserWindow::New(*main, false, "Help Window", isLoadFile);
        // This gives up the reference that New returned. The pointer stays usable because the main
        // window holds the browser, until the browser is closed.
        window->Delete();
        return window;
    }
    static GUI_BrowserMenu& menuOf(GUI_BrowserWindow& window) { return *window.getBrowserMenu(); }
    static GUI_RootMenu& menuTitled(GUI_BrowserWindow& window, const std::string& title) {
        // The title must be given as the menu was built, with its '&' and in the language of that
        // moment.
        GUI_RootMenu* menu = menuOf(window).getMenu(title);
        EXPECT_NE(menu, nullptr) << title;
        return *menu;
    }
    static GUI_ComboBox& paths(GUI_BrowserWindow& window) { return *menuOf(window).getComboPath(); }
    static std::string caption(const GUI_BrowserWindow& window) {
        return window.windowTitle().toStdString();
    }

    /// Clicks the link whose text is text, as the user's mouse does.
    static void clickLink(GUI_BrowserEdit& view, const QString& text) {
        // The window needs a size and has to be shown so that the text is laid out; before that,
        // cursorRect would not tell where the link stands.
        view.window()->resize(500, 400);
        view.window()->show();
        // The search ignores case and stops at the first hit, so the link's text must not occur
        // earlier in the page, even with other capitals.
        const QTextCursor found = view.document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor middle(view.document());
        // The middle of the word keeps the click away from its edges: for "second", six characters
        // long, the cursor stands after the third.
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        // cursorRect answers in the viewport's coordinates, which is why both events go to the
        // viewport and not to the view itself.
        const QPoint at = view.cursorRect(middle).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &press);
        // QTextBrowser follows a link on the release, when it falls on the anchor that was
        // pressed. The buttons argument is empty because it tells what is still held down after
        // the event.
        QMouseEvent release(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &release);
    }

    TempDir folder;
    GUI_RootWindow* main = nullptr;

private:
    QString mPreviousFolder;
};

TEST_F(Browser, BookmarkFileKeepsItsLastEntriesUpToTheLimit) {
    // Five entries more than the limit: b0 to b4 are dropped from the front, and the keys start
    // again at 0 with b5.html.
    const int count = static_cast<int>(GUI_BrowserWindow::BOOKMARKS_LIMIT) + 5;
    QStringList bookmarks;
    for (int i = 0; i < count; ++i)
        bookmarks << QStringLiteral("b%1.html").arg(i);
    TempDir::write(folder.file(".bookmarks"), streamed(bookmarks));

    GUI_BrowserWindow* window = openBrowser(false);
    EXPECT_EQ(window->getBookmarks()->size(), GUI_BrowserWindow::BOOKMARKS_LIMIT);
    EXPECT_EQ(window->getBookmarks()->get(0)->toString(), "b5.html");
    GUI_RootMenu& bookmarkMenu = menuTitled(*window, "&Bookmark");
    // The two extra actions are "&Add Bookmark" and the separator under it, which stand before the
    // entries read from the file.
    EXPECT_EQ(bookmarkMenu.actions().size(),
              static_cast<qsizetype>(GUI_BrowserWindow::BOOKMARKS_LIMIT) + 2);
    EXPECT_EQ(titles(bookmarkMenu).back(), "b" + std::to_string(count - 1) + ".html");
}

TEST_F(Browser, HistoryFileKeepsItsLast20StringsAndBookmarksAllInTheMenus) {
    QStringList history;
    // With 25 entries and room for 20, h0 to h4 are dropped, and key i then holds the path h(i +
    // 5).html.
    for (int i = 0; i < 25; ++i)
        history << QStringLiteral("h%1.html").arg(i);
    QStringList bookmarks;
    for (int i = 0; i < 30; ++i)
        bookmarks << QStringLiteral("b%1.html").arg(i);
    bookmarks[3] = QString(); // a null string reads as an empty entry
    TempDir::write(folder.file(".history"), streamed(history));
    TempDir::write(folder.file(".bookmarks"), streamed(bookmarks));

    GUI_BrowserWindow* window = openBrowser(false);
    std::vector<std::string> expectedHistory;
    std::vector<std::string> historyTitles;
    for (int i = 0; i < 20; ++i) {
        expectedHistory.push_back(std::to_string(i) + ":h" + std::to_string(i + 5) + ".html");
        historyTitles.push_back("h" + std::to_string(i + 5) + ".html");
    }
    EXPECT_EQ(texts(*window->getHistory()), expectedHistory);
    EXPECT_EQ(window->getBookmarks()->size(), 30u);
    EXPECT_EQ(window->getBookmarks()->get(3)->toString(), "");
    EXPECT_EQ(window->getBookmarks()->get(29)->toString(), "b29.html");

    GUI_RootMenu& historyMenu = menuTitled(*window, "&History");
    EXPECT_EQ(titles(historyMenu), historyTitles);
    // The number kept by each menu action has to equal the key in the history map, since choosing
    // the action looks its path up by that number.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(dynamic_cast<GUI_ActionBrowserHistory*>(historyMenu.getAction(i))->getId(), i);
    GUI_RootMenu& bookmarkMenu = menuTitled(*window, "&Bookmark");
    ASSERT_EQ(bookmarkMenu.actions().size(), 32);
    EXPECT_EQ(titles(bookmarkMenu)[0], "&Add Bookmark");
    EXPECT_EQ(titles(bookmarkMenu)[1], "--");
    EXPECT_EQ(titles(bookmarkMenu)[31], "b29.html");
    // getAction does not count separators, while titles does. "&Add Bookmark" is action 0, so the
    // bookmark with number 29 is action 30 but stands at place 31 in the titles.
    EXPECT_EQ(dynamic_cast<GUI_ActionBrowserBookMark*>(bookmarkMenu.getAction(30))->getId(), 29);

    // Choosing an entry loads its path; the entry added next continues the numbering.
    historyMenu.getAction(0)->trigger();
    // No page of this name was written; the view still reports the path it was asked to show.
    EXPECT_EQ(window->getBrowserEdit()->getContext(), "h5.html");
    window->getBrowserEdit()->setFile("third.html");
    menuTitled(*window, "&Bookmark").getAction(0)->trigger();
    // A new bookmark is numbered by the actions already in its menu: 30 entries, "&Add Bookmark"
    // and the separator make 32. The keys 30 and 31 therefore stay unused, and code that walks the
    // map must not expect consecutive numbers.
    EXPECT_EQ(window->getBookmarks()->get(32)->toString(), "third.html");
    // The menu shows the page's title, while the map keeps the path that is loaded.
    EXPECT_EQ(titles(bookmarkMenu).back(), "Third");
    dynamic_cast<GUI_Action*>(bookmarkMenu.actions().back())->trigger();
    EXPECT_EQ(window->getBrowserEdit()->getContext(), "third.html");
}

TEST_F(Browser, DamagedHistoryFileKeepsItsFirstEntriesWithALine) {
    std::string bytes = streamed({"index.html", "second.html", "third.html"});
    // The count takes 4 bytes, the first length 4 and "index.html" 20, so offset 31 is the low
    // byte of the second length. It changes from 22 to 5, and reading stops after the first
    // string.
    bytes[4 + 4 + 20 + 3] = 5; // the second string's length becomes odd
    TempDir::write(folder.file(".history"), bytes);
    // A count of 2147483647 with no byte behind it: the file is refused at its header and gives no
    // bookmark.
    TempDir::write(folder.file(".bookmarks"), std::string("\x7F\xFF\xFF\xFF", 4));
    StdoutCapture capture;
    capture.start();
    GUI_BrowserWindow* window = openBrowser(false);
    const std::string out = capture.stop();
    EXPECT_EQ(texts(*window->getHistory()), std::vector<std::string>{"0:index.html"});
    EXPECT_EQ(window->getBookmarks()->size(), 0u);
    EXPECT_NE(out.find(".//.history is damaged"), std::string::npos) << out;
    EXPECT_NE(out.find(".//.bookmarks is damaged"), std::string::npos) << out;
}

TEST_F(Browser, MenusAndToolBarWithAndWithoutFileLoading) {
    // The last argument of New decides whether the window offers "&New Window" and "&Open File".
    // Both forms are open together, so the menus of one must not leak into the other.
    GUI_BrowserWindow* help = openBrowser(false);
    GUI_BrowserWindow* loading = openBrowser(true);
    std::vector<std::string> menuTitles;
    for (unsigned long i = 0; i < menuOf(*help).getMenus()->size(); ++i)
        menuTitles.push_back(menuOf(*help).getMenus()->get(i)->getName());
    EXPECT_EQ(menuTitles,
              (std::vector<std::string>{"&File", "&Navigator", "&History", "&Bookmark"}));

    using Texts = std::vector<std::string>;
    EXPECT_EQ(titles(menuTitled(*help, "&File")), (Texts{"&Print", "--", "Close"}));
    EXPECT_EQ(titles(menuTitled(*loading, "&File")),
              (Texts{"&New Window", "&Open File", "&Print", "--", "Close"}));
    EXPECT_EQ(titles(menuTitled(*help, "&Navigator")), (Texts{"Back", "Next", "--", "Home"}));
    EXPECT_EQ(titles(menuTitled(*help, "&History")), Texts{});
    EXPECT_EQ(titles(menuTitled(*help, "&Bookmark")), (Texts{"&Add Bookmark", "--"}));
    // The tool bar repeats the commands of the first two menus except Close, and ends with the
    // path list.
    EXPECT_EQ(titles(*menuOf(*help).getToolBar("toolbar")),
              (Texts{"&Print", "Back", "Next", "Home", "--", "[paths]"}));
    EXPECT_EQ(
        titles(*menuOf(*loading).getToolBar("toolbar")),
        (Texts{"&New Window", "&Open File", "&Print", "Back", "Next", "Home", "--", "[paths]"}));
    EXPECT_TRUE(paths(*help).isEditable());
    EXPECT_EQ(paths(*help).getFlagId(), GUI_BrowserMenu::COMPO_PATH);

    // The entries added while no file was read are numbered from 0 and from 2.
    EXPECT_EQ(menuOf(*help).addHistory("a.html"), 0);
    EXPECT_EQ(menuOf(*help).addHistory("b.html"), 1);
    // "&Add Bookmark" and its separator already take the places 0 and 1 of this menu, while the
    // history menu starts empty.
    EXPECT_EQ(menuOf(*help).addBookmark("A"), 2);
    EXPECT_EQ(menuOf(*help).addBookmark("B"), 3);
}

TEST_F(Browser, MenuTitlesAndLabelsFollowTheLanguage) {
    // The language has to change before the window is opened, because titles and labels are
    // translated while the menus are built.
    GUI_Object::setLang(DICO_Dictionary::LANG_FR);
    GUI_BrowserWindow* window = openBrowser(true);
    EXPECT_EQ(menuOf(*window).getMenus()->get(0)->getName(), "&Fichier");
    EXPECT_EQ(titles(menuTitled(*window, "&Navigation")),
              (std::vector<std::string>{"Précédent", "Suivant", "--", "Accueil"}));
    EXPECT_EQ(menuOf(*window).addHistory("x.html"), 0);
    // Built in French, the menus keep their titles and go on working in English.
    GUI_Object::setLang(DICO_Dictionary::LANG_EN);
    EXPECT_EQ(menuOf(*window).getMenus()->get(0)->getName(), "&Fichier");
    // The history menu must still be found although its title is French and the current language
    // is now English. A search for the newly translated title would miss it.
    EXPECT_EQ(menuOf(*window).addHistory("y.html"), 1);
    EXPECT_EQ(menuOf(*window).addBookmark("Y"), 2);
    // The same has to hold when the window itself adds the entry, after the two that were put into
    // the menu directly.
    window->setPathSelected("z.html");
    EXPECT_EQ(titles(menuTitled(*window, "&Historique")).back(), "z.html");
    // The entry must be stored under the number its menu gave it, not under -1.
    EXPECT_EQ(window->getHistory()->get(-1), nullptr);
    GUI_RootMenu& navigator = menuTitled(*window, "&Navigation");
    // The two commands get opposite states in both rounds, so setters that were mixed up or that
    // changed both commands would fail here.
    for (bool available : {false, true}) {
        menuOf(*window).setBackwardAvailable(available);
        menuOf(*window).setForwardAvailable(!available);
        EXPECT_EQ(navigator.getAction(0)->isEnabled(), available);
        EXPECT_EQ(navigator.getAction(1)->isEnabled(), !available);
    }
}

TEST_F(Browser, CommandLabelsAndAccelerators) {
    const struct {
        // The lambdas capture nothing and so convert to plain function pointers. Each one names
        // GUI_Action* as its return type, because the conversion does not accept a pointer to the
        // derived class.
        GUI_Action* (*make)(GUI_ParentWindow*);
        const char* type;
        const char* label;
        const char* text;
        // The accelerator is Ctrl with the letter after the '&' of the label: "&Chapter one" gives
        // Ctrl+C. Close has no '&' and brings its own Ctrl+Q. The help command knows the numbers 0
        // and 1 as texts of their own and falls back to "Action" for others, tried here with 2 and
        // -1.
        const char* accelerator;
        bool icon;
    } cases[] = {
        {[](GUI_ParentWindow* w) -> GUI_Action* { return GUI_ActionBrowserNewWindow::New(w); },
         "GUI_ActionBrowserNewWindow", "&New Window", "New Window", "Ctrl+N", true},
        {[](GUI_ParentWindow* w) -> GUI_Action* { return GUI_ActionBrowserLoad::New(w); },
         "GUI_ActionBrowserLoad", "&Open File", "Open File", "Ctrl+O", true},
        {[](GUI_ParentWindow* w) -> GUI_Action* { return GUI_ActionBrowserPrint::New(w); },
         "GUI_ActionBrowserPrint", "&Print", "Print", "Ctrl+P", true},
        {[](GUI_ParentWindow* w) -> GUI_Action* { return GUI_ActionBrowserClose::New(w); },
         "GUI_ActionBrowserClose", "Close", "Close", "Ctrl+Q", false},
        {[](GUI_ParentWindow* w) -> GUI_Action* { return GUI_ActionBrowserBack::New(w); },
         "GUI_ActionBrowserBack", "Back", "Back", "Ctrl+", true},
        {[](GUI_ParentWindow* w) -> GUI_Action* { return GUI_ActionBrowserNext::New(w); },
         "GUI_ActionBrowserNext", "Next", "Next", "Ctrl+", true},
        {[](GUI_ParentWindow* w) -> GUI_Action* { return GUI_ActionBrowserHome::New(w); },
         "GUI_ActionBrowserHome", "Home", "Home", "Ctrl+", true},
        {[](GUI_ParentWindow* w) -> GUI_Action* { return GUI_ActionBrowserAddBookMark::New(w); },
         "GUI_ActionBrowserAddBookMark", "&Add Bookmark", "Add Bookmark", "Ctrl+A", false},
        {[](GUI_ParentWindow* w) -> GUI_Action* { return GUI_ActionBrowserHelp::New(w, 0); },
         "GUI_ActionBrowserHelp", "About", "About", "Ctrl+", false},
        {[](GUI_ParentWindow* w) -> GUI_Action* { return GUI_ActionBrowserHelp::New(w, 1); },
         "GUI_ActionBrowserHelp", "About Browser", "About Browser", "Ctrl+", false},
        {[](GUI_ParentWindow* w) -> GUI_Action* { return GUI_ActionBrowserHelp::New(w, 2); },
         "GUI_ActionBrowserHelp", "Action", "Action", "Ctrl+", false},
        {[](GUI_ParentWindow* w) -> GUI_Action* { return GUI_ActionBrowserHelp::New(w, -1); },
         "GUI_ActionBrowserHelp", "Action", "Action", "Ctrl+", false},
        {[](GUI_ParentWindow* w) -> GUI_Action* {
             return GUI_ActionBrowserHistory::New(w, "&Chapter one", 4);
         },
         "GUI_ActionBrowserHistory", "&Chapter one", "Chapter one", "Ctrl+C", false},
        {[](GUI_ParentWindow* w) -> GUI_Action* {
             return GUI_ActionBrowserBookMark::New(w, "doc/index.html", 2);
         },
         "GUI_ActionBrowserBookMark", "doc/index.html", "doc/index.html", "Ctrl+", false},
    };
    // The folder is set before the commands are made, so that those with an icon can find it.
    GUI_Action::ICONS_PATH = GUI_Application::TRANSLATOR_PATH + "../icons/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GUI_Action* action = c.make(main);
        EXPECT_TRUE(action->instanceOf(c.type));
        EXPECT_TRUE(action->instanceOf("GUI_Action"));
        EXPECT_EQ(action->getMenuText(), c.label);
        EXPECT_EQ(action->getText(), c.text);
        // The expected text goes through QKeySequence too, so a bare "Ctrl+" is compared with
        // whatever the toolkit makes of it.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromUtf8(c.accelerator)));
        EXPECT_EQ(!action->icon().isNull(), c.icon);
        EXPECT_EQ(action->isEnabled(), true);
        action->Delete();
    }
    // A label without '&' gives the bare "Ctrl+", which no key matches; without a window there
    // is no derived accelerator at all, and Close keeps its own.
    GUI_Action* lonePrint = GUI_ActionBrowserPrint::New();
    GUI_Action* loneClose = GUI_ActionBrowserClose::New();
    GUI_ActionBrowserHelp* loneHelp = GUI_ActionBrowserHelp::New();
    GUI_ActionBrowserHistory* loneEntry = GUI_ActionBrowserHistory::New();
    EXPECT_EQ(lonePrint->shortcut(), QKeySequence());
    EXPECT_EQ(loneClose->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(loneHelp->getMenuText(), "About");
    EXPECT_EQ(loneHelp->getId(), 0);
    // A history command made without arguments carries -1, which is no place in a menu; the help
    // command starts at 0, a real text.
    EXPECT_EQ(loneEntry->getId(), -1);
    EXPECT_EQ(loneEntry->getMenuText(), "Action");
    for (GUI_Action* action : std::vector<GUI_Action*>{lonePrint, loneClose, loneHelp, loneEntry})
        action->Delete();

    // A translated "Close" with its own mnemonic still closes on Ctrl+Q.
    GUI_Object::setLang(DICO_Dictionary::LANG_FR);
    // The new word has an '&' before the F, from which Ctrl+F would be derived. The command's own
    // Ctrl+Q has to win over it.
    GUI_Object::getDictionary().addWord("Close", "&Fermer");
    GUI_Action* close = GUI_ActionBrowserClose::New(main);
    EXPECT_EQ(close->getMenuText(), "&Fermer");
    EXPECT_EQ(close->shortcut(), QKeySequence("Ctrl+Q"));
    close->Delete();
}

TEST_F(Browser, ShippedDictionaryTranslatesTheBrowserTexts) {
    GUI_Object::setLang(DICO_Dictionary::LANG_FR);
    // The '&' belongs to the key that is looked up, and its place in the French text decides the
    // accelerator. "Im&primer" marks the p, so printing stays on Ctrl+P in both languages; a moved
    // '&' would change the key.
    const struct {
        const char* english;
        const char* french;
    } words[] = {
        {"&New Window", "&Nouvelle fenêtre"},
        {"&Open File", "&Ouvrir un fichier"},
        {"&Print", "Im&primer"},
        {"Close", "Fermer"},
        {"Back", "Précédent"},
        {"Next", "Suivant"},
        {"Home", "Accueil"},
        {"&Add Bookmark", "&Ajouter un signet"},
        {"About", "À propos"},
        {"About Browser", "À propos du navigateur"},
        {"&File", "&Fichier"},
        {"&Navigator", "&Navigation"},
        {"&History", "&Historique"},
        {"&Bookmark", "&Signets"},
        {"Open a File", "Ouvrir un fichier"},
        {"Open", "Ouvrir"},
    };
    // The texts are compared as UTF-8 bytes, so an accent stored in another encoding fails as
    // well.
    for (const auto& word : words)
        EXPECT_EQ(GUI_Object::translate(word.english), word.french) << word.english;
    // The about text is made of two translated sentences.
    for (const char* sentence :
         {"This help browser is a simple HTML browser built on the toolkit's rich-text view.",
          "It shows the pages of the manual, keeps the pages read in its history, keeps "
          "bookmarks and prints the page shown."})
        EXPECT_NE(GUI_Object::translate(sentence), sentence);
}

TEST_F(Browser, CaptionComesFromTheTitleElseTheSource) {
    GUI_BrowserWindow* window = openBrowser(false);
    EXPECT_EQ(caption(*window), "Help Window");
    // Setting the home page also shows it, so the caption given at opening gives way to the page's
    // title.
    window->setHome("index.html");
    EXPECT_EQ(caption(*window), "Start page");
    window->setPathSelected("second.html");
    // second.html has no title, so its path stands in the caption.
    EXPECT_EQ(caption(*window), "second.html");
    // A text with no page behind it: the caption follows, nothing enters the lists.
    window->getBrowserEdit()->setValue("<p>no page</p>");
    EXPECT_NE(window->getBrowserEdit()->getValue().find("no page"), std::string::npos);
    EXPECT_EQ(caption(*window), "");
    EXPECT_EQ(comboItems(paths(*window)),
              (std::vector<std::string>{"second.html", "index.html", "index.html"}));
    EXPECT_EQ(window->getHistory()->size(), 2u);
}

TEST_F(Browser, EachNewPageGivesOnePathItemAndOneHistoryEntry) {
    GUI_BrowserWindow* window = openBrowser(false);
    window->setHome("index.html");
    // The panel put the shown page first, setHome appended it again last.
    EXPECT_EQ(comboItems(paths(*window)), (std::vector<std::string>{"index.html", "index.html"}));
    EXPECT_EQ(window->getPaths(), (std::vector<std::string>{"index.html", "index.html"}));
    EXPECT_EQ(texts(*window->getHistory()), std::vector<std::string>{"0:index.html"});

    GUI_BrowserEdit& view = *window->getBrowserEdit();
    // A followed link puts its page first in the path list and last in the history. After both
    // clicks the list starts with third.html and second.html, while the history runs from
    // index.html to third.html.
    clickLink(view, "second");
    EXPECT_EQ(view.getContext(), "second.html");
    clickLink(view, "third");
    // Two steps back lead from third.html to index.html, and one step forward to second.html.
    // These pages are known already, so moving among them changes the selected path but adds no
    // item and no history entry.
    window->backward();
    window->backward();
    window->forward();
    EXPECT_EQ(view.getContext(), "second.html");
    EXPECT_EQ(paths(*window).currentText().toStdString(), "second.html");
    EXPECT_EQ(comboItems(paths(*window)),
              (std::vector<std::string>{"third.html", "second.html", "index.html", "index.html"}));
    // getPaths has to report the same items in the same order as the list on screen.
    EXPECT_EQ(window->getPaths(), comboItems(paths(*window)));
    EXPECT_EQ(texts(*window->getHistory()),
              (std::vector<std::string>{"0:index.html", "1:second.html", "2:third.html"}));
    EXPECT_EQ(titles(menuTitled(*window, "&History")),
              (std::vector<std::string>{"index.html", "second.html", "third.html"}));

    // Home shows the first page the view showed.
    menuTitled(*window, "&Navigator").getAction(2)->trigger();
    EXPECT_EQ(view.getContext(), "index.html");
    EXPECT_EQ(caption(*window), "Start page");
    EXPECT_EQ(window->getHistory()->size(), 3u);
}

TEST_F(Browser, PagesWithUnusualNamesAndAnchors) {
    // In a URL the '?' would begin a query and the '%' an escape. Here both are part of the file
    // name, and the view has to find the page and give the name back unchanged.
    TempDir::write(folder.file("what? 100%.html"), THIRD_PAGE);
    GUI_BrowserWindow* window = openBrowser(false);
    window->setHome("what? 100%.html");
    EXPECT_EQ(caption(*window), "Third");
    EXPECT_EQ(window->getBrowserEdit()->getContext(), "what? 100%.html");
    // The view reports the page without its anchor. One call leaves two history entries, the
    // page's path and then the text as given, because the two strings differ and neither was in
    // the history before.
    window->setPathSelected(folder.file("index.html") + "#top");
    EXPECT_EQ(caption(*window), "Start page");
    EXPECT_EQ(window->getBrowserEdit()->getContext(), folder.file("index.html"));
    EXPECT_EQ(texts(*window->getHistory()),
              (std::vector<std::string>{"0:what? 100%.html", "1:" + folder.file("index.html"),
                                        "2:" + folder.file("index.html") + "#top"}));
}

TEST_F(Browser, SetHomeWithNothingAppendsAnEmptyItemOnly) {
    GUI_BrowserWindow* window = openBrowser(false);
    // An empty path loads nothing and so makes no history entry, but setHome still appends its
    // item to the path list.
    window->setHome("");
    EXPECT_EQ(comboItems(paths(*window)), std::vector<std::string>{""});
    EXPECT_EQ(window->getPaths(), std::vector<std::string>{""});
    EXPECT_EQ(window->getBrowserEdit()->getContext(), "");
    EXPECT_EQ(window->getHistory()->size(), 0u);
}

TEST_F(Browser, PathChosenInTheListIsLoadedAndEntersTheHistoryOnce) {
    GUI_BrowserWindow* window = openBrowser(false);
    window->setHome("index.html");
    GUI_ComboBox& combo = paths(*window);
    // The user types a path and confirms it: the list reports twice.
    combo.lineEdit()->setText("third.html");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(combo.lineEdit(), &enter);
    EXPECT_EQ(window->getBrowserEdit()->getContext(), "third.html");
    // Although the list reports the path twice, the second report must find it in the history and
    // add nothing.
    EXPECT_EQ(texts(*window->getHistory()),
              (std::vector<std::string>{"0:index.html", "1:third.html"}));
    // A path already in the history is loaded and adds nothing.
    window->setPathSelected("index.html");
    EXPECT_EQ(window->getBrowserEdit()->getContext(), "index.html");
    EXPECT_EQ(window->getHistory()->size(), 2u);
    // A new one, as typed, adds exactly one entry, whether the panel or the window makes it.
    window->setPathSelected(" second.html");
    EXPECT_EQ(texts(*window->getHistory()),
              (std::vector<std::string>{"0:index.html", "1:third.html", "2: second.html"}));
}

TEST_F(Browser, BackAndNextFollowTheView) {
    GUI_BrowserWindow* window = openBrowser(false);
    // The two commands are taken once and used for the whole test, as the view's reports switch
    // the same objects on and off.
    GUI_RootMenu& navigator = menuTitled(*window, "&Navigator");
    GUI_Action& back = *navigator.getAction(0);
    GUI_Action& next = *navigator.getAction(1);
    EXPECT_TRUE(back.isEnabled()); // until the view's first report
    // The first page has nothing before it or after it, so the first report switches both commands
    // off.
    window->setHome("index.html");
    EXPECT_FALSE(back.isEnabled());
    EXPECT_FALSE(next.isEnabled());
    window->setPathSelected("second.html");
    EXPECT_TRUE(back.isEnabled());
    EXPECT_FALSE(next.isEnabled());
    // From second.html this returns to the first page: Back has nothing left and goes off, while
    // Next goes on because second.html now lies ahead.
    back.trigger();
    EXPECT_EQ(window->getBrowserEdit()->getContext(), "index.html");
    EXPECT_FALSE(back.isEnabled());
    EXPECT_TRUE(next.isEnabled());
    next.trigger();
    EXPECT_EQ(window->getBrowserEdit()->getContext(), "second.html");
    EXPECT_TRUE(back.isEnabled());
    EXPECT_FALSE(next.isEnabled());
}

TEST_F(Browser, LinksOfForeignSchemesAreNotFollowed) {
    GUI_BrowserWindow* window = openBrowser(false);
    window->setHome("index.html");
    GUI_BrowserEdit& view = *window->getBrowserEdit();
    const unsigned long entries = window->getHistory()->size();
    std::vector<std::string> clicked;
    // The signal is recorded to show that the clicks did reach the links. Without it, a click that
    // missed would leave the view unchanged too and look like a refused link.
    QObject::connect(&view, &QTextBrowser::anchorClicked, [&clicked](const QUrl& url) {
        clicked.push_back(url.toString().toStdString());
    });
    // The second click finds its link only because the first one left the start page in place.
    clickLink(view, "remote");
    clickLink(view, "mail");
    EXPECT_EQ(clicked, (std::vector<std::string>{"http://example.com/remote.html",
                                                 "mailto:someone@example.com"}));
    // A typed web address is refused in the same way as a clicked one: page and caption stay, and
    // Back stays off since no step was made.
    window->setPathSelected("http://example.com/remote.html");
    EXPECT_EQ(view.getContext(), "index.html");
    EXPECT_EQ(caption(*window), "Start page");
    EXPECT_FALSE(menuTitled(*window, "&Navigator").getAction(0)->isEnabled());
    // The typed path enters the history as typed; nothing was loaded from it.
    EXPECT_EQ(window->getHistory()->size(), entries + 1);
    // A path without a scheme counts as local, and its '#' splits off the anchor. The characters
    // '%' and '?' stay in the path, while among the schemes tried file is accepted and ftp and
    // javascript are refused.
    EXPECT_TRUE(GUI_BrowserEdit::isLocalSource(GUI_BrowserEdit::toSource("/abs/page.html#s")));
    EXPECT_EQ(GUI_BrowserEdit::toSource("/abs/page.html#s").fragment().toStdString(), "s");
    EXPECT_EQ(GUI_BrowserEdit::toSource("a b%?.html").path().toStdString(), "a b%?.html");
    EXPECT_TRUE(GUI_BrowserEdit::isLocalSource(GUI_BrowserEdit::toSource("file:///a.html")));
    EXPECT_FALSE(GUI_BrowserEdit::isLocalSource(GUI_BrowserEdit::toSource("ftp://h/a.html")));
    EXPECT_FALSE(GUI_BrowserEdit::isLocalSource(GUI_BrowserEdit::toSource("javascript:x()")));
}

TEST_F(Browser, BookmarkTakesTheCaptionAndLoadsThePath) {
    GUI_BrowserWindow* window = openBrowser(false);
    window->setHome("index.html");
    // The menu command and the window's addBookmark are two ways to the same result, so each is
    // used for one of the two bookmarks.
    menuTitled(*window, "&Bookmark").getAction(0)->trigger();
    window->setPathSelected("second.html");
    window->addBookmark();
    // The numbers start at 2, since the menu already holds "&Add Bookmark" and the separator. The
    // map keeps the paths, the menu below shows the captions: a title for the first page, the path
    // for the untitled second.
    EXPECT_EQ(texts(*window->getBookmarks()),
              (std::vector<std::string>{"2:index.html", "3:second.html"}));
    EXPECT_EQ(titles(menuTitled(*window, "&Bookmark")),
              (std::vector<std::string>{"&Add Bookmark", "--", "Start page", "second.html"}));
    // The argument is the bookmark's number, not its position: 2 is the first bookmark.
    // second.html is on show at this point, so the change back to index.html proves that it was
    // loaded.
    window->bookmarkChosen(2);
    EXPECT_EQ(window->getBrowserEdit()->getContext(), "index.html");
    window->bookmarkChosen(7); // no such bookmark
    // A history number without an entry must leave the page as it is, like the unknown bookmark
    // before it.
    window->historyChosen(9);
    EXPECT_EQ(window->getBrowserEdit()->getContext(), "index.html");
}

TEST_F(Browser, NewWindowAndOpenFile) {
    GUI_BrowserWindow* window = openBrowser(true);
    // The new window becomes a child of the browser that opened it, not of the main window, so it
    // is looked for among this window's children.
    window->newWindow();
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    window->getChildren(*children);
    ASSERT_EQ(children->size(), 1u);
    auto* second = dynamic_cast<GUI_BrowserWindow*>(children->get(0));
    ASSERT_NE(second, nullptr);
    // The caption of a new window is the path of the page its opener shows. Nothing has been
    // loaded in the opener yet, so it is empty.
    EXPECT_EQ(caption(*second), "");
    // The right to open files passes on to the new window.
    EXPECT_EQ(titles(menuTitled(*second, "&File")).front(), "&New Window");

    // The answer is prepared before openFile, because the dialog keeps control until it is closed.
    answerDialogs(chooseFile(QString::fromStdString(folder.file("third.html"))));
    second->openFile();
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(caption(*second), "Third");
    answerDialogs(reject());
    // A cancelled dialog must leave the shown page alone.
    second->openFile();
    EXPECT_EQ(caption(*second), "Third");

    second->newWindow();
    // The array is filled anew and not added to, since it holds one child after this call as well.
    second->getChildren(*children);
    ASSERT_EQ(children->size(), 1u);
    // The path stands in the caption here, not the title "Third" that the opener shows for the
    // same page.
    EXPECT_EQ(caption(*dynamic_cast<GUI_BrowserWindow*>(children->get(0))),
              folder.file("third.html"));
    children->Delete();
}

TEST_F(Browser, AboutShowsItsBoxAndHelpNothing) {
    GUI_BrowserWindow* window = openBrowser(false);
    QString shown;
    answerDialogs([&shown](QDialog& dialog) {
        // The text is taken while the box is open. A dialog of another kind would leave shown
        // empty and fail the check at the end.
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            shown = box->text();
        dialog.accept();
    });
    GUI_ActionBrowserHelp* about = GUI_ActionBrowserHelp::New(window, 0);
    GUI_ActionBrowserHelp* help = GUI_ActionBrowserHelp::New(window, 1);
    // A command reaches its window through the menu it stands in, so both are put into one before
    // they are triggered.
    menuTitled(*window, "&Bookmark").addToActions(*about);
    menuTitled(*window, "&Bookmark").addToActions(*help);
    // The help command numbered 1 opens no dialog. It goes first, so the count of 0 can not be
    // hidden by the about box.
    help->trigger();
    EXPECT_EQ(dialogsShown, 0);
    about->trigger();
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_TRUE(shown.contains(QStringLiteral("HTML browser"))) << shown.toStdString();
    // These give up the references from New; the menu keeps its own hold on the commands it was
    // given.
    about->Delete();
    help->Delete();
}

TEST_F(Browser, CommandsOutsideABrowserWindowOnlyRefresh) {
    CommandLog log;
    RefreshingMenu* panel = RefreshingMenu::New(*main, log);
    // A menu in the main window instead of a browser: the commands find a panel to refresh but no
    // browser window to act on.
    GUI_RootMenu* menu = GUI_RootMenu::New(*panel, "Menu");
    GUI_ActionBrowserHome* home = GUI_ActionBrowserHome::New(main);
    GUI_ActionBrowserClose* close = GUI_ActionBrowserClose::New(main);
    menu->addToActions(*home);
    menu->addToActions(*close);
    home->trigger();
    close->trigger();
    // The log is compared as a whole, so the two commands together may leave one refresh and
    // nothing else.
    EXPECT_EQ(log, CommandLog{"refresh"});
    EXPECT_NE(main->getMenu(), nullptr); // Close found no browser window to close
    GUI_ActionBrowserHome* lone = GUI_ActionBrowserHome::New(main);
    lone->trigger(); // in no menu: nothing
    EXPECT_EQ(log, CommandLog{"refresh"});
    lone->Delete();
    // The references are released from the inside out: the commands, then their menu, then the
    // panel that holds it.
    home->Delete();
    close->Delete();
    menu->Delete();
    panel->Delete();
}

TEST_F(Browser, CloseFreesTheWindowOnceItsCommandHasReturned) {
    GUI_BrowserWindow* window = openBrowser(false);
    window->setHome("index.html");
    window->show();
    // A QPointer turns null when its object is destroyed and does not keep it alive, so the moment
    // of freeing can be watched without delaying it.
    QPointer<GUI_BrowserWindow> alive(window);
    // In a window without file loading the File menu holds Print and Close, and the separator
    // between them is not counted, so Close is action 1.
    QPointer<GUI_Action> close(menuTitled(*window, "&File").getAction(1));
    ASSERT_TRUE(close->instanceOf("GUI_ActionBrowserClose"));
    // The command belongs to the window it closes. Freeing the window during this call would
    // destroy the command while its own code is still running, so the freeing has to wait.
    close->trigger();
    // Closed and out of its parent, but alive until the event loop is back.
    ASSERT_FALSE(alive.isNull());
    EXPECT_FALSE(window->isVisible());
    // The browser must already be out of the main window's children and without its menu here,
    // although the object itself still exists.
    EXPECT_EQ(main->getChild(window->getIdentityNumber()), nullptr);
    EXPECT_EQ(window->getMenu(), nullptr);
    // Lets the event loop run the delayed freeing. After this line window is a dangling pointer,
    // and only the two QPointers may be asked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(close.isNull());
}

TEST_F(Browser, PrintPrintsTheShownPageAfterTheDialog) {
    // Two hundred paragraphs do not fit on two sheets, so a print that stopped after the first
    // pages would show in the page count.
    std::string longPage = "<html><body>";
    for (int i = 0; i < 200; ++i)
        longPage += "<p>Paragraph " + std::to_string(i) + "</p>";
    TempDir::write(folder.file("long.html"), longPage + "</body></html>");
    const auto printTo = [](const std::string& fileName) {
        // The file name is captured by value because the handler runs later, when printTo has
        // already returned.
        return [fileName](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            ASSERT_NE(print, nullptr);
            // The printer is turned to a PDF file inside the dialog's handler, before the dialog
            // reports its result, so no real printer is needed.
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(QString::fromStdString(fileName));
            // done closes the dialog with the accepted result and does not go through its accept.
            dialog.done(QDialog::Accepted);
        };
    };
    GUI_BrowserWindow* window = openBrowser(false);
    window->setHome("index.html");
    answerDialogs(printTo(folder.file("short.pdf")));
    // The first print goes through the menu command and the next ones through the window's own
    // method.
    menuTitled(*window, "&File").getAction(0)->trigger();
    EXPECT_EQ(pdfPages(folder.file("short.pdf")), 1);

    window->setPathSelected("long.html");
    answerDialogs(printTo(folder.file("long.pdf")));
    window->print();
    EXPECT_GT(pdfPages(folder.file("long.pdf")), 2);

    answerDialogs(reject());
    window->print();
    // The count runs on over the whole test: two accepted dialogs and the cancelled one. Setting a
    // new answer does not reset it.
    EXPECT_EQ(dialogsShown, 3);
}

TEST_F(Browser, ManualStartPageOpensFromTheDataRoot) {
    GUI_BrowserWindow* window = openBrowser(false);
    // The current folder is the temporary one, which holds no manual, so the path has to lead to
    // the data root by itself.
    window->setHome(GUI_Application::DOC_PATH + GUI_Application::DOC_FILE);
    EXPECT_FALSE(window->getBrowserEdit()->toPlainText().isEmpty());
    EXPECT_NE(caption(*window), "Help Window");
    // One entry shows that the path given and the path reported by the view are the same text; two
    // differing texts would give two entries.
    EXPECT_EQ(window->getHistory()->size(), 1u);
    // A picture is saved only when this variable names a file. No check depends on it, so an
    // ordinary run skips the block.
    if (const char* keep = std::getenv("BROWSER_MANUAL_PNG")) {
        GUI_Action::ICONS_PATH = GUI_Application::TRANSLATOR_PATH + "../icons/";
        window->resize(900, 600);
        window->show();
        window->grab().save(QString::fromUtf8(keep));
    }
}

TEST_F(Browser, WindowRendersOffscreen) {
    // The history file and the icon folder are set up before the window is built, so that the
    // menus and the tool bar are filled when it is drawn.
    TempDir::write(folder.file(".history"), streamed({"index.html", "second.html"}));
    GUI_Action::ICONS_PATH = GUI_Application::TRANSLATOR_PATH + "../icons/";
    GUI_BrowserWindow* window = openBrowser(true);
    window->setHome("index.html");
    window->resize(640, 360);
    window->show();
    // grab paints the window into a picture of its own, so the test does not depend on what a
    // screen shows.
    const QImage image = window->grab().toImage();
    // The image is measured in device pixels, so the width equals the 640 of the resize at a pixel
    // ratio of 1.
    EXPECT_EQ(image.width(), 640);
    image.save(QString::fromStdString(folder.file("browser.png")));
    // The first copy lies in the test's own folder; this variable asks for a second one at a place
    // of the user's choice.
    if (const char* keep = std::getenv("BROWSER_PNG"))
        image.save(QString::fromUtf8(keep));
}
} // namespace
