// VTG_BlochSelectionPanel: the list of the problem's Bloch equations (one per frequency class of
// atoms) in the frequencies window, beside the editor of the chosen equation's level
// frequencies. Add appends a new equation to the problem, Delete removes the last one.
#pragma once

#include "COM_Array.h"
#include "GUI_SelectionPanel.h"

#include <string>

class VT_Bloch;

class VTG_BlochSelectionPanel : public GUI_SelectionPanel {
public:
    static VTG_BlochSelectionPanel* New(GUI_ParentPanel& parent,
                                        const COM_Array<VT_Bloch>* blochs) {
        return new VTG_BlochSelectionPanel(parent, blochs);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentPanel::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentPanel::resetInverseAgregatedObjects();
    }

    /// The entry label of the k-th equation (from 1): "Bloch Equation Number" and k.
    static std::string entryLabel(unsigned long k);

    /// Lists every equation of blochs at the end, in order; the last one ends up shown.
    void setBlochs(const COM_Array<VT_Bloch>* blochs);
    /// The class-wide level count (every equation and class-wide matrix resized in place),
    /// then the editor shows the new rows.
    void setLevelsNumber(unsigned long n);

    /// Lists the object as the framework does, then applies the Delete rule.
    void addToItems(COM_Object& object, const std::string& label, int index) override;
    using GUI_SelectionPanel::addToItems;
    /// Unlists the equation at index and removes it from the problem; false when there was
    /// none (or index is negative).
    bool removeItem(int index) override;
    /// A new equation (caller's reference) appended to the problem, labelled with the next
    /// entry number.
    COM_Object* NewItem(std::string& label) override;
    /// A VTG_BlochItemPanel inside this panel.
    GUI_ItemPanel* NewItemPanel() override;

protected:
    VTG_BlochSelectionPanel(GUI_ParentPanel& parent, const COM_Array<VT_Bloch>* blochs);
    ~VTG_BlochSelectionPanel() override = default;

private:
    /// Delete is enabled while two or more equations are listed: a problem keeps one.
    void applyDeleteRule();
    /// Every window of the tree shows the new list (enabling rules, sizes).
    void refreshAllWindows();
};
