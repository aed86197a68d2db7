// Fixture of the plot-dialog tests: plot windows with curves, the dialogs' components found by
// id, typing into fields, colour choices answered through the dialog seam, and pictures of the
// dialogs for the eye.
#pragma once

#include "COM_Color.h"
#include "GUI2D_Curve.h"
#include "GUI_Button.h"
#include "GUI_CheckBox.h"
#include "GUI_ColorButton.h"
#include "GUI_Label.h"
#include "GUI_LineEdit.h"
#include "GUI_ListBox.h"
#include "GUI_ListPanel.h"
#include "GUI_MenuPanel.h"
#include "GUI_RadioButton.h"
#include "GUI_RootMenu.h"
#include "GUI_SpinBox.h"
#include "PlotWindowTest.h"
#include "StdoutCapture.h"

#include <QColorDialog>
#include <QDir>

#include <stdexcept>
#include <string>
#include <vector>

namespace dialogs {
inline std::string tr(const char* key) {
    return GUI_Object::translate(key);
}

template <class T> inline T& component(GUI_ParentPanel& panel, unsigned char id) {
    auto* c = dynamic_cast<T*>(panel.getComponent(id));
    if (c == nullptr)
        throw std::runtime_error("no component " + std::to_string(id));
    return *c;
}

/// Types text into a line edit and presses Return.
inline void type(GUI_LineEdit& field, const std::string& text) {
    field.setValue(text);
    emit field.returnPressed();
}

inline std::function<void(QDialog&)> chooseColour(const QColor& colour) {
    return [colour](QDialog& dialog) {
        auto* chooser = qobject_cast<QColorDialog*>(&dialog);
        ASSERT_NE(chooser, nullptr);
        chooser->setCurrentColor(colour);
        chooser->accept();
    };
}

/// Saves the picture of the widget for the eye, under /tmp/veltrane-dialogs.
inline void picture(QWidget& w, const char* name) {
    QDir().mkpath("/tmp/veltrane-dialogs");
    w.grab().save(QString("/tmp/veltrane-dialogs/") + name + ".png");
}

inline GUI_Action* command(GUI_MenuPanel& menus, const std::string& type) {
    for (unsigned long m = 0; m < menus.getMenus()->size(); ++m) {
        const GUI_RootMenu& menu = (*menus.getMenus())[m];
        for (unsigned long i = 0; i < menu.getActions()->size(); ++i)
            if ((*menu.getActions())[i].instanceOf(type))
                return menu.getActions()->get(i);
    }
    return nullptr;
}
} // namespace dialogs

using namespace dialogs;

class PlotDialogs : public PlotWindowTest {
protected:
    GUI2D_PlotterWindow& plot(int curves = 2, int points = 5) {
        GUI2D_PlotterWindow& w = makeWindow();
        for (int c = 0; c < curves; ++c) {
            std::vector<double> x, y;
            for (int i = 0; i < points; ++i) {
                x.push_back(0.5 * i);
                y.push_back(c + 2.0 * i);
            }
            addCurve(w, x, y, "curve " + std::to_string(c), 10 * c, 100, 50);
        }
        return w;
    }
    /// The dialog's root panel, its window held by the plot window.
    template <class P> static P& panelOf(GUI_ParentWindow& dialog) {
        return dynamic_cast<P&>(*dialog.getPanel());
    }
    static bool isChild(GUI_ParentWindow& parent, GUI_ChildWindow* child) {
        return child != nullptr && parent.getChild(parent.getId(child)) == child;
    }
};
