// GUI_RootWindow: the main window of the program, bound to the application object, which owns
// it. Closing it with a document open asks whether to save first.
#pragma once

#include "GUI_ParentWindow.h"

class GUI_Application;

class GUI_RootWindow : public GUI_ParentWindow {
    Q_OBJECT

public:
    static GUI_RootWindow* New(const std::string& name, bool isExternalWindow) {
        return new GUI_RootWindow(name, isExternalWindow);
    }
    static GUI_RootWindow* New() { return new GUI_RootWindow(); }

    /// With a saving file, the exit question: Yes saves and closes, No closes, Cancel (also
    /// Escape or closing the question) keeps the window open and returns false.
    bool close(bool alsoDelete) override;
    using GUI_ParentWindow::close;

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ParentWindow::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ParentWindow::resetInverseAgregatedObjects();
    }
    GUI_RootWindow* getRoot() override { return this; }

    // Member side of the application link; the application is the owner.
    void setApplication(GUI_Application& application);
    void setApplication(GUI_Application* application);
    void resetApplication();
    GUI_Application* getApplication() const { return mApplication; }

protected:
    GUI_RootWindow(const std::string& name, bool isExternalWindow);
    GUI_RootWindow();
    ~GUI_RootWindow() override = default;

    GUI_Application* mApplication = nullptr;
};
