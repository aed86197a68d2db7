// The options dialog driven as a user drives it: the settings shown, clamped and written back,
// the zoom factor refused below 1, independent switches, border resets and colour choices.
#include "GUI2D_OptionsPanel.h"
#include "GUI2D_OptionsWindow.h"

#include "PlotDialogTest.h"
#include "TempDir.h"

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
    EXPECT_EQ(p.mPanX, 1000u);
    EXPECT_EQ(p.mPanY, 7u);
    EXPECT_EQ(p.mNbCharsAfterComa, 24u);
    EXPECT_EQ(component<GUI_LineEdit>(o, GUI2D_OptionsPanel::COMPO_LE_ZOOM).getValue(),
              "1.200000e+00");
    EXPECT_EQ(component<GUI_LineEdit>(o, GUI2D_OptionsPanel::COMPO_LE_TITLE).getValue(), "Pulse");
    EXPECT_EQ(component<GUI_ColorButton>(o, GUI2D_OptionsPanel::COMPO_BUTTON_GRID).getValue(),
              "#123456");
    EXPECT_EQ(component<GUI_ColorButton>(o, GUI2D_OptionsPanel::COMPO_BUTTON_BACKGROUND).getValue(),
              "#ffffff");
    EXPECT_EQ(component<GUI_RadioButton>(o, GUI2D_OptionsPanel::COMPO_RB_TITLE).getValue(), "0");
    EXPECT_EQ(component<GUI_RadioButton>(o, GUI2D_OptionsPanel::COMPO_RB_SCALE).getValue(), "1");
    dialog->adjustSize();
    picture(*dialog, "options");
    dialog->Delete();
}

TEST_F(PlotDialogs, TheZoomFactorRefusesValuesBelowOne) {
    GUI2D_PlotterWindow& w = plot();
    GUI2D_Plotter& p = *w.getPlotter();
    GUI2D_OptionsWindow* dialog = GUI2D_OptionsWindow::New(w, false);
    auto& zoom = component<GUI_LineEdit>(panelOf<GUI2D_OptionsPanel>(*dialog),
                                         GUI2D_OptionsPanel::COMPO_LE_ZOOM);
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
    p.mNorthSize = 30;
    p.mSouthSize = 40;
    p.mWestSize = 50;
    p.mEastSize = 60;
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
    EXPECT_EQ(p.mNorthSize, 0u);
    EXPECT_EQ(p.mSouthSize, 0u);
    EXPECT_EQ(p.mWestSize, 0u);
    EXPECT_EQ(p.mEastSize, 10u);
    component<GUI_RadioButton>(o, GUI2D_OptionsPanel::COMPO_RB_ORTHO).click();
    EXPECT_TRUE(p.mOrthonormee);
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
    answerDialogsInTurn({chooseColour(QColor("#204060")), reject(), chooseColour(Qt::blue)});
    component<GUI_ColorButton>(o, GUI2D_OptionsPanel::COMPO_BUTTON_BACKGROUND).click();
    EXPECT_EQ(p.palette().color(p.backgroundRole()), QColor("#204060"));
    // The plot file keeps the chosen background.
    TempDir dir;
    w.setSavingPath(dir.path() + "/");
    w.setSavingFile("plot.xml");
    w.save();
    const std::string saved = TempDir::read(dir.file("plot.xml"));
    const std::size_t field = saved.find("\"BackgroundColor\"");
    ASSERT_NE(field, std::string::npos);
    EXPECT_EQ(saved.find("#204060", field), saved.find("<MM_VALUE>", field) + 10);
    component<GUI_ColorButton>(o, GUI2D_OptionsPanel::COMPO_BUTTON_AXE).click();
    EXPECT_EQ(p.mAxesColor, QColor("#ff0000"));
    component<GUI_ColorButton>(o, GUI2D_OptionsPanel::COMPO_BUTTON_BORDER_LINE).click();
    EXPECT_EQ(p.mBorderLineColor, QColor(Qt::blue));
    EXPECT_EQ(dialogsShown, 3);
    // An id the panel does not know is named on standard output.
    GUI_Button* stray = GUI_Button::New(nullptr, 99, "x");
    StdoutCapture out;
    out.start();
    o.componentClicked(*stray);
    EXPECT_EQ(out.stop(), "action unknown !99\n");
    stray->Delete();
    dialog->Delete();
}
