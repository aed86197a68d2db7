// Fixture of the atom-side tests: the parameters window of ParametersTest, and helpers that
// reach the atom box and its detail windows the way a user does: through the buttons, the
// list's Add and Delete and the table cells.
#pragma once

#include "ParametersTest.h"

#include "GUI_ChildWindow.h"
#include "GUI_ItemPanel.h"
#include "GUI_ListPanel.h"
#include "GUI_RootPanel.h"
#include "GUI_Table.h"
#include "GUI_VectorPanel.h"
#include "VTG_BlochSelectionPanel.h"
#include "VTG_DataWindow.h"
#include "VTG_FrequenciesRootPanel.h"
#include "VTG_FrequenciesWindow.h"
#include "VTG_MainWindow.h"
#include "VTG_PhysicalDataBlochPanel.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"

#include <QTableWidgetItem>

#include <string>

class AtomsTest : public ParametersTest {
protected:
    /// The class-wide objects at their defaults for the current level count. A test starts
    /// with them anyway: the engine drops them with the last Bloch equation and the first new
    /// one makes them again.
    static void defaultObjects() {
        VT_Bloch::initPolarizations();
        VT_Bloch::initLongitudinalRelaxation();
        VT_Bloch::initEquilibriumDensity();
        VT_Bloch::initInitialDensity();
    }

public:
    using Atoms = VTG_PhysicalDataBlochPanel;

    VTG_PhysicalDataBlochPanel& atoms() const {
        return dynamic_cast<VTG_PhysicalDataBlochPanel&>(physical(2));
    }
    /// The detail window registered under id among the parameters window's children, as W.
    template <class W> W* detail(unsigned long id) const {
        return dynamic_cast<W*>(window->getChild(id));
    }
    /// The frequencies window of the tests: the one registered under frequenciesId, else a new
    /// one on the problem's equations, as the atom box opens it.
    VTG_FrequenciesWindow& frequencies() {
        if (detail<VTG_FrequenciesWindow>(frequenciesId) == nullptr) {
            VTG_FrequenciesWindow* made =
                VTG_FrequenciesWindow::New(*window, false, &problem->getBlochEquations());
            frequenciesId = window->getId(*made);
            made->Delete();
            made->show();
        }
        return *detail<VTG_FrequenciesWindow>(frequenciesId);
    }
    GUI_ParentPanel& frequenciesPanel() { return *frequencies().getPanel(); }
    VTG_BlochSelectionPanel& list() {
        return dynamic_cast<VTG_BlochSelectionPanel&>(*frequenciesPanel().getChild(0));
    }
    void add() { click(*list().getListPanel(), GUI_ListPanel::COMPO_ADD); }
    void remove() { click(*list().getListPanel(), GUI_ListPanel::COMPO_DELETE); }
    /// Makes entry index of the list current, as a click in the list does.
    void select(int index) {
        GUI_ActionComponent& box = component(*list().getListPanel(), GUI_ListPanel::COMPO_LIST);
        box.setValue(std::to_string(index));
    }
    bool deleteEnabled() { return enabled(*list().getListPanel(), GUI_ListPanel::COMPO_DELETE); }
    /// The frequency table of the shown equation.
    GUI_Table& frequencyTable() {
        auto* table = dynamic_cast<GUI_Table*>(
            list().getItemPanel()->getComponent(GUI_VectorPanel<double>::COMPO_TABLE));
        EXPECT_NE(table, nullptr);
        return *table;
    }
    /// Types text into a table cell, which the table reports as a cell edit.
    static void typeCell(GUI_Table& table, int row, int column, const std::string& text) {
        table.item(row, column)->setText(QString::fromStdString(text));
    }

    unsigned long frequenciesId = 0;
};
