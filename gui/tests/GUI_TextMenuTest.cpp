// Tests of the text window's menus and tool bar: the four File menus with the Edit and Format
// menus and the tool bar of each window kind, the commands' labels and accelerators, and the
// enabling of the file commands after each refresh.
#include "TextWindowTest.h"

#include "COM_Array.h"
#include "GUI_ActionTextBold.h"
#include "GUI_ActionTextCenterAlign.h"
#include "GUI_ActionTextCopy.h"
#include "GUI_ActionTextCut.h"
#include "GUI_ActionTextItalic.h"
#include "GUI_ActionTextLeftAlign.h"
#include "GUI_ActionTextLoad.h"
#include "GUI_ActionTextNew.h"
#include "GUI_ActionTextPaste.h"
#include "GUI_ActionTextPrint.h"
#include "GUI_ActionTextRedo.h"
#include "GUI_ActionTextRightAlign.h"
#include "GUI_ActionTextSave.h"
#include "GUI_ActionTextSaveAs.h"
#include "GUI_ActionTextUnderline.h"
#include "GUI_ActionTextUndo.h"
#include "GUI_RootMenu.h"
#include "GUI_TextMenu.h"
#include "GUI_ToolBar.h"

#include <QKeySequence>

#include <functional>
#include <vector>

namespace {
using TextMenu = TextWindowTest;
using Texts = std::vector<std::string>;

/// The entries of a menu as the user sees them, "-" for a separator.
Texts entries(const QMenu& menu) {
    // The labels are taken raw, so the '&' that marks a mnemonic stays in: a menu is expected to
    // hold "&Copy" where the tool bar holds "Copy".
    Texts texts;
    for (QAction* action : menu.actions())
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return texts;
}

// Names come in the order of the panel's own list, the order that getMenu(int) indexes; the cast
// is needed because size() is unsigned.
Texts menuNames(const GUI_MenuPanel& panel) {
    Texts names;
    for (unsigned long i = 0; i < panel.getMenus()->size(); ++i)
        names.push_back(panel.getMenu(int(i))->getName());
    return names;
}

// Without an icon text of its own, an action gives its label without the '&' as iconText(), so
// "&Redo" reads "Redo" here. If the panel has no bar under TOOL_BAR the list stays empty, and the
// comparison fails instead of a null pointer being followed.
Texts toolButtons(const GUI_MenuPanel& panel) {
    Texts texts;
    if (GUI_ToolBar* bar = panel.getToolBar(GUI_TextMenu::TOOL_BAR))
        for (QAction* action : bar->actions())
            texts.push_back(action->iconText().toStdString());
    return texts;
}

const Texts EDIT{"Undo", "&Redo", "-", "&Copy", "Cut", "Paste"};
const Texts FORMAT{"&Underline", "&Italic",     "Bold",        "-",
                   "Left Align", "Right Align", "Center Align"};
// The Edit commands followed by the Format commands, without their separators: 5 + 6 = 11 buttons,
// expected after the file buttons of an editable window.
const Texts EDITING_BUTTONS{"Undo",       "Redo",        "Copy",        "Cut",
                            "Paste",      "Underline",   "Italic",      "Bold",
                            "Left Align", "Right Align", "Center Align"};

// The left list is taken by value and that copy is extended, while the right one stays as it was,
// so two rows of the table below can both append EDITING_BUTTONS.
Texts operator+(Texts a, const Texts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(TextMenu, EachWindowKindHasItsMenusAndToolBar) {
    // The two flags decide what a window offers: New Text and Load Text need both, Save As needs
    // loadShown alone, and Quit needs editable alone, as do the Edit and Format menus. Save and
    // Print are expected in all four kinds.
    const struct {
        const char* name;
        bool editable, loadShown;
        // The file list holds raw menu labels with "-" for separators; the toolBar list holds
        // plain button texts. Save As and Quit are expected in the menu but never as buttons.
        Texts file, toolBar;
    } cases[] = {
        {"editable with file loading",
         true,
         true,
         {"&New Text", "&Load Text", "&Save", "Save &As", "-", "&Print", "-", "&Quit"},
         Texts{"New Text", "Load Text", "Save", "Print"} + EDITING_BUTTONS},
        {"project description",
         true,
         false,
         {"&Save", "-", "&Print", "-", "&Quit"},
         Texts{"Save", "Print"} + EDITING_BUTTONS},
        {"read-only with file loading",
         false,
         true,
         {"&Save", "Save &As", "-", "&Print"},
         {"Save", "Print"}},
        {"read-only", false, false, {"&Save", "-", "&Print"}, {"Save", "Print"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GUI_TextWindow* window = open(c.editable, c.loadShown);
        auto* panel = dynamic_cast<GUI_TextMenu*>(window->getMenu());
        // A fatal check, because the lines below dereference the panel; the cast is needed to
        // reach isEditable().
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->instanceOf("GUI_TextMenu"));
        EXPECT_EQ(panel->isEditable(), c.editable);
        // The parentheses around the braced lists keep their commas from being read as separators
        // of the macro's arguments.
        EXPECT_EQ(menuNames(*panel),
                  c.editable ? (Texts{"&File", "&Edit", "&Format"}) : (Texts{"&File"}));
        EXPECT_EQ(entries(*panel->getMenu("&File")), c.file);
        if (c.editable) {
            EXPECT_EQ(entries(*panel->getMenu("&Edit")), EDIT);
            EXPECT_EQ(entries(*panel->getMenu("&Format")), FORMAT);
            // The command lists hold no separators.
            EXPECT_EQ(panel->getMenu("&Format")->getActions()->size(), 6u);
            // Indexes count commands from 0 in menu order: Underline 0, Italic 1, Bold 2.
            EXPECT_TRUE(panel->getMenu("&Format")->getAction(2)->instanceOf("GUI_ActionTextBold"));
        }
        EXPECT_EQ(toolButtons(*panel), c.toolBar);
        // The menu bar shows the titles.
        Texts bar;
        for (QAction* action : panel->actions())
            bar.push_back(action->text().toStdString());
        // The bar's actions must match the panel's list in order as well as in text, '&' included.
        EXPECT_EQ(bar, menuNames(*panel));
        // Every command starts enabled: the window has its default file.
        for (unsigned long m = 0; m < panel->getMenus()->size(); ++m)
            for (QAction* action : panel->getMenu(int(m))->actions())
                EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    }
}

TEST_F(TextMenu, MenuTitlesAreTranslatedWhenBuilt) {
    // The language has to be set before open(), because titles and button texts are fixed when the
    // menus are built.
    GUI_Object::setLang(1);
    GUI_TextWindow* window = open(true, true);
    EXPECT_EQ(menuNames(*window->getMenu()), (Texts{"&Fichier", "É&dition", "F&ormat"}));
    EXPECT_EQ(toolButtons(*window->getMenu())[0], "Nouveau texte");
}

using Make = std::function<GUI_Action*(GUI_ParentWindow*)>;
// Wraps the static New of a command class in one common signature, so that a single table can hold
// the factories of sixteen different types.
template <class Command> Make make() {
    return [](GUI_ParentWindow* window) { return Command::New(window); };
}

// Builds each command in two languages, with and without a window: 16 x 2 x 2 = 64 commands.
// Commands with '&' in their label expect a key only when they have a window. Undo, Cut, Paste and
// Bold have no '&' and expect their key in both cases.
TEST_F(TextMenu, CommandsTakeTheirAcceleratorsFromLabelOrExplicitly) {
    GUI_TextWindow* window = open(true, true);
    const struct {
        const char* type;
        Make make;
        const char* withWindow;
        const char* withoutWindow;
        // Expected with a window in language 1. The key follows the translated label: Load goes
        // from Ctrl+L to Ctrl+O and Save As from Ctrl+A to Ctrl+E.
        const char* french;
        bool icon;
        bool toggle;
    } cases[] = {
        {"GUI_ActionTextNew", make<GUI_ActionTextNew>(), "Ctrl+N", "", "Ctrl+N", true, false},
        {"GUI_ActionTextLoad", make<GUI_ActionTextLoad>(), "Ctrl+L", "", "Ctrl+O", true, false},
        {"GUI_ActionTextSave", make<GUI_ActionTextSave>(), "Ctrl+S", "", "Ctrl+S", true, false},
        {"GUI_ActionTextSaveAs", make<GUI_ActionTextSaveAs>(), "Ctrl+A", "", "Ctrl+E", false,
         false},
        {"GUI_ActionTextPrint", make<GUI_ActionTextPrint>(), "Ctrl+P", "", "Ctrl+P", true, false},
        {"GUI_ActionTextUndo", make<GUI_ActionTextUndo>(), "Ctrl+Z", "Ctrl+Z", "Ctrl+Z", true,
         false},
        {"GUI_ActionTextRedo", make<GUI_ActionTextRedo>(), "Ctrl+R", "", "Ctrl+R", true, false},
        {"GUI_ActionTextCopy", make<GUI_ActionTextCopy>(), "Ctrl+C", "", "Ctrl+C", true, false},
        {"GUI_ActionTextCut", make<GUI_ActionTextCut>(), "Ctrl+X", "Ctrl+X", "Ctrl+X", true, false},
        {"GUI_ActionTextPaste", make<GUI_ActionTextPaste>(), "Ctrl+V", "Ctrl+V", "Ctrl+V", true,
         false},
        {"GUI_ActionTextUnderline", make<GUI_ActionTextUnderline>(), "Ctrl+U", "", "Ctrl+U", true,
         true},
        {"GUI_ActionTextItalic", make<GUI_ActionTextItalic>(), "Ctrl+I", "", "Ctrl+I", true, true},
        {"GUI_ActionTextBold", make<GUI_ActionTextBold>(), "Ctrl+B", "Ctrl+B", "Ctrl+B", true,
         true},
        {"GUI_ActionTextLeftAlign", make<GUI_ActionTextLeftAlign>(), "Ctrl+", "", "Ctrl+", true,
         false},
        {"GUI_ActionTextRightAlign", make<GUI_ActionTextRightAlign>(), "Ctrl+", "", "Ctrl+", true,
         false},
        {"GUI_ActionTextCenterAlign", make<GUI_ActionTextCenterAlign>(), "Ctrl+", "", "Ctrl+", true,
         false},
    };
    for (unsigned char lang : {0, 1}) {
        GUI_Object::setLang(lang);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.type);
            // Both casts give the elements one type; the braced list could not be deduced from a
            // GUI_TextWindow* and a nullptr.
            for (GUI_ParentWindow* parent : {static_cast<GUI_ParentWindow*>(window),
                                             static_cast<GUI_ParentWindow*>(nullptr)}) {
                GUI_Action* action = c.make(parent);
                EXPECT_TRUE(action->instanceOf(c.type));
                EXPECT_TRUE(action->instanceOf("GUI_Action"));
                EXPECT_STREQ(action->metaObject()->className(), c.type);
                EXPECT_EQ(action->icon().isNull(), !c.icon);
                EXPECT_EQ(action->isCheckable(), c.toggle);
                EXPECT_FALSE(action->isChecked());
                // The missing window is looked at first, so without one the same key is expected
                // in both languages.
                const char* expected =
                    parent == nullptr ? c.withoutWindow : (lang == 0 ? c.withWindow : c.french);
                // "Ctrl+" alone, from a label without '&', names no key.
                EXPECT_EQ(action->shortcut(), QKeySequence(expected))
                    << "language " << int(lang) << ", window " << (parent != nullptr);
                // Both sides of the comparison above are built from the same string, so equality
                // alone would not show that the sequence is empty. Its text is checked as well.
                if (std::string(expected) == "Ctrl+") {
                    EXPECT_EQ(action->shortcut().toString(), "");
                }
                // The commands are made here outside any menu, so each one is deleted before the
                // next is built.
                action->Delete();
            }
        }
    }
}

TEST_F(TextMenu, FileCommandsFollowTheSavingFile) {
    // Separators are left out, so a position in the result counts commands: in the full menu,
    // index 2 is Save and index 5 is Quit.
    const auto states = [](GUI_TextWindow& window) {
        std::vector<bool> enabled;
        for (QAction* action : window.getMenu()->getMenu("&File")->actions())
            if (!action->isSeparator())
                enabled.push_back(action->isEnabled());
        return enabled;
    };
    GUI_TextWindow* full = open(true, true);
    // A name ending in '/' leaves the file part empty, so Save, Save As and Print are expected to
    // be disabled after the refresh.
    full->createFile(dir.path() + "/");
    full->getMenu()->updateStateMenus();
    // New Text, Load Text, Save, Save As, Print, Quit.
    EXPECT_EQ(states(*full), (std::vector<bool>{true, true, false, false, false, true}));
    full->createFile(dir.file("a.txt"));
    full->getMenu()->updateStateMenus();
    // Parentheses give six elements that are true; braces would make a list of two elements.
    EXPECT_EQ(states(*full), std::vector<bool>(6, true));
    // Only the path is emptied and the file stays "a.txt": a missing path disables the same three
    // commands as a missing file name.
    full->setSavingPath("");
    full->getMenu()->updateStateMenus();
    EXPECT_EQ(states(*full), (std::vector<bool>{true, true, false, false, false, true}));

    // Chosen by type: the project description's Quit never follows the file.
    GUI_TextWindow* description = open(true, false);
    description->setSavingFile("");
    description->getMenu()->updateStateMenus();
    // This menu holds Save, Print and Quit, so Quit is at index 2 here and not 5; a rule that went
    // by position would miss it.
    EXPECT_EQ(states(*description), (std::vector<bool>{false, false, true}));

    // A read-only window is never changed.
    GUI_TextWindow* readOnly = open(false, true);
    readOnly->setSavingFile("");
    readOnly->getMenu()->updateStateMenus();
    // Save, Save As and Print stay enabled although the file name is empty.
    EXPECT_EQ(states(*readOnly), std::vector<bool>(3, true));

    // The menus keep the titles of the language they were built in, and the rule goes on
    // applying to them after a change of language.
    GUI_Object::setLang(1);
    // The file name is still "a.txt", since only the path was emptied above. Restoring the path is
    // therefore enough to enable all six commands again.
    full->setSavingPath(dir.path() + "/");
    full->getMenu()->updateStateMenus();
    EXPECT_EQ(states(*full), std::vector<bool>(6, true));
    full->setSavingFile("");
    full->getMenu()->updateStateMenus();
    EXPECT_EQ(states(*full), (std::vector<bool>{true, true, false, false, false, true}));

    // A panel without a text window holds no menu.
    GUI_TextMenu* lone = GUI_TextMenu::New();
    // The refresh has to cope with an empty menu list, as no File menu can be found here.
    lone->updateStateMenus();
    EXPECT_EQ(lone->getMenus()->size(), 0u);
    EXPECT_FALSE(lone->isEditable());
    lone->Delete();
}
} // namespace
