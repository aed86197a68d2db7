// VTG_ActionHelp: the Help menu's commands: Manual opens the HTML manual in a help browser,
// one window at a time; About shows the about box.
#pragma once

#include "GUI_Action.h"

class GUI_ChildWindow;

class VTG_ActionHelp : public GUI_Action {
    Q_OBJECT

public:
    static constexpr unsigned char ABOUT_TYPE = 0;
    static constexpr unsigned char MANUAL_TYPE = 1;

    static VTG_ActionHelp* New(unsigned char type) { return new VTG_ActionHelp(type); }
    static VTG_ActionHelp* New(GUI_ParentWindow& window, unsigned char type) {
        return new VTG_ActionHelp(window, type);
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}
    unsigned char getHelpType() const { return mHelpType; }
    unsigned long getHelpWinId() const { return mHelpWinId; }

public slots:
    void toDo() override;

protected:
    explicit VTG_ActionHelp(unsigned char type);
    VTG_ActionHelp(GUI_ParentWindow& window, unsigned char type);
    ~VTG_ActionHelp() override = default;

    void initComponents(unsigned char type);
    /// The help browser on the manual's index page, not shown.
    virtual GUI_ChildWindow* newWindow(GUI_ParentWindow& parent);

    unsigned char mHelpType = ABOUT_TYPE;
    unsigned long mHelpWinId = 0;
};
