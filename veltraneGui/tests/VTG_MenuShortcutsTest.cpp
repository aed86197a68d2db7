// The keyboard shortcuts of every window with menus, in each language of the shipped
// dictionary: no two commands of one window share a key, and the project commands keep the
// keys a user of the other language knows.
#include "VtgTest.h"

#include "COM_Array.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_Action.h"
#include "GUI_BrowserWindow.h"
#include "GUI_MenuPanel.h"
#include "GUI_ParentMenu.h"
#include "GUI_RootMenu.h"
#include "GUI_TextWindow.h"
#include "TempDir.h"
#include "VTG_Application.h"
#include "VTG_MainWindow.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QMenu>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
using MenuShortcutsTest = VtgTest;

/// Each usable shortcut of the window's menus with the entries that carry it; a label without
/// '&' gives the bare "Ctrl+", which names no key and is left out.
std::map<std::string, std::vector<std::string>> shortcutsOf(GUI_ParentWindow& window) {
    std::map<std::string, std::vector<std::string>> keys;
    COM_Array<GUI_ParentMenu>* menus = COM_Array<GUI_ParentMenu>::New();
    window.getMenu()->getAllMenus(*menus);
    for (unsigned long m = 0; m < menus->size(); ++m)
        for (const QAction* entry : menus->get(m)->actions())
            if (const std::string key = entry->shortcut().toString().toStdString();
                !entry->isSeparator() && !key.empty())
                keys[key].push_back(entry->text().toStdString());
    menus->Delete();
    return keys;
}

/// The shortcut of the main window's command whose class is type.
std::string shortcutOf(VTG_MainWindow& window, const std::string& type) {
    COM_Array<GUI_RootMenu>* menus = window.getMenu()->getMenus();
    for (unsigned long m = 0; m < menus->size(); ++m) {
        COM_Array<GUI_Action>* actions = menus->get(m)->getActions();
        for (unsigned long a = 0; a < actions->size(); ++a)
            if (actions->get(a)->instanceOf(type))
                return actions->get(a)->shortcut().toString().toStdString();
    }
    ADD_FAILURE() << "no " << type;
    return "";
}

const std::vector<std::string> FILE_COMMANDS = {"GUI_ActionNewProject", "GUI_ActionLoadProject",
                                                "GUI_ActionSaveProject", "GUI_ActionSaveAsProject",
                                                "GUI_ActionExit"};

TEST_F(MenuShortcutsTest, EachWindowGivesEveryKeyToOneCommandInEachLanguage) {
    // The browser keeps its history and bookmarks in the working folder.
    TempDir working;
    const QString current = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(working.path()));
    std::map<std::string, std::map<std::string, std::string>> fileKeys; // language, command, key
    std::map<std::string, std::string> runKey;
    for (const char* language : {"en", "fr"}) {
        VTG_Application::setUp(dataRoot(), language);
        startApplication();
        VTG_MainWindow& main = *mainWindow();
        const struct {
            const char* name;
            std::function<GUI_ParentWindow*()> open;
        } windows[] = {
            {"main window", [&] { return &main; }},
            {"plot window", [&] { return GUI2D_PlotterWindow::New(main, "Plot", false); }},
            {"project description",
             [&] { return GUI_TextWindow::New(main, false, "Project Description", true, false); }},
            {"text editor with its file commands",
             [&] { return GUI_TextWindow::New(main, false, "Text", true, true); }},
            {"read-only text",
             [&] { return GUI_TextWindow::New(main, false, "Text", false, true); }},
            {"help browser", [&] { return GUI_BrowserWindow::New(main, false, "Help", false); }},
            {"browser with its file commands",
             [&] { return GUI_BrowserWindow::New(main, false, "Help", true); }},
        };
        for (const auto& w : windows) {
            SCOPED_TRACE(std::string(language) + ", " + w.name);
            GUI_ParentWindow* window = w.open();
            ASSERT_NE(window, nullptr);
            ASSERT_NE(window->getMenu(), nullptr);
            const auto keys = shortcutsOf(*window);
            EXPECT_FALSE(keys.empty());
            for (const auto& [key, entries] : keys)
                EXPECT_EQ(entries.size(), 1u)
                    << key << " is given to " << entries.front() << " and " << entries.back();
            if (window != &main)
                window->Delete(); // the main window's children hold it
        }
        for (const std::string& type : FILE_COMMANDS)
            fileKeys[language][type] = shortcutOf(main, type);
        runKey[language] = shortcutOf(main, "VTG_ActionRun");
        stopApplication();
    }
    QDir::setCurrent(current);

    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        EXPECT_EQ(fileKeys[language]["GUI_ActionSaveProject"], "Ctrl+S");
        // Run never takes a key that the other language gives to a file command.
        for (const auto& [type, key] : fileKeys[std::string(language) == "en" ? "fr" : "en"])
            EXPECT_NE(runKey[language], key) << type;
    }
    EXPECT_EQ(fileKeys["en"]["GUI_ActionLoadProject"], "Ctrl+L");
    EXPECT_EQ(runKey["en"], runKey["fr"]);
}
} // namespace
