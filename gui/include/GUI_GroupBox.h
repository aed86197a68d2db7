// GUI_GroupBox: a titled group box that also carries a frame's shape, shadow and line width,
// as the framework's panels expect of a group box. A line width of 0 draws no frame, only the
// title; a positive width draws the style's group-box frame.
#pragma once

#include <QFrame>
#include <QGroupBox>

class GUI_GroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit GUI_GroupBox(QWidget* parent = nullptr);

    void setFrameShape(QFrame::Shape shape) { mFrameShape = shape; }
    QFrame::Shape frameShape() const { return mFrameShape; }
    void setFrameShadow(QFrame::Shadow shadow) { mFrameShadow = shadow; }
    QFrame::Shadow frameShadow() const { return mFrameShadow; }
    void setLineWidth(int width);
    int lineWidth() const { return mLineWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFrame::Shape mFrameShape = QFrame::Box;
    QFrame::Shadow mFrameShadow = QFrame::Sunken;
    int mLineWidth = 1;
};
