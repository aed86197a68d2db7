// GUI_ActionEditPreferences: label of the preferences command and the opening of its window.
#include "GUI_ActionEditPreferences.h"

#include "GUI_PreferencesWindow.h"
#include "GUI_RootWindow.h"

GUI_ActionEditPreferences::GUI_ActionEditPreferences() : GUI_Action() {
    initComponents();
}

GUI_ActionEditPreferences::GUI_ActionEditPreferences(GUI_ParentWindow& win) : GUI_Action(&win) {
    initComponents();
}

void GUI_ActionEditPreferences::initComponents() {
    setType("GUI_ActionEditPreferences");
    // The key is the French label; its mnemonic f gives the accelerator Ctrl+F.
    setLabel(translate("Pré&férences"));
    mPreferencesWinId = 0;
}

void GUI_ActionEditPreferences::toDo() {
    GUI_ParentWindow* window = getWindow();
    GUI_RootWindow* root = window != nullptr ? window->getRoot() : nullptr;
    if (root != nullptr) {
        // A window closed since (with Ok or from its title bar) has left the children.
        GUI_ChildWindow* preferences = root->getChild(mPreferencesWinId);
        if (preferences == nullptr) {
            GUI_PreferencesWindow* created = GUI_PreferencesWindow::New(*root, false);
            mPreferencesWinId = root->getId(*created);
            created->move(0, root->geometry().bottom() + 1);
            // The main window keeps its child.
            created->Delete();
            preferences = root->getChild(mPreferencesWinId);
        }
        if (preferences != nullptr)
            preferences->show();
    }
    GUI_Action::toDo();
}
