// Tests of the run's progress window: caption, size and place, the bar's value, its repaint
// during the synchronous run, and its end with the run.
#include "ParametersTest.h"

#include "COM_Map.h"
#include "DICO_Dictionary.h"
#include "GUI_Object.h"
#include "VTG_MainWindow.h"
#include "VTG_RunProgress.h"

#include <QEvent>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

namespace {
using RunProgress = ParametersTest;

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(RunProgress, IsCaptionedVeltraneSolvingAndSitsAtTheCentreOfTheMainWindow) {
    // An odd size: the remainder of the half is dropped. The progress window fits on the
    // screen there.
    main->setGeometry(10, 20, 301, 51);
    VTG_RunProgress* progress = VTG_RunProgress::New(*main, 200);
    EXPECT_TRUE(progress->instanceOf("GUI_Progress"));
    EXPECT_TRUE(progress->instanceOf("VTG_RunProgress"));
    QWidget* shownWindow = progress->getWidget();
    EXPECT_EQ(GUI_Object::toTString(shownWindow->windowTitle()),
              GUI_Object::translate("Veltrane Solving") + "...");
    EXPECT_TRUE(shownWindow->isVisible());
    // Wide enough for its caption, high enough for its bar.
    EXPECT_GE(shownWindow->width(), 400);
    EXPECT_GE(shownWindow->width(),
              shownWindow->fontMetrics().horizontalAdvance(shownWindow->windowTitle()));
    EXPECT_GE(shownWindow->height(), progress->getProgressBar()->sizeHint().height());
    EXPECT_EQ(shownWindow->pos(), QPoint(10 + 150, 20 + 25));
    EXPECT_EQ(progress->getProgressBar()->maximum(), 200);
    progress->Delete();
}

TEST_F(RunProgress, TheCaptionIsTranslatedBeforeTheDotsAreAddedAndFallsBackToTheKey) {
    DICO_Dictionary& dictionary = GUI_Object::getDictionary();
    // The fixture reloads the dictionary file afterwards.
    const struct {
        const char* translation;
        const char* caption;
    } cases[] = {{"R\xC3\xA9solution Veltrane", "R\xC3\xA9solution Veltrane..."},
                 {"", "Veltrane Solving..."}};
    for (const auto& c : cases) {
        dictionary.addWord("Veltrane Solving", c.translation);
        VTG_RunProgress* progress = VTG_RunProgress::New(*main, 10);
        EXPECT_EQ(GUI_Object::toTString(progress->getWidget()->windowTitle()), c.caption);
        progress->Delete();
    }
    dictionary.getWords().remove("Veltrane Solving");
    VTG_RunProgress* progress = VTG_RunProgress::New(*main, 10);
    EXPECT_EQ(GUI_Object::toTString(progress->getWidget()->windowTitle()), "Veltrane Solving...");
    progress->Delete();
}

TEST_F(RunProgress, ShowsEachReportedStepRepaintsAtOnceAndGoesWithItsLastReference) {
    VTG_RunProgress* progress = VTG_RunProgress::New(*main, 100);
    QPointer<QWidget> shownWindow = progress->getWidget();
    PaintCounter counter;
    progress->getProgressBar()->installEventFilter(&counter);
    progress->printInt(30);
    EXPECT_EQ(progress->getProgressBar()->value(), 30);
    EXPECT_GT(counter.paints, 0) << "repainted without going back to the event loop";
    progress->printInt(100);
    EXPECT_EQ(progress->getProgressBar()->value(), progress->getProgressBar()->maximum());
    progress->getProgressBar()->removeEventFilter(&counter);
    progress->Delete();
    EXPECT_TRUE(shownWindow.isNull());
}
} // namespace
