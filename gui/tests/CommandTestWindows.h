// A main window and a menu panel for the command and dialog tests: the window logs the document
// operations that reach it, the panel logs each refresh of the commands' state.
#pragma once

#include "GUI_ActionComponent.h"
#include "GUI_MenuPanel.h"
#include "GUI_RootWindow.h"

#include <string>
#include <vector>

using CommandLog = std::vector<std::string>;

class LoggingMainWindow : public GUI_RootWindow {
public:
    static LoggingMainWindow* New(CommandLog& log) { return new LoggingMainWindow(log); }

    using GUI_RootWindow::createFile;
    using GUI_RootWindow::load;
    using GUI_RootWindow::save;
    using GUI_RootWindow::saveAs;

    void createFile(const std::string& path, const std::string& fileName) override {
        mLog.push_back("createFile " + path + " " + fileName);
        GUI_RootWindow::createFile(path, fileName);
    }
    void load() override { mLog.push_back("load " + mSavingPath + mSavingFile); }
    void save() const override {
        mLog.push_back("save " + mSavingPath + mSavingFile);
        mSaveFailed = failSaves;
    }
    /// Every save fails, as one that could not write its files.
    bool failSaves = false;
    /// Logs the saving path it finds too: the window still knows the old project folder.
    void saveAs(const std::string& path, const std::string& fileName) override {
        mLog.push_back("saveAs " + path + " " + fileName + " from " + mSavingPath);
        GUI_RootWindow::saveAs(path, fileName);
    }

protected:
    explicit LoggingMainWindow(CommandLog& log) : mLog(log) {}
    CommandLog& mLog;
};

class RefreshingMenu : public GUI_MenuPanel {
public:
    static RefreshingMenu* New(GUI_ParentWindow& window, CommandLog& log) {
        return new RefreshingMenu(window, log);
    }
    static RefreshingMenu* New(CommandLog& log) { return new RefreshingMenu(log); }
    void updateStateMenus() override { mLog.push_back("refresh"); }
    void componentClicked(GUI_ActionComponent& component) override {
        mLog.push_back("clicked " + std::to_string(component.getFlagId()) + " = " +
                       component.getValue());
    }

protected:
    RefreshingMenu(GUI_ParentWindow& window, CommandLog& log) : GUI_MenuPanel(window), mLog(log) {}
    explicit RefreshingMenu(CommandLog& log) : mLog(log) {}
    CommandLog& mLog;
};
