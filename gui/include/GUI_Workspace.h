// GUI_Workspace: the multi-document area of a container window, whose child windows become
// its sub-windows.
#pragma once

#include "GUI_Object.h"

#include <QMdiArea>

class GUI_Workspace : public QMdiArea, public GUI_Object {
    Q_OBJECT

public:
    static GUI_Workspace* New(QWidget* wid) { return new GUI_Workspace(wid); }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

protected:
    explicit GUI_Workspace(QWidget* wid);
    ~GUI_Workspace() override;
};
