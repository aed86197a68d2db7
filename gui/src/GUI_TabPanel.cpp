// GUI_TabPanel: tabs as child panels, each page in a scroll view of its own.
#include "GUI_TabPanel.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {
// The scroll view of a tab's page. It asks for the page's whole size, so that a window with
// room for it shows no scroll bar, and for the page's least width beside a vertical scroll
// bar, so that a window too short for the page scrolls it down without cutting it across.
class PageView : public QScrollArea {
public:
    explicit PageView(QWidget& page) {
        setFrameShape(QFrame::NoFrame);
        // The page shows the background that the style gives a tab's page.
        viewport()->setAutoFillBackground(false);
        setWidgetResizable(true);
        setWidget(&page);
    }

    QSize sizeHint() const override {
        return widget() != nullptr ? withFrame(widget()->sizeHint()) : QScrollArea::sizeHint();
    }
    QSize minimumSizeHint() const override {
        const QSize least = QScrollArea::minimumSizeHint();
        if (widget() == nullptr)
            return least;
        const int width = withFrame(widget()->minimumSizeHint()).width() +
                          verticalScrollBar()->sizeHint().width();
        return QSize(std::max(width, least.width()), least.height());
    }

private:
    QSize withFrame(const QSize& size) const {
        const int frame = 2 * frameWidth();
        return size.expandedTo(QSize(0, 0)) + QSize(frame, frame);
    }
};
} // namespace

GUI_TabPanel::GUI_TabPanel() : QTabWidget(nullptr) {
    initComponents();
}

GUI_TabPanel::GUI_TabPanel(GUI_ParentPanel& parentPanel)
    : QTabWidget(parentPanel.getWidget()), GUI_ChildPanel(parentPanel) {
    initComponents();
}

GUI_TabPanel::~GUI_TabPanel() {
    // The tab pages sit in their scroll views in the tab widget's own stack, which the toolkit
    // deletes.
    detachCountedChildren(*this);
}

void GUI_TabPanel::initComponents() {
    setType("GUI_TabPanel");
    applyFont(*this);
}

void GUI_TabPanel::insertPanel(GUI_ChildPanel& panel, const std::string& name) {
    if (QWidget* page = panel.getWidget())
        addTab(new PageView(*page), toQString(name));
    addToChildren(panel);
}

void GUI_TabPanel::insertPanel(GUI_ChildPanel* panel, const std::string& name) {
    if (panel != nullptr)
        insertPanel(*panel, name);
}

QWidget* GUI_TabPanel::pageOf(int index) const {
    auto* view = qobject_cast<QScrollArea*>(widget(index));
    return view != nullptr ? view->widget() : nullptr;
}

QScrollArea* GUI_TabPanel::viewOf(int index) const {
    return qobject_cast<QScrollArea*>(widget(index));
}

void GUI_TabPanel::updateValues() {
    GUI_ParentPanel::updateValues();
    update();
}

void GUI_TabPanel::componentClicked(GUI_ActionComponent&) {}

void GUI_TabPanel::setMouseMoveListener(bool on) {
    setMouseTracking(on);
}

void GUI_TabPanel::setEnabled(bool enabled) {
    QTabWidget::setEnabled(enabled);
}
