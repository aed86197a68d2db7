// GUI_Component: construction with an id and the layout and tool-bar links.
#include "GUI_Component.h"

#include "GUI_ParentLayout.h"
#include "GUI_ToolBar.h"

std::string GUI_Component::ICONS_PATH = "icons/";

GUI_Component::GUI_Component() {
    setType("GUI_Component");
}

GUI_Component::GUI_Component(const unsigned char& flag) : mFlagId(flag) {
    setType("GUI_Component");
}

GUI_Component::GUI_Component(GUI_ParentLayout& layout) : GUI_Component(layout, NO_ID) {}

GUI_Component::GUI_Component(GUI_ParentLayout& layout, const unsigned char& flag) : mFlagId(flag) {
    setType("GUI_Component");
    mLayout = &layout;
    layout.addReference(this);
    layout.addToComponents(this);
}

GUI_Component::GUI_Component(GUI_ToolBar& tool, const unsigned char& flag) : mFlagId(flag) {
    setType("GUI_Component");
    mTool = &tool;
    tool.addReference(this);
    tool.addToComponents(*this);
    if (tool.getComponent(mFlagId) != this) {
        // Refused (another component holds the id): no half link that the tool bar does not
        // count and that would keep it alive.
        mTool = nullptr;
        tool.subReference(this);
    }
}

void GUI_Component::setLayout(GUI_ParentLayout& layout) {
    if (mLayout == &layout)
        return;
    addReference(this);
    resetLayout();
    mLayout = &layout;
    layout.addReference(this);
    layout.addToComponents(this);
    subReference(this);
}

void GUI_Component::setLayout(GUI_ParentLayout* layout) {
    if (layout == nullptr)
        resetLayout();
    else
        setLayout(*layout);
}

void GUI_Component::resetLayout() {
    if (mLayout == nullptr)
        return;
    addReference(this);
    GUI_ParentLayout* old = mLayout;
    mLayout = nullptr;
    old->removeFromComponents(this);
    old->subReference(this);
    subReference(this);
}

void GUI_Component::setTool(GUI_ToolBar& tool) {
    if (mTool == &tool)
        return;
    addReference(this);
    resetTool();
    mTool = &tool;
    tool.addReference(this);
    tool.addToComponents(*this);
    if (tool.getComponent(mFlagId) != this) {
        mTool = nullptr;
        tool.subReference(this);
    }
    subReference(this);
}

void GUI_Component::setTool(GUI_ToolBar* tool) {
    if (tool == nullptr)
        resetTool();
    else
        setTool(*tool);
}

void GUI_Component::resetTool() {
    if (mTool == nullptr)
        return;
    addReference(this);
    GUI_ToolBar* old = mTool;
    mTool = nullptr;
    old->removeFromComponents(*this);
    old->subReference(this);
    subReference(this);
}
