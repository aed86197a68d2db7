// GUI2D_PlotterMenu: the plot window's additions to the plot menus.
#include "GUI2D_PlotterMenu.h"

#include "GUI2D_ActionLegend.h"
#include "GUI2D_ActionTools.h"
#include "GUI_RootMenu.h"

GUI2D_PlotterMenu::GUI2D_PlotterMenu(GUI_ParentWindow& window) : GUI2D_MenuPanel(window, false) {
    setType("GUI2D_PlotterMenu");
    initComponents();
}

void GUI2D_PlotterMenu::initComponents() {
    createEditMenu();
    createToolsMenu();
}

void GUI2D_PlotterMenu::createEditMenu() {
    GUI_RootMenu* edit = getEditMenu();
    if (edit == nullptr)
        return;
    GUI2D_ActionLegend* legend = GUI2D_ActionLegend::New(mWindow);
    // Entry 4 of the pop-up lies between Show Axes and Options.
    edit->addToActions(*legend, 4);
    legend->Delete();
}

void GUI2D_PlotterMenu::createToolsMenu() {
    GUI_RootMenu* menu = newMenu("&Tools");
    GUI2D_ActionTools* tools = GUI2D_ActionTools::New(mWindow);
    menu->addToActions(*tools, 0);
    tools->Delete();
    menu->Delete();
}
