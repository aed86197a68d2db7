// The parameters-window fixture and its user-like helpers.
#include "ParametersTest.h"

#include "GUI_ActionComponent.h"
#include "GUI_ChildPanel.h"
#include "GUI_ChildWindow.h"
#include "GUI_Object.h"
#include "GUI_RootPanel.h"
#include "GUI_WindowPlacement.h"
#include "VTG_Application.h"
#include "VTG_CommandWindow.h"
#include "VTG_DataWindow.h"
#include "VTG_MainWindow.h"
#include "VTG_RunProgress.h"
#include "VT_1DMaxwell.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"
#include "VT_IncidentFields.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

namespace {
// Casts from the framework's component to the Qt widget class that the same object also derives
// from. The result is null when the component is another kind of widget; most helpers assert on
// that, while comboText() returns an empty string.
template <class W> W* widgetOf(GUI_ParentPanel& panel, unsigned char id) {
    return dynamic_cast<W*>(&ParametersTest::component(panel, id));
}
} // namespace

// Taken in the constructor, before SetUp() starts the application and makes a model, so that
// TearDown() can restore the state from before the test.
ParametersTest::ParametersTest() {
    mBlochSettings.take();
}

// The order matters: the model has to be in place before the parameters window opens on it, and
// the main window has to exist as its parent.
void ParametersTest::SetUp() {
    VtgTest::SetUp();
    startApplication();
    main = mainWindow();
    ASSERT_NE(main, nullptr);
    main->show();
    replaceModel();
    openWindow();
}

// The window is closed while main is still set, because closeWindow() looks it up there. The
// borrowed pointers are cleared before the application stops, and the atomic settings are restored
// only after it has stopped.
void ParametersTest::TearDown() {
    if (!mOldCurrent.isEmpty())
        QDir::setCurrent(mOldCurrent);
    closeWindow();
    problem = nullptr;
    main = nullptr;
    stopApplication();
    mBlochSettings.restore();
    VtgTest::TearDown();
}

// After Delete() the application alone holds the model, so problem is a borrowed pointer that ends
// with the next setModel().
void ParametersTest::replaceModel() {
    VT_1DProblem* model = VT_1DProblem::New();
    app->setModel(*model);
    model->Delete();
    problem = model;
}

void ParametersTest::openWindow() {
    window = VTG_DataWindow::New(*main, false);
    // Placed as the command places it.
    VTG_CommandWindow::placeBelow(*main, *window);
    // Shrinking comes first: a window larger than the screen could not be moved fully onto it.
    GUI_WindowPlacement::shrinkOnScreen(*window);
    GUI_WindowPlacement::keepOnScreen(*window);
    window->show();
    mWindowId = main->getId(*window);
    // The main window's children keep it.
    window->Delete();
}

void ParametersTest::useWindow(VTG_DataWindow& built) {
    window = &built;
    mWindowId = main->getId(built);
}

// Does nothing when no window is set, so withModel() and TearDown() may call it after a test has
// already done so.
void ParametersTest::closeWindow() {
    if (window == nullptr)
        return;
    // A window the test closed itself is no longer among the children (and may be gone).
    if (GUI_ChildWindow* open = main->getChild(mWindowId))
        open->close(false);
    mWindowId = 0;
    window = nullptr;
    GUI_Object::releasePending();
}

// The root panel's child 0 holds the pages: page 0 has the physical boxes, page 1 those
// numerical() returns. row counts the boxes within a page from 0.
GUI_ParentPanel& ParametersTest::physical(unsigned long row) const {
    GUI_ChildPanel* pages = window->getPanel()->getChild(0);
    return *pages->getChild(0)->getChild(row);
}

GUI_ParentPanel& ParametersTest::numerical(unsigned long row) const {
    GUI_ChildPanel* pages = window->getPanel()->getChild(0);
    return *pages->getChild(1)->getChild(row);
}

GUI_ActionComponent& ParametersTest::component(GUI_ParentPanel& panel, unsigned char id) {
    auto* found = dynamic_cast<GUI_ActionComponent*>(panel.getComponent(id));
    // The id is an unsigned char, which the stream would print as a character without the
    // conversion.
    EXPECT_NE(found, nullptr) << "no component " << int(id);
    return *found;
}

std::string ParametersTest::shown(GUI_ParentPanel& panel, unsigned char id) {
    return component(panel, id).getValue();
}

bool ParametersTest::enabled(GUI_ParentPanel& panel, unsigned char id) {
    auto* widget = dynamic_cast<QWidget*>(&component(panel, id));
    return widget != nullptr && widget->isEnabled();
}

void ParametersTest::type(GUI_ParentPanel& panel, unsigned char id, const std::string& text) {
    QLineEdit* edit = widgetOf<QLineEdit>(panel, id);
    ASSERT_NE(edit, nullptr);
    edit->setText(GUI_Object::toQString(text));
    // Setting the text from code does not emit returnPressed, so the signal is sent by hand.
    emit edit->returnPressed();
}

void ParametersTest::typeAndLeave(GUI_ParentPanel& panel, unsigned char id,
                                  const std::string& text) {
    QLineEdit* edit = widgetOf<QLineEdit>(panel, id);
    ASSERT_NE(edit, nullptr);
    edit->setText(GUI_Object::toQString(text));
    // The event is sent straight to the edit and handled before sendEvent() returns, so the edit
    // need not hold the real keyboard focus.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &leave);
}

void ParametersTest::click(GUI_ParentPanel& panel, unsigned char id) {
    QAbstractButton* button = widgetOf<QAbstractButton>(panel, id);
    ASSERT_NE(button, nullptr);
    // Qt ignores click() on a disabled button, so a test that expects an effect may want to check
    // enabled() first.
    button->click();
}

void ParametersTest::pick(GUI_ParentPanel& panel, unsigned char id, int index) {
    QComboBox* combo = widgetOf<QComboBox>(panel, id);
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(index);
    // setCurrentIndex() alone does not emit the two signals that stand for a user's pick.
    emit combo->activated(index);
    emit combo->textActivated(combo->itemText(index));
}

void ParametersTest::spin(GUI_ParentPanel& panel, unsigned char id, int value) {
    QSpinBox* box = widgetOf<QSpinBox>(panel, id);
    ASSERT_NE(box, nullptr);
    // Qt limits the value to the box's range and reports nothing when it equals the current one.
    box->setValue(value);
}

std::string ParametersTest::comboText(GUI_ParentPanel& panel, unsigned char id) {
    QComboBox* combo = widgetOf<QComboBox>(panel, id);
    return combo != nullptr ? GUI_Object::toTString(combo->currentText()) : std::string();
}

// Goes through problem, as do maxwell() and pulse(), so a test that loads another model has to
// update problem first.
VT_1DMilieu& ParametersTest::milieu() const {
    return *dynamic_cast<VT_1DMilieu*>(problem->getMilieu());
}

VT_1DMaxwell& ParametersTest::maxwell() const {
    return *dynamic_cast<VT_1DMaxwell*>(problem->getMaxwellSystem());
}

VT_IncidentFields& ParametersTest::pulse() const {
    return *maxwell().getIncidentFields();
}

void ParametersTest::workIn(const std::string& folder) {
    // Only the first call stores the folder, so several calls in one test still lead back to the
    // starting one.
    if (mOldCurrent.isEmpty())
        mOldCurrent = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(folder));
}

int ParametersTest::runWithProgress(std::string& output) {
    // The progress window is sized by the model's maximum number of time steps and is released
    // only after the run that reports to it.
    VTG_RunProgress* progress =
        VTG_RunProgress::New(*main, static_cast<int>(problem->getMaxTimeStepsNumber()));
    int status = 0;
    output = captured([&] { status = problem->run(*progress); });
    progress->Delete();
    return status;
}
