// VTG_BlochItemPanel: the editing side of the Bloch-equation list: a one-column table of the
// chosen equation's level frequencies (rad/s), edited in place.
#pragma once

#include "GUI_ItemPanel.h"
#include "GUI_VectorPanel.h"

class VTG_BlochItemPanel : public GUI_ItemPanel {
public:
    static VTG_BlochItemPanel* New(GUI_SelectionPanel& parent) {
        return new VTG_BlochItemPanel(parent);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// Binds the editor to the shown equation's current frequency vector (Generate gives
    /// equations new vectors), then refreshes it.
    void updateValues() override;

    GUI_VectorPanel<double>* getVectorPanel() const { return mPanel; }

protected:
    explicit VTG_BlochItemPanel(GUI_SelectionPanel& parent);
    ~VTG_BlochItemPanel() override;

    /// The frequency editor, a child panel; one counted reference besides the child link.
    GUI_VectorPanel<double>* mPanel = nullptr;
};
