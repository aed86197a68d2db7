// Fixture of the plot-window tests: a main window owning each test's plot windows (released
// with it after the test) and curves made from value lists.
#pragma once

#include "COM_Color.h"
#include "GUI2D_Plotter.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_Action.h"
#include "GUI_Application.h"
#include "GUI_RootWindow.h"
#include "GuiTest.h"
#include "LA_RealVector.h"

#include <string>
#include <vector>

class PlotWindowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The commands' icons come from the data root beside the translations.
        const std::string root = GUI_Application::TRANSLATOR_PATH;
        GUI_Action::ICONS_PATH = root.substr(0, root.rfind("linguist/")) + "icons/";
        mRoot = GUI_RootWindow::New("Main", false);
    }
    void TearDown() override {
        mRoot->Delete();
        mRoot = nullptr;
        GuiTest::TearDown();
    }

    /// A plot window of the main window, 600 x 400, held by the main window only.
    GUI2D_PlotterWindow& makeWindow(const std::string& name = "Plot") {
        GUI2D_PlotterWindow* w = GUI2D_PlotterWindow::New(*mRoot, name, false);
        w->resize(600, 400);
        w->Delete();
        return *w;
    }

    static LA_RealVector* vector(const std::vector<double>& values) {
        LA_RealVector* v = LA_RealVector::New(static_cast<std::uint32_t>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            (*v)[static_cast<int>(i)] = values[i];
        return v;
    }

    static void addCurve(GUI2D_PlotterWindow& w, const std::vector<double>& x,
                         const std::vector<double>& y, const std::string& name, int r = 0,
                         int g = 128, int b = 0, int a = 255) {
        LA_RealVector* vx = vector(x);
        LA_RealVector* vy = vector(y);
        COM_Color* c = COM_Color::New(r, g, b, a);
        w.addPlot(*vx, *vy, name, *c);
        c->Delete();
        vx->Delete();
        vy->Delete();
    }

    GUI_RootWindow* mRoot = nullptr;
};
