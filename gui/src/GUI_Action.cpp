// GUI_Action: label, accelerator and icon of a command, its menu link and the refresh after
// its work.
#include "GUI_Action.h"

#include "GUI_CountedLink.h"
#include "GUI_MenuPanel.h"
#include "GUI_ParentMenu.h"
#include "GUI_ParentWindow.h"
#include "GUI_RootMenu.h"

#include <QIcon>
#include <QKeySequence>
#include <QPixmap>

#include <vector>

std::string GUI_Action::ICONS_PATH = "icons/";

GUI_Action::GUI_Action() : QAction(nullptr) {
    initComponents();
}

GUI_Action::GUI_Action(GUI_ParentWindow* window) : QAction(window) {
    initComponents();
}

GUI_Action::~GUI_Action() = default;

void GUI_Action::initComponents() {
    setType("GUI_Action");
    setLabel("Action");
    mMenu = nullptr;
    // triggered is the one signal of a user's action; a toggle action also emits toggled,
    // which would run the command twice.
    connect(this, &QAction::triggered, this, &GUI_Action::run);
}

void GUI_Action::run() {
    std::vector<GUI_Object*> pinned{this};
    if (mMenu != nullptr) {
        pinned.push_back(mMenu);
        if (GUI_RootMenu* root = mMenu->getRoot()) {
            pinned.push_back(root);
            if (GUI_MenuPanel* panel = root->getPanel())
                pinned.push_back(panel);
        }
    }
    for (GUI_Object* object : pinned)
        object->addReference(this);
    toDo();
    // Released in reverse, so the action, pinned first, goes last: each releasePin call still
    // needs this.
    for (auto it = pinned.rbegin(); it != pinned.rend(); ++it)
        releasePin(**it, this);
}

void GUI_Action::setLabel(const std::string& label) {
    const QString menuText = toQString(label);
    setText(menuText);
    mName = label;
    QString letter;
    const QString text = removeFirstAmpersand(menuText, &letter);
    // Only an action with a parent gets a shortcut from its label. Each call replaces the earlier
    // shortcut, so setAccelText has to come after setLabel.
    if (parent() != nullptr)
        setShortcut(QKeySequence(tr(("Ctrl+" + toTString(letter)).c_str())));
    // The toolkit would otherwise derive them from the menu text, dropping every '&'.
    setIconText(text);
    setToolTip(text);
}

std::string GUI_Action::getMenuText() const {
    return toTString(text());
}

std::string GUI_Action::getText() const {
    return toTString(iconText());
}

void GUI_Action::setAccelText(const std::string& text) {
    setShortcut(QKeySequence(tr(text.c_str())));
}

void GUI_Action::setIcon(const std::string& iconName) {
    const QPixmap pixmap(toQFileName(ICONS_PATH + iconName));
    QAction::setIcon(QIcon(pixmap));
}

void GUI_Action::setMenu(GUI_ParentMenu& menu) {
    // The helper gets resetMenu for leaving the present menu and addToActions for entering the new
    // one, which keeps both sides of the link in step.
    GUI_CountedLink::set(
        *this, mMenu, menu, GUI_CountedLink::Order::BackLinkFirst, [this] { resetMenu(); },
        [this](GUI_ParentMenu& owner) { owner.addToActions(*this); });
}

void GUI_Action::setMenu(GUI_ParentMenu* menu) {
    if (menu == nullptr)
        resetMenu();
    else
        setMenu(*menu);
}

void GUI_Action::resetMenu() {
    GUI_CountedLink::reset(*this, mMenu,
                           [this](GUI_ParentMenu& old) { old.removeFromActions(*this); });
}

// Climbs from menu to root menu to panel to window; a missing link gives null, and the browser
// commands then skip their work.
GUI_ParentWindow* GUI_Action::getWindow() const {
    if (mMenu == nullptr)
        return nullptr;
    GUI_RootMenu* root = mMenu->getRoot();
    if (root == nullptr)
        return nullptr;
    GUI_MenuPanel* panel = root->getPanel();
    return panel != nullptr ? panel->getWindow() : nullptr;
}

void GUI_Action::toDo() {
    // Read afresh here, so an action that lost its menu during a subclass's work refreshes
    // nothing.
    if (mMenu == nullptr)
        return;
    GUI_RootMenu* root = mMenu->getRoot();
    if (root == nullptr)
        return;
    if (GUI_MenuPanel* panel = root->getPanel())
        panel->updateStateMenus();
}
