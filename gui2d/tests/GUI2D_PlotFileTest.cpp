// The plot file: its fields and their byte order, the values and colours of curves, the
// byte-stable save, the reader's messages and fallbacks, and what loading does to the view
// history; the class factory of plot classes.
#include "COM_Memory.h"
#include "GEO_Box.h"
#include "GEO_Point.h"
#include "GUI2D_ClassFactory.h"
#include "GUI2D_Curve.h"
#include "GUI2D_PlotText.h"
#include "HostileFile.h"
#include "LocaleGuard.h"
#include "MM_Parser.h"
#include "PlotDocuments.h"
#include "PlotWindowTest.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <QDialog>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <vector>

namespace {
/// The classes of a document: id -> (class name, field name -> value texts), fields in file
/// order in `order`.
struct StoredClass {
    // The class name as the file writes it, a length followed by the type name: "13GUI2D_Plotter"
    // is a name of thirteen characters.
    std::string name;
    // Field names as met in the file. A name met twice would stand here twice, while `fields`
    // would merge its values under one key; the order checks therefore also catch a doubled field.
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> fields;
};
// Scans the text with regular expressions instead of the program's own parser, so that a mistake
// shared by writer and reader can not hide. Each class is cut out up to its closing tag, then each
// field up to its own, and the values are collected inside that cut. The text must be well formed:
// without a closing tag `find` gives npos and `substr` throws. Text without any class tag gives an
// empty map.
std::map<std::string, StoredClass> readDocument(const std::string& text) {
    std::map<std::string, StoredClass> classes;
    // The patterns contain `)"`, which would end a plain raw string, hence the delimiter `re`.
    const std::regex classTag(R"re(<MM_CLASS mId="([^"]*)" mName="([^"]*)">)re");
    const std::regex fieldTag(R"re(<MM_FIELD mName="([^"]*)">)re");
    // The group may be empty, so a field that stores an empty text still counts as having one
    // value, unlike a field that has no value tag at all.
    const std::regex valueTag(R"re(<MM_VALUE>([^<]*)</MM_VALUE>)re");
    std::size_t at = 0;
    std::smatch m;
    std::string rest = text;
    while (std::regex_search(rest, m, classTag)) {
        StoredClass& c = classes[m[1]];
        c.name = m[2];
        // The match holds iterators into `rest`. Id, name and suffix are copied out before `rest`
        // is assigned below, which would leave the match dangling.
        std::string body = m.suffix().str();
        const std::size_t end = body.find("</MM_CLASS>");
        rest = body.substr(end);
        body = body.substr(0, end);
        std::smatch f;
        while (std::regex_search(body, f, fieldTag)) {
            // Copied as a string because `f` points into `body`, which is replaced before the name
            // is used as a key.
            const std::string field = f[1];
            c.order.push_back(field);
            std::string values = f.suffix().str();
            const std::size_t fieldEnd = values.find("</MM_FIELD>");
            body = values.substr(fieldEnd);
            values = values.substr(0, fieldEnd);
            std::smatch v;
            // The subscript creates the entry even when no value follows, so a field without
            // values can be told from an absent one: `at` finds an empty list for the first and
            // throws for the second.
            auto& list = c.fields[field];
            while (std::regex_search(values, v, valueTag)) {
                list.push_back(v[1]);
                values = v.suffix().str();
            }
        }
        ++at;
    }
    return classes;
}

// The names in byte order, where capitals come before small letters: "BackgroundColor" precedes
// every name starting with m, "mPXFactor" precedes "mPXadim", and "mPYadim" precedes "mPanX". A
// prefix comes before its longer forms, as "mTitle" before "mTitleColor". A field added to the
// plotter's document has to be inserted at its place here.
const std::vector<std::string> ROOT_FIELDS = {"BackgroundColor",
                                              "mAxesColor",
                                              "mAxesPrinted",
                                              "mBorderColor",
                                              "mBorderLineColor",
                                              "mBorderLinePrinted",
                                              "mCurrentIndexBox",
                                              "mCurves",
                                              "mDraggedRectangle",
                                              "mDraggedRectangleColor",
                                              "mDrawingBoxes",
                                              "mGraduationSize",
                                              "mGridColor",
                                              "mGridPrinted",
                                              "mLegendsPrinted",
                                              "mMaxDeltaX",
                                              "mMaxDeltaY",
                                              "mMeanDeltaX",
                                              "mMeanDeltaY",
                                              "mMinDeltaX",
                                              "mMinDeltaY",
                                              "mNbCharsAfterComa",
                                              "mOrthonormee",
                                              "mPXFactor",
                                              "mPXadim",
                                              "mPYFactor",
                                              "mPYadim",
                                              "mPanX",
                                              "mPanY",
                                              "mScaleColor",
                                              "mScalePrinted",
                                              "mScientificNotation",
                                              "mStatusMessage",
                                              "mStatusPrinted",
                                              "mSubTitlesPrinted",
                                              "mTitle",
                                              "mTitleColor",
                                              "mTitlePrinted",
                                              "mXDirection",
                                              "mXLabel",
                                              "mXLabelColor",
                                              "mXLabelPrinted",
                                              "mXMax",
                                              "mXMin",
                                              "mXScaleType",
                                              "mXadim",
                                              "mYDirection",
                                              "mYLabel",
                                              "mYLabelColor",
                                              "mYLabelPrinted",
                                              "mYMax",
                                              "mYMin",
                                              "mYScaleType",
                                              "mYadim",
                                              "mZoomFactor",
                                              "mZoomSelection"};

struct View {
    // `x` is the left edge and `y` the top edge, the largest ordinate: the box from (-3, 2) to (5,
    // 6) is the view {-3, 6, 8, 4}.
    double x, y, w, h;
};
View viewOf(const GUI2D_DrawPanel& p) {
    return {p.mOrigin->getValue(0), p.mOrigin->getValue(1), p.mWidth, p.mHeight};
}
// `b` is the expected view and sets the tolerance. Numbers are stored with seven significant
// digits, a relative error of at most 5e-7, so 1e-6 leaves room for one passage through the file.
// The origin may be 0, where a relative tolerance would vanish, so its scale is at least 1; the
// extents need no such floor as long as they are positive.
void expectSameView(const View& a, const View& b) {
    EXPECT_NEAR(a.x, b.x, 1e-6 * std::max(1.0, std::fabs(b.x)));
    EXPECT_NEAR(a.y, b.y, 1e-6 * std::max(1.0, std::fabs(b.y)));
    EXPECT_NEAR(a.w, b.w, 1e-6 * b.w);
    EXPECT_NEAR(a.h, b.h, 1e-6 * b.h);
}
} // namespace

class PlotFiles : public PlotWindowTest {
protected:
    TempDir dir;

    // Returns the bytes read back from the disk, so the tests judge the file and not the window.
    // The path and file name stay set on the window, and a second save under the default name
    // replaces the first file.
    std::string save(GUI2D_PlotterWindow& w, const std::string& name = "plot.xml") {
        w.setSavingPath(dir.path() + "/");
        w.setSavingFile(name);
        w.save();
        return TempDir::read(dir.file(name));
    }
    /// A new window filled from the file name; what the reader printed goes to printed.
    GUI2D_PlotterWindow& load(const std::string& name, std::string* printed = nullptr) {
        GUI2D_PlotterWindow& w = makeWindow("Loaded");
        w.setSavingPath(dir.path() + "/");
        w.setSavingFile(name);
        // Started after the window is made, so that the captured text holds what the load itself
        // prints. It is collected even if the caller passes no string, which keeps expected
        // complaints out of the test output.
        StdoutCapture out;
        out.start();
        w.load();
        const std::string text = out.stop();
        if (printed != nullptr)
            *printed = text;
        return w;
    }
    // The numbers are used by several tests: the first curve has its largest y magnitude at -40,
    // the two curves hold 4 and 3 points, and adding each curve enters one fitted box into the
    // view history.
    GUI2D_PlotterWindow& sample() {
        GUI2D_PlotterWindow& w = makeWindow();
        addCurve(w, {0, 1, 2, 3}, {0, 10, -40, 20}, "first", 200, 10, 20);
        addCurve(w, {0, 0.5, 1}, {1, 2, 3}, "second", 0, 0, 255);
        return w;
    }
};

// Compares the whole ordered list of names, so a missing, added, renamed or moved field fails,
// then checks how many values each field has and how objects refer to one another.
TEST_F(PlotFiles, TheRootClassHoldsItsFiftySixFieldsInByteOrder) {
    GUI2D_PlotterWindow& w = sample();
    const auto doc = readDocument(save(w));
    const GUI2D_Plotter& p = *w.getPlotter();
    // Objects are keyed by their identity string, which is also what other objects store to refer
    // to them. `at` throws, and so fails the test, if the plotter was not written.
    const StoredClass& root = doc.at(p.getIdentityString());
    EXPECT_EQ(root.name, "13GUI2D_Plotter");
    EXPECT_EQ(root.order, ROOT_FIELDS);
    // The curves and the history boxes are lists; the other fields hold exactly one value, even
    // when its text is empty.
    for (const std::string& field : ROOT_FIELDS)
        if (field != "mCurves" && field != "mDrawingBoxes") {
            EXPECT_EQ(root.fields.at(field).size(), 1u) << field;
        }
    EXPECT_EQ(root.fields.at("mCurves").size(), 2u);
    EXPECT_EQ(root.fields.at("mDrawingBoxes").size(), p.mDrawingBoxes->size());
    // A sample of the value forms.
    EXPECT_EQ(root.fields.at("mZoomFactor")[0], "1.200000e+00");
    EXPECT_EQ(root.fields.at("mGridColor")[0], "#000000");
    EXPECT_EQ(root.fields.at("mScaleColor")[0], "#0000ff");
    EXPECT_EQ(root.fields.at("BackgroundColor")[0], "#ffffff");
    EXPECT_EQ(root.fields.at("mAxesPrinted")[0], "1");
    EXPECT_EQ(root.fields.at("mYDirection")[0], "-1");
    EXPECT_EQ(root.fields.at("mTitle")[0], "Title");
    // An object-valued field holds the id of another class element, not the object's contents.
    EXPECT_EQ(root.fields.at("mCurves")[0], (*p.getCurves())[0].getIdentityString());
    // Curves, vectors, boxes and points each have their class.
    std::map<std::string, int> kinds;
    // Two curves with an x and a y vector each give 4 vectors, and each box has two corner points.
    // The subscript starts a kind at 0, so a kind that is absent fails the comparison instead of
    // throwing.
    for (const auto& [id, c] : doc)
        ++kinds[c.name];
    EXPECT_EQ(kinds["11GUI2D_Curve"], 2);
    EXPECT_EQ(kinds["13LA_RealVector"], 4);
    EXPECT_EQ(kinds["7GEO_Box"], static_cast<int>(p.mDrawingBoxes->size()));
    EXPECT_EQ(kinds["9GEO_Point"], 2 * static_cast<int>(p.mDrawingBoxes->size()));
}

// The first curve has y values 0, 10, -40, 20. The largest magnitude is 40, so the file holds 0,
// 0.25, -1 and 0.5 next to mAbsYMax = 40. The sign stays with the value; the divisor is a
// magnitude.
TEST_F(PlotFiles, CurveValuesAreStoredDividedByTheirLargestMagnitude) {
    GUI2D_PlotterWindow& w = sample();
    const auto doc = readDocument(save(w));
    const GUI2D_Curve& curve = (*w.getPlotter()->getCurves())[0];
    const StoredClass& c = doc.at(curve.getIdentityString());
    EXPECT_EQ(c.order, (std::vector<std::string>{"mAbsXMax", "mAbsYMax", "mColor", "mIsShown",
                                                 "mName", "mX", "mY"}));
    EXPECT_EQ(c.fields.at("mColor")[0], "Color[200,10,20]");
    EXPECT_EQ(c.fields.at("mName")[0], "first");
    EXPECT_EQ(c.fields.at("mAbsYMax")[0], "4.000000e+01");
    // The curve's mY holds the id of its vector, so reaching the numbers takes a second lookup in
    // the document.
    const StoredClass& y = doc.at(c.fields.at("mY")[0]);
    EXPECT_EQ(y.fields.at("mValues"), (std::vector<std::string>{"0.000000e+00", "2.500000e-01",
                                                                "-1.000000e+00", "5.000000e-01"}));
    EXPECT_EQ(y.fields.at("mDimension")[0], "4");
    // Saving leaves the curve's own values alone.
    EXPECT_EQ((*curve.getY())[2], -40.0);
}

TEST_F(PlotFiles, TwoSavesOfAnUnchangedWindowAreByteIdentical) {
    GUI2D_PlotterWindow& w = sample();
    // Moves the view away from the fitted one, so the comparison also covers a history with a
    // computed box in it.
    w.getPlotter()->zoom(0.5);
    const std::string first = save(w, "a.xml");
    EXPECT_EQ(save(w, "b.xml"), first);
    // Two empty texts would be equal as well, so the equality above proves something only if the
    // file has contents.
    EXPECT_FALSE(first.empty());
}

TEST_F(PlotFiles, ARestoredWindowShowsTheSameSettingsCurvesAndTexts) {
    // German number formatting writes 1.2 as 1,2. Saving and loading under it shows that the
    // numbers in the file do not depend on the locale, in writing or in reading.
    LocaleGuard comma("de_DE.UTF-8");
    GUI2D_PlotterWindow& w = sample();
    // The values span many orders of magnitude on one axis, from 3.3e-12 to 7e5, while x reaches
    // only 2e-9. The name holds a closing value tag, which would cut the text short if it were
    // written as it stands, and ends in a space that trimming would lose.
    addCurve(w, {0, 1e-9, 2e-9}, {1.234567891, -7e5, 3.3e-12}, "é <b>&amp; \"q\" </MM_VALUE> ");
    GUI2D_Plotter& p = *w.getPlotter();
    // Mixes markup characters, a text that looks like a character reference, characters outside
    // Latin-1, and a last letter outside the basic plane, which takes two QChar units.
    p.setTitle("A<B & \"c\" </x> &#65; €uro Ωmega 𝛼");
    p.setXLabel("Intensité");
    // An empty label has to come back empty and must not be taken for a missing field, which would
    // leave the new window's own label in place.
    p.setYLabel("");
    p.mStatusMessage = "Point & <here>";
    p.mGridPrinted = false;
    p.mOrthonormee = false;
    p.mXScaleType = GUI2D_DrawPanel::INTEGER_SCALE_TYPE;
    p.mPanX = 17;
    p.mGraduationSize = 9;
    p.mAxesColor = QColor(1, 2, 3);
    p.showSubTitles(true);
    p.showLegends(false);
    (*p.getCurves())[1].setShown(false);
    save(w);

    GUI2D_PlotterWindow& back = load("plot.xml");
    GUI2D_Plotter& q = *back.getPlotter();
    EXPECT_EQ(q.mTitle, p.mTitle);
    EXPECT_EQ(q.mXLabel, p.mXLabel);
    // QString compares null and empty strings as equal, so either form passes.
    EXPECT_EQ(q.mYLabel, QString());
    EXPECT_EQ(q.mStatusMessage, p.mStatusMessage);
    EXPECT_FALSE(q.mGridPrinted);
    EXPECT_EQ(q.mXScaleType, GUI2D_DrawPanel::INTEGER_SCALE_TYPE);
    EXPECT_EQ(q.mPanX, 17u);
    EXPECT_EQ(q.mGraduationSize, 9u);
    EXPECT_EQ(q.mAxesColor, QColor(1, 2, 3));
    EXPECT_TRUE(q.isSubTitlesPrinted());
    EXPECT_FALSE(q.isLegendsPrinted());
    // Asserted because the loop below indexes three curves on both sides.
    ASSERT_EQ(q.getPlotsNumber(), 3);
    for (unsigned long i = 0; i < 3; ++i) {
        const GUI2D_Curve& a = (*p.getCurves())[i];
        const GUI2D_Curve& b = (*q.getCurves())[i];
        EXPECT_EQ(b.getName(), a.getName());
        EXPECT_EQ(b.isShown(), a.isShown());
        EXPECT_TRUE(b.getColor()->isEquals(*a.getColor()));
        ASSERT_EQ(b.getX()->getDimension(), a.getX()->getDimension());
        for (std::uint32_t k = 0; k < a.getX()->getDimension(); ++k) {
            const int j = static_cast<int>(k);
            // The tolerance scales with the axis' largest magnitude, not with the value, because
            // the values are stored divided by it. For y that magnitude is 7e5, which allows 0.35;
            // for x it is 2e-9, which allows 1e-15.
            EXPECT_NEAR((*b.getX())[j], (*a.getX())[j], 5e-7 * a.getAbsXMax());
            EXPECT_NEAR((*b.getY())[j], (*a.getY())[j], 5e-7 * a.getAbsYMax());
        }
    }
}

// The accented letter is the single byte E9 in the file, not the two bytes of UTF-8, and an
// ampersand that does not begin a numeric reference is written bare.
TEST_F(PlotFiles, PlainLatinOneLabelsKeepTheirBytes) {
    GUI2D_PlotterWindow& w = makeWindow();
    w.getPlotter()->setTitle("Intensité & phase");
    const auto doc = readDocument(save(w));
    EXPECT_EQ(doc.at(w.getPlotter()->getIdentityString()).fields.at("mTitle")[0],
              "Intensit\xE9 & phase");
}

// Characters outside Latin-1 become decimal references: the euro sign is U+20AC, 8364. A label
// that already looks like a reference gets its ampersand written as &#38;, or "&#65;" would be
// read back as "A". "&#;" has no digits and needs no such care. The emoji is two units in a
// QString but one code point, 128512, hence one reference.
TEST_F(PlotFiles, LabelTextForms) {
    struct Case {
        QString label;
        std::string stored;
    } cases[] = {
        {"plain", "plain"},     {QString::fromUtf8("€"), "&#8364;"},
        {"&#65;", "&#38;#65;"}, {"&#;", "&#;"},
        {"& #1", "& #1"},       {QString::fromUtf8("a😀b"), "a&#128512;b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GUI2D_PlotText::labelToFile(c.label), c.stored) << c.stored;
        // The way back decodes once: "&#38;#65;" gives "&#65;", and that result is not decoded
        // again.
        EXPECT_EQ(GUI2D_PlotText::labelFromFile(c.stored), c.label) << c.stored;
    }
    // References of nothing read as they stand.
    EXPECT_EQ(GUI2D_PlotText::labelFromFile("&#0;&#99999999;"), QString("&#0;&#99999999;"));
}

// A usable text has exactly three whole numbers from 0 to 255 between brackets. The word in front
// may be missing and blanks around the numbers are allowed; a missing, extra, empty, non-numeric
// or out-of-range component makes the whole text unusable.
TEST_F(PlotFiles, CurveColourTexts) {
    struct Case {
        const char* text;
        bool usable;
        int r, g, b;
    } cases[] = {
        {"Color[1,2,3]", true, 1, 2, 3},    {"Color[ 255 , 0,7 ]", true, 255, 0, 7},
        {"[9,8,7]", true, 9, 8, 7},         {"", false, 0, 0, 0},
        {"Color", false, 0, 0, 0},          {"Color[1,2]", false, 0, 0, 0},
        {"Color[1,2,3,4]", false, 0, 0, 0}, {"Color[1,x,3]", false, 0, 0, 0},
        {"Color[1,2,256]", false, 0, 0, 0}, {"Color[-1,2,3]", false, 0, 0, 0},
        {"Color[1,,3]", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts from a value no component may have, so a component the parser reports as usable
        // but does not write is noticed. On a refusal the three are not checked, and callers
        // should not rely on them.
        int r = -5, g = -5, b = -5;
        EXPECT_EQ(GUI2D_PlotText::parseCurveColor(c.text, r, g, b), c.usable) << c.text;
        if (c.usable) {
            EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{c.r, c.g, c.b})) << c.text;
        }
    }
}

// A colour that can not be read costs the curve its colour only: the curve is still loaded, in
// opaque black.
TEST_F(PlotFiles, ACurveWithoutAUsableColourIsBlack) {
    GUI2D_PlotterWindow& w = makeWindow();
    addCurve(w, {0, 1}, {0, 1}, "c", 10, 20, 30);
    const std::string text = save(w);
    for (const std::string& replacement :
         {std::string("Color[1,2]"), std::string("nothing"), std::string("")}) {
        std::string damaged = text;
        // 15 is the length of "Color[10,20,30]". The last replacement is empty, which leaves the
        // value tag present without text, a case other than a missing field.
        damaged.replace(damaged.find("Color[10,20,30]"), 15, replacement);
        TempDir::write(dir.file("damaged.xml"), damaged);
        GUI2D_PlotterWindow& back = load("damaged.xml");
        ASSERT_EQ(back.getPlotsNumber(), 1) << replacement;
        const COM_Color& c = *(*back.getPlotter()->getCurves())[0].getColor();
        EXPECT_EQ((std::vector<int>{c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha()}),
                  (std::vector<int>{0, 0, 0, 255}))
            << replacement;
    }
}

TEST_F(PlotFiles, AMissingFieldIsNamedAndLeavesTheMemberAsItWas) {
    GUI2D_PlotterWindow& w = makeWindow();
    // Both values differ from those of a new window, black and 10, so the checks at the end can
    // tell a kept default from a value that was read after all.
    w.getPlotter()->mGridColor = QColor(9, 9, 9);
    w.getPlotter()->mPanY = 33;
    addCurve(w, {0, 1}, {0, 1}, "c");
    std::string text = save(w);
    for (const char* field : {"mGridColor", "mPanY", "mColor"}) {
        const std::size_t at = text.find(std::string("<MM_FIELD mName=\"") + field + "\">");
        ASSERT_NE(at, std::string::npos);
        // 11 is the length of "</MM_FIELD>", so `end` is just behind the closing tag.
        const std::size_t end = text.find("</MM_FIELD>", at) + 11;
        // Starts at the line break before the tag, so the field goes with its indentation and the
        // remaining text looks as if it had never been written.
        text.erase(text.rfind('\n', at), end - text.rfind('\n', at));
    }
    TempDir::write(dir.file("missing.xml"), text);
    std::string printed;
    GUI2D_PlotterWindow& back = load("missing.xml", &printed);
    EXPECT_NE(printed.find("no attribute mGridColor stored in class 13GUI2D_Plotter.\n"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("no attribute mPanY stored in class 13GUI2D_Plotter.\n"),
              std::string::npos);
    EXPECT_NE(printed.find("no attribute mColor stored in class 11GUI2D_Curve.\n"),
              std::string::npos);
    // The members keep what the new window was given, not what the saved window had.
    EXPECT_EQ(back.getPlotter()->mGridColor, QColor(Qt::black));
    EXPECT_EQ(back.getPlotter()->mPanY, 10u);
    EXPECT_EQ(back.getPlotsNumber(), 1);
}

// Each case loads a bad file into a window that already shows two curves, then compares curves,
// history, view and title with those before. A reader that changed the plotter before it had
// accepted the whole document would fail here.
TEST_F(PlotFiles, AForeignDamagedOrMissingFileIsRefusedAndLeavesThePlotterUnchanged) {
    GEO_Box* box = GEO_Box::New();
    GUI2D_ClassFactory* factory = GUI2D_ClassFactory::New();
    // The box file is a well-formed document written by the same factory; it is refused for the
    // kind of its root alone.
    factory->save(dir.file("box.xml"), *box);
    factory->Delete();
    box->Delete();
    const std::string good = save(sample(), "good.xml");
    std::string changed = good;
    // Both strings have 9 characters, so no offset moves and the line number of the bad tag can be
    // counted in the changed text itself.
    changed.replace(changed.find("<MM_CLASS mId=\"11GUI2D_Curve"), 9, "<XM_CLASS");
    TempDir::write(dir.file("changed.xml"), changed);
    TempDir::write(dir.file("half.xml"), good.substr(0, good.size() / 2));
    TempDir::write(dir.file("garbage.xml"), "<MM_PACKAGE mRootMetaClassId=\"x\"><MM_CLASS");
    const auto lineOf = [](const std::string& text, std::size_t at) {
        return std::to_string(1 + std::count(text.begin(), text.begin() + long(at), '\n'));
    };
    // The expected reports are built with the same translation calls as the messages, so the test
    // does not depend on the language in use.
    const std::string stopped = GUI_Object::translate("reading stopped at line") + " ";
    const struct {
        const char* file;
        std::string report;
    } cases[] = {
        {"box.xml", GUI_Object::translate("it holds another kind of document")},
        {"changed.xml", GUI_Object::translate("it holds a tag that does not belong where it "
                                              "stands") +
                            " (" + stopped + lineOf(changed, changed.find("<XM_CLASS")) + ")"},
        {"half.xml", GUI_Object::translate("the file ends before the end of the document") + " (" +
                         stopped + lineOf(good, good.size() / 2) + ")"},
        {"garbage.xml", GUI_Object::translate("the file ends before the end of the document") +
                            " (" + stopped + "1)"},
        {"absent.xml", GUI_Object::translate("the file does not exist or can not be opened")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GUI2D_PlotterWindow& w = sample();
        GUI2D_Plotter& p = *w.getPlotter();
        // Taken before the load, as `p` is the very plotter the load works on.
        const View before = viewOf(p);
        const auto boxes = p.mDrawingBoxes->size();
        w.setSavingPath(dir.path() + "/");
        w.setSavingFile(c.file);
        StdoutCapture out;
        out.start();
        w.load();
        const std::string printed = out.stop();
        EXPECT_TRUE(w.loadRefused());
        EXPECT_EQ(w.getLoadReport(), c.report);
        EXPECT_NE(printed.find(dir.file(c.file) + " is not loaded: "), std::string::npos)
            << printed;
        EXPECT_EQ(w.getPlotsNumber(), 2);
        EXPECT_EQ(p.mDrawingBoxes->size(), boxes);
        expectSameView(viewOf(p), before);
        EXPECT_EQ(p.mTitle, QString("Title"));
    }
    // The whole file loads, and a load that succeeds clears what the last one said.
    GUI2D_PlotterWindow& w = load("changed.xml");
    EXPECT_TRUE(w.loadRefused());
    w.setSavingFile("good.xml");
    StdoutCapture quiet;
    quiet.start();
    w.load();
    quiet.stop();
    EXPECT_FALSE(w.loadRefused());
    EXPECT_EQ(w.getLoadReport(), "");
    EXPECT_EQ(w.getPlotsNumber(), 2);
}

TEST_F(PlotFiles, AHostilePlotFileIsRefusedUnreadAndThePlotterKept) {
    for (const HostileFile::Kind kind : HostileFile::kinds()) {
        SCOPED_TRACE(HostileFile::name(kind));
        // The size is one byte above the parser's limit, the smallest that has to be refused for
        // its size.
        ASSERT_TRUE(
            HostileFile::make(kind, dir.file("hostile.xml"), MM_Parser::MAX_DOCUMENT_SIZE + 1));
        GUI2D_PlotterWindow& w = sample();
        w.setSavingPath(dir.path() + "/");
        w.setSavingFile("hostile.xml");
        StdoutCapture out;
        out.start();
        // An endless device read as a document would hold the window here for ever.
        w.load();
        const std::string printed = out.stop();
        // The wording differs from the "is not loaded" of a damaged document: here the contents
        // were never read.
        EXPECT_NE(printed.find(dir.file("hostile.xml") + " can not be read: "), std::string::npos)
            << printed;
        EXPECT_EQ(w.getPlotsNumber(), 2);
        EXPECT_TRUE(w.loadRefused());
        EXPECT_EQ(w.getLoadReport(), GUI_Object::translate(kind == HostileFile::HUGE_SPARSE
                                                               ? "the file is larger than its "
                                                                 "size limit"
                                                               : "it is not a regular file"));
        // All kinds use the same name, so it has to be free before the next one is made.
        // remove_all takes files and directories alike.
        std::filesystem::remove_all(dir.file("hostile.xml"));
    }
}

TEST_F(PlotFiles, ALoadedWindowShowsTheSavedViewWithTheSavedHistory) {
    GUI2D_PlotterWindow& w = sample();
    GUI2D_Plotter& p = *w.getPlotter();
    // Five entries come out, numbered 0 to 4: two fits, a zoom, a pan and a zoom. Going back once
    // puts the cursor on 3, so the file is saved with an entry left to redo.
    p.zoom(0.5);
    p.pan(GUI2D_DrawPanel::WEST_DIRECTION);
    p.zoom(0.5);
    p.back();
    // History: fit, fit, zoom, pan, zoom; the cursor on the pan.
    std::vector<View> history;
    for (unsigned long i = 0; i < p.mDrawingBoxes->size(); ++i) {
        const GEO_Box& box = (*p.mDrawingBoxes)[i];
        // A view starts at its top left corner, so x comes from the box's lowest point and y from
        // its highest.
        history.push_back({box.getMinPoint().getValue(0), box.getMaxPoint().getValue(1),
                           box.getWidth(), box.getHeight()});
    }
    const auto cursor = p.mCurrentIndexBox;
    const View saved = viewOf(p);
    save(w);

    GUI2D_PlotterWindow& back = load("plot.xml");
    GUI2D_Plotter& q = *back.getPlotter();
    // Adding curves to a window normally enters fitted boxes; loading them must not, or the saved
    // history would grow by two with each load.
    ASSERT_EQ(q.mDrawingBoxes->size(), history.size());
    EXPECT_EQ(q.mCurrentIndexBox, cursor);
    expectSameView(viewOf(q), saved);
    EXPECT_EQ(q.mPXadim, p.mPXadim);
    EXPECT_EQ(q.mPYadim, p.mPYadim);
    EXPECT_DOUBLE_EQ(q.mXadim, p.mXadim);
    EXPECT_DOUBLE_EQ(q.mYadim, p.mYadim);
    // Undo and redo walk the saved history, from one end to the other.
    while (q.isBackValid())
        q.back();
    EXPECT_EQ(q.mCurrentIndexBox, 0);
    for (std::size_t i = 0; i < history.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q.mCurrentIndexBox, static_cast<std::int32_t>(i));
        expectSameView(viewOf(q), history[i]);
        // Called after the last entry too, where there is nothing to go to; the check behind the
        // loop then still finds no next entry.
        q.next();
    }
    EXPECT_FALSE(q.isNextValid());
    // The curves came back with their statistics all the same.
    EXPECT_EQ(q.getPlotsNumber(), 2);
    // The bounds are compared exactly, which holds because the sample's extremes survive the text
    // form without rounding.
    EXPECT_EQ(q.mXMax, p.mXMax);
    EXPECT_EQ(q.mYMin, p.mYMin);
}

TEST_F(PlotFiles, AWindowWithoutCurvesRestoresItsViewAndBounds) {
    GUI2D_PlotterWindow& w = makeWindow();
    GUI2D_Plotter& p = *w.getPlotter();
    // A window without curves but a view: a hand-made history.
    GEO_Point* low = GEO_Point::New(-3.0, 2.0);
    GEO_Point* high = GEO_Point::New(5.0, 6.0);
    GEO_Box* box = GEO_Box::New(*low, *high);
    // Enters the box as the first history entry. It reaches from (-3, 2) to (5, 6), hence the
    // expected origin (-3, 6), width 8 and height 4.
    p.setModelArea(*box);
    box->Delete();
    high->Delete();
    low->Delete();
    // With no curve to derive them from, the bounds are set by hand, and loading has to take them
    // from the file instead of computing them again.
    p.mXMin = -3;
    p.mYMax = 6;
    const auto doc = readDocument(save(w));
    // The field is written even without curves; its list is empty, and `at` would throw if the
    // field were left out.
    EXPECT_TRUE(doc.at(p.getIdentityString()).fields.at("mCurves").empty());
    GUI2D_Plotter& q = *load("plot.xml").getPlotter();
    EXPECT_EQ(q.mCurrentIndexBox, 0);
    expectSameView(viewOf(q), View{-3.0, 6.0, 8.0, 4.0});
    EXPECT_EQ(q.mXMin, -3.0);
    EXPECT_EQ(q.mYMax, 6.0);
}

TEST_F(PlotFiles, AnEmptyHistoryIsSavedAsMinusOneAndTheFirstFitBecomesEntryZero) {
    GUI2D_PlotterWindow& w = makeWindow();
    std::string text = save(w);
    EXPECT_EQ(
        readDocument(text).at(w.getPlotter()->getIdentityString()).fields.at("mCurrentIndexBox")[0],
        "-1");
    GUI2D_PlotterWindow& back = load("plot.xml");
    GUI2D_Plotter& q = *back.getPlotter();
    EXPECT_EQ(q.mCurrentIndexBox, -1);
    // From the cursor -1 the first fit moves to entry 0, so the new box is the only one and is
    // also the current one.
    addCurve(back, {0, 1}, {0, 1}, "c");
    EXPECT_EQ(q.mCurrentIndexBox, 0);
    EXPECT_EQ(q.mDrawingBoxes->size(), 1u);
}

TEST_F(PlotFiles, ACursorBeyondTheStoredHistoryIsBroughtBackOntoIt) {
    GUI2D_PlotterWindow& w = sample();
    const std::string text = save(w);
    const auto n = w.getPlotter()->mDrawingBoxes->size();
    // Includes the line break and the three tabs the writer puts before a value. A change of the
    // file's indentation makes this search miss.
    const std::string field = "<MM_FIELD mName=\"mCurrentIndexBox\">\n\t\t\t<MM_VALUE>";
    for (const char* cursor : {"99", "-7"}) {
        std::string edited = text;
        const std::size_t at = edited.find(field) + field.size();
        edited.replace(at, edited.find('<', at) - at, cursor);
        TempDir::write(dir.file("edited.xml"), edited);
        GUI2D_Plotter& q = *load("edited.xml").getPlotter();
        // 99 comes back to the last stored box, which stays the view; -7 to no box, where the
        // two fits enter the history in front of the stored boxes.
        if (std::string(cursor) == "99") {
            ASSERT_EQ(q.mDrawingBoxes->size(), n) << cursor;
            EXPECT_EQ(q.mCurrentIndexBox, static_cast<int>(n) - 1);
            EXPECT_FALSE(q.isNextValid());
        } else {
            // The cursor is held at -1, and the fits of the two loaded curves take entries 0 and
            // 1. With 2 stored boxes that makes 4 in all and a cursor on 1.
            ASSERT_EQ(q.mDrawingBoxes->size(), n + 2) << cursor;
            EXPECT_EQ(q.mCurrentIndexBox, 1);
        }
        EXPECT_TRUE(q.isBackValid());
    }
}

TEST_F(PlotFiles, AZeroLargestMagnitudeLeavesTheStoredValuesAsTheyAre) {
    GUI2D_PlotterWindow& w = makeWindow();
    // The y values 1, -4, 2 are stored as 0.25, -1 and 0.5 with a magnitude of 4, which the test
    // then overwrites with 0.
    addCurve(w, {0, 0, 0}, {1, -4, 2}, "flat");
    // All-zero values keep a magnitude of 1 in the curve, so they are stored as they are.
    std::string text = save(w);
    const GUI2D_Curve& c = (*w.getPlotter()->getCurves())[0];
    const auto doc = readDocument(text);
    const StoredClass& stored = doc.at(c.getIdentityString());
    EXPECT_EQ(doc.at(stored.fields.at("mX")[0]).fields.at("mValues"),
              (std::vector<std::string>(3, "0.000000e+00")));
    // A file whose magnitude is 0 gives the stored values back unscaled.
    const std::string field = "<MM_FIELD mName=\"mAbsYMax\">\n\t\t\t<MM_VALUE>";
    const std::size_t at = text.find(field) + field.size();
    text.replace(at, text.find('<', at) - at, "0.000000e+00");
    TempDir::write(dir.file("zero.xml"), text);
    GUI2D_Plotter& q = *load("zero.xml").getPlotter();
    const GUI2D_Curve& b = (*q.getCurves())[0];
    ASSERT_EQ(b.getY()->getDimension(), 3u);
    // Multiplying by the stored 0 would flatten the curve. The comparison can be exact, as 0.25
    // and -1 have exact binary and decimal forms.
    EXPECT_EQ((*b.getY())[0], 0.25);
    EXPECT_EQ((*b.getY())[1], -1.0);
    EXPECT_EQ((*b.getX())[1], 0.0);
}

// The factory is asked by the names the file uses, with the length in front. A name it does not
// know, the empty one included, gives null and no object; a made object belongs to the caller, who
// deletes it.
TEST_F(PlotFiles, TheFactoryMakesPlotClassesAndPassesTheRestOn) {
    GUI2D_ClassFactory* factory = GUI2D_ClassFactory::New();
    COM_Array<MM_Object>* none = COM_Array<MM_Object>::New();
    struct Case {
        const char* name;
        const char* type;
    } cases[] = {{"18GUI2D_ClassFactory", "GUI2D_ClassFactory"},
                 {"13GUI2D_Plotter", "GUI2D_Plotter"},
                 {"11GUI2D_Curve", "GUI2D_Curve"},
                 {"7GEO_Box", "GEO_Box"},
                 {"13LA_RealVector", "LA_RealVector"},
                 {"8MM_Class", "MM_Class"},
                 {"15GUI2D_PolyCurve", nullptr},
                 {"", nullptr}};
    for (const Case& c : cases) {
        MM_Object* made = factory->NewInstance(c.name, *none);
        if (c.type == nullptr) {
            EXPECT_EQ(made, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_TRUE(made->instanceOf(c.type)) << c.name;
        made->Delete();
    }
    none->Delete();
    factory->Delete();
}

using PlotDocuments::sharedVectorDocument;

TEST_F(PlotFiles, AVectorSharedByManyCurvesIsLoadedAndSavedOnce) {
    constexpr int POINTS = 100000;
    constexpr int CURVES = 2000;
    std::vector<double> values(POINTS);
    for (int i = 0; i < POINTS; ++i)
        values[static_cast<std::size_t>(i)] = 0.5 + i;
    GUI2D_PlotterWindow& one = makeWindow();
    addCurve(one, values, values, "shared");
    const std::string text = sharedVectorDocument(save(one, "one.xml"), CURVES);
    ASSERT_FALSE(text.empty());
    TempDir::write(dir.file("shared.xml"), text);
    // A value line takes about 37 bytes, so one vector of 100000 values is about 3.7 MB. The limit
    // of 5 MiB leaves room for the 2000 curves but not for a second vector.
    EXPECT_LT(text.size(), 5u << 20);

    GUI2D_PlotterWindow& w = load("shared.xml");
    ASSERT_EQ(w.getPlotsNumber(), CURVES);
    std::set<const LA_RealVector*> distinct;
    for (unsigned long i = 0; i < CURVES; ++i) {
        const GUI2D_Curve& curve = (*w.getPlotter()->getCurves())[i];
        // The set compares addresses, so equal values in separate copies would count as different
        // vectors.
        distinct.insert(curve.getX());
        distinct.insert(curve.getY());
    }
    // One vector of POINTS values for the whole plot, where a copy per curve and axis would
    // hold 4000 of them (6 GB of text to write back).
    ASSERT_EQ(distinct.size(), 1u);
    // Bound while many curves hold the vector. It stays valid below when one curve lets go of it,
    // because the others still use it.
    const LA_RealVector& shared = **distinct.begin();
    ASSERT_EQ(shared.getDimension(), static_cast<std::uint32_t>(POINTS));
    EXPECT_NEAR(shared.getValue(POINTS - 1), values.back(), 1e-6 * values.back());

    // Written once again, the file keeps its size.
    const std::string again = save(w, "again.xml");
    EXPECT_LT(again.size(), 2 * text.size());

    // A curve that changes its values takes a copy of its own; the others keep theirs.
    GUI2D_Curve& first = (*w.getPlotter()->getCurves())[0];
    // Dividing in place would change every curve that shares the vector. The first value, 0.5,
    // becomes 0.25 in this curve and must stay 0.5 in the shared vector.
    first.divideYValues(2.0);
    EXPECT_NE(first.getY(), &shared);
    EXPECT_NEAR(first.getY()->getValue(0), 0.25, 1e-9);
    EXPECT_NEAR(shared.getValue(0), 0.5, 1e-9);
    EXPECT_EQ((*w.getPlotter()->getCurves())[1].getY(), &shared);
}

// A curve listed many times is one curve listed many times: the next save writes it once and
// lists it as often, so that a save writes what was read and no more.
TEST_F(PlotFiles, ACurveListedManyTimesIsLoadedAndSavedOnce) {
    constexpr int TIMES = 20000;
    GUI2D_PlotterWindow& one = makeWindow();
    addCurve(one, {0, 1, 2, 3}, {0, 10, -40, 20}, "again");
    const std::string text = PlotDocuments::repeatedCurveDocument(save(one, "one.xml"), TIMES);
    ASSERT_FALSE(text.empty());
    TempDir::write(dir.file("repeated.xml"), text);

    GUI2D_PlotterWindow& w = load("repeated.xml");
    EXPECT_FALSE(w.loadRefused());
    ASSERT_EQ(w.getPlotsNumber(), TIMES);
    const COM_Array<GUI2D_Curve>& curves = *w.getPlotter()->getCurves();
    std::set<const GUI2D_Curve*> distinct;
    for (unsigned long i = 0; i < curves.size(); ++i)
        distinct.insert(curves.get(i));
    // Each of the 20000 entries of the list points to the same curve object, so the list's size
    // says nothing about the number of curves in memory.
    EXPECT_EQ(distinct.size(), 1u);
    EXPECT_EQ(curves[0].getName(), "again");
    // Listing the curve again changes no bound: the view is fitted once, not once a listing.
    EXPECT_LT(w.getPlotter()->mDrawingBoxes->size(), 10u);
    const std::string again = save(w, "again.xml");
    // A curve written out once per listing would multiply the size; a tenth is allowed for
    // differences in ids and formatting.
    EXPECT_LT(again.size(), text.size() + text.size() / 10);
    // And the saved file reads back to the same window.
    GUI2D_PlotterWindow& back = load("again.xml");
    EXPECT_EQ(back.getPlotsNumber(), TIMES);
    // The one curve is divided once, however often it is listed.
    w.curvesYNormalization("again", 2.0);
    EXPECT_EQ(curves[0].getY()->getValue(1), 5.0);
}

// The format lets curves read one stored vector at many scales, each scale a copy of its own:
// a small file would fill the memory and the next save. A window's own file reads each vector
// at one scale.
TEST_F(PlotFiles, CurvesReadingOneVectorAtManyScalesAreRefused) {
    GUI2D_PlotterWindow& one = makeWindow();
    addCurve(one, {1, 2, 3}, {1, 2, 3}, "scaled");
    const std::string shared = sharedVectorDocument(save(one, "one.xml"), 5);
    ASSERT_FALSE(shared.empty());
    TempDir::write(dir.file("shared.xml"), shared);
    std::string scaled = shared;
    const std::string field = "<MM_FIELD mName=\"mAbsYMax\">\n\t\t\t<MM_VALUE>";
    // Counted up before use, so the five curves get the magnitudes 2 to 6 and no two read the
    // vector at the same scale.
    int scale = 1;
    for (std::size_t at = scaled.find(field); at != std::string::npos;
         at = scaled.find(field, at + 1)) {
        const std::size_t from = at + field.size();
        scaled.replace(from, scaled.find('<', from) - from, std::to_string(++scale));
    }
    TempDir::write(dir.file("scaled.xml"), scaled);
    // The same document with equal scales loads, which shows that the scales are what causes the
    // refusal, not the sharing.
    EXPECT_FALSE(load("shared.xml").loadRefused());
    GUI2D_PlotterWindow& w = load("scaled.xml");
    EXPECT_TRUE(w.loadRefused());
    // `rfind` with position 0 tests for a beginning: the report may go on with details after this
    // sentence.
    EXPECT_EQ(
        w.getLoadReport().rfind(
            GUI_Object::translate("its curves would hold many times the values it stores"), 0),
        0u)
        << w.getLoadReport();
    EXPECT_EQ(w.getPlotsNumber(), 0);
}

// A window holds at most MAX_CURVES curves: the first ones of a longer list are loaded, the
// window says what was left out, and it is not refused (its owner keeps the file).
TEST_F(PlotFiles, ThePlotWindowTakesTheFirstCurvesOfALongerList) {
    // Three more than the limit, so the report has to name both numbers, the curves shown and the
    // curves listed.
    const int listed = static_cast<int>(GUI2D_Plotter::MAX_CURVES) + 3;
    GUI2D_PlotterWindow& one = makeWindow();
    addCurve(one, {0, 1}, {1, 2}, "many");
    TempDir::write(dir.file("many.xml"),
                   PlotDocuments::repeatedCurveDocument(save(one, "one.xml"), listed));
    std::string printed;
    GUI2D_PlotterWindow& w = load("many.xml", &printed);
    EXPECT_EQ(w.getPlotsNumber(), static_cast<int>(GUI2D_Plotter::MAX_CURVES));
    // A partial load is a third outcome: not refused, yet with a report, so an empty report alone
    // is what tells a complete load.
    EXPECT_FALSE(w.loadRefused());
    EXPECT_EQ(w.getLoadReport(),
              GUI_Object::translate(
                  "it lists more curves than a plot window holds, the first ones are shown") +
                  " (" + std::to_string(GUI2D_Plotter::MAX_CURVES) + " / " +
                  std::to_string(listed) + ")");
    EXPECT_NE(printed.find("many.xml is loaded in part: "), std::string::npos) << printed;
}

// A value of two gigabytes (a hole in a sparse file, inside a value's text) would take more
// memory than the budget allows: the file is refused before a byte of it is read.
TEST_F(PlotFiles, APlotFileTooLargeForTheMemoryIsRefusedUnread) {
    const std::string name = dir.file("huge.xml");
    // The head stops inside the title's value and the tail closes it, so the hole between them is
    // part of one text in an otherwise complete document.
    const std::string head = "\n<MM_PACKAGE mRootMetaClassId=\"13GUI2D_Plotter@1\">\n\t<MM_CLASS "
                             "mId=\"13GUI2D_Plotter@1\" mName=\"13GUI2D_Plotter\">\n\t\t"
                             "<MM_FIELD mName=\"mTitle\">\n\t\t\t<MM_VALUE>";
    const std::string tail = "</MM_VALUE>\n\t\t</MM_FIELD>\n\t</MM_CLASS>\n</MM_PACKAGE>";
    TempDir::write(name, head);
    // Growing the file this way adds zero bytes up to 2 GiB without writing them, which a file
    // system with sparse files does not store.
    std::filesystem::resize_file(name, std::uint64_t(2) << 30);
    {
        // Append mode puts the tail behind the hole. The block closes the stream, so the tail is
        // in the file before the window loads it.
        std::ofstream out(name, std::ios::binary | std::ios::app);
        out << tail;
    }
    struct Budget {
        // The budget is 1 GiB, half of the file's size. It is static and outlives the test, so the
        // destructor sets it back to 0.0 even when a check leaves the test early.
        Budget() { COM_Memory::setBudgetBytes(double(std::uint64_t(1) << 30)); }
        ~Budget() { COM_Memory::setBudgetBytes(0.0); }
    } budget;
    GUI2D_PlotterWindow& w = sample();
    w.setSavingPath(dir.path() + "/");
    w.setSavingFile("huge.xml");
    StdoutCapture out;
    out.start();
    w.load();
    const std::string printed = out.stop();
    EXPECT_TRUE(w.loadRefused());
    EXPECT_EQ(w.getLoadReport(),
              GUI_Object::translate("reading it would take more memory than the machine can give"));
    EXPECT_NE(printed.find(name + " can not be read: "), std::string::npos) << printed;
    EXPECT_EQ(w.getPlotsNumber(), 2);
    EXPECT_EQ(w.getPlotter()->mTitle, QString("Title"));
}

TEST_F(PlotFiles, APlotFileDeclaringMoreValuesThanTheMemoryHoldsIsNotLoaded) {
    GUI2D_PlotterWindow& w = sample();
    save(w);
    // The sample's curves declare 4 + 4 + 3 + 3 values, each vector read at one scale: 28.
    struct Case {
        double limit;
        int curves;
        bool refused;
    };
    int messages = 0;
    // Accepts and counts any dialog, so that an unexpected one is reported by the count instead of
    // waiting for a user.
    answerDialogs([&messages](QDialog& dialog) {
        ++messages;
        dialog.accept();
    });
    // The limit is inclusive: 28 values are loaded with a limit of 28 and refused with 27, where
    // the window stays without curves.
    for (const Case& c : {Case{27.0, 0, true}, Case{28.0, 2, false}}) {
        SCOPED_TRACE(c.limit);
        GUI2D_Curve::setLoadedValuesLimit(c.limit);
        std::string printed;
        GUI2D_PlotterWindow& loaded = load("plot.xml", &printed);
        EXPECT_EQ(loaded.getPlotsNumber(), c.curves);
        EXPECT_EQ(loaded.loadRefused(), c.refused);
        EXPECT_EQ(loaded.getLoadReport().empty(), !c.refused);
        if (c.refused) {
            EXPECT_EQ(loaded.getLoadReport().rfind(
                          GUI_Object::translate("the curves declare more values than "
                                                "the memory can hold"),
                          0),
                      0u)
                << loaded.getLoadReport();
            EXPECT_NE(printed.find("plot.xml is not loaded"), std::string::npos) << printed;
        }
    }
    // The window shows no box of its own: whoever loads it tells the user.
    EXPECT_EQ(messages, 0);
    // The limit is static and would bind the tests that follow. The loop uses EXPECT and not
    // ASSERT, so a failed check still reaches this line.
    GUI2D_Curve::setLoadedValuesLimit(0.0);
}
