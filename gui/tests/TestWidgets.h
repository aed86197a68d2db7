// Small widgets and panels for the panel, layout and component tests: a spin box wired like
// the program's input widgets, and panels and a menu panel that log what reaches them.
#pragma once

#include "COM_Integer.h"
#include "GUI_ActionComponent.h"
#include "GUI_FramePanel.h"
#include "GUI_MenuPanel.h"
#include "GUI_RootPanel.h"

#include <QSpinBox>

#include <string>
#include <vector>

using Log = std::vector<std::string>;

// The overrides answer the component interface by forwarding to the spin box, so code that holds
// only a GUI_ActionComponent can drive the widget with text values.
class TestSpin : public QSpinBox, public GUI_ActionComponent {
public:
    static TestSpin* New(unsigned char id) { return new TestSpin(id); }

    void setEnabled(bool enabled) override { QSpinBox::setEnabled(enabled); }
    void setValue(const std::string& value) override {
        QSpinBox::setValue(COM_Integer::parseInt(value));
    }
    std::string getValue() const override { return COM_Integer::toString(value()); }
    using GUI_Component::setLayout;

protected:
    explicit TestSpin(unsigned char id) : GUI_ActionComponent(id) {
        setRange(0, 1000);
        connect(this, &QSpinBox::valueChanged, this, [this](int) { toDo(); });
    }
    // Runs before the QSpinBox base destructor, which deletes the Qt children still attached.
    ~TestSpin() override { detachCountedChildren(*this); }
};

// With who "root", flag id 3 and value "42" the line is "root clicked 3 = 42".
inline std::string clickText(const std::string& who, const GUI_ActionComponent& component) {
    return who + " clicked " + std::to_string(component.getFlagId()) + " = " + component.getValue();
}

class LoggingRoot : public GUI_RootPanel {
public:
    static LoggingRoot* New(Log& log) { return new LoggingRoot(log); }
    static LoggingRoot* New(GUI_ParentWindow& window, Log& log) {
        return new LoggingRoot(window, log);
    }
    void componentClicked(GUI_ActionComponent& component) override {
        mLog.push_back(clickText("root", component));
    }
    // Logged before the base call, so this line precedes any that the base update causes.
    void updateValues() override {
        mLog.push_back("update root");
        GUI_RootPanel::updateValues();
    }

protected:
    explicit LoggingRoot(Log& log) : mLog(log) {}
    LoggingRoot(GUI_ParentWindow& window, Log& log) : GUI_RootPanel(window), mLog(log) {}
    // Held by reference: the test's log must outlive the panel.
    Log& mLog;
};

class LoggingFrame : public GUI_FramePanel {
public:
    static LoggingFrame* New(GUI_ParentPanel& parent, std::string name, Log& log) {
        return new LoggingFrame(parent, std::move(name), log);
    }
    void componentClicked(GUI_ActionComponent& component) override {
        mLog.push_back(clickText(mName, component));
    }
    void updateValues() override {
        mLog.push_back("update " + mName);
        GUI_FramePanel::updateValues();
    }

protected:
    LoggingFrame(GUI_ParentPanel& parent, std::string name, Log& log)
        : GUI_FramePanel(parent), mName(std::move(name)), mLog(log) {}
    // Labels this frame's lines, so that several frames can share one log.
    std::string mName;
    Log& mLog;
};

// Logs clicks only; unlike the root and frame panels it adds no update lines.
class LoggingMenu : public GUI_MenuPanel {
public:
    static LoggingMenu* New(GUI_ParentWindow& window, Log& log) {
        return new LoggingMenu(window, log);
    }
    void componentClicked(GUI_ActionComponent& component) override {
        mLog.push_back(clickText("menu", component));
    }

protected:
    LoggingMenu(GUI_ParentWindow& window, Log& log) : GUI_MenuPanel(window), mLog(log) {}
    Log& mLog;
};
