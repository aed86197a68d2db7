// The options dialog driven as a user drives it: the settings shown, clamped and written back,
// the zoom factor refused below 1, independent switches, border resets and colour choices.
#include "GUI2D_OptionsPanel.h"
#include "GUI2D_OptionsWindow.h"

#include "PlotDialogTest.h"
#include "TempDir.h"

// The out-of-range values go into the plotter before the dialog exists, because creating the
// dialog is what limits them: no widget is touched here, yet the plotter's own fields have changed
// by the time they are read back.
TEST_F(PlotDialogs, OptionsShowTheSettingsAndWriteBackWhatTheSpinBoxesKeep) {
    GUI2D_PlotterWindow& w = plot();
    GUI2D_Plotter& p = *w.getPlotter();
    p.mPanX = 1500;
    p.mPanY = 7;
    p.mNbCharsAfterComa = 30;
    p.mTitle = "Pulse";
    p.mGridColor = QColor("#123456");
    p.mTitlePrinted = false;
    GUI2D_OptionsWindow* dialog = GUI2D_OptionsWindow::New(w, false);
    auto& o = panelOf<GUI2D_OptionsPanel>(*dialog);
    EXPECT_EQ(dialog->getName(), tr("Options Window"));
    EXPECT_TRUE(dialog->instanceOf("GUI2D_OptionsWindow"));
    EXPECT_EQ(component<GUI_SpinBox>(o, GUI2D_OptionsPanel::COMPO_SB_PANX).getValue(), "1000");
    // The limited value has gone back into the plotter, not only into the spin box: 1500 becomes
    // 1000 and 30 digits become 24, while 7 is in range and stays.
    EXPECT_EQ(p.mPanX, 1000u);
    EXPECT_EQ(p.mPanY, 7u);
    EXPECT_EQ(p.mNbCharsAfterComa, 24u);
    // The test sets no zoom factor, so this is the plot's starting 1.2, shown in exponent form
    // with six decimals.
    EXPECT_EQ(component<GUI_LineEdit>(o, GUI2D_OptionsPanel::COMPO_LE_ZOOM).getValue(),
              "1.200000e+00");
    EXPECT_EQ(component<GUI_LineEdit>(o, GUI2D_OptionsPanel::COMPO_LE_TITLE).getValue(), "Pulse");
    EXPECT_EQ(component<GUI_ColorButton>(o, GUI2D_OptionsPanel::COMPO_BUTTON_GRID).getValue(),
              "#123456");
    EXPECT_EQ(component<GUI_ColorButton>(o, GUI2D_OptionsPanel::COMPO_BUTTON_BACKGROUND).getValue(),
              "#ffffff");
    // A radio button gives its state as text, "0" for off and "1" for on.
    EXPECT_EQ(component<GUI_RadioButton>(o, GUI2D_OptionsPanel::COMPO_RB_TITLE).getValue(), "0");
    EXPECT_EQ(component<GUI_RadioButton>(o, GUI2D_OptionsPanel::COMPO_RB_SCALE).getValue(), "1");
    dialog->adjustSize();
    picture(*dialog, "options");
    dialog->Delete();
}

// The entries are typed one after another into the same dialog, so a refused one must leave the
// factor of the last accepted one: "0.5" leaves the starting 1.2, while "3x" and all after it
// leave the 2.0 set by "2D0".
TEST_F(PlotDialogs, TheZoomFactorRefusesValuesBelowOne) {
    GUI2D_PlotterWindow& w = plot();
    GUI2D_Plotter& p = *w.getPlotter();
    GUI2D_OptionsWindow* dialog = GUI2D_OptionsWindow::New(w, false);
    auto& zoom = component<GUI_LineEdit>(panelOf<GUI2D_OptionsPanel>(*dialog),
                                         GUI2D_OptionsPanel::COMPO_LE_ZOOM);
    // An accepted text stays as typed, a refused one is replaced by the kept factor written out
    // again. The limit 1 itself is accepted, d or D serves as exponent letter, and "3x" is refused
    // whole, not read as 3.
    const struct {
        const char* typed;
        double factor;
        const char* shown;
    } cases[] = {{"0.5", 1.2, "1.200000e+00"}, {"1", 1.0, "1"},
                 {"2d0", 2.0, "2d0"},          {"2D0", 2.0, "2D0"},
                 {"3x", 2.0, "2.000000e+00"},  {"abc", 2.0, "2.000000e+00"},
                 {"", 2.0, "2.000000e+00"},    {"0.999", 2.0, "2.000000e+00"}};
    for (const auto& c : cases) {
        type(zoom, c.typed);
        EXPECT_EQ(p.mZoomFactor, c.factor) << c.typed;
        EXPECT_EQ(zoom.getValue(), c.shown) << c.typed;
    }
    dialog->Delete();
}

TEST_F(PlotDialogs, OptionSwitchesAreIndependentAndPrintScaleResetsTheBorders) {
    GUI2D_PlotterWindow& w = plot();
    GUI2D_Plotter& p = *w.getPlotter();
    // Four different non-zero sizes, so that a reset shows on each border and an unwanted one is
    // noticed.
    p.mNorthSize = 30;
    p.mSouthSize = 40;
    p.mWestSize = 50;
    p.mEastSize = 60;
    // The x label starts switched off, so its click tests turning on while the first title click
    // tests turning off.
    p.mXLabelPrinted = false;
    GUI2D_OptionsWindow* dialog = GUI2D_OptionsWindow::New(w, false);
    auto& o = panelOf<GUI2D_OptionsPanel>(*dialog);
    component<GUI_RadioButton>(o, GUI2D_OptionsPanel::COMPO_RB_TITLE).click();
    EXPECT_FALSE(p.mTitlePrinted);
    EXPECT_EQ(p.mNorthSize, 30u);
    // Turning one switch on leaves its neighbours as they are.
    component<GUI_RadioButton>(o, GUI2D_OptionsPanel::COMPO_RB_XLABEL).click();
    EXPECT_TRUE(p.mXLabelPrinted);
    EXPECT_TRUE(p.mYLabelPrinted);
    EXPECT_FALSE(p.mTitlePrinted);
    component<GUI_RadioButton>(o, GUI2D_OptionsPanel::COMPO_RB_TITLE).click();
    EXPECT_TRUE(p.mTitlePrinted);
    EXPECT_TRUE(p.mXLabelPrinted);
    component<GUI_RadioButton>(o, GUI2D_OptionsPanel::COMPO_RB_SCALE).click();
    EXPECT_FALSE(p.mScalePrinted);
    // Only the scale switch resets the borders. The east one returns to 10, not 0, which is also
    // its size in a new plotter before the first paint.
    EXPECT_EQ(p.mNorthSize, 0u);
    EXPECT_EQ(p.mSouthSize, 0u);
    EXPECT_EQ(p.mWestSize, 0u);
    EXPECT_EQ(p.mEastSize, 10u);
    component<GUI_RadioButton>(o, GUI2D_OptionsPanel::COMPO_RB_ORTHO).click();
    EXPECT_TRUE(p.mOrthonormee);
    // Changes in the spin box and the text field reach the plotter at once, with no confirming
    // step.
    component<GUI_SpinBox>(o, GUI2D_OptionsPanel::COMPO_SB_DIGIT).setValue(5);
    EXPECT_EQ(p.mNbCharsAfterComa, 5u);
    type(component<GUI_LineEdit>(o, GUI2D_OptionsPanel::COMPO_LE_YLABEL), "E (V/m)");
    EXPECT_EQ(p.getYLabel(), "E (V/m)");
    dialog->Delete();
}

TEST_F(PlotDialogs, ColourButtonsWriteTheChosenColourAndKeepItWhenCancelled) {
    GUI2D_PlotterWindow& w = plot();
    GUI2D_Plotter& p = *w.getPlotter();
    p.mAxesColor = QColor("#ff0000");
    GUI2D_OptionsWindow* dialog = GUI2D_OptionsWindow::New(w, false);
    auto& o = panelOf<GUI2D_OptionsPanel>(*dialog);
    // The answers are used up in order, one for each colour button clicked below: background
    // chosen, axes cancelled, border line chosen. Changing the order of the clicks means changing
    // this list.
    answerDialogsInTurn({chooseColour(QColor("#204060")), reject(), chooseColour(Qt::blue)});
    component<GUI_ColorButton>(o, GUI2D_OptionsPanel::COMPO_BUTTON_BACKGROUND).click();
    // The background is kept in the widget's palette, unlike the other colours, which are fields
    // of the plotter.
    EXPECT_EQ(p.palette().color(p.backgroundRole()), QColor("#204060"));
    // The plot file keeps the chosen background.
    TempDir dir;
    w.setSavingPath(dir.path() + "/");
    w.setSavingFile("plot.xml");
    w.save();
    const std::string saved = TempDir::read(dir.file("plot.xml"));
    // The colour must follow directly on the first value tag after the field's name; 10 is the
    // length of "<MM_VALUE>". If neither text were found, npos would be compared with npos + 10,
    // which wraps round to 9, and the check would still fail.
    const std::size_t field = saved.find("\"BackgroundColor\"");
    ASSERT_NE(field, std::string::npos);
    EXPECT_EQ(saved.find("#204060", field), saved.find("<MM_VALUE>", field) + 10);
    component<GUI_ColorButton>(o, GUI2D_OptionsPanel::COMPO_BUTTON_AXE).click();
    EXPECT_EQ(p.mAxesColor, QColor("#ff0000"));
    component<GUI_ColorButton>(o, GUI2D_OptionsPanel::COMPO_BUTTON_BORDER_LINE).click();
    EXPECT_EQ(p.mBorderLineColor, QColor(Qt::blue));
    // The cancelled dialog counts too.
    EXPECT_EQ(dialogsShown, 3);
    // An id the panel does not know is named on standard output.
    GUI_Button* stray = GUI_Button::New(nullptr, 99, "x");
    StdoutCapture out;
    out.start();
    // The stray button has no parent, so the panel's handler is called directly instead of through
    // a click.
    o.componentClicked(*stray);
    EXPECT_EQ(out.stop(), "action unknown !99\n");
    stray->Delete();
    dialog->Delete();
}

namespace {
// Each colour button changes the colour of its own part of the plot and of no other: the
// colour chosen for the axes is the one their lines are drawn in, and the grid keeps its own.
TEST_F(PlotDialogs, EachColourButtonColoursItsOwnPartOnly) {
    using O = GUI2D_OptionsPanel;
    GUI2D_PlotterWindow& w = plot();
    GUI2D_Plotter& p = *w.getPlotter();
    // Each row ties a button to the field it must change, by pointer to member. The background has
    // no row because it lives in the palette.
    const struct {
        unsigned char button;
        QColor GUI2D_DrawPanel::*member;
        const char* name;
    } parts[] = {
        {O::COMPO_BUTTON_SCALE, &GUI2D_DrawPanel::mScaleColor, "scale"},
        {O::COMPO_BUTTON_XLABEL, &GUI2D_DrawPanel::mXLabelColor, "x label"},
        {O::COMPO_BUTTON_YLABEL, &GUI2D_DrawPanel::mYLabelColor, "y label"},
        {O::COMPO_BUTTON_TITLE, &GUI2D_DrawPanel::mTitleColor, "title"},
        {O::COMPO_BUTTON_AXE, &GUI2D_DrawPanel::mAxesColor, "axes"},
        {O::COMPO_BUTTON_GRID, &GUI2D_DrawPanel::mGridColor, "grid"},
        {O::COMPO_BUTTON_BORDER, &GUI2D_DrawPanel::mBorderColor, "border"},
        {O::COMPO_BUTTON_BORDER_LINE, &GUI2D_DrawPanel::mBorderLineColor, "border line"},
    };
    GUI2D_OptionsWindow* dialog = GUI2D_OptionsWindow::New(w, false);
    auto& o = panelOf<GUI2D_OptionsPanel>(*dialog);
    int n = 0;
    for (const auto& part : parts) {
        // Taken afresh in every round, since the earlier rounds have already changed some of the
        // colours.
        std::vector<QColor> before;
        for (const auto& other : parts)
            before.push_back(p.*other.member);
        // A different colour each round, within 0 to 255 throughout: (10, 200, 37) for the first
        // button, (150, 95, 44) for the eighth.
        const QColor chosen(10 + 20 * n, 200 - 15 * n, 37 + n);
        ++n;
        answerDialogs(chooseColour(chosen));
        component<GUI_ColorButton>(o, part.button).click();
        // All eight fields are checked after each click. Comparing addresses finds the clicked
        // row, which works because part is a reference into the array, not a copy.
        for (std::size_t i = 0; i < std::size(parts); ++i)
            EXPECT_EQ(p.*parts[i].member, &parts[i] == &part ? chosen : before[i])
                << "button " << part.name << ", colour of the " << parts[i].name;
    }

    // What the user sees: the axes drawn in their colour, the grid in its own.
    p.mAxesColor = QColor("#ff0000");
    p.mGridColor = QColor("#0000ff");
    p.printAxes(true);
    p.printGrid(true);
    answerDialogs(chooseColour(QColor("#00c000")));
    component<GUI_ColorButton>(o, O::COMPO_BUTTON_AXE).click();
    p.resize(400, 300);
    // This first picture is dropped: painting fits the borders to the texts, so the one measured
    // is taken once they have settled.
    p.grab();
    const QImage image = p.grab().toImage();
    int axes = 0, grid = 0, oldAxes = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Only exact matches count; a pixel blended with its surroundings falls in none of the
            // three sums.
            const QRgb c = image.pixel(x, y);
            axes += c == QColor("#00c000").rgb() ? 1 : 0;
            grid += c == QColor("#0000ff").rgb() ? 1 : 0;
            oldAxes += c == QColor("#ff0000").rgb() ? 1 : 0;
        }
    EXPECT_GT(axes, 20);
    EXPECT_GT(grid, 100);
    // The loop above has given the title, labels and borders colours other than pure red, so red
    // left here would point to axes still drawn in their old colour.
    EXPECT_EQ(oldAxes, 0);
    dialog->Delete();
}
} // namespace
