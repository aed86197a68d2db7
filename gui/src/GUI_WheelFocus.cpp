// GUI_WheelFocus: the focus policy and the wheel filter of the value boxes.
#include "GUI_WheelFocus.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {
/// Owned by the box it watches, so that it goes with it.
class WheelFilter : public QObject {
public:
    explicit WheelFilter(QWidget& box) : QObject(&box), mBox(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &mBox || event->type() != QEvent::Wheel || mBox.hasFocus())
            return false;
        // Not taken: the toolkit hands an ignored wheel event to the parent widgets, up to
        // the scroll area that holds the box.
        event->ignore();
        return true;
    }

private:
    QWidget& mBox;
};
} // namespace

void GUI_WheelFocus::apply(QWidget& box) {
    // The toolkit's default for these boxes is the wheel focus, which a roll of the wheel over
    // the box would give it before the box reads the wheel.
    box.setFocusPolicy(Qt::StrongFocus);
    box.installEventFilter(new WheelFilter(box));
}
