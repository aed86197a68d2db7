// The plot menus and tool bar, the Redo and Undo rule, and the plot commands as a user reaches
// them: through the menu entries, tool buttons and accelerators, with every dialog answered
// through the framework's seam.
#include "CommandTestWindows.h"
#include "GEO_Point.h"
#include "GUI2D_ActionLegend.h"
#include "GUI2D_ActionOptions.h"
#include "GUI2D_ActionTarget.h"
#include "GUI2D_ActionTools.h"
#include "GUI2D_MenuPanel.h"
#include "GUI2D_PlotterMenu.h"
#include "GUI_Action.h"
#include "GUI_RootMenu.h"
#include "GUI_ToolBar.h"
#include "PlotWindowTest.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTest>
#include <QToolBar>

#include <cmath>
#include <cstdlib>

#include <sys/stat.h>

namespace {
// Translates into the language set at the moment of the call. Expected texts must therefore be
// asked for under the same language in which the window was built.
std::string tr(const char* key) {
    return GUI_Object::translate(key);
}

/// The pop-up's entries as the user reads them, "-" for a separator.
std::vector<std::string> entries(const QMenu& menu) {
    std::vector<std::string> texts;
    for (const QAction* a : menu.actions())
        texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return texts;
}

// Takes the translated label through a QString and back, because entries() also reads its texts
// out of Qt strings.
std::string menuText(const char* key) {
    return GUI_Object::toTString(GUI_Object::toQString(tr(key)));
}

/// The command of the window's menus whose class name is type.
GUI_Action* command(GUI_MenuPanel& menus, const std::string& type) {
    // Searches the menus in order and returns the first match. instanceOf also accepts a base
    // class name, so the name given should be that of the concrete command, or an earlier relative
    // may be returned.
    for (unsigned long m = 0; m < menus.getMenus()->size(); ++m) {
        const GUI_RootMenu& menu = (*menus.getMenus())[m];
        for (unsigned long i = 0; i < menu.getActions()->size(); ++i)
            if ((*menu.getActions())[i].instanceOf(type))
                return menu.getActions()->get(i);
    }
    // Null means that no menu holds such a command. trigger() turns that into a test failure,
    // while callers that use the result directly must name a command known to be there.
    return nullptr;
}

/// Ctrl and the character after the first '&' of the label; a bare, unusable "Ctrl+" without.
QKeySequence acceleratorOf(const std::string& label) {
    // "Show &Grid" has its '&' at index 5, so the letter is G and the result Ctrl+G. "Zoom +" has
    // none, and an '&' at the very end has nothing after it; both give the bare "Ctrl+".
    const std::size_t amp = label.find('&');
    if (amp == std::string::npos || amp + 1 >= label.size())
        return QKeySequence("Ctrl+");
    // Converted before it is cut, so that a translated letter stored in several bytes counts as
    // one character.
    QString letter = GUI_Object::toQString(label.substr(amp + 1)).left(1);
    return QKeySequence("Ctrl+" + letter);
}

// A copy of the visible area's origin and size. Being plain numbers, it keeps the state before a
// command while the panel itself moves on.
struct View {
    double x, y, w, h;
};
View viewOf(const GUI2D_DrawPanel& p) {
    return {p.mOrigin->getValue(0), p.mOrigin->getValue(1), p.mWidth, p.mHeight};
}
} // namespace

// The helpers find commands by class name, not by position or translated title, so they keep
// working when the language or the order of the entries changes. They take the window as an
// argument because some tests make more than one.
class PlotMenus : public PlotWindowTest {
protected:
    GUI2D_PlotterWindow& window() {
        GUI2D_PlotterWindow& w = makeWindow();
        // The curve gives the plot its first view, which the zoom and move commands need as a
        // starting point.
        addCurve(w, {0, 1, 2, 3, 4}, {1, 3, 2, 5, 4}, "c");
        return w;
    }
    static GUI_MenuPanel& menus(GUI2D_PlotterWindow& w) { return *w.getMenu(); }
    static void trigger(GUI2D_PlotterWindow& w, const std::string& type) {
        GUI_Action* a = command(menus(w), type);
        // The assertion leaves only this helper, not the calling test: the failure is recorded and
        // the test runs on.
        ASSERT_NE(a, nullptr) << type;
        a->trigger();
    }
    static bool enabled(GUI2D_PlotterWindow& w, const char* type) {
        // There is no null check here, so the type must be one that the window's menus hold.
        return command(menus(w), type)->isEnabled();
    }
};

TEST_F(PlotMenus, TheMenuBarReadsFileEditZoomMoveTools) {
    GUI2D_PlotterWindow& w = window();
    auto* menu = dynamic_cast<GUI2D_PlotterMenu*>(w.getMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->instanceOf("GUI2D_MenuPanel"));
    // Without the file commands the File menu has no Load or Save entries, as the list below
    // shows.
    EXPECT_FALSE(menu->mFileMenu);
    std::vector<std::string> titles;
    for (unsigned long i = 0; i < menu->getMenus()->size(); ++i)
        titles.push_back((*menu->getMenus())[i].getName());
    EXPECT_EQ(titles, (std::vector<std::string>{tr("&File"), tr("&Edit"), tr("&Zoom"), tr("&Move"),
                                                tr("&Tools")}));
    std::vector<std::string> bar;
    for (const QAction* a : menu->actions())
        bar.push_back(a->text().toStdString());
    EXPECT_EQ(bar, titles);

    const GUI_RootMenu& file = *menu->getMenu(0);
    EXPECT_EQ(entries(file),
              (std::vector<std::string>{menuText("Save As Image"), "-", menuText("&Quit")}));
    const GUI_RootMenu& edit = *menu->getMenu(1);
    EXPECT_EQ(entries(edit), (std::vector<std::string>{
                                 menuText("&Redo"), menuText("&Undo"), menuText("Show &Grid"),
                                 menuText("Show &Axes"), menuText("&Legends"), menuText("&Options"),
                                 "-", menuText("&Print")}));
    // The commands in the order added: Legends, inserted last, comes after Print.
    std::vector<std::string> types;
    // The last of a command's type names is its own class; the ones before it are not looked at.
    for (unsigned long i = 0; i < edit.getActions()->size(); ++i)
        types.push_back((*edit.getActions())[i].getTypes().back());
    // The pop-up and the command list differ in order: Legends is entry 4 on screen but command 6
    // here. An index taken from one must not be used in the other.
    EXPECT_EQ(types,
              (std::vector<std::string>{"GUI2D_ActionRedo", "GUI2D_ActionUndo", "GUI2D_ActionGrid",
                                        "GUI2D_ActionAxe", "GUI2D_ActionOptions",
                                        "GUI2D_ActionPrint", "GUI2D_ActionLegend"}));
    EXPECT_EQ(entries(*menu->getMenu(2)),
              (std::vector<std::string>{menuText("Zoom +"), menuText("Zoom -"),
                                        menuText("Zoom Select"), menuText("Zoom Fit")}));
    EXPECT_EQ(entries(*menu->getMenu(3)),
              (std::vector<std::string>{menuText("Move North"), menuText("Move South"),
                                        menuText("Move West"), menuText("Move East")}));
    EXPECT_EQ(entries(*menu->getMenu(4)),
              (std::vector<std::string>{menuText("Log/FFT Transform")}));
}

TEST_F(PlotMenus, TheToolBarHoldsThirteenCommandsFromRedoToMoveEast) {
    GUI2D_PlotterWindow& w = window();
    GUI_ToolBar* bar = w.getMenu()->getToolBar("toolbar");
    ASSERT_NE(bar, nullptr);
    // The commands must share a single bar, docked at the top of the window.
    EXPECT_EQ(w.findChildren<QToolBar*>().size(), 1);
    EXPECT_EQ(w.toolBarArea(bar), Qt::TopToolBarArea);
    std::vector<std::string> types;
    for (QAction* a : bar->actions()) {
        // The cast fails for a plain Qt action, a separator included, so the bar must hold
        // commands and nothing else.
        auto* action = dynamic_cast<GUI_Action*>(a);
        ASSERT_NE(action, nullptr);
        types.push_back(action->getTypes().back());
        EXPECT_FALSE(action->icon().isNull()) << types.back();
    }
    // Save As Image, Legends, Options and the transform command are reached through the menus
    // only.
    EXPECT_EQ(types,
              (std::vector<std::string>{
                  "GUI2D_ActionRedo", "GUI2D_ActionUndo", "GUI2D_ActionGrid", "GUI2D_ActionAxe",
                  "GUI2D_ActionPrint", "GUI2D_ActionZoomP", "GUI2D_ActionZoomL",
                  "GUI2D_ActionZoomSelect", "GUI2D_ActionZoomFit", "GUI2D_ActionMoveNorth",
                  "GUI2D_ActionMoveSouth", "GUI2D_ActionMoveWest", "GUI2D_ActionMoveEast"}));
}

TEST_F(PlotMenus, AMenuPanelWithFileCommandsBeginsWithLoadAndSaveAndHasNoTools) {
    CommandLog log;
    LoggingMainWindow* main = LoggingMainWindow::New(log);
    GUI2D_MenuPanel* menu = GUI2D_MenuPanel::New(*main);
    EXPECT_TRUE(menu->mFileMenu);
    // Four menus instead of the plot window's five: Tools is the one left out.
    EXPECT_EQ(menu->getMenus()->size(), 4u);
    EXPECT_EQ(
        entries(*menu->getMenu(0)),
        (std::vector<std::string>{menuText("&Load File"), menuText("&Save"), menuText("Save &As"),
                                  menuText("Save As Image"), "-", menuText("&Quit")}));
    EXPECT_EQ(menu->getMenu(1)->getActions()->size(), 6u); // no Legends
    const QList<QAction*> tools = menu->getToolBar("toolbar")->actions();
    // Load and Save come before the thirteen commands of the plot window's bar, so Redo moves from
    // index 0 to index 2.
    ASSERT_EQ(tools.size(), 15);
    EXPECT_TRUE(dynamic_cast<GUI_Action*>(tools[0])->instanceOf("GUI_ActionLoadFile"));
    EXPECT_TRUE(dynamic_cast<GUI_Action*>(tools[1])->instanceOf("GUI_ActionSaveFile"));
    EXPECT_TRUE(dynamic_cast<GUI_Action*>(tools[2])->instanceOf("GUI2D_ActionRedo"));

    // That window is no plot window: a draw-panel command says so and does nothing more.
    StdoutCapture out;
    // Capture must start before the commands run. Both messages are then collected in one text, in
    // the order of the calls, and compared to the last space.
    out.start();
    command(*menu, "GUI2D_ActionGrid")->trigger();
    command(*menu, "GUI2D_ActionMoveWest")->trigger();
    EXPECT_EQ(out.stop(), "GUI2D_ActionGrid::toDo() Error when casting from  GUI_ParentWindow to "
                          "GUI2D_Window \nGUI2D_ActionMoveWest::toDo() Error when casting from  "
                          "GUI_ParentWindow to GUI2D_Window \n");
    // The menu panel was built on the main window, so it goes first.
    menu->Delete();
    main->Delete();
}

TEST_F(PlotMenus, RedoAndUndoFollowTheHistoryThroughZoomUndoAndRedo) {
    // A bare window rather than window(), because the state before the first curve is checked too.
    GUI2D_PlotterWindow& w = makeWindow();
    // A new window has no view: nothing to redo or undo.
    EXPECT_FALSE(enabled(w, "GUI2D_ActionRedo"));
    EXPECT_FALSE(enabled(w, "GUI2D_ActionUndo"));
    addCurve(w, {0, 1, 2}, {0, 1, 0}, "c");
    // Adding a curve refreshes nothing; a single view has no other to go to either way.
    EXPECT_FALSE(enabled(w, "GUI2D_ActionRedo"));
    EXPECT_FALSE(enabled(w, "GUI2D_ActionUndo"));
    // The cursor is the index of the current view, counted from 0, expected after the command has
    // run; the two flags say which of Redo and Undo must then be enabled.
    struct Step {
        const char* command;
        int cursor;
        bool redo, undo;
    } steps[] = {
        {"GUI2D_ActionZoomP", 1, false, true},    {"GUI2D_ActionUndo", 0, true, false},
        {"GUI2D_ActionRedo", 1, false, true},     {"GUI2D_ActionUndo", 0, true, false},
        {"GUI2D_ActionUndo", 0, true, false},     {"GUI2D_ActionZoomL", 1, true, true},
        {"GUI2D_ActionMoveNorth", 2, true, true}, {"GUI2D_ActionZoomFit", 3, true, true},
    };
    for (const Step& s : steps) {
        // The table is one continuous history. Undo at cursor 0 stays at 0. Zoom - from there goes
        // to 1 and leaves Redo on, so the view made by the first Zoom + is still ahead instead of
        // being dropped. The move and the fit then advance to 2 and 3 with that view still ahead.
        trigger(w, s.command);
        EXPECT_EQ(w.getPlotter()->mCurrentIndexBox, s.cursor) << s.command;
        // The flags are read with no refresh by the test, so the command must have updated the
        // menus itself.
        EXPECT_EQ(enabled(w, "GUI2D_ActionRedo"), s.redo) << s.command;
        EXPECT_EQ(enabled(w, "GUI2D_ActionUndo"), s.undo) << s.command;
    }
    // The tool buttons are the same commands.
    const QList<QAction*> tools = w.getMenu()->getToolBar("toolbar")->actions();
    // The bar begins with Redo and Undo, hence indexes 0 and 1.
    EXPECT_EQ(tools[0]->isEnabled(), enabled(w, "GUI2D_ActionRedo"));
    EXPECT_EQ(tools[1]->isEnabled(), enabled(w, "GUI2D_ActionUndo"));
}

TEST_F(PlotMenus, TheRuleKeepsFollowingTheHistoryAfterTheLanguageChanges) {
    GUI2D_PlotterWindow& w = window();
    const unsigned char lang = GUI_Object::getLang();
    // Switches to the other of languages 0 and 1 while the window stays open. The check that
    // follows makes sure that the title really differs; otherwise a rule that looks up the Edit
    // menu by its translated title would pass unnoticed.
    GUI_Object::setLang(lang == 0 ? 1 : 0);
    // The titles on screen keep the language they were built in.
    ASSERT_NE(tr("&Edit"), w.getMenu()->getMenu(1)->getName());
    trigger(w, "GUI2D_ActionZoomP");
    EXPECT_TRUE(enabled(w, "GUI2D_ActionUndo"));
    EXPECT_FALSE(enabled(w, "GUI2D_ActionRedo"));
    trigger(w, "GUI2D_ActionUndo");
    EXPECT_FALSE(enabled(w, "GUI2D_ActionUndo"));
    EXPECT_TRUE(enabled(w, "GUI2D_ActionRedo"));
    // Put back before the last step, so the rule is also tried after a second change, and later
    // tests start in the language they expect.
    GUI_Object::setLang(lang);
    trigger(w, "GUI2D_ActionRedo");
    EXPECT_TRUE(enabled(w, "GUI2D_ActionUndo"));
    EXPECT_FALSE(enabled(w, "GUI2D_ActionRedo"));
}

TEST_F(PlotMenus, AcceleratorsFollowTheTranslatedLabels) {
    const struct {
        const char* type;
        const char* label;
        // Used for language 0 only. It is written out by hand so that a mistake in acceleratorOf()
        // cannot hide behind the same mistake in the labels.
        const char* english; // the accelerator of the English key; null: none
    } cases[] = {
        {"GUI2D_ActionSaveAsImage", "Save As Image", nullptr},
        {"GUI2D_ActionRedo", "&Redo", "Ctrl+R"},
        {"GUI2D_ActionUndo", "&Undo", "Ctrl+U"},
        {"GUI2D_ActionGrid", "Show &Grid", "Ctrl+G"},
        {"GUI2D_ActionAxe", "Show &Axes", "Ctrl+A"},
        {"GUI2D_ActionLegend", "&Legends", "Ctrl+L"},
        {"GUI2D_ActionOptions", "&Options", "Ctrl+O"},
        {"GUI2D_ActionPrint", "&Print", "Ctrl+P"},
        {"GUI2D_ActionZoomP", "Zoom +", nullptr},
        {"GUI2D_ActionZoomL", "Zoom -", nullptr},
        {"GUI2D_ActionZoomSelect", "Zoom Select", nullptr},
        {"GUI2D_ActionZoomFit", "Zoom Fit", nullptr},
        {"GUI2D_ActionMoveNorth", "Move North", nullptr},
        {"GUI2D_ActionMoveSouth", "Move South", nullptr},
        {"GUI2D_ActionMoveWest", "Move West", nullptr},
        {"GUI2D_ActionMoveEast", "Move East", nullptr},
        {"GUI2D_ActionTools", "Log/FFT Transform", nullptr},
    };
    const unsigned char lang = GUI_Object::getLang();
    for (unsigned char language : {0, 1}) {
        GUI_Object::setLang(language);
        // Labels and accelerators are fixed when the window is built, so each language needs a
        // window of its own, made after setLang.
        GUI2D_PlotterWindow& w = makeWindow();
        for (const auto& c : cases) {
            GUI_Action* a = command(menus(w), c.type);
            ASSERT_NE(a, nullptr) << c.type;
            EXPECT_EQ(a->getLabel(), tr(c.label)) << c.type;
            // The letter after '&' may differ in a translation, and the accelerator has to follow
            // it rather than the English key.
            EXPECT_EQ(a->shortcut(), acceleratorOf(tr(c.label))) << c.type;
            if (language == 0) {
                EXPECT_EQ(a->shortcut(), QKeySequence(c.english != nullptr ? c.english : "Ctrl+"))
                    << c.type;
            }
        }
        // The plain entries of Legends and Log/FFT Transform carry the accelerator too.
        EXPECT_EQ(w.getMenu()->getMenu(1)->actions()[4]->shortcut(), acceleratorOf(tr("&Legends")));
    }
    GUI_Object::setLang(lang);
    // Commands made without a window have no accelerator.
    GUI2D_ActionLegend* lone = GUI2D_ActionLegend::New();
    // An empty sequence, not the bare "Ctrl+" that a label without '&' gets inside a window.
    EXPECT_EQ(lone->shortcut(), QKeySequence());
    // Zero stands for no legend window opened yet.
    EXPECT_EQ(lone->mLegendWinId, 0u);
    lone->Delete();
}

TEST_F(PlotMenus, GridAndAxesSwitchOncePerUseAndTwiceGiveTheFirstPicture) {
    GUI2D_PlotterWindow& w = window();
    GUI2D_Plotter& p = *w.getPlotter();
    // Grid and axes start switched on. This picture is the reference that the last one must match
    // pixel for pixel.
    const QImage first = p.grab().toImage();
    trigger(w, "GUI2D_ActionGrid");
    EXPECT_FALSE(p.mGridPrinted);
    trigger(w, "GUI2D_ActionAxe");
    EXPECT_FALSE(p.mAxesPrinted);
    EXPECT_NE(p.grab().toImage(), first);
    // The accelerator reaches the same command, once.
    command(menus(w), "GUI2D_ActionGrid")->activate(QAction::Trigger);
    // If one activation ran the command twice, the grid would flip on and off again and this would
    // fail.
    EXPECT_TRUE(p.mGridPrinted);
    trigger(w, "GUI2D_ActionAxe");
    EXPECT_TRUE(p.mAxesPrinted);
    EXPECT_EQ(p.grab().toImage(), first);
}

TEST_F(PlotMenus, ZoomCommandsScaleTheVisibleAreaAboutItsCentre) {
    GUI2D_PlotterWindow& w = window();
    GUI2D_Plotter& p = *w.getPlotter();
    // A known factor, so the expected sizes can be worked out below.
    p.mZoomFactor = 1.25;
    const View v0 = viewOf(p);
    trigger(w, "GUI2D_ActionZoomP");
    const View v1 = viewOf(p);
    // The tolerances scale with the size of the view, so they hold whatever range the curve
    // covers.
    EXPECT_NEAR(v1.w, v0.w / 1.25, 1e-12 * v0.w);
    EXPECT_NEAR(v1.h, v0.h / 1.25, 1e-12 * v0.h);
    // The width shrinks, so the origin has to move by half the difference for the centre to stay
    // in place.
    EXPECT_NEAR(v1.x + v1.w / 2, v0.x + v0.w / 2, 1e-12 * v0.w);
    trigger(w, "GUI2D_ActionZoomL");
    trigger(w, "GUI2D_ActionZoomL");
    // One step in and two out: the width over 1.25, times 1.25 twice, is 1.25 times the first
    // width.
    EXPECT_NEAR(viewOf(p).w, v0.w * 1.25, 1e-12 * v0.w);
    trigger(w, "GUI2D_ActionZoomFit");
    EXPECT_NEAR(viewOf(p).w, v0.w, 1e-12 * v0.w);
    // Zoom Select switches the drag zoom on; on already, nothing changes.
    EXPECT_TRUE(p.mZoomSelection);
    // Switching the drag zoom on is not a change of view, so the number of stored views must stay
    // as it is, both when the mode was already on and when it was off.
    const auto boxes = p.mDrawingBoxes->size();
    trigger(w, "GUI2D_ActionZoomSelect");
    EXPECT_TRUE(p.mZoomSelection);
    p.mZoomSelection = false;
    trigger(w, "GUI2D_ActionZoomSelect");
    EXPECT_TRUE(p.mZoomSelection);
    EXPECT_EQ(p.mDrawingBoxes->size(), boxes);
}

TEST_F(PlotMenus, MoveCommandsPanByThePanStep) {
    GUI2D_PlotterWindow& w = window();
    GUI2D_Plotter& p = *w.getPlotter();
    p.grab(); // lays out the graphics area and its scale
    // The signs belong to the origin of the visible area: North raises its y and East raises its
    // x, by one step each.
    const struct {
        const char* type;
        double dx, dy; // in pan steps
    } cases[] = {{"GUI2D_ActionMoveNorth", 0, 1},
                 {"GUI2D_ActionMoveSouth", 0, -1},
                 {"GUI2D_ActionMoveWest", -1, 0},
                 {"GUI2D_ActionMoveEast", 1, 0}};
    for (const auto& c : cases) {
        const View before = viewOf(p);
        // Dividing the pan step by the axis scale turns it into the units of the origin. It is
        // worked out before the command runs, from the view the command starts with.
        const double sx = p.mPanX / p.mScaleX, sy = p.mPanY / p.mScaleY;
        trigger(w, c.type);
        const View after = viewOf(p);
        EXPECT_NEAR(after.x - before.x, c.dx * sx, 1e-9 * before.w) << c.type;
        EXPECT_NEAR(after.y - before.y, c.dy * sy, 1e-9 * before.h) << c.type;
        // A pan shifts the area without resizing it.
        EXPECT_NEAR(after.w, before.w, 1e-12 * before.w) << c.type;
    }
    // pan refreshed the menus: Undo is on.
    EXPECT_TRUE(enabled(w, "GUI2D_ActionUndo"));
}

TEST_F(PlotMenus, PrintAsksForAPrinterThroughTheSeam) {
    GUI2D_PlotterWindow& w = window();
    // Queued beforehand, because the command opens the dialog itself and waits for its answer.
    // Rejecting it means that no printer is needed.
    answerDialogsInTurn({reject()});
    trigger(w, "GUI2D_ActionPrint");
    EXPECT_EQ(dialogsShown, 1);
}

TEST_F(PlotMenus, TheDialogCommandsOpenTheirWindowAndRefresh) {
    GUI2D_PlotterWindow& w = window();
    for (const char* type : {"GUI2D_ActionOptions", "GUI2D_ActionLegend", "GUI2D_ActionTools"})
        trigger(w, type);
    // The command keeps the id of the window it opened, so a value other than 0 shows that the
    // window was made.
    EXPECT_NE(
        dynamic_cast<GUI2D_ActionOptions*>(command(menus(w), "GUI2D_ActionOptions"))->mOptionsWinId,
        0u);
    EXPECT_NE(dynamic_cast<GUI2D_ActionTools*>(command(menus(w), "GUI2D_ActionTools"))->mToolsWinId,
              0u);
    // The Legends and Tools entries of the pop-ups run their command.
    w.getPlotter()->zoom(2.0);
    // Zooming the plotter directly adds a view but does not refresh the menus, so Undo is still
    // off. That makes the next step telling: Undo can only turn on if the entry's command ran and
    // refreshed them.
    EXPECT_FALSE(enabled(w, "GUI2D_ActionUndo"));
    w.getMenu()->getMenu(4)->actions()[0]->trigger();
    EXPECT_TRUE(enabled(w, "GUI2D_ActionUndo"));
}

TEST_F(PlotMenus, ImageFileNames) {
    // A name that already carries a known image extension is kept, and one such as "name.png" gets
    // .bmp added after it. Case matters for the bitmap: "x.BMP" becomes "x.BMP.bmp", while
    // "plot.JPEG" stays.
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"plot", "plot.bmp"},         {"plot.gif", "plot.gif"},
                 {"plot.jpg", "plot.jpg"},     {"plot.JPEG", "plot.JPEG"},
                 {"name.png", "name.png.bmp"}, {"run.bmp.old", "run.bmp.old"},
                 {"/a/b.bmp", "/a/b.bmp"},     {"x.BMP", "x.BMP.bmp"}};
    for (const auto& c : cases)
        EXPECT_EQ(GUI2D_ActionTarget::imageFileName(c.chosen), c.written) << c.chosen;
    // The chooser's filter gives its extension to a name that has none of an image.
    const struct {
        // The filter is asked only when the name settles nothing: "plot" with the JPEG filter
        // takes .jpg, the first pattern, but "plot.gif" keeps its own. "x.BMP" gets .bmp even
        // under the GIF filter, and a filter of no known format falls back to .bmp.
        const char* chosen;
        const char* filter;
        const char* written;
    } filtered[] = {
        {"plot", "JPEG (*.jpg *.jpeg)", "plot.jpg"},
        {"plot", "GIF (*.gif)", "plot.gif"},
        {"plot", "BMP (*.bmp)", "plot.bmp"},
        {"plot.gif", "JPEG (*.jpg *.jpeg)", "plot.gif"},
        {"plot.jpg", "BMP (*.bmp)", "plot.jpg"},
        {"x.BMP", "GIF (*.gif)", "x.BMP.bmp"},
        {"name.png", "GIF (*.gif)", "name.png.gif"},
        {"plot", "other (*.*)", "plot.bmp"},
    };
    for (const auto& c : filtered)
        EXPECT_EQ(GUI2D_ActionTarget::imageFileName(c.chosen, c.filter), c.written)
            << c.chosen << " " << c.filter;
}

TEST_F(PlotMenus, SaveAsImageWritesTheChosenFileInTheFormatOfItsName) {
    TempDir dir;
    GUI2D_PlotterWindow& w = window();
    w.setSavingPath(dir.path() + "/");
    const struct {
        const char* chosen;
        const char* written;
        // The format name as Qt reports it, which differs from the extension for "plot.jpg": it is
        // "jpeg".
        const char* format;
    } cases[] = {{"plot", "plot.bmp", "bmp"},
                 {"plot.gif", "plot.gif", "gif"},
                 {"plot.jpg", "plot.jpg", "jpeg"},
                 {"name.png", "name.png.bmp", "bmp"}};
    for (const auto& c : cases) {
        // The counter adds up over the whole test, so it is cleared to count the dialogs of this
        // round alone.
        dialogsShown = 0;
        answerDialogsInTurn({chooseFile(QString::fromStdString(dir.file(c.chosen)))});
        trigger(w, "GUI2D_ActionSaveAsImage");
        EXPECT_EQ(dialogsShown, 1);
        const QString written = QString::fromStdString(dir.file(c.written));
        ASSERT_TRUE(QFile::exists(written)) << c.chosen;
        EXPECT_EQ(QImageReader(written).format(), QByteArray(c.format)) << c.chosen;
    }
    // The name as typed must not appear beside the file really written, name.png.bmp.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("name.png"))));
    // Cancelled: nothing written, nothing shown.
    dialogsShown = 0;
    answerDialogsInTurn({reject()});
    trigger(w, "GUI2D_ActionSaveAsImage");
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("plot.bmp.bmp"))));
}

// The chooser offers the three formats the plot is written in, the bitmap first, and shows
// in its name field, once the name is typed, the name that will be written.
TEST_F(PlotMenus, TheImageChooserOffersItsFormatsAndShowsTheNameWritten) {
    TempDir dir;
    GUI2D_PlotterWindow& w = window();
    w.setSavingPath(dir.path() + "/");
    // Filled in while the dialog is open and checked once the command has returned. An assertion
    // inside the handler leaves only the handler, so the checks after it still run.
    QStringList filters;
    QString shownName;
    answerDialogsInTurn({[&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        filters = files->nameFilters();
        // The object name that Qt's own file dialog gives its name field; a platform's native
        // dialog has no such child.
        auto* field = files->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(field, nullptr);
        field->clear();
        for (const QChar c : QString("name.png")) {
            // Sent as key events because a line edit treats text set from code differently from
            // typed text: only typing emits textEdited. The key code is 0, since the character
            // travels in the event's text.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(field, &key);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &enter);
        // Read after Return, when the extension has been added to the field.
        shownName = field->text();
        // Return may already have accepted the dialog; accepting is needed only if it is still
        // undecided.
        if (dialog.result() != QDialog::Accepted)
            dialog.accept();
    }});
    trigger(w, "GUI2D_ActionSaveAsImage");
    // Must stop the test on failure, because the lines below index the list.
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].contains("*.bmp")) << filters[0].toStdString();
    EXPECT_TRUE(filters[1].contains("*.jpg") && filters[1].contains("*.jpeg"))
        << filters[1].toStdString();
    EXPECT_TRUE(filters[2].contains("*.gif")) << filters[2].toStdString();
    EXPECT_EQ(shownName, "name.png.bmp");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("name.png.bmp"))));
}

// A name typed without extension takes the format and the extension of the filter the user
// picked; each format is written as such (its first bytes say so), readable by all as the
// process's file-creation mask allows, as any file the program writes.
TEST_F(PlotMenus, SaveAsImageWritesTheFormatOfThePickedFilter) {
    TempDir dir;
    GUI2D_PlotterWindow& w = window();
    w.setSavingPath(dir.path() + "/");
    // The mask is fixed so that the expected mode does not depend on who runs the test: 0666
    // without 022 leaves 0644. It belongs to the whole process and is put back at the end.
    const mode_t oldMask = ::umask(022);
    const struct {
        // The position in the chooser's list of types, which is also the number of Down presses
        // needed to reach it from the first.
        int filter;
        const char* typed;
        const char* written;
        // The JPEG bytes are given with their length, so the array holds exactly those three.
        QByteArray header;
    } cases[] = {
        {0, "bitmap", "bitmap.bmp", "BM"},
        {1, "photo", "photo.jpg", QByteArray("\xFF\xD8\xFF", 3)},
        {2, "drawing", "drawing.gif", "GIF8"},
        // A name of a format keeps it, whatever the filter.
        {2, "named.jpg", "named.jpg", QByteArray("\xFF\xD8\xFF", 3)},
    };
    for (const auto& c : cases) {
        // The handler refers to the current case, which is fine because it runs inside the trigger
        // of the same round.
        answerDialogsInTurn({[&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            // As the user picks it: the list of types, stepped down with the keyboard.
            auto* types = files->findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(types, nullptr);
            types->setFocus();
            for (int k = 0; k < c.filter; ++k)
                QTest::keyClick(types, Qt::Key_Down);
            EXPECT_EQ(types->currentIndex(), c.filter);
            auto* field = files->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(field, nullptr);
            field->clear();
            QTest::keyClicks(field, c.typed);
            QTest::keyClick(field, Qt::Key_Return);
            if (dialog.result() != QDialog::Accepted)
                dialog.accept();
        }});
        dialogsShown = 0;
        trigger(w, "GUI2D_ActionSaveAsImage");
        EXPECT_EQ(dialogsShown, 1) << c.typed;
        QFile written(QString::fromStdString(dir.file(c.written)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.written;
        // Reads just as many bytes as the expected header has, so the comparison covers the start
        // of the file alone.
        EXPECT_EQ(written.read(c.header.size()), c.header) << c.written;
        struct stat status {};
        ASSERT_EQ(::stat(dir.file(c.written).c_str(), &status), 0) << c.written;
        // The mask drops the bits for the file type and keeps the permissions. A file made through
        // a private temporary one would typically show 0600 here.
        EXPECT_EQ(status.st_mode & 0777, 0644u) << c.written;
        // Not the bitmap that a bare name used to give.
        if (c.filter != 0) {
            EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file(c.typed) + ".bmp")))
                << c.typed;
        }
    }
    ::umask(oldMask);
}

TEST_F(PlotMenus, AFailedImageWriteShowsTheWarning) {
    TempDir dir;
    GUI2D_PlotterWindow& w = window();
    QString shown;
    // The folder of the chosen file is gone by the time the picture is written.
    const std::string folder = dir.file("gone");
    ASSERT_EQ(std::system(("mkdir '" + folder + "'").c_str()), 0);
    // The order matters: the choice is accepted while the folder exists, then the folder is
    // removed, so the write that follows is what fails. rmdir works because the folder is still
    // empty.
    auto chooseThenRemove = [folder](QDialog& d) {
        chooseFile(QString::fromStdString(folder + "/plot"))(d);
        std::system(("rmdir '" + folder + "'").c_str());
    };
    // The second answer reads the text before closing the box. If some other kind of dialog came
    // up, the text would stay empty and the checks below would fail.
    answerDialogsInTurn({chooseThenRemove, [&shown](QDialog& d) {
                             if (auto* box = qobject_cast<QMessageBox*>(&d))
                                 shown = box->text();
                             d.accept();
                         }});
    trigger(w, "GUI2D_ActionSaveAsImage");
    // The chooser and the warning, and nothing else.
    EXPECT_EQ(dialogsShown, 2);
    // The box names the picture's file and says why it could not be written.
    EXPECT_TRUE(shown.contains(QString::fromStdString(folder + "/plot.bmp")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromStdString(tr("could not be saved"))));
}

TEST_F(PlotMenus, PictureOfThePlotWindowForTheEye) {
    // This test checks nothing about the pictures; it only writes them, and is skipped unless the
    // variable is set. The folder has to exist, since saving a picture does not create it.
    const char* folder = std::getenv("GUI2D_PICTURES");
    if (folder == nullptr)
        GTEST_SKIP() << "set GUI2D_PICTURES to a folder to look at the pictures";
    GUI2D_PlotterWindow& w = makeWindow("Probe 2");
    std::vector<double> t, a, b;
    // 1001 points, with times from 0 to 1e-10. The first curve fades by exp(-2) over the run, from
    // an envelope of 3e-6 to about 4e-7, while the second keeps its height, so the two are easy to
    // tell apart.
    for (int i = 0; i <= 1000; ++i) {
        t.push_back(1e-12 * i * 0.1);
        a.push_back(3e-6 * std::sin(0.02 * i) * std::exp(-0.002 * i));
        b.push_back(2e-6 * std::cos(0.026 * i));
    }
    addCurve(w, t, a, "Ex", 200, 0, 0);
    addCurve(w, t, b, "Ey", 0, 120, 0);
    w.getPlotter()->setTitle("Probe 2");
    w.resize(800, 520);
    w.show();
    w.grab().save(QString(folder) + "/plot-window.png");
    w.getMenu()->getMenu(1)->grab().save(QString(folder) + "/plot-edit-menu.png");
}
