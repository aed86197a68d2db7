// The Log/FFT form: its starting power and periods, the FFT label, the period rules, and
// Visualize and Cancel.
#include "GUI2D_ToolsPanel.h"
#include "GUI2D_ToolsWindow.h"

#include "PlotDialogTest.h"

TEST_F(PlotDialogs, TheToolsFormStartsOnTheLargestUsablePowerAndTheMeanSteps) {
    GUI2D_PlotterWindow& w = plot(2, 2000);
    GUI2D_ToolsWindow* dialog = GUI2D_ToolsWindow::New(w, false);
    EXPECT_EQ(dialog->getName(), tr("Tools Window"));
    auto& t = panelOf<GUI2D_ToolsPanel>(*dialog);
    auto& power = component<GUI_SpinBox>(t, GUI2D_ToolsPanel::COMPO_FFT2P);
    auto& label = component<GUI_Label>(t, GUI2D_ToolsPanel::COMPO_LABEL_FFT);
    // 2^10 = 1024 fits into 2000 values while 2^11 = 2048 does not.
    EXPECT_EQ(t.mP, 10u);
    EXPECT_EQ(power.getValue(), "10");
    EXPECT_EQ(label.text().toStdString(), "(1024/2000) " + tr("last values"));
    EXPECT_EQ(component<GUI_LineEdit>(t, GUI2D_ToolsPanel::COMPO_FFTX_PERIOD).getValue(),
              "5.000000e-01");
    EXPECT_EQ(t.mPeriodY, 2.0);
    dialog->adjustSize();
    picture(*dialog, "tools");
    // Setting the spin box must update both the panel's power and the label: 2^3 = 8 values.
    power.setValue(3);
    EXPECT_EQ(t.mP, 3u);
    EXPECT_EQ(label.text().toStdString(), "(8/2000) " + tr("last values"));
    dialog->Delete();

    // A short plot starts on the power its shortest curve allows.
    GUI2D_PlotterWindow& small = plot(1, 10);
    GUI2D_ToolsWindow* second = GUI2D_ToolsWindow::New(small, false);
    // With 10 points the largest fitting power is 3, as 8 <= 10 < 16.
    EXPECT_EQ(panelOf<GUI2D_ToolsPanel>(*second).mP, 3u);
    EXPECT_EQ(
        component<GUI_SpinBox>(panelOf<GUI2D_ToolsPanel>(*second), GUI2D_ToolsPanel::COMPO_FFT2P)
            .getValue(),
        "3");
    second->Delete();
}

TEST_F(PlotDialogs, NegativePeriodsBecomeOneAndZeroIsAccepted) {
    GUI2D_PlotterWindow& w = plot();
    GUI2D_ToolsWindow* dialog = GUI2D_ToolsWindow::New(w, false);
    auto& t = panelOf<GUI2D_ToolsPanel>(*dialog);
    auto& period = component<GUI_LineEdit>(t, GUI2D_ToolsPanel::COMPO_FFTY_PERIOD);
    // The replacement goes into the text field as well as into the stored period, so the form
    // shows the value that will be used.
    type(period, "-2");
    EXPECT_EQ(period.getValue(), "1.0");
    EXPECT_EQ(t.mPeriodY, 1.0);
    // Zero can be let through because the frequency axis replaces a period of 0 by 1 when it
    // computes its step.
    type(period, "0");
    EXPECT_EQ(t.mPeriodY, 0.0);
    EXPECT_EQ(period.getValue(), "0");
    // The exponent may be written with the Fortran letter d: 2.5d-1 is 0.25.
    type(component<GUI_LineEdit>(t, GUI2D_ToolsPanel::COMPO_FFTX_PERIOD), "2.5d-1");
    EXPECT_EQ(t.mPeriodX, 0.25);
    dialog->Delete();
}

TEST_F(PlotDialogs, VisualizeOpensTheTransformAndClosesTheFormCancelOnlyCloses) {
    GUI2D_PlotterWindow& w = plot(1, 16);
    GUI2D_ToolsWindow* dialog = GUI2D_ToolsWindow::New(w, false);
    // Gives up the test's reference at once. The window still holds the form as its child, which
    // keeps the pointers below valid until the form is closed.
    dialog->Delete();
    auto& t = panelOf<GUI2D_ToolsPanel>(*dialog);
    component<GUI_CheckBox>(t, GUI2D_ToolsPanel::COMPO_FFTY).click();
    component<GUI_SpinBox>(t, GUI2D_ToolsPanel::COMPO_FFT2P).setValue(3);
    EXPECT_TRUE(t.mIsFFTY);
    EXPECT_TRUE(isChild(w, dialog));
    component<GUI_Button>(t, GUI2D_ToolsPanel::COMPO_OK).click();
    // Closing the form leaves its release pending. It has to be carried out before the children
    // are counted, and the form must not be used after it.
    GUI_Object::releasePending();
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    w.getChildren(*children);
    // The form is gone and the transform's window is the one child left.
    ASSERT_EQ(children->size(), 1u);
    auto* spectrum = dynamic_cast<GUI2D_PlotterWindow*>(children->get(0));
    ASSERT_NE(spectrum, nullptr);
    EXPECT_EQ(spectrum->getName(), tr("Veltrane Tools") + " -  FFT(Y)");
    const GUI2D_Curve& c = (*spectrum->getPlotter()->getCurves())[0];
    // Power 3 takes 2^3 = 8 of the 16 values.
    EXPECT_EQ(c.getPointsNumber(), 8u);
    // Step 2 pi / (0.5 x 8) from the x period, the plot's mean x step.
    EXPECT_NEAR((*c.getX())[0], -4 * 6.283185307179586 / 4.0, 1e-12);

    GUI2D_ToolsWindow* again = GUI2D_ToolsWindow::New(w, false);
    again->Delete();
    component<GUI_Button>(panelOf<GUI2D_ToolsPanel>(*again), GUI2D_ToolsPanel::COMPO_CANCEL)
        .click();
    GUI_Object::releasePending();
    // The array is filled anew, not appended to; otherwise the count would be 2. The one child is
    // still the spectrum from the first form, so Cancel opened no window.
    w.getChildren(*children);
    EXPECT_EQ(children->size(), 1u);
    children->Delete();
}
