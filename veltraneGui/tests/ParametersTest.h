// Fixture of the parameters-window tests: the application with its main window and a default
// one-dimensional problem as its model, the parameters window open on it, offscreen; the
// engine's class-wide atomic settings are put back after each test, as the application's
// fixture puts back the framework's. Helpers drive components
// as a user does: the value on the widget, then the widget's own report.
#pragma once

#include "BlochSettings.h"
#include "VtgTest.h"

#include <QString>

#include <string>

class GUI_ActionComponent;
class GUI_ParentPanel;
class VTG_DataWindow;
class VT_1DMaxwell;
class VT_1DMilieu;
class VT_1DProblem;
class VT_IncidentFields;

class ParametersTest : public VtgTest {
protected:
    ParametersTest();
    void SetUp() override;
    void TearDown() override;

public:
    /// A parameters window on the current model, as the Parameters command builds it, placed
    /// below the main window; closed (if still open) by TearDown.
    void openWindow();
    /// The tests' window becomes this one, built by the code under test.
    void useWindow(VTG_DataWindow& built);
    /// Closes the window as its title bar does.
    void closeWindow();
    /// A new default problem becomes the model; f edits it before the window is opened.
    template <class F> void withModel(F&& edit) {
        closeWindow();
        replaceModel();
        edit();
        openWindow();
    }

    // The boxes of the two pages, found through the window's panel tree.
    GUI_ParentPanel& physical(unsigned long row) const;
    GUI_ParentPanel& numerical(unsigned long row) const;

    /// The input component of panel with that id (a test failure when there is none).
    static GUI_ActionComponent& component(GUI_ParentPanel& panel, unsigned char id);
    static std::string shown(GUI_ParentPanel& panel, unsigned char id);
    static bool enabled(GUI_ParentPanel& panel, unsigned char id);
    /// Types text into a line edit and presses Return.
    static void type(GUI_ParentPanel& panel, unsigned char id, const std::string& text);
    /// Types text into a line edit and moves the keyboard focus away.
    static void typeAndLeave(GUI_ParentPanel& panel, unsigned char id, const std::string& text);
    /// Clicks a check box or push button.
    static void click(GUI_ParentPanel& panel, unsigned char id);
    /// Picks the item of that index in a combo box (two reports, as the toolkit makes).
    static void pick(GUI_ParentPanel& panel, unsigned char id, int index);
    /// Sets a spin box to value (by the arrows or by typing, the box reports each change).
    static void spin(GUI_ParentPanel& panel, unsigned char id, int value);
    static std::string comboText(GUI_ParentPanel& panel, unsigned char id);

    /// Runs f with standard output captured and returns what it wrote.
    template <class F> static std::string captured(F&& f);

    VT_1DMilieu& milieu() const;
    VT_1DMaxwell& maxwell() const;
    VT_IncidentFields& pulse() const;

    VTG_MainWindow* main = nullptr;
    VT_1DProblem* problem = nullptr;
    VTG_DataWindow* window = nullptr;

    /// A new default problem becomes the application's model (and problem).
    void replaceModel();

    /// Makes folder the working directory until the test ends: a run writes the model's
    /// backup and its parameter snapshot there.
    void workIn(const std::string& folder);
    /// The model run as the Run command runs it, behind its progress window; output gets
    /// what the run printed.
    int runWithProgress(std::string& output);

private:
    QString mOldCurrent;
    unsigned long mWindowId = 0;
    BlochSettings mBlochSettings;
};

#include "StdoutCapture.h"

template <class F> std::string ParametersTest::captured(F&& f) {
    StdoutCapture capture;
    capture.start();
    f();
    return capture.stop();
}
