// GUI_ActionTextItalic: the Italic toggle of the text window: its on-state is the italic format
// that the window applies.
#pragma once

#include "GUI_Action.h"

class GUI_ActionTextItalic : public GUI_Action {
    Q_OBJECT

public:
    static GUI_ActionTextItalic* New() { return new GUI_ActionTextItalic(); }
    /// Null builds the command without a window (and so without accelerator from its label).
    static GUI_ActionTextItalic* New(GUI_ParentWindow* window) {
        return window != nullptr ? new GUI_ActionTextItalic(window) : new GUI_ActionTextItalic();
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

public slots:
    void toDo() override;

protected:
    GUI_ActionTextItalic();
    explicit GUI_ActionTextItalic(GUI_ParentWindow* window);
    ~GUI_ActionTextItalic() override = default;

    void initComponents();
};
