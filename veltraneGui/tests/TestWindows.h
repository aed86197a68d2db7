// Stand-ins for the child windows that a project saves: a text window and a plot window that
// write and read one line of text in their saving path and file, recognised by their type
// names as the real ones are, and a main window that opens such plot windows on reload.
#pragma once

#include "GUI_ChildWindow.h"
#include "TempDir.h"
#include "VTG_MainWindow.h"

#include <string>

class TextFileWindow : public GUI_ChildWindow {
public:
    static TextFileWindow* New(GUI_ParentWindow& parent, const std::string& type) {
        return new TextFileWindow(parent, type);
    }
    void save() const override { TempDir::write(mSavingPath + mSavingFile, text); }
    void load() override { text = TempDir::read(mSavingPath + mSavingFile); }
    std::string text;

protected:
    TextFileWindow(GUI_ParentWindow& parent, const std::string& type)
        : GUI_ChildWindow(parent, false) {
        setType(type);
    }
};

class PlottingMainWindow : public VTG_MainWindow {
public:
    static PlottingMainWindow* New() { return new PlottingMainWindow(); }

protected:
    PlottingMainWindow() : VTG_MainWindow("Veltrane Simulation", false) {}
    GUI_ChildWindow* newPlotterWindow(const std::string& name) override {
        TextFileWindow* window = TextFileWindow::New(*this, "GUI2D_PlotterWindow");
        window->setName(name);
        return window;
    }
};
