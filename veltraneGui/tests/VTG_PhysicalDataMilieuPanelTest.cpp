// Tests of the medium box of the physical-data page: what it shows, what each typed value
// stores, and the captor window it opens beside the parameters window.
#include "ParametersTest.h"

#include "GUI_LineEdit.h"
#include "GUI_Table.h"
#include "GUI_VectorWindow.h"
#include "LA_RealVector.h"
#include "TestScreen.h"
#include "VTG_DataWindow.h"
#include "VTG_MainWindow.h"
#include "VTG_PhysicalDataMilieuPanel.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"

#include <QTableWidgetItem>

namespace {
using P = VTG_PhysicalDataMilieuPanel;
using MilieuPanel = ParametersTest;

TEST_F(MilieuPanel, ShowsTheDefaultMedium) {
    GUI_ParentPanel& panel = physical(0);
    // The C++ type and the library's own class name test must agree.
    EXPECT_TRUE(dynamic_cast<P*>(&panel) != nullptr &&
                panel.instanceOf("VTG_PhysicalDataMilieuPanel"));
    EXPECT_EQ(shown(panel, P::COMPO_LE_LONG), "1.000000e-04");
    EXPECT_EQ(shown(panel, P::COMPO_LE_IND), "1.000000e+00");
    EXPECT_EQ(shown(panel, P::COMPO_LE_DEB), "1.000000e+01");
    EXPECT_EQ(shown(panel, P::COMPO_LE_FIN), "9.000000e+01");
}

TEST_F(MilieuPanel, EachFieldStoresItsValueWithinItsLimitsAndShowsWhatWasStored) {
    // The rows run in order on one panel and depend on each other: "abc" expects 15 because the
    // row before it stored "1.5D1". Keep that pair together when adding rows.
    const struct {
        unsigned char id;
        const char* typed;
        double stored;
        const char* shownAfter;
    } cases[] = {
        {P::COMPO_LE_DEB, "150", 100, "1.000000e+02"},
        {P::COMPO_LE_DEB, "-2", 0, "0.000000e+00"},
        {P::COMPO_LE_FIN, "1.5D1", 15, "1.500000e+01"},
        // Text that is not a number keeps what was stored.
        {P::COMPO_LE_FIN, "abc", 15, "1.500000e+01"},
        {P::COMPO_LE_IND, "-3", 0, "0.000000e+00"},
        {P::COMPO_LE_IND, "2.5e3", 2500, "2.500000e+03"},
        // The length is stored as typed; a run refuses one that makes no grid.
        {P::COMPO_LE_LONG, "-3", -3, "-3.000000e+00"},
        {P::COMPO_LE_LONG, "2d-4", 2e-4, "2.000000e-04"},
    };
    GUI_ParentPanel& panel = physical(0);
    for (const auto& c : cases) {
        type(panel, c.id, c.typed);
        // An id that is none of the first three is read as the length, so a row for another field
        // needs its own branch here.
        const double stored = c.id == P::COMPO_LE_DEB   ? milieu().getStartingPosition()
                              : c.id == P::COMPO_LE_FIN ? milieu().getEndingPosition()
                              : c.id == P::COMPO_LE_IND ? milieu().getIndice()
                                                        : milieu().getLength();
        EXPECT_DOUBLE_EQ(stored, c.stored) << c.typed;
        // The box shows the stored value and not the text: after "150" for the beginning it reads
        // 1.000000e+02.
        EXPECT_EQ(shown(panel, c.id), c.shownAfter) << c.typed;
    }
}

TEST_F(MilieuPanel, BeginningAndEndAreLimitedSeparately) {
    GUI_ParentPanel& panel = physical(0);
    // Both values lie within 0 to 100, so both are kept although the beginning is past the end;
    // neither field looks at the other.
    type(panel, P::COMPO_LE_DEB, "80");
    type(panel, P::COMPO_LE_FIN, "20");
    EXPECT_EQ(milieu().getStartingPosition(), 80);
    EXPECT_EQ(milieu().getEndingPosition(), 20);
}

TEST_F(MilieuPanel, LeavingAFieldCommitsItAsReturnDoesAndTwiceChangesNothing) {
    GUI_ParentPanel& panel = physical(0);
    // No Return is pressed here: losing the focus alone commits the text, with the same upper
    // limit of 100.
    typeAndLeave(panel, P::COMPO_LE_FIN, "120");
    EXPECT_EQ(milieu().getEndingPosition(), 100);
    // The value is committed once, then the text shown for it is committed again on leaving. The
    // second pass reads back "1.500000e+00", and 1.5 survives that round trip exactly.
    type(panel, P::COMPO_LE_IND, "1.5");
    typeAndLeave(panel, P::COMPO_LE_IND, shown(panel, P::COMPO_LE_IND));
    EXPECT_EQ(milieu().getIndice(), 1.5);
    EXPECT_EQ(shown(panel, P::COMPO_LE_IND), "1.500000e+00");
}

TEST_F(MilieuPanel, AnUnknownComponentIsReportedAndChangesNothing) {
    GUI_ParentPanel& panel = physical(0);
    GUI_LineEdit* stranger = GUI_LineEdit::New(nullptr, 9);
    // 55 would be accepted as a length or a position, so the unchanged defaults below show that no
    // field took it.
    stranger->setValue("55");
    EXPECT_EQ(captured([&] { panel.componentClicked(*stranger); }), "action unknown !9\n");
    stranger->Delete();
    EXPECT_EQ(milieu().getLength(), 1e-4);
    EXPECT_EQ(milieu().getStartingPosition(), 10);
}

// Null means that no child has this id or that it is another kind of window. The test relies on
// this to see that a closed window is gone.
GUI_VectorWindow<double>* captorWindow(VTG_DataWindow& window, unsigned long id) {
    return dynamic_cast<GUI_VectorWindow<double>*>(window.getChild(id));
}

TEST_F(MilieuPanel, DetailsOpensOneCaptorWindowBesideTheParametersWindow) {
    auto& panel = dynamic_cast<P&>(physical(0));
    // An id of 0 stands for no captor window opened so far.
    EXPECT_EQ(panel.getCaptorsWinId(), 0u);
    click(panel, P::COMPO_PB_CAP);
    const unsigned long first = panel.getCaptorsWinId();
    GUI_VectorWindow<double>* captors = captorWindow(*window, first);
    ASSERT_NE(captors, nullptr);
    // While the window is open, a second click must find it again by its id: the id stays the same
    // and the child count stays 1.
    click(panel, P::COMPO_PB_CAP);
    EXPECT_EQ(panel.getCaptorsWinId(), first);
    // The array is created here and filled by the call, so it has to be released here as well.
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    window->getChildren(*children);
    EXPECT_EQ(children->size(), 1u);
    children->Delete();

    EXPECT_EQ(captors->getName(), GUI_Object::translate("Captors Window"));
    EXPECT_TRUE(captors->isVisible());
    // Beside the parameters window, tops level, or against the screen's right edge when it
    // does not fit there.
    const QRect area = TestScreen::area();
    const QRect beside = window->frameGeometry();
    TestScreen::expectOnScreen(*captors, "captors");
    EXPECT_EQ(captors->pos().y(), beside.top());
    // QRect::right() is left + width - 1, so the first free column is right() + 1: a frame at x =
    // 100 with width 400 ends at 499, and the neighbour starts at 500. The second case leaves 10
    // pixels of slack at the screen edge.
    EXPECT_TRUE(captors->pos().x() == beside.right() + 1 ||
                captors->frameGeometry().right() >= area.right() - 10)
        << captors->pos().x();
    // Kept for the end of the test, where the reopened window must come back to the same place.
    const QPoint place = captors->pos();
    // The medium's own captor vector, three captors at 30, 50 and 70 percent.
    GUI_Table* table = captors->getVectorPanel()->getTable();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->getValue(0, 0), "3.000000e+01");
    EXPECT_EQ(table->getValue(2, 0), "7.000000e+01");
    // Changing the cell's text is enough to write to the medium's vector; row 1 is entry 1. The
    // 150 is above the 100 that limits the beginning and the end.
    table->item(1, 0)->setText("150");
    EXPECT_EQ(milieu().getCaptors()->getValue(1), 150) << "positions are not limited";

    // The captors pointer must not be used after this; the window is looked up by id from here on.
    captors->close(false);
    EXPECT_EQ(captorWindow(*window, first), nullptr);
    // The old id no longer leads to a window, so this click creates a new one under a new id.
    click(panel, P::COMPO_PB_CAP);
    EXPECT_NE(panel.getCaptorsWinId(), first);
    GUI_VectorWindow<double>* again = captorWindow(*window, panel.getCaptorsWinId());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pos(), place);
}
} // namespace
