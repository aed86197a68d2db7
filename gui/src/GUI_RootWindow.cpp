// GUI_RootWindow: the application link and the exit question.
#include "GUI_RootWindow.h"

#include "GUI_Application.h"
#include "GUI_CountedLink.h"
#include "GUI_Message.h"

#include <QCoreApplication>

GUI_RootWindow::GUI_RootWindow(const std::string& name, bool isExternalWindow)
    : GUI_ParentWindow(name, isExternalWindow) {
    setType("GUI_RootWindow");
}

GUI_RootWindow::GUI_RootWindow() : GUI_ParentWindow("", false) {
    setType("GUI_RootWindow");
}

bool GUI_RootWindow::close(bool alsoDelete) {
    if (!mSavingFile.empty()) {
        const int answer = GUI_Message::printWarning(
            this, translate("Quit"), translate("Do you want to save before exiting ?"),
            translate("Yes"), translate("No"), translate("Cancel"));
        if (answer == 0) {
            save();
            // The user was told why; the project stays open with what was not saved.
            if (saveFailed())
                return false;
        } else if (answer != 1) {
            return false;
        }
    }
    const bool closed = GUI_ParentWindow::close(alsoDelete);
    // The main window is the toolkit's main widget: closing it ends the event loop.
    if (closed && mApplication != nullptr && mApplication->getMainWindow() == this)
        QCoreApplication::quit();
    return closed;
}

void GUI_RootWindow::setApplication(GUI_Application& application) {
    GUI_CountedLink::set(
        *this, mApplication, application, GUI_CountedLink::Order::ReferenceFirst,
        [this] { resetApplication(); },
        [this](GUI_Application& owner) { owner.setMainWindow(*this); });
}

void GUI_RootWindow::setApplication(GUI_Application* application) {
    if (application == nullptr)
        resetApplication();
    else
        setApplication(*application);
}

void GUI_RootWindow::resetApplication() {
    GUI_CountedLink::reset(*this, mApplication,
                           [](GUI_Application& old) { old.resetMainWindow(); });
}
