// The legends dialog: zero-padded curve labels, the exclusive legend and sub-title switches,
// and the curve editor renaming, hiding and recolouring the chosen curve.
#include "GUI2D_CurveItemPanel.h"
#include "GUI2D_CurvesSelectionPanel.h"
#include "GUI2D_LegendPanel.h"
#include "GUI2D_LegendWindow.h"

#include "PlotDialogTest.h"

// The width comes from the digits of the count, not from a fixed size. A count of 12 has two
// digits, so 3 becomes "03"; a count of 9 has one, so 9 stays bare; a count of 100 has three, so 1
// becomes "001".
TEST(LegendLabels, CurveNumbersArePaddedToTheDigitsOfTheCount) {
    EXPECT_EQ(GUI2D_LegendPanel::curveLabel("Curve", 3, 12), "Curve 03");
    EXPECT_EQ(GUI2D_LegendPanel::curveLabel("Curve", 12, 12), "Curve 12");
    EXPECT_EQ(GUI2D_LegendPanel::curveLabel("Curve", 9, 9), "Curve 9");
    EXPECT_EQ(GUI2D_LegendPanel::curveLabel("Curve", 1, 100), "Curve 001");
    EXPECT_EQ(GUI2D_LegendPanel::curveLabel("Courbe", 100, 100), "Courbe 100");
}

TEST_F(PlotDialogs, TheLegendsListTheCurvesAndEditTheChosenOne) {
    GUI2D_PlotterWindow& w = plot(12);
    GUI2D_Plotter& p = *w.getPlotter();
    GUI2D_LegendWindow* dialog = GUI2D_LegendWindow::New(w, false);
    EXPECT_EQ(dialog->getName(), tr("Legends Window"));
    auto& l = panelOf<GUI2D_LegendPanel>(*dialog);
    auto* list = dynamic_cast<GUI2D_CurvesSelectionPanel*>(l.getChild(0));
    ASSERT_NE(list, nullptr);
    GUI_ListBox& box = *list->getListPanel()->getListBox();
    ASSERT_EQ(box.count(), 12);
    // Labels count from 1 while rows and curve indexes count from 0, so row 11 reads "Curve 12".
    EXPECT_EQ(box.getItemText(0), tr("Curve") + " 01");
    EXPECT_EQ(box.getItemText(11), tr("Curve") + " 12");
    auto& editor = dynamic_cast<GUI2D_CurveItemPanel&>(*list->getItemPanel());
    EXPECT_TRUE(editor.isEnabled());
    // Before the test picks a row, the editor already holds the curve of the last one, index 11.
    // Its name field shows the curve's own name, "curve 11", not the list label "Curve 12".
    EXPECT_EQ(editor.getItem(), p.getCurves()->get(11));
    auto& name = component<GUI_LineEdit>(editor, GUI2D_CurveItemPanel::COMPO_NAME);
    EXPECT_EQ(name.getValue(), "curve 11");
    dialog->adjustSize();
    picture(*dialog, "legends");

    // Setting the row from code is enough to move the editor. The name field fetched earlier then
    // shows the new curve, so the widgets stay and only their values change.
    box.setCurrentRow(0);
    GUI2D_Curve& first = *p.getCurves()->get(0);
    EXPECT_EQ(editor.getItem(), &first);
    EXPECT_EQ(name.getValue(), "curve 0");
    // Two hexadecimal digits a channel: 00, 64 and 32 are red 0, green 100 and blue 50.
    EXPECT_EQ(component<GUI_ColorButton>(editor, GUI2D_CurveItemPanel::COMPO_COLOR).getValue(),
              "#006432");
    type(name, "probe A");
    EXPECT_EQ(first.getName(), "probe A");
    // The list label is built from the curve's number, so renaming the curve must not alter it.
    EXPECT_EQ(box.getItemText(0), tr("Curve") + " 01");

    // The button works as a toggle: the first click hides the curve and the second shows it again.
    component<GUI_RadioButton>(editor, GUI2D_CurveItemPanel::COMPO_VISIBLE).click();
    EXPECT_FALSE(first.isShown());
    component<GUI_RadioButton>(editor, GUI2D_CurveItemPanel::COMPO_VISIBLE).click();
    EXPECT_TRUE(first.isShown());

    // A new colour object replaces the old one, whose reference is released.
    COM_Color* old = first.getColor();
    // The extra reference keeps the old colour alive once the curve lets go of it, so its count
    // can still be read. The count is noted after taking it, hence held - 1 below.
    old->addReference();
    const auto held = old->getReferenceCount();
    // The answers are used in order: the first click picks #c08040 and the later one is cancelled.
    answerDialogsInTurn({chooseColour(QColor("#c08040")), reject()});
    component<GUI_ColorButton>(editor, GUI2D_CurveItemPanel::COMPO_COLOR).click();
    // The old object is still held here, so its address cannot have been reused and a different
    // pointer means a new object.
    EXPECT_NE(first.getColor(), old);
    EXPECT_EQ(old->getReferenceCount(), held - 1);
    EXPECT_EQ(first.getColor()->getRed(), 0xc0);
    EXPECT_EQ(first.getColor()->getBlue(), 0x40);
    // A cancelled choice writes the same colour back.
    COM_Color* chosen = first.getColor();
    component<GUI_ColorButton>(editor, GUI2D_CurveItemPanel::COMPO_COLOR).click();
    EXPECT_EQ(first.getColor()->getGreen(), 0x80);
    EXPECT_NE(chosen, nullptr);
    // Gives back the reference taken above, so it must follow the last use of the old colour.
    old->Delete();
    dialog->Delete();
}

TEST_F(PlotDialogs, LegendAndSubTitlesAreNeverBothOn) {
    GUI2D_PlotterWindow& w = plot(9);
    GUI2D_Plotter& p = *w.getPlotter();
    GUI2D_LegendWindow* dialog = GUI2D_LegendWindow::New(w, false);
    auto& l = panelOf<GUI2D_LegendPanel>(*dialog);
    auto& legend = component<GUI_CheckBox>(l, GUI2D_LegendPanel::COMPO_VISIBLE_IN_LEGEND);
    auto& subTitles = component<GUI_CheckBox>(l, GUI2D_LegendPanel::COMPO_VISIBLE_IN_SUBTITLES);
    // Check boxes report their state as the strings "1" and "0". The legend starts on.
    EXPECT_EQ(legend.getValue(), "1");
    EXPECT_EQ(subTitles.getValue(), "0");
    subTitles.click();
    EXPECT_TRUE(p.mSubTitlesPrinted);
    EXPECT_FALSE(p.mLegendsPrinted);
    // The other box must follow on screen too, not just the plotter's flag.
    EXPECT_EQ(legend.getValue(), "0");
    legend.click();
    EXPECT_TRUE(p.mLegendsPrinted);
    EXPECT_FALSE(p.mSubTitlesPrinted);
    EXPECT_EQ(subTitles.getValue(), "0");
    // Switching off the one that is on does not switch on the other, so both off is an allowed
    // state.
    legend.click();
    EXPECT_FALSE(p.mLegendsPrinted);
    EXPECT_FALSE(p.mSubTitlesPrinted);
    auto* list = dynamic_cast<GUI2D_CurvesSelectionPanel*>(l.getChild(0));
    EXPECT_EQ(list->getListPanel()->getListBox()->getItemText(8), tr("Curve") + " 9");
    dialog->Delete();
}

TEST_F(PlotDialogs, AnEmptyPlotGivesAnEmptyListAndADisabledEditor) {
    GUI2D_PlotterWindow& w = plot(0);
    GUI2D_LegendWindow* dialog = GUI2D_LegendWindow::New(w, false);
    auto* list =
        dynamic_cast<GUI2D_CurvesSelectionPanel*>(panelOf<GUI2D_LegendPanel>(*dialog).getChild(0));
    EXPECT_EQ(list->getListPanel()->getListBox()->count(), 0);
    auto& editor = dynamic_cast<GUI2D_CurveItemPanel&>(*list->getItemPanel());
    EXPECT_FALSE(editor.isEnabled());
    // With no curve to edit, typing a name must leave the editor without an item.
    type(component<GUI_LineEdit>(editor, GUI2D_CurveItemPanel::COMPO_NAME), "ignored");
    EXPECT_EQ(editor.getItem(), nullptr);
    // NewItem makes a free curve under the next label.
    std::string label;
    // The label is an output argument: with no curves listed, the next number is 1. The test owns
    // the curve it gets back and deletes it.
    COM_Object* made = list->NewItem(label);
    EXPECT_TRUE(made->instanceOf("GUI2D_Curve"));
    EXPECT_EQ(label, tr("Curve") + " 1");
    made->Delete();
    dialog->Delete();
}
