// GUI_TextPanel: the edit filling the text window.
#include "GUI_TextPanel.h"

#include "GUI_RootVBoxLayout.h"
#include "GUI_TextEdit.h"

GUI_TextPanel::GUI_TextPanel() {
    initComponents();
}

GUI_TextPanel::GUI_TextPanel(GUI_ParentWindow& window) : GUI_RootPanel(window) {
    initComponents();
}

void GUI_TextPanel::initComponents() {
    setType("GUI_TextPanel");
    GUI_RootVBoxLayout* layout = GUI_RootVBoxLayout::New(*this);
    GUI_TextEdit* edit = GUI_TextEdit::New(*this, COMPO_TEXT);
    layout->addToComponents(*edit);
    // The layout keeps the edit, the panel keeps the layout.
    edit->Delete();
    layout->Delete();
    updateValues();
}

GUI_TextEdit* GUI_TextPanel::getTextEdit() const {
    return dynamic_cast<GUI_TextEdit*>(getComponent(COMPO_TEXT));
}
