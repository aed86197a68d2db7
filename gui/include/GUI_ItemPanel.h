// GUI_ItemPanel: the editing side of the generic list editor; it holds the object chosen in
// the list and derived panels write that object's fields into their widgets.
#pragma once

#include "GUI_FramePanel.h"

class COM_Object;
class GUI_SelectionPanel;

class GUI_ItemPanel : public GUI_FramePanel {
    Q_OBJECT

public:
    static GUI_ItemPanel* New() { return new GUI_ItemPanel(); }
    static GUI_ItemPanel* New(GUI_SelectionPanel& parent) { return new GUI_ItemPanel(parent); }

    /// The child panels, then a repaint; derived panels show the item first.
    void updateValues() override;

    /// Shows object, holding one reference on it until another object is shown or the panel
    /// goes; nothing, not even a refresh, when object is already the item.
    void setItem(COM_Object& object);
    void resetItem();
    COM_Object* getItem() const { return mItem; }

protected:
    GUI_ItemPanel();
    /// The panel becomes the selection panel's next child panel.
    explicit GUI_ItemPanel(GUI_SelectionPanel& parent);
    ~GUI_ItemPanel() override;

    /// One counted reference, the panel as referrer; no back link, since the item does not
    /// know the panel.
    COM_Object* mItem = nullptr;
};
