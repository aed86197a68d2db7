// Tests of the polarizations window: one titled editor per dipole matrix, independent cells,
// the level count and the field dimension followed by the editors.
#include "AtomsTest.h"

#include "GUI_MatrixPanel.h"
#include "LA_RealMatrix.h"
#include "VTG_PhysicalDataMaxwellPanel.h"
#include "VTG_PolarizationsRootPanel.h"
#include "VTG_PolarizationsWindow.h"

#include <QGroupBox>

namespace {
// The window is remembered by id and looked up at each use, so no pointer to it is kept between
// steps. A test has to call open() before it uses opened(), editor() or editors(), since the id is
// 0 until then.
class Polarizations : public AtomsTest {
public:
    VTG_PolarizationsWindow* opened() { return detail<VTG_PolarizationsWindow>(mId); }
    /// The window on the class-wide dipole matrices, as the atom box opens it.
    VTG_PolarizationsWindow& open() {
        VTG_PolarizationsWindow* made =
            VTG_PolarizationsWindow::New(*window, false, VT_Bloch::getPolarizations());
        // The id is read before the creator's reference is given up with Delete(). The window
        // lives on as a child of the parameters window, which is why it can still be shown and
        // returned.
        mId = window->getId(*made);
        made->Delete();
        made->show();
        return *made;
    }
    /// The editor of matrix i in the open window.
    GUI_MatrixPanel<double>& editor(unsigned long i) {
        // Editors are children of the root panel in matrix order, so child i edits matrix i. The
        // check below records a failure but does not stop, so tests confirm editors() before they
        // ask for an index.
        auto* found = dynamic_cast<GUI_MatrixPanel<double>*>(opened()->getPanel()->getChild(i));
        EXPECT_NE(found, nullptr) << i;
        return *found;
    }
    unsigned long editors() { return opened()->getPanel()->getChildren()->size(); }
    static std::string title(GUI_MatrixPanel<double>& panel) {
        return GUI_Object::toTString(panel.title());
    }

private:
    unsigned long mId = 0;
};

TEST_F(Polarizations, OneTitledEditorShowsTheDefaultDipoleMatrix) {
    VTG_PolarizationsWindow& dipoles = open();
    EXPECT_EQ(dipoles.getName(), GUI_Object::translate("Polarizations Window"));
    EXPECT_TRUE(dipoles.getPanel()->instanceOf("VTG_PolarizationsRootPanel"));
    ASSERT_EQ(editors(), 1u);
    EXPECT_EQ(title(editor(0)), GUI_Object::translate("X Direction Polarization"));
    // The pointers are equal: the editor works on the engine's matrix itself and not on a copy, so
    // edits need no separate commit.
    EXPECT_EQ(editor(0).getMatrix(), VT_Bloch::getPolarization(0));
    GUI_Table& table = *editor(0).getTable();
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.getValue(0, 1), "1.000000e-29");
    EXPECT_EQ(table.getValue(1, 0), "1.000000e-29");
    EXPECT_EQ(table.getValue(0, 0), "0.000000e+00");
}

TEST_F(Polarizations, ACellIsWrittenAloneIntoTheMatrix) {
    open();
    // Only the typed cell changes. The mirrored entry (1, 0) keeps 1e-29, as the editor does not
    // make the matrix symmetric.
    typeCell(*editor(0).getTable(), 0, 1, "3e-29");
    EXPECT_EQ(VT_Bloch::getPolarization(0)->getValue(0, 1), 3e-29);
    EXPECT_EQ(VT_Bloch::getPolarization(0)->getValue(1, 0), 1e-29);
}

TEST_F(Polarizations, TheEditorsShowTheNewLevelCount) {
    open();
    // Going from 2 to 3 levels keeps the old entries and fills the new row and column with 0.
    spin(frequenciesPanel(), VTG_FrequenciesRootPanel::COMPO_SB_ELN, 3);
    GUI_Table& table = *editor(0).getTable();
    ASSERT_EQ(table.rowCount(), 3);
    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.getValue(0, 1), "1.000000e-29");
    EXPECT_EQ(table.getValue(2, 1), "0.000000e+00");
    EXPECT_EQ(table.getValue(1, 2), "0.000000e+00");
}

TEST_F(Polarizations, TheEditorsFollowTheFieldDimensionAndEditsReachTheEngine) {
    open();
    // The window is already open, so the second editor has to be added to it when the second
    // matrix appears.
    spin(physical(1), VTG_PhysicalDataMaxwellPanel::COMPO_DIMENSION, 2);
    ASSERT_EQ(VT_Bloch::getPolarizations()->size(), 2u);
    ASSERT_EQ(editors(), 2u);
    EXPECT_EQ(title(editor(1)), GUI_Object::translate("Y Direction Polarization"));
    EXPECT_EQ(editor(1).getMatrix(), VT_Bloch::getPolarization(1));
    // Matrix 1 starts as a copy of matrix 0 but shares no storage with it: after this edit matrix
    // 0 still holds 1e-29 at (1, 0).
    typeCell(*editor(1).getTable(), 1, 0, "4e-29");
    EXPECT_EQ(VT_Bloch::getPolarization(1)->getValue(1, 0), 4e-29);
    EXPECT_EQ(VT_Bloch::getPolarization(0)->getValue(1, 0), 1e-29);

    spin(physical(1), VTG_PhysicalDataMaxwellPanel::COMPO_DIMENSION, 1);
    ASSERT_EQ(editors(), 1u);
    // Typed after the second editor is gone, to show that the remaining one is still tied to
    // matrix 0.
    typeCell(*editor(0).getTable(), 0, 0, "2e-30");
    EXPECT_EQ(VT_Bloch::getPolarization(0)->getValue(0, 0), 2e-30);
}

TEST_F(Polarizations, FourMatricesGiveFourEditorsTheLastWithoutTitle) {
    // With the default matrix, three more make four. They are 2 by 2 to match the default level
    // count, and the array keeps them alive after Delete().
    for (int k = 0; k < 3; ++k) {
        LA_RealMatrix* added = LA_RealMatrix::New(2, 2);
        VT_Bloch::addToPolarizations(*added);
        added->Delete();
    }
    open();
    ASSERT_EQ(editors(), 4u);
    EXPECT_EQ(title(editor(2)), GUI_Object::translate("Z Direction Polarization"));
    // Titles exist for the X, Y and Z directions only, so the editor at index 3 has an empty one.
    EXPECT_EQ(title(editor(3)), "");
}

} // namespace
