// GUI_BrowserPanel: the view in its layout, and the window brought up to date with the page.
#include "GUI_BrowserPanel.h"

#include "GUI_BrowserEdit.h"
#include "GUI_BrowserMenu.h"
#include "GUI_BrowserWindow.h"
#include "GUI_ComboBox.h"
#include "GUI_RootVBoxLayout.h"

// Holds the page view in a vertical layout and carries a change of page over to the rest of the
// window. A report from the view reaches componentClicked, which calls textChanged to set the
// window title and select the page in the menu's path list. A path new to that list is also passed
// to the window for its own list and the history.
GUI_BrowserPanel::GUI_BrowserPanel(GUI_ParentWindow& parent) : GUI_RootPanel(parent) {
    setType("GUI_BrowserPanel");
    initComponents();
}

void GUI_BrowserPanel::initComponents() {
    GUI_RootVBoxLayout* layout = GUI_RootVBoxLayout::New(*this);
    GUI_BrowserEdit* view = GUI_BrowserEdit::New(*this, COMPO_TEXT);
    // The layout takes the view before the creator's reference to it is dropped.
    layout->addToComponents(*view);
    view->Delete();
    layout->Delete();
    updateValues();
}

void GUI_BrowserPanel::updateValues() {}

void GUI_BrowserPanel::componentClicked(GUI_ActionComponent& compo) {
    if (dynamic_cast<GUI_BrowserWindow*>(mWindow) != nullptr && compo.getFlagId() == COMPO_TEXT)
        textChanged();
}

GUI_BrowserEdit* GUI_BrowserPanel::getBrowserEdit() const {
    return dynamic_cast<GUI_BrowserEdit*>(getComponent(COMPO_TEXT));
}

void GUI_BrowserPanel::textChanged() {
    GUI_BrowserEdit* view = getBrowserEdit();
    auto* window = dynamic_cast<GUI_BrowserWindow*>(mWindow);
    if (view == nullptr || window == nullptr)
        return;
    auto* menu = dynamic_cast<GUI_BrowserMenu*>(window->getMenu());
    GUI_ComboBox* paths = menu != nullptr ? menu->getComboPath() : nullptr;
    // Without a path list nothing is updated, not even the title.
    if (paths == nullptr)
        return;
    const std::string path = view->getContext();
    const QString title = view->documentTitle();
    // The path stands in just for a null title; one that is empty but not null is shown as it is.
    window->setWindowTitle(title.isNull() ? toQString(path) : title);
    if (path.empty())
        return;
    const QString item = toQString(path);
    // A listed path is selected where it stands, so going back to a page adds neither a second
    // item nor a history entry.
    for (int i = 0; i < paths->count(); ++i)
        if (paths->itemText(i) == item) {
            paths->setCurrentIndex(i);
            return;
        }
    // The new path goes to the front here and in addToPaths, which keeps the two lists in the same
    // order.
    paths->insertItem(0, item);
    paths->setCurrentIndex(0);
    window->addToPaths(path);
}
