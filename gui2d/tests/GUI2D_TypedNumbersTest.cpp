// The plot dialogs typed into from the keyboard: a spin box takes a number once the user has
// finished it, and a field whose text is not a number keeps its setting and says why.
#include "GUI2D_OptionsPanel.h"
#include "GUI2D_OptionsWindow.h"
#include "GUI2D_ToolsPanel.h"
#include "GUI2D_ToolsWindow.h"
#include "Keyboard.h"

#include "PlotDialogTest.h"

#include <QStatusBar>

// Each curve has 2000 points, more than the 2^10 = 1024 that the starting power of 10 stands for.
TEST_F(PlotDialogs, TheDialogSpinBoxesTakeATypedNumberWhenItIsFinished) {
    GUI2D_PlotterWindow& w = plot(2, 2000);
    GUI2D_Plotter& p = *w.getPlotter();
    p.mPanX = 5;
    GUI2D_OptionsWindow* options = GUI2D_OptionsWindow::New(w, false);
    auto& pan = component<GUI_SpinBox>(panelOf<GUI2D_OptionsPanel>(*options),
                                       GUI2D_OptionsPanel::COMPO_SB_PANX);
    // Retyping leaves the entry unfinished, so the plotter still holds the 5 set before the dialog
    // was opened; Return then hands over 250.
    Keyboard::retype(pan, "250");
    EXPECT_EQ(p.mPanX, 5u) << "the digits on the way are no setting";
    Keyboard::pressReturn(pan);
    EXPECT_EQ(p.mPanX, 250u);
    options->Delete();

    GUI2D_ToolsWindow* tools = GUI2D_ToolsWindow::New(w, false);
    auto& t = panelOf<GUI2D_ToolsPanel>(*tools);
    auto& power = component<GUI_SpinBox>(t, GUI2D_ToolsPanel::COMPO_FFT2P);
    Keyboard::retype(power, "4");
    EXPECT_EQ(t.mP, 10u);
    // Leaving the field finishes the entry just as Return does.
    Keyboard::leave(power);
    EXPECT_EQ(t.mP, 4u);
    // The label follows the accepted power: 2^4 = 16 of the curve's 2000 points.
    EXPECT_EQ(component<GUI_Label>(t, GUI2D_ToolsPanel::COMPO_LABEL_FFT).text().toStdString(),
              "(16/2000) " + tr("last values"));
    tools->Delete();
}

TEST_F(PlotDialogs, ADialogFieldThatIsNotANumberKeepsItsSettingAndSaysWhy) {
    GUI2D_PlotterWindow& w = plot();
    GUI2D_ToolsWindow* tools = GUI2D_ToolsWindow::New(w, false);
    auto& t = panelOf<GUI2D_ToolsPanel>(*tools);
    auto& period = component<GUI_LineEdit>(t, GUI2D_ToolsPanel::COMPO_FFTX_PERIOD);
    Keyboard::enter(period, "0.25");
    EXPECT_EQ(t.mPeriodX, 0.25);
    // An exponent without digits does not parse, and this time the entry is finished by leaving
    // the field.
    Keyboard::enter(period, "1e", Keyboard::Finish::Leave);
    EXPECT_EQ(t.mPeriodX, 0.25);
    // The refused text is replaced by the kept 0.25, written in scientific notation with six
    // decimals.
    EXPECT_EQ(period.getValue(), "2.500000e-01");
    EXPECT_EQ(tools->statusBar()->currentMessage().toStdString(),
              "\"1e\" " + tr("is not a number: the value is kept"));
    tools->adjustSize();
    picture(*tools, "tools-refused");
    tools->Delete();
}
