// GUI_GroupBox: frame attributes on a group box and the frameless drawing of width 0.
#include "GUI_GroupBox.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

GUI_GroupBox::GUI_GroupBox(QWidget* parent) : QGroupBox(parent) {}

void GUI_GroupBox::setLineWidth(int width) {
    mLineWidth = width < 0 ? 0 : width;
    update();
}

void GUI_GroupBox::paintEvent(QPaintEvent* event) {
    if (mLineWidth > 0 && mFrameShape != QFrame::NoFrame) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
