// GUI_ActionComponent: the click report from a widget to its panel and its tool bar.
#include "GUI_ActionComponent.h"

#include "GUI_ParentPanel.h"
#include "GUI_RootLayout.h"
#include "GUI_ToolBar.h"

GUI_ActionComponent::GUI_ActionComponent() {
    setType("GUI_ActionComponent");
}

GUI_ActionComponent::GUI_ActionComponent(const unsigned char& flag) : GUI_Component(flag) {
    setType("GUI_ActionComponent");
}

GUI_ActionComponent::GUI_ActionComponent(GUI_ParentLayout& layout) : GUI_Component(layout) {
    setType("GUI_ActionComponent");
}

GUI_ActionComponent::GUI_ActionComponent(GUI_ParentLayout& layout, const unsigned char& flag)
    : GUI_Component(layout, flag) {
    setType("GUI_ActionComponent");
}

GUI_ActionComponent::GUI_ActionComponent(GUI_ToolBar& tool, const unsigned char& flag)
    : GUI_Component(tool, flag) {
    setType("GUI_ActionComponent");
}

void GUI_ActionComponent::toDo() {
    // The panel may rebuild its widgets while it handles the click; the component lives on
    // at least until the toolkit has finished delivering the signal that called us.
    addReference(this);
    if (mLayout != nullptr) {
        // A layout tree not attached to a panel has nobody to tell.
        if (GUI_RootLayout* root = mLayout->getRoot())
            if (GUI_ParentPanel* panel = root->getPanel())
                panel->componentClicked(*this);
    }
    if (mTool != nullptr)
        mTool->componentClicked(*this);
    if (static_cast<unsigned long>(getReferenceCount() - 1) <= getInverseAgregatedObjectsCount())
        releaseLater(*this);
    else
        subReference(this);
}
