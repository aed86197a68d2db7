// VTG_CaptorItemPanel: the editor of one captor in the captor list: its place (read only), the
// Ex and Ey switches, the Bloch equation shown and that equation's density-matrix selection as
// a table of check boxes. Every change is written into the captor at once.
#pragma once

#include "GUI_ItemPanel.h"

#include <cstdint>

class VTG_Captor;
template <class T> class GUI_MatrixPanel;

class VTG_CaptorItemPanel : public GUI_ItemPanel {
    Q_OBJECT

public:
    static VTG_CaptorItemPanel* New(GUI_SelectionPanel& parent) {
        return new VTG_CaptorItemPanel(parent);
    }

    // Component ids. Ez has an id but no component: the panel never offers it.
    static constexpr unsigned char COMPO_Ex = 0;
    static constexpr unsigned char COMPO_Ey = 1;
    static constexpr unsigned char COMPO_Ez = 2;
    static constexpr unsigned char COMPO_POSITION = 3;
    static constexpr unsigned char COMPO_RELATIVE_POSITION = 4;
    static constexpr unsigned char COMPO_LOCATION = 5;
    static constexpr unsigned char COMPO_BLOCH_NUMBER = 6;

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// Shows the captor held as the item; nothing without one.
    void updateValues() override;
    /// Writes a switch or the chosen Bloch equation into the captor; repeated reports give the
    /// same state.
    void componentClicked(GUI_ActionComponent& component) override;

protected:
    explicit VTG_CaptorItemPanel(GUI_SelectionPanel& parent);
    ~VTG_CaptorItemPanel() override = default;

    void initComponents();

private:
    VTG_Captor* getCaptor() const;
    /// The selection editor: the panel's first child panel.
    GUI_MatrixPanel<std::uint32_t>* getMatrixPanel() const;
    /// Gives the editor the captor's selection of Bloch equation k, or empties it.
    void showSelection(VTG_Captor& captor, unsigned long k) const;
};
