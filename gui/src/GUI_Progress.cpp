// GUI_Progress: a top-level window with one progress bar, placed from a reference window.
#include "GUI_Progress.h"

#include "GUI_Object.h"
#include "GUI_ParentWindow.h"
#include "GUI_WindowPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
// The computation runs inside an event handler: while the progress window repaints, nothing
// may close a window under it (a close from the window manager is dropped, not deferred).
class CloseBlocker : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Close; }
};

void repaintWindows() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    CloseBlocker blocker;
    application->installEventFilter(&blocker);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
    application->removeEventFilter(&blocker);
}
} // namespace

GUI_Progress::GUI_Progress(GUI_ParentWindow& win, int nTotalSteps) {
    setType("GUI_Progress");
    initComponents(&win, nTotalSteps);
}

GUI_Progress::GUI_Progress(int nTotalSteps) {
    setType("GUI_Progress");
    initComponents(nullptr, nTotalSteps);
}

GUI_Progress::GUI_Progress() : GUI_Progress(100) {}

GUI_Progress::~GUI_Progress() {
    mWidget->close();
    delete mWidget;
}

void GUI_Progress::initComponents(GUI_ParentWindow* parent, int nTotalSteps) {
    mWidget = new QWidget(nullptr);
    mWidget->setWindowTitle(GUI_Object::toQString(GUI_Object::translate("Progress Bar")));
    auto* layout = new QVBoxLayout(mWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    mProgress = new QProgressBar(mWidget);
    mProgress->setRange(0, nTotalSteps);
    layout->addWidget(mProgress);
    mWidget->resize(400, 30);
    fitToText();
    if (parent != nullptr) {
        const QRect area = parent->geometry();
        mWidget->move(area.x() + area.width() / 2, area.y() + area.height() / 2);
        // Kept above the window that started the run while the run holds the event loop.
        mWidget->winId();
        if (QWindow* handle = mWidget->windowHandle())
            handle->setTransientParent(parent->windowHandle());
    }
    GUI_WindowPlacement::keepOnScreen(*mWidget);
    mWidget->show();
    mWidget->raise();
    // Painted now: the first step may come before the event loop runs again.
    mWidget->repaint();
    repaintWindows();
}

void GUI_Progress::fitToText() {
    // The caption with room for the window system's buttons, and the bar with its text.
    constexpr int CAPTION_BUTTONS = 120;
    const int width = std::max(
        {mWidget->width(), mWidget->sizeHint().width(),
         mWidget->fontMetrics().horizontalAdvance(mWidget->windowTitle()) + CAPTION_BUTTONS});
    const int height = std::max(mWidget->height(), mWidget->sizeHint().height());
    mWidget->resize(width, height);
}

void GUI_Progress::setName(const std::string& name) {
    mWidget->setWindowTitle(GUI_Object::toQString(name));
    fitToText();
    GUI_WindowPlacement::keepOnScreen(*mWidget);
}

void GUI_Progress::printInt(int i) {
    mProgress->setValue(i);
    repaintWindows();
}
