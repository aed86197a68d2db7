// GUI_Component: construction with an id and the layout and tool-bar links.
#include "GUI_Component.h"

#include "GUI_CountedLink.h"
#include "GUI_ParentLayout.h"
#include "GUI_ToolBar.h"

std::string GUI_Component::ICONS_PATH = "icons/";

namespace {
// The tool bar's back link, which it refuses when it already holds a component of this id:
// then no half link stays, which the tool bar would not count and which would keep it alive.
void joinTool(GUI_Component& component, GUI_ToolBar*& link, GUI_ToolBar& tool) {
    tool.addToComponents(component);
    if (tool.getComponent(component.getFlagId()) != &component) {
        link = nullptr;
        tool.subReference(&component);
    }
}
} // namespace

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
    joinTool(*this, mTool, tool);
}

void GUI_Component::setLayout(GUI_ParentLayout& layout) {
    GUI_CountedLink::set(
        *this, mLayout, layout, GUI_CountedLink::Order::ReferenceFirst, [this] { resetLayout(); },
        [this](GUI_ParentLayout& owner) { owner.addToComponents(this); });
}

void GUI_Component::setLayout(GUI_ParentLayout* layout) {
    if (layout == nullptr)
        resetLayout();
    else
        setLayout(*layout);
}

void GUI_Component::resetLayout() {
    GUI_CountedLink::reset(*this, mLayout,
                           [this](GUI_ParentLayout& old) { old.removeFromComponents(this); });
}

void GUI_Component::setTool(GUI_ToolBar& tool) {
    GUI_CountedLink::set(
        *this, mTool, tool, GUI_CountedLink::Order::ReferenceFirst, [this] { resetTool(); },
        [this](GUI_ToolBar& owner) { joinTool(*this, mTool, owner); });
}

void GUI_Component::setTool(GUI_ToolBar* tool) {
    if (tool == nullptr)
        resetTool();
    else
        setTool(*tool);
}

void GUI_Component::resetTool() {
    GUI_CountedLink::reset(*this, mTool,
                           [this](GUI_ToolBar& old) { old.removeFromComponents(*this); });
}
