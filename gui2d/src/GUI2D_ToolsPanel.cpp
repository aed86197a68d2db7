// GUI2D_ToolsPanel: the form of the Log/FFT dialog and its reactions.
#include "GUI2D_ToolsPanel.h"

#include "COM_Integer.h"
#include "COM_Real.h"
#include "GUI2D_Plotter.h"
#include "GUI2D_Transform.h"
#include "GUI2D_Window.h"
#include "GUI_Button.h"
#include "GUI_CheckBox.h"
#include "GUI_ChildWindow.h"
#include "GUI_HBoxLayout.h"
#include "GUI_Label.h"
#include "GUI_LineEdit.h"
#include "GUI_NumberField.h"
#include "GUI_RootVBoxLayout.h"
#include "GUI_SpinBox.h"

#include <cmath>
#include <vector>

// Builds the form from the plotter's current data, then gathers the user's choices in members
// until the Visualize button hands them to the plotter in one call. The plotter is looked up
// through the window chain at each use; where there is none, the form stays empty and reacts to
// nothing. initComponents has to run before updateValues, which refreshes what it made. Handling a
// click may close the dialog, so componentClicked holds references on window and panel until it is
// done.
GUI2D_ToolsPanel::GUI2D_ToolsPanel() {
    setType("GUI2D_ToolsPanel");
    initComponents();
    updateValues();
}

GUI2D_ToolsPanel::GUI2D_ToolsPanel(GUI_ParentWindow& window) : GUI_RootPanel(window) {
    setType("GUI2D_ToolsPanel");
    initComponents();
    updateValues();
}

// Climbs from the dialog window to its parent and on to that window's draw panel. A null or a
// different type at one of these steps ends in null, which the callers take as nothing to do.
GUI2D_Plotter* GUI2D_ToolsPanel::getPlotter() const {
    auto* window = dynamic_cast<GUI_ChildWindow*>(mWindow);
    if (window == nullptr)
        return nullptr;
    auto* plotWindow = dynamic_cast<GUI2D_Window*>(window->getParent());
    if (plotWindow == nullptr)
        return nullptr;
    return dynamic_cast<GUI2D_Plotter*>(plotWindow->getDrawPanel());
}

void GUI2D_ToolsPanel::initComponents() {
    mIsLogX = mIsLogY = mIsFFTX = mIsFFTY = false;
    mPeriodX = mPeriodY = 1.0;
    GUI2D_Plotter* plotter = getPlotter();
    if (plotter == nullptr)
        return;
    // Data that run downwards have a negative mean step; a step of -0.5 gives a period of 0.5.
    mPeriodX = std::fabs(plotter->getMeanDeltaX());
    mPeriodY = std::fabs(plotter->getMeanDeltaY());
    // The largest power of two that the point count can fill, unless MAX_POWER stops it sooner:
    // 1000 points give 9, since 512 fits and 1024 does not.
    mP = GUI2D_Transform::startingPower(plotter->getMinPointsNumber());

    GUI_RootVBoxLayout* column = GUI_RootVBoxLayout::New(*this);
    column->setContentsMargins(5, 5, 5, 5);
    std::vector<COM_Object*> made{column};

    GUI_CheckBox* logX = GUI_CheckBox::New(*this, COMPO_LOGX);
    logX->setLabel(translate("Log X"));
    GUI_CheckBox* logY = GUI_CheckBox::New(*this, COMPO_LOGY);
    logY->setLabel(translate("Log Y"));
    column->addToComponents(*logX);
    column->addToComponents(*logY);
    made.insert(made.end(), {logX, logY});

    const std::pair<unsigned char, const char*> periods[] = {{COMPO_FFTX_PERIOD, "X FFT Period"},
                                                             {COMPO_FFTY_PERIOD, "Y FFT Period"}};
    for (const auto& [id, text] : periods) {
        GUI_HBoxLayout* row = GUI_HBoxLayout::New();
        column->addToChildren(*row);
        GUI_Label* label = GUI_Label::New(this, translate(text));
        GUI_LineEdit* field = GUI_LineEdit::New(*this, id);
        field->setValue(COM_Real::toString(id == COMPO_FFTX_PERIOD ? mPeriodX : mPeriodY, 8, 6));
        row->addToComponents(*label);
        row->addToComponents(*field);
        made.insert(made.end(), {row, label, field});
    }

    GUI_HBoxLayout* powerRow = GUI_HBoxLayout::New();
    column->addToChildren(*powerRow);
    GUI_Label* powerLabel = GUI_Label::New(this, translate("FFT computed on the 2 power"));
    GUI_SpinBox* power = GUI_SpinBox::New(*this, COMPO_FFT2P);
    power->setRange(0, static_cast<int>(GUI2D_Transform::MAX_POWER));
    GUI_Label* count = GUI_Label::New(this, COMPO_LABEL_FFT, "");
    powerRow->addToComponents(*powerLabel);
    powerRow->addToComponents(*power);
    powerRow->addToComponents(*count);
    made.insert(made.end(), {powerRow, powerLabel, power, count});

    GUI_CheckBox* fftX = GUI_CheckBox::New(*this, COMPO_FFTX);
    fftX->setLabel(translate("X FFT"));
    GUI_CheckBox* fftY = GUI_CheckBox::New(*this, COMPO_FFTY);
    fftY->setLabel(translate("Y FFT"));
    column->addToComponents(*fftX);
    column->addToComponents(*fftY);
    made.insert(made.end(), {fftX, fftY});

    GUI_HBoxLayout* buttons = GUI_HBoxLayout::New();
    column->addToChildren(*buttons);
    GUI_Button* ok = GUI_Button::New(*this, COMPO_OK, translate("Visualize"));
    GUI_Button* cancel = GUI_Button::New(*this, COMPO_CANCEL, translate("Cancel"));
    buttons->addSpacer(30);
    buttons->addToComponents(*ok);
    buttons->addSpacer(30);
    buttons->addToComponents(*cancel);
    buttons->addSpacer(30);
    made.insert(made.end(), {buttons, ok, cancel});

    // The spin box starts on the panel's power; its report writes the label from it.
    power->setValue(static_cast<int>(mP));
    // Written directly as well, so that the first text does not depend on the spin box reporting a
    // change.
    writeFftLabel(*plotter);
    mIsLogX = COM_Integer::parseInt(logX->getValue()) != 0;
    mIsLogY = COM_Integer::parseInt(logY->getValue()) != 0;
    mIsFFTX = COM_Integer::parseInt(fftX->getValue()) != 0;
    mIsFFTY = COM_Integer::parseInt(fftY->getValue()) != 0;

    // The layouts keep what they place.
    for (COM_Object* object : made)
        object->Delete();
}

// Shows how many of the available values the FFT takes: power 9 with 1000 points reads (512/1000),
// followed by the translated words. Needs mP up to date, so callers set it first.
void GUI2D_ToolsPanel::writeFftLabel(const GUI2D_Plotter& plotter) {
    if (auto* label = dynamic_cast<GUI_Label*>(getComponent(COMPO_LABEL_FFT)))
        label->setLabel(
            GUI2D_Transform::fftLabel(mP, plotter.getMinPointsNumber(), translate("last values")));
}

void GUI2D_ToolsPanel::updateValues() {
    if (getPlotter() == nullptr)
        return;
    GUI_RootPanel::updateValues();
    update();
}

void GUI2D_ToolsPanel::componentClicked(GUI_ActionComponent& component) {
    GUI2D_Plotter* plotter = getPlotter();
    if (plotter == nullptr)
        return;
    // Kept in a local, so that the release at the end reaches the same window whatever close does
    // to mWindow.
    GUI_ParentWindow* window = mWindow;
    // Closing the dialog lets go of the window and of this panel while we still run.
    addReference(this);
    window->addReference(this);

    const std::string value = component.getValue();
    const bool on = COM_Integer::parseInt(value) != 0;
    switch (component.getFlagId()) {
    case COMPO_LOGX:
        mIsLogX = on;
        break;
    case COMPO_LOGY:
        mIsLogY = on;
        break;
    case COMPO_FFTX:
        mIsFFTX = on;
        break;
    case COMPO_FFTY:
        mIsFFTY = on;
        break;
    case COMPO_FFTX_PERIOD:
    case COMPO_FFTY_PERIOD: {
        double& kept = component.getFlagId() == COMPO_FFTX_PERIOD ? mPeriodX : mPeriodY;
        double period = 0.0;
        if (!GUI_NumberField::realOf(component, period)) {
            // Not a number: the field shows the period kept.
            component.setValue(COM_Real::toString(kept, 8, 6));
            break;
        }
        // A negative period is replaced by 1, in the field as well; zero passes this test and is
        // kept as typed.
        if (period < 0.0) {
            period = 1.0;
            component.setValue("1.0");
        }
        kept = period;
        break;
    }
    case COMPO_FFT2P: {
        const int p = COM_Integer::parseInt(value);
        // Negative numbers become 0 before the cast, which would otherwise wrap them to a huge
        // power.
        mP = p > 0 ? static_cast<unsigned long>(p) : 0;
        writeFftLabel(*plotter);
        break;
    }
    case COMPO_OK:
        // The plotter gets the settings gathered in the members, not the text of the fields, and
        // gets them before the dialog closes. Cancel skips this call, so its choices never reach
        // the plot.
        plotter->transform(mIsLogX, mIsLogY, mIsFFTX, mIsFFTY, static_cast<int>(mP), mPeriodX,
                           mPeriodY);
        window->close(false);
        break;
    case COMPO_CANCEL:
        window->close(false);
        break;
    default:
        break;
    }
    plotter->update();

    // The panel's own pin goes last: once it is released this object may be gone, so no member may
    // be touched after it.
    releasePin(*window, this);
    releasePin(*this, this);
}
