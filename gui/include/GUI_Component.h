// GUI_Component: what every widget of a panel is besides its toolkit widget: a one-byte
// component id by which its panel tells it apart, and counted links to the layout that places
// it and to the tool bar it may stand on.
#pragma once

#include "GUI_Object.h"

#include <string>

class GUI_ParentLayout;
class GUI_ToolBar;

class GUI_Component : public virtual GUI_Object {
public:
    /// The id of a component built without one.
    static constexpr unsigned char NO_ID = 255;
    /// Folder prefix of component icon files, ending with a separator.
    static std::string ICONS_PATH;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    unsigned char getFlagId() const { return mFlagId; }
    void setFlagId(const unsigned char& flag) { mFlagId = flag; }
    GUI_ParentLayout* getLayout() const { return mLayout; }
    GUI_ToolBar* getTool() const { return mTool; }

    /// Member side of the layout link: the layout registers the component, which leaves any
    /// other layout first.
    void setLayout(GUI_ParentLayout& layout);
    void setLayout(GUI_ParentLayout* layout);
    void resetLayout();

    /// Member side of the tool-bar link. A tool bar that already holds a component of this
    /// id refuses the component, which is then left without a tool bar.
    void setTool(GUI_ToolBar& tool);
    void setTool(GUI_ToolBar* tool);
    void resetTool();

protected:
    GUI_Component();
    explicit GUI_Component(const unsigned char& flag);
    explicit GUI_Component(GUI_ParentLayout& layout);
    GUI_Component(GUI_ParentLayout& layout, const unsigned char& flag);
    GUI_Component(GUI_ToolBar& tool, const unsigned char& flag);
    ~GUI_Component() override = default;

    unsigned char mFlagId = NO_ID;
    GUI_ParentLayout* mLayout = nullptr;
    GUI_ToolBar* mTool = nullptr;
};
