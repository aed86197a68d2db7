// GUI_Progress: the progress window of a long computation, and the output sink the engine
// reports its step number to. It repaints while the computation holds the event loop.
#pragma once

#include "COM_Out.h"

#include <QObject>

#include <string>

class GUI_ParentWindow;
class QProgressBar;
class QWidget;

class GUI_Progress : public QObject, public COM_Out {
public:
    /// A window for nTotalSteps steps whose top-left corner is at the centre of win, kept on
    /// the screen and above win.
    static GUI_Progress* New(GUI_ParentWindow& win, int nTotalSteps) {
        return new GUI_Progress(win, nTotalSteps);
    }
    static GUI_Progress* New(int nTotalSteps) { return new GUI_Progress(nTotalSteps); }
    static GUI_Progress* New() { return new GUI_Progress(); }

    void setName(const std::string& name);
    /// Step i of the total; the window is repainted at once.
    void printInt(int i) override;

    QWidget* getWidget() const { return mWidget; }
    QProgressBar* getProgressBar() const { return mProgress; }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

protected:
    GUI_Progress(GUI_ParentWindow& win, int nTotalSteps);
    explicit GUI_Progress(int nTotalSteps);
    GUI_Progress();
    ~GUI_Progress() override;

    void initComponents(GUI_ParentWindow* parent, int nTotalSteps);
    /// Widens and heightens the window, never narrows it, to show its caption and its bar.
    void fitToText();

    QProgressBar* mProgress = nullptr;
    /// Owned: the separate top-level window holding the bar.
    QWidget* mWidget = nullptr;
};
