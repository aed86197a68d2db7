// GUI_Action: a command of a window's menus and tool bars: a toolkit action whose label gives
// its text and its Ctrl accelerator, with an optional icon read from ICONS_PATH. Its toDo does
// the command's work and then has the window's menu panel refresh the commands' state.
#pragma once

#include "GUI_Object.h"

#include <QAction>

#include <string>

class GUI_ParentMenu;
class GUI_ParentWindow;

class GUI_Action : public QAction, public virtual GUI_Object {
    Q_OBJECT

public:
    /// Prefix of icon file names, ending with a separator; "icons/" until start-up sets the
    /// data root's icon folder.
    static std::string ICONS_PATH;

    static GUI_Action* New() { return new GUI_Action(); }
    /// Null builds the command without a window (and so without accelerator).
    static GUI_Action* New(GUI_ParentWindow* window) { return new GUI_Action(window); }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// Menu text label; plain text label less its first '&'; for a command made with a window,
    /// the accelerator Ctrl+ and the character after that '&' (through the toolkit's translator).
    void setLabel(const std::string& label);
    /// The label last given, '&' included.
    std::string getLabel() const { return mName; }
    /// The menu text, '&' included.
    std::string getMenuText() const;
    /// The plain text shown on tool buttons and as tooltip.
    std::string getText() const;
    /// Replaces the accelerator by the key sequence read from text.
    void setAccelText(const std::string& text);
    /// The image file ICONS_PATH + iconName; a missing or unreadable file gives no icon.
    void setIcon(const std::string& iconName);
    using QAction::setIcon;

    // Member side of the menu link; the menu's addToActions and removeFromActions are the
    // owner side.
    void setMenu(GUI_ParentMenu& menu);
    void setMenu(GUI_ParentMenu* menu);
    void resetMenu();
    GUI_ParentMenu* getMenu() const { return mMenu; }

public slots:
    /// The command's work. The base refreshes the state of the window's commands through the
    /// menu panel of the command's menu; every command calls it last.
    virtual void toDo();

protected:
    GUI_Action();
    explicit GUI_Action(GUI_ParentWindow* window);
    ~GUI_Action() override;

    void initComponents();
    /// The window whose menu holds the command: menu, root menu, menu panel, window; null when
    /// a link of that chain is missing.
    GUI_ParentWindow* getWindow() const;

    std::string mName;
    GUI_ParentMenu* mMenu = nullptr;

private:
    // The plain entries that a menu places for the command run it as its own entry does.
    friend class GUI_ParentMenu;
    /// One user action, one toDo. The command, its menus and its menu panel outlive the signal
    /// that runs it, whatever the work lets go of (Quit closing the window).
    void run();
};
