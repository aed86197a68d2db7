// GUI2D_PlotterWindow: building the window, curves handed to its plotter, and the plot file.
#include "GUI2D_PlotterWindow.h"

#include "COM_Color.h"
#include "COM_Real.h"
#include "GUI2D_ClassFactory.h"
#include "GUI2D_Curve.h"
#include "GUI2D_Plotter.h"
#include "GUI2D_PlotterMenu.h"
#include "GUI2D_RootPanel.h"
#include "GUI_File.h"
#include "GUI_MenuPanel.h"
#include "MM_Class.h"
#include "MM_Field.h"
#include "MM_Parser.h"

#include <iostream>

GUI2D_PlotterWindow::GUI2D_PlotterWindow(GUI_ParentWindow& parent, const std::string& name,
                                         bool isExternalWindow)
    : GUI_ChildWindow(parent, isExternalWindow) {
    setType("GUI2D_PlotterWindow");
    setName(name);
    // The window holds its root panel and then its menu bar from here on; the menus find the
    // draw panel already there.
    GUI2D_RootPanel::New(*this)->Delete();
    GUI2D_PlotterMenu::New(*this)->Delete();
}

// Each of the three links is reset separately: the children, the root panel and the menu bar.
void GUI2D_PlotterWindow::resetInverseAgregatedObjects() {
    resetChildren();
    resetPanel();
    resetMenu();
}

// The cast gives null both when the window has no panel and when its panel is of another type, so
// callers must test the result.
GUI2D_DrawPanel* GUI2D_PlotterWindow::getDrawPanel() const {
    const GUI2D_RootPanel* root = dynamic_cast<const GUI2D_RootPanel*>(mPanel);
    return root != nullptr ? root->getDrawPanel() : nullptr;
}

// A draw panel that is not a plotter also gives null here. The methods below then do nothing, or
// report zero curves, instead of failing.
GUI2D_Plotter* GUI2D_PlotterWindow::getPlotter() const {
    return dynamic_cast<GUI2D_Plotter*>(getDrawPanel());
}

void GUI2D_PlotterWindow::addPlot(const LA_RealVector& x, const LA_RealVector& y,
                                  const std::string& name, const COM_Color& color) {
    GUI2D_Plotter* plotter = getPlotter();
    if (plotter == nullptr)
        return;
    // The plotter takes a colour it may modify, while the caller's is const, so a copy is handed
    // over. The reference held here is released once the curve has been added.
    COM_Color* opaque = COM_Color::New(color);
    plotter->addPlot(x, y, name, true, *opaque);
    opaque->Delete();
}

void GUI2D_PlotterWindow::addPlot(GEO_Polygon& polygon, const std::string& name,
                                  const COM_Color& color) {
    GUI2D_Plotter* plotter = getPlotter();
    if (plotter == nullptr)
        return;
    // As for the other overload, the plotter receives a copy of the const colour, and the curve is
    // added as shown.
    COM_Color* opaque = COM_Color::New(color);
    plotter->addPlot(polygon, name, true, *opaque);
    opaque->Delete();
}

int GUI2D_PlotterWindow::getPlotsNumber() const {
    const GUI2D_Plotter* plotter = getPlotter();
    return plotter != nullptr ? plotter->getPlotsNumber() : 0;
}

void GUI2D_PlotterWindow::curvesYNormalization(const std::string& search, double value) {
    if (GUI2D_Plotter* plotter = getPlotter())
        plotter->curvesYNormalization(search, value);
}

void GUI2D_PlotterWindow::save() const {
    // The flag is cleared first, so it speaks only of the latest call. With no draw panel nothing
    // is written and it stays false.
    mSaveFailed = false;
    const GUI2D_DrawPanel* panel = getDrawPanel();
    if (panel == nullptr)
        return;
    GUI2D_ClassFactory* factory = GUI2D_ClassFactory::New();
    // The project that started the save tells the user, naming this plot file.
    mSaveFailed = factory->save(mSavingPath + mSavingFile, *panel) != 0;
    factory->Delete();
}

// The document passes a series of checks before the plotter is touched: read whole, right kind of
// root, then acceptable value counts. A refused document therefore leaves the curves already in
// the plotter as they were.
void GUI2D_PlotterWindow::load() {
    // Report and flag are cleared before anything can return a result, so a message from an
    // earlier load cannot be taken for this one.
    mLoadReport.clear();
    mLoadRefused = false;
    GUI2D_ClassFactory* factory = GUI2D_ClassFactory::New();
    if (GUI2D_Plotter* plotter = getPlotter()) {
        const std::string fileName = mSavingPath + mSavingFile;
        factory->read(fileName);
        const MM_Parser::Reading& reading = factory->getReading();
        // What cannot be taken is said once in English on standard output, and kept as a text
        // in the user's language for the box of whoever loads the window.
        std::string english;
        // Refusal is the starting assumption. Only the branch that fills the plotter withdraws it,
        // so each failed check needs to set nothing but its message.
        bool refused = true;
        // The same key serves both texts: as it stands for standard output, and translated for the
        // report. The detail with the numbers is appended untranslated to both.
        const auto says = [this, &english](const char* key, const std::string& detail) {
            english = key + detail;
            mLoadReport = translate(key) + detail;
        };
        if (!reading.isWhole()) {
            english = reading.reason();
            // The line is added only when it is positive, so a failure without a known line gives
            // the reason alone.
            if (reading.line > 0)
                english += " (reading stopped at line " + std::to_string(reading.line) + ")";
            mLoadReport = GUI_File::readingReport(reading);
        } else if (!factory->holdsRootOf(*plotter)) {
            says("it holds another kind of document", "");
        } else {
            // The values are counted from the document's classes before any curve is made: a
            // vector stored once may be named by any number of curves.
            double stored = 0.0;
            // One call yields two figures: the values the curves would hold, returned, and the
            // values the document stores, through the pointer. The first can far exceed the second
            // when curves share a vector.
            const double values = GUI2D_Curve::countLoadedValues(*factory, &stored);
            const double limit = GUI2D_Curve::getLoadedValuesLimit();
            const MM_Field* curves = factory->getRootMetaClass()->getFromMetaFields("mCurves");
            // A document without the field counts as listing no curves, which passes the test
            // against the maximum further down.
            const unsigned long listed = curves != nullptr ? curves->getCardinality() : 0;
            if (values > limit) {
                says("the curves declare more values than the memory can hold",
                     " (" + COM_Real::toString(values) + " / " + COM_Real::toString(limit) + ")");
            } else if (values > GUI2D_Curve::MAX_LOADED_PER_STORED_VALUE * stored) {
                // This ratio test catches a small document that expands greatly while staying
                // under the memory limit. If nothing is stored, the bound is 0 and any positive
                // count is refused.
                says("its curves would hold many times the values it stores",
                     " (" + COM_Real::toString(values) + " / " + COM_Real::toString(stored) + ")");
            } else {
                refused = false;
                factory->fill(*plotter);
                // The plotter asks for at most MAX_CURVES entries when it loads its curves, so a
                // longer list is cut. That is reported, but refused is already false, and the
                // message says "loaded in part".
                if (listed > GUI2D_Plotter::MAX_CURVES)
                    says("it lists more curves than a plot window holds, the first ones are shown",
                         " (" + std::to_string(GUI2D_Plotter::MAX_CURVES) + " / " +
                             std::to_string(listed) + ")");
            }
        }
        // An empty text means that the document was taken whole: nothing is printed, and
        // mLoadRefused keeps the false set at the start. It also stays false when the window has
        // no plotter.
        if (!english.empty()) {
            mLoadRefused = refused;
            std::cout << "the plot file " << fileName
                      << (refused ? " is not loaded: " : " is loaded in part: ") << english << "."
                      << std::endl;
        }
    }
    // The factory is released on every path, and only after the last use of the field and classes
    // obtained from it.
    factory->Delete();
    // The menus are refreshed after a refused load too, provided the window has a menu bar.
    if (mMenu != nullptr)
        mMenu->updateStateMenus();
}
