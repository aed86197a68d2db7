// Tests of the matrix and vector editors: only a user's edit of a cell writes to the model, the
// editing rules on integer, real and complex matrices, resizing from the spin boxes and from
// the model, and the two windows.
#include "GuiTest.h"

#include "GUI_MatrixPanel.h"
#include "GUI_MatrixWindow.h"
#include "GUI_NumberField.h"
#include "GUI_RootWindow.h"
#include "GUI_SpinBox.h"
#include "GUI_VectorPanel.h"
#include "GUI_VectorWindow.h"
#include "LA_ComplexMatrix.h"
#include "LA_IntegerMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "StdoutCapture.h"
#include "TestScreen.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>

#include <sys/resource.h>

#include <complex>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {
using Complex = std::complex<double>;

// A matrix panel over a new n x p matrix, both released at the end.
template <class Matrix, class T> struct MatrixEditor {
    // The editor keeps the reference that New gives for each object, and setMatrix makes the panel
    // take a second one on the matrix. The matrix must therefore exist before the panel can be
    // filled.
    MatrixEditor(std::uint32_t n, std::uint32_t p, bool showDim) {
        matrix = Matrix::New(n, p);
        panel = GUI_MatrixPanel<T>::New(showDim);
        panel->setMatrix(*matrix);
    }
    // The panel goes first because it still refers to the matrix. The editor's own reference keeps
    // the matrix alive until the last line, so tests may read it up to the end of their scope.
    ~MatrixEditor() {
        panel->Delete();
        matrix->Delete();
    }
    GUI_Table* table() const { return panel->getTable(); }
    /// What the toolkit does when the user commits a text typed into a cell.
    void type(int row, int col, const std::string& text) const {
        // Changing an item's text makes the table signal a changed item, which is the path a
        // committed edit takes to the panel. The cell must exist, since item() gives null outside
        // the table.
        table()->item(row, col)->setText(QString::fromStdString(text));
    }
    GUI_SpinBox* spin(unsigned char id) const {
        // The cast gives null both for an id the panel has no component for and for a component of
        // another type. Tests that expect a spin box check for null before using it.
        return dynamic_cast<GUI_SpinBox*>(panel->getComponent(id));
    }
    Matrix* matrix;
    GUI_MatrixPanel<T>* panel;
};

using RealEditor = MatrixEditor<LA_RealMatrix, double>;
using ComplexEditor = MatrixEditor<LA_ComplexMatrix, Complex>;
using IntegerEditor = MatrixEditor<LA_IntegerMatrix, std::uint32_t>;

// The counterpart of MatrixEditor for a vector of reals, with the same ownership and the same
// order of release. Here n may be 0, which gives a table without rows.
struct VectorEditor {
    VectorEditor(std::uint32_t n, bool showDim) {
        vector = LA_RealVector::New(n);
        panel = GUI_VectorPanel<double>::New(showDim);
        panel->setVector(*vector);
    }
    ~VectorEditor() {
        panel->Delete();
        vector->Delete();
    }
    GUI_Table* table() const { return panel->getTable(); }
    GUI_SpinBox* spin() const {
        return dynamic_cast<GUI_SpinBox*>(
            panel->getComponent(GUI_VectorPanel<double>::COMPO_SB_DIM));
    }
    LA_RealVector* vector;
    GUI_VectorPanel<double>* panel;
};

// Moves the current cell over every cell of the table, as the user's clicks and arrow keys do.
void visitEveryCell(GUI_Table& table) {
    // Going back to the first cell at the end makes the last cell lose the focus too. In a table
    // of two or more cells each one is thus both entered and left, the two moments at which a
    // wrong write could happen.
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            table.setCurrentCell(r, c);
    table.setCurrentCell(0, 0);
}

using MatrixPanel = GuiTest;

// The values carry more digits than a cell shows, so that a write-back of the displayed text would
// be noticed. For example 1.23456789 is shown as 1.234568e+00, and reading that text back would
// change the element to 1.234568.
TEST_F(MatrixPanel, SelectingCellsWritesNothing) {
    {
        RealEditor editor(2, 2, false);
        editor.matrix->setValue(0, 0, 1.23456789);
        editor.matrix->setValue(1, 0, -9.87654321e-7);
        editor.panel->updateValues();
        visitEveryCell(*editor.table());
        EXPECT_EQ(editor.matrix->getValue(0, 0), 1.23456789);
        EXPECT_EQ(editor.matrix->getValue(1, 0), -9.87654321e-7);
    }
    {
        ComplexEditor editor(2, 2, false);
        // With this rule on, a wrong write to one cell would reach its mirror as well. The two
        // elements set below are conjugates of each other, so they already respect the rule and
        // any difference comes from a write.
        editor.panel->setConjugate(true);
        editor.matrix->setValue(0, 1, Complex(1.23456789, 2.3456789));
        editor.matrix->setValue(1, 0, Complex(1.23456789, -2.3456789));
        editor.panel->updateValues();
        visitEveryCell(*editor.table());
        EXPECT_EQ(editor.matrix->getValue(0, 1), Complex(1.23456789, 2.3456789));
        EXPECT_EQ(editor.matrix->getValue(1, 0), Complex(1.23456789, -2.3456789));
    }
    {
        // Flags shown as check boxes: a 5 reads back as "1" from its checked box.
        IntegerEditor editor(1, 2, false);
        editor.panel->setCheckedMatrix(true, "");
        editor.matrix->setValue(0, 1, 5u);
        editor.panel->updateValues();
        visitEveryCell(*editor.table());
        EXPECT_EQ(editor.matrix->getValue(0, 1), 5u);
    }
    {
        VectorEditor editor(2, false);
        editor.vector->setValue(1, 1.23456789);
        editor.panel->updateValues();
        visitEveryCell(*editor.table());
        EXPECT_EQ(editor.vector->getValue(1), 1.23456789);
    }
}

// Reals appear in exponent notation with six decimals, and a complex value as two such numbers in
// parentheses separated by a comma, without a blank. Other tests rely on these exact texts.
TEST_F(MatrixPanel, CellsShowTheElementsText) {
    RealEditor real(2, 3, false);
    real.matrix->setValue(1, 2, -2.5);
    real.panel->updateValues();
    EXPECT_EQ(real.table()->rowCount(), 2);
    EXPECT_EQ(real.table()->columnCount(), 3);
    EXPECT_EQ(real.table()->getValue(1, 2), "-2.500000e+00");
    EXPECT_EQ(real.table()->getValue(0, 0), "0.000000e+00");

    ComplexEditor complex(1, 1, false);
    complex.matrix->setValue(0, 0, Complex(1, -2));
    complex.panel->updateValues();
    EXPECT_EQ(complex.table()->getValue(0, 0), "(1.000000e+00,-2.000000e+00)");

    IntegerEditor integer(1, 1, false);
    // The model stores unsigned 32-bit values, so -7 is held as 4294967289. The cell must show it
    // as a signed number again.
    integer.matrix->setValue(0, 0, std::uint32_t(-7));
    integer.panel->updateValues();
    EXPECT_EQ(integer.table()->getValue(0, 0), "-7");
}

TEST_F(MatrixPanel, AnEditReachesTheModelExactly) {
    RealEditor editor(2, 2, false);
    // One typed text causes two changes of the item: the edit itself, then the panel's redisplay
    // with fewer digits. The panel has to tell them apart, or the second would overwrite
    // 1.23456789 with 1.234568.
    editor.type(1, 0, "1.23456789");
    EXPECT_EQ(editor.matrix->getValue(1, 0), 1.23456789);
    // The mirror cell stays 0 because no rule is set, which also shows that row and column are not
    // swapped on the way to the model.
    EXPECT_EQ(editor.matrix->getValue(0, 1), 0.0);
    EXPECT_EQ(editor.table()->getValue(1, 0), "1.234568e+00"); // redisplayed from the model
    EXPECT_EQ(editor.matrix->getValue(1, 0), 1.23456789);      // and not written back
}

// The edit is committed while the current cell is changing. A panel that wrote to the current cell
// instead of the edited one would put 3.5 over the 0.125 in (1, 1) and leave (0, 0) at 0.
TEST_F(MatrixPanel, AnEditCommittedAfterAMoveGoesToTheEditedElement) {
    RealEditor editor(2, 2, false);
    editor.matrix->setValue(1, 1, 0.125);
    editor.panel->updateValues();
    GUI_Table* table = editor.table();
    editor.panel->show();
    table->setCurrentCell(0, 0);
    // Opening the item for editing makes the toolkit create a line edit as a child of the table's
    // viewport, and that is where the next line looks for it.
    table->editItem(table->item(0, 0));
    auto* typing = table->viewport()->findChild<QLineEdit*>();
    // Without the in-place editor the rest has no meaning, so the test stops here. The editor
    // object is still destroyed on the way out and releases the panel and the matrix.
    ASSERT_NE(typing, nullptr);
    // The text is so far only in the line edit. Nothing reaches the item or the model until the
    // toolkit commits it.
    typing->setText("3.5");
    table->setCurrentCell(1, 1); // the user clicks another cell: the toolkit commits now
    EXPECT_EQ(editor.matrix->getValue(0, 0), 3.5);
    EXPECT_EQ(editor.matrix->getValue(1, 1), 0.125);
    editor.panel->hide();
}

// One typed text under one combination of rules. The four flags are in the order in which
// checkRules passes them on, and expected lists the whole matrix row by row, so that unwanted
// changes elsewhere are caught too.
template <class T> struct RuleCase {
    const char* name;
    bool symetric, antiSymetric, diagonal, conjugate;
    int row, col;
    const char* text;
    T expected[4]; // (0,0), (0,1), (1,0), (1,1)
};

// Each case starts from the 2 x 2 matrix with element (1, 0) = start and the others 0.
template <class Matrix, class T>
void checkRules(const std::vector<RuleCase<T>>& cases, const T& start) {
    // Each case gets a new matrix and a new panel, so neither the flags nor the elements of one
    // case can influence the next.
    for (const RuleCase<T>& c : cases) {
        MatrixEditor<Matrix, T> editor(2, 2, false);
        // The start value is set directly in the model and before any rule, so it is not mirrored.
        // A nonzero (1, 0) beside a zero (0, 1) shows whether an edit touches its mirror: a case
        // that leaves the pair alone ends with 0 and 5.
        editor.matrix->setValue(1, 0, start);
        editor.panel->updateValues();
        // Flags are passed even when false, so a case states the full set of rules. They apply to
        // later edits and do not rework the elements already there, as the 5 that survives an edit
        // of a diagonal cell shows.
        editor.panel->setSymetric(c.symetric);
        editor.panel->setAntiSymetric(c.antiSymetric);
        editor.panel->setDiagonal(c.diagonal);
        editor.panel->setConjugate(c.conjugate);
        editor.type(c.row, c.col, c.text);
        // The index runs row by row: k / 2 is the row and k % 2 the column, so k = 2 stands for
        // (1, 0), where the start value was.
        for (std::uint32_t k = 0; k < 4; ++k)
            EXPECT_EQ(editor.matrix->getValue(k / 2, k % 2), c.expected[k])
                << c.name << ": element (" << k / 2 << "," << k % 2 << ")";
    }
}

// A rule acts on the edited element and its mirror alone. Under the antisymmetric rule a diagonal
// element must equal its own negative, so whatever is typed there becomes 0. The diagonal rule
// sets an edited off-diagonal element and its mirror to 0 and lets edits on the diagonal through.
TEST_F(MatrixPanel, RulesOnARealMatrix) {
    // Typing 2.5 in (0, 1) gives 2.5, 2.5 for the symmetric rule and 2.5, -2.5 for the
    // antisymmetric one, replacing the 5 in both. The conjugate of a real is the number itself, so
    // that rule copies -4e-3 unchanged. The D of a Fortran exponent counts as an E, hence 1.5D2 is
    // 150 and not 1.5.
    checkRules<LA_RealMatrix, double>(
        {
            {"no rule", false, false, false, false, 0, 1, "2.5", {0, 2.5, 5, 0}},
            {"symmetric", true, false, false, false, 0, 1, "2.5", {0, 2.5, 2.5, 0}},
            {"symmetric, diagonal cell", true, false, false, false, 1, 1, "2.5", {0, 0, 5, 2.5}},
            {"antisymmetric", false, true, false, false, 0, 1, "2.5", {0, 2.5, -2.5, 0}},
            {"antisymmetric diagonal is 0", false, true, false, false, 1, 1, "2.5", {0, 0, 5, 0}},
            {"diagonal clears both mirrors", false, false, true, false, 0, 1, "2.5", {0, 0, 0, 0}},
            {"diagonal and symmetric", true, false, true, false, 0, 1, "2.5", {0, 0, 0, 0}},
            {"diagonal and symmetric, diagonal cell",
             true,
             false,
             true,
             false,
             1,
             1,
             "2.5",
             {0, 0, 5, 2.5}},
            {"conjugate mirrors a real",
             false,
             false,
             false,
             true,
             1,
             0,
             "-4e-3",
             {0, -4e-3, -4e-3, 0}},
            {"Fortran exponent", false, false, false, false, 0, 0, "1.5D2", {150, 0, 5, 0}},
        },
        5.0);
}

// The conjugate rule is where complex matrices differ from real ones: the mirror gets the opposite
// imaginary part, while the symmetric rule copies the value as it is and the antisymmetric one
// negates both parts.
TEST_F(MatrixPanel, RulesOnAComplexMatrix) {
    // For z = (1, 2) the three mirrors are all different: (1, -2) for the conjugate, (1, 2) for
    // the symmetric and (-1, -2) for the antisymmetric rule. A mix-up of the rules cannot pass.
    const Complex z(1, 2);
    const Complex five(5, 0);
    // A diagonal element is its own mirror, so under the conjugate rule its imaginary part must be
    // 0: typing (3,4) in (1, 1) stores (3, 0). With the diagonal rule set as well, an off-diagonal
    // edit still ends as 0 on both sides.
    checkRules<LA_ComplexMatrix, Complex>(
        {
            {"Hermitian", false, false, false, true, 0, 1, "(1,2)", {0, z, std::conj(z), 0}},
            {"Hermitian diagonal is real",
             false,
             false,
             false,
             true,
             1,
             1,
             "(3,4)",
             {0, 0, five, Complex(3, 0)}},
            {"symmetric", true, false, false, false, 0, 1, "(1,2)", {0, z, z, 0}},
            {"antisymmetric", false, true, false, false, 0, 1, "(1,2)", {0, z, -z, 0}},
            {"diagonal and Hermitian", false, false, true, true, 0, 1, "(1,2)", {0, 0, 0, 0}},
            {"no rule",
             false,
             false,
             false,
             false,
             1,
             1,
             "(0.5,-0.25)",
             {0, 0, five, Complex(0.5, -0.25)}},
        },
        five);
}

// Negation wraps around in unsigned arithmetic: the mirror of 7 is 4294967289, the bit pattern of
// -7, which a cell shows as "-7". An integer has no imaginary part, so the conjugate rule gives
// the same result as the symmetric one.
TEST_F(MatrixPanel, RulesOnAnIntegerMatrix) {
    checkRules<LA_IntegerMatrix, std::uint32_t>(
        {
            {"symmetric", true, false, false, false, 0, 1, "7", {0, 7, 7, 0}},
            {"antisymmetric", false, true, false, false, 0, 1, "7", {0, 7, std::uint32_t(-7), 0}},
            {"antisymmetric diagonal is 0", false, true, false, false, 0, 0, "7", {0, 0, 5, 0}},
            {"diagonal", false, false, true, false, 1, 0, "7", {0, 0, 0, 0}},
            {"conjugate mirrors", false, false, false, true, 0, 1, "7", {0, 7, 7, 0}},
        },
        5u);
}

TEST_F(MatrixPanel, CheckBoxCellsWriteFlags) {
    IntegerEditor editor(2, 2, false);
    // The second argument is a label, and it does not take part in the value: below, a checked
    // cell still reads back as "1".
    editor.panel->setCheckedMatrix(true, "on");
    editor.panel->setSymetric(true);
    // A change of the check state is signalled as a changed item, just like a new text, so the
    // flag takes the same path to the model and obeys the same rules. Checked is stored as 1 and
    // unchecked as 0.
    editor.table()->item(0, 1)->setCheckState(Qt::Checked); // the user's click
    EXPECT_EQ(editor.matrix->getValue(0, 1), 1u);
    EXPECT_EQ(editor.matrix->getValue(1, 0), 1u);
    // getValue() without a position reads the current cell, so the mirror has to be made current
    // first.
    editor.table()->setCurrentCell(1, 0);
    EXPECT_EQ(editor.table()->getValue(), "1"); // the mirror is shown checked
    // The edit is now made on the mirror side, which shows that the symmetric rule works in both
    // directions and for clearing as well as for setting.
    editor.table()->item(1, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(editor.matrix->getValue(0, 1), 0u);
}

TEST_F(MatrixPanel, ResizingFromTheSpinBoxes) {
    RealEditor editor(2, 2, true);
    editor.matrix->setValue(1, 1, 0.5);
    editor.panel->updateValues();
    // The X spin box holds the number of columns and the Y spin box the number of lines, while the
    // matrix takes its dimensions as lines first and columns second.
    GUI_SpinBox* columns = editor.spin(GUI_MatrixPanel<double>::COMPO_SB_XDIM);
    GUI_SpinBox* rows = editor.spin(GUI_MatrixPanel<double>::COMPO_SB_YDIM);
    ASSERT_NE(columns, nullptr);
    ASSERT_NE(rows, nullptr);
    // A matrix keeps at least one line and one column when edited here, unlike a vector, whose
    // editor can start from 0 elements.
    EXPECT_EQ(columns->minimum(), 1);
    EXPECT_EQ(columns->maximum(), 100000);
    EXPECT_EQ(rows->maximum(), 100000);
    EXPECT_EQ(columns->getValue(), "2");

    // Each step turns one spin box and lists the dimensions expected afterwards. The sizes run 2 x
    // 4, 3 x 4, 3 x 1, 5 x 1, so each dimension both follows its own box and stays put when the
    // other one moves; the lines only grow here.
    const struct {
        GUI_SpinBox* spin;
        int value;
        std::uint32_t lines, cols;
    } steps[] = {{columns, 4, 2, 4}, {rows, 3, 3, 4}, {columns, 1, 3, 1}, {rows, 5, 5, 1}};
    for (const auto& s : steps) {
        // The qualified name selects Qt's own integer setter, which signals a changed value. That
        // signal is what makes the panel resize the matrix, and the table then has to follow.
        s.spin->QSpinBox::setValue(s.value); // as the user's arrows do
        EXPECT_EQ(editor.matrix->getLinesNumber(), s.lines);
        EXPECT_EQ(editor.matrix->getColumnsNumber(), s.cols);
        EXPECT_EQ(editor.table()->rowCount(), int(s.lines));
        EXPECT_EQ(editor.table()->columnCount(), int(s.cols));
    }
    // The matrix was cut to one column, which dropped the 0.5 in (1, 1). Growing again must give a
    // cleared element and not bring back what was there before.
    columns->QSpinBox::setValue(2);
    rows->QSpinBox::setValue(2);
    EXPECT_EQ(editor.matrix->getValue(1, 1), 0.0); // the column had gone
}

// A refresh has to set two spin boxes one after the other. If either change were taken for the
// user's, the model would be resized to one new and one old dimension. With 4 columns and still 2
// lines, for instance, it would become 2 x 4 and lose the 7 in (2, 3).
TEST_F(MatrixPanel, RefreshingFromTheModelNeverResizesIt) {
    RealEditor editor(2, 2, true);
    // The model changes without the panel being told, so the table and the spin boxes still stand
    // at 2 x 2 until updateValues is called.
    editor.matrix->setDimensions(3, 4);
    editor.matrix->setValue(2, 3, 7.0);
    editor.panel->updateValues();
    EXPECT_EQ(editor.matrix->getLinesNumber(), 3u);
    EXPECT_EQ(editor.matrix->getColumnsNumber(), 4u);
    EXPECT_EQ(editor.matrix->getValue(2, 3), 7.0);
    EXPECT_EQ(editor.table()->rowCount(), 3);
    EXPECT_EQ(editor.table()->columnCount(), 4);
    EXPECT_EQ(editor.table()->getValue(2, 3), "7.000000e+00");
    // The boxes must show the new size, or the next user step would start from a stale number.
    EXPECT_EQ(editor.spin(GUI_MatrixPanel<double>::COMPO_SB_XDIM)->getValue(), "4");
    EXPECT_EQ(editor.spin(GUI_MatrixPanel<double>::COMPO_SB_YDIM)->getValue(), "3");

    // And the other way round, shrinking both.
    editor.matrix->setDimensions(1, 1);
    // Shrinking is the other risky direction: the table has more cells than the matrix has
    // elements until the refresh has cut it down.
    editor.panel->updateValues();
    EXPECT_EQ(editor.matrix->getLinesNumber(), 1u);
    EXPECT_EQ(editor.matrix->getColumnsNumber(), 1u);
    EXPECT_EQ(editor.table()->rowCount(), 1);
}

// Lowers the process's address-space limit to what it uses now plus headroom bytes, for one
// scope, so that a larger allocation is refused.
class AddressSpaceLimit {
public:
    // The limit is worked out from the memory in use at this moment, so an object must be made
    // just before the allocation it is meant to refuse. With 10000 pages in use and a headroom of
    // 1048576 bytes, it is 40960000 + 1048576 = 42008576 bytes.
    explicit AddressSpaceLimit(unsigned long headroom) {
        getrlimit(RLIMIT_AS, &mSaved);
        // The first number in statm is the total size of the process in pages. If the file cannot
        // be read, pages stays 0, and ok() then reports false.
        unsigned long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit lowered = mSaved;
        // Only the soft limit is lowered. The hard limit stays as it was, which is what allows the
        // destructor to raise the soft one again without special rights.
        lowered.rlim_cur = pages * 4096UL + headroom;
        // The test on pages comes first, so no limit is set when the size in use is unknown.
        mOk = pages > 0 && setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    // Runs at the end of the scope, also when an assertion or a skip leaves the test early, so
    // later tests get their full address space back.
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &mSaved); }
    bool ok() const { return mOk; }
    /// True when a block of that size is refused, as the test needs: the allocator may still
    /// hold that much room freed by earlier tests, which no limit refuses.
    static bool refuses(std::size_t bytes) {
        // Meaningful while a limit is in force. The block is given back at once, and freeing a
        // null pointer does nothing, so neither outcome leaves memory behind.
        void* block = std::malloc(bytes);
        std::free(block);
        return block == nullptr;
    }

private:
    rlimit mSaved{};
    bool mOk = false;
};

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, while Clang answers through __has_feature.
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The question is asked in a nested #if because a compiler without __has_feature could not parse
// the call, even behind a defined() on the same line.
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif

// A refused resize must leave everything as it was: the model, its values, the table and the
// number in the spin box. The refusal is reported as a line on the standard output.
TEST_F(MatrixPanel, ASizeThatCannotBeAllocatedIsRefused) {
    if (SANITIZED)
        GTEST_SKIP() << "the sanitizer's allocator ends the process instead of refusing";
    // The last element gets a value so that a resize that dropped or cleared the old storage
    // before the new one was available would show.
    ComplexEditor editor(3, 3, true);
    editor.matrix->setValue(2, 2, Complex(1.5, 0));
    editor.panel->updateValues();
    VectorEditor vector(3, true);
    vector.vector->setValue(2, 2.5);
    vector.panel->updateValues();
    StdoutCapture capture;
    capture.start();
    {
        // The headroom is 1048576 bytes, while 3 x 100000 elements of 16 bytes need 4800000, so
        // the new block cannot fit.
        AddressSpaceLimit limit(1 << 20); // 100000 columns of 3 complex lines need 4.8 MB
        ASSERT_TRUE(limit.ok());
        if (!AddressSpaceLimit::refuses(4800000))
            GTEST_SKIP() << "the allocator holds room enough for the refused size";
        // The limit must still be in force when the spin box signals its new value, since the
        // panel tries to resize the matrix within this call.
        editor.spin(GUI_MatrixPanel<Complex>::COMPO_SB_XDIM)->QSpinBox::setValue(100000);
    }
    {
        // A second, lower limit is needed: the 800000 bytes of 100000 reals would fit into the 1
        // MB of the first one but not into these 262144 bytes.
        AddressSpaceLimit limit(1 << 18); // 100000 reals need 800 kB
        ASSERT_TRUE(limit.ok());
        if (!AddressSpaceLimit::refuses(800000))
            GTEST_SKIP() << "the allocator holds room enough for the refused size";
        vector.spin()->QSpinBox::setValue(100000);
    }
    // Read after both scopes have closed, so the checks below work with the normal limit again.
    const std::string said = capture.stop();
    EXPECT_NE(said.find("not enough memory for a matrix of 3 lines and 100000 columns.\n"),
              std::string::npos);
    EXPECT_NE(said.find("not enough memory for a vector of 100000 elements.\n"), std::string::npos);
    EXPECT_EQ(editor.matrix->getColumnsNumber(), 3u);
    EXPECT_EQ(editor.matrix->getValue(2, 2), Complex(1.5, 0));
    // The box had already moved to 100000 when the resize failed, so the panel has to set it back
    // to the size the matrix really has.
    EXPECT_EQ(editor.spin(GUI_MatrixPanel<Complex>::COMPO_SB_XDIM)->getValue(), "3");
    EXPECT_EQ(editor.table()->columnCount(), 3);
    EXPECT_EQ(vector.vector->getDimension(), 3u);
    EXPECT_EQ(vector.vector->getValue(2), 2.5);
    EXPECT_EQ(vector.spin()->getValue(), "3");
}

TEST_F(MatrixPanel, LayoutOfThePanel) {
    RealEditor shown(1, 1, true);
    EXPECT_TRUE(shown.panel->instanceOf("GUI_MatrixPanel"));
    EXPECT_EQ(shown.table()->getFlagId(), GUI_MatrixPanel<double>::COMPO_TABLE);
    EXPECT_NE(shown.spin(GUI_MatrixPanel<double>::COMPO_SB_XDIM), nullptr);

    // A panel made without a matrix and without dimension boxes still has a table, with one row
    // and three columns as a placeholder.
    GUI_MatrixPanel<double>* bare = GUI_MatrixPanel<double>::New(false);
    GUI_Table* table = bare->getTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(bare->getComponent(GUI_MatrixPanel<double>::COMPO_SB_XDIM), nullptr);
    EXPECT_EQ(bare->getMatrix(), nullptr);
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->columnCount(), 3);
    // Columns are as wide as the sample text in the panel's font. The blank at the end of the
    // sample is part of it and keeps a number from touching the border.
    const int width =
        bare->fontMetrics().horizontalAdvance(QString::fromStdString("0.000000e+00 "));
    for (int c = 0; c < 3; ++c) {
        // Labels count from 1 although the cells are addressed from 0: column 0 is labelled "1".
        EXPECT_EQ(table->getColumnLabel(c), std::to_string(c + 1));
        EXPECT_EQ(table->columnWidth(c), width);
    }
    // The sample depends on the element type: a complex one needs room for two numbers and the
    // punctuation, an integer just for one digit and the blank.
    EXPECT_EQ(GUI_MatrixPanel<Complex>::sampleText(), "(0.000000e+00,0.000000e+00) ");
    EXPECT_EQ(GUI_MatrixPanel<std::uint32_t>::sampleText(), "0 ");

    // Without a matrix the table is shown as it is and nothing is written.
    bare->updateValues();
    table->item(0, 0);
    // The choice is applied to the header's sections: Interactive lets the user drag the borders,
    // Fixed does not.
    bare->setColumnsResizabled(true);
    EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    bare->setColumnsResizabled(false);
    EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    bare->Delete();
}

TEST_F(MatrixPanel, TheModelIsSharedUntilReset) {
    GUI_RootPanel* root = GUI_RootPanel::New();
    LA_RealMatrix* first = LA_RealMatrix::New(2, 2);
    LA_RealMatrix* second = LA_RealMatrix::New(1, 4);
    // This form of New both places the panel in the root and takes the matrix, hence the count of
    // 2: one reference from the test and one from the panel.
    GUI_MatrixPanel<double>* panel = GUI_MatrixPanel<double>::New(*root, *first, false);
    EXPECT_EQ(root->getChild(0), panel);
    EXPECT_EQ(panel->getMatrix(), first);
    EXPECT_EQ(first->getReferenceCount(), 2);
    // Setting the matrix the panel already has must neither add a reference nor drop one.
    panel->setMatrix(*first); // already the panel's
    EXPECT_EQ(first->getReferenceCount(), 2);
    // Replacing the model releases the first matrix and shows the second, whose four columns
    // appear in the table at once.
    panel->setMatrix(*second);
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_EQ(panel->getTable()->columnCount(), 4);
    // After a reset the panel holds no matrix and the table is emptied, so no cell is left to
    // edit.
    panel->resetMatrix();
    EXPECT_EQ(panel->getMatrix(), nullptr);
    EXPECT_EQ(second->getReferenceCount(), 1);
    EXPECT_EQ(panel->getTable()->rowCount(), 0);
    panel->setMatrix(*second);
    // This gives up the test's reference only. The root still holds the panel as its child until
    // it is deleted itself, and the panel then releases the matrix, bringing its count from 2 back
    // to 1.
    panel->Delete();
    root->Delete(); // the panel goes with the root and lets go of the matrix
    EXPECT_EQ(second->getReferenceCount(), 1);
    first->Delete();
    second->Delete();
}

TEST_F(MatrixPanel, AnUnknownIdIsReportedAndChangesNothing) {
    RealEditor editor(1, 1, false);
    editor.matrix->setValue(0, 0, 2.0);
    // The table is not part of the panel and carries the id 7, which the panel does not handle.
    // The panel goes by the id of the component it is handed, and that id appears in its message.
    GUI_Table* stranger = GUI_Table::New(nullptr, 7);
    StdoutCapture capture;
    capture.start();
    editor.panel->componentClicked(*stranger);
    // The comparison is for equality, so nothing else may be printed. The report ends the
    // handling, and the 2 in the model is untouched.
    EXPECT_EQ(capture.stop(), "action unknown !7\n");
    EXPECT_EQ(editor.matrix->getValue(0, 0), 2.0);
    stranger->Delete();
}

using VectorPanel = GuiTest;

TEST_F(VectorPanel, EditsResizesAndRefreshes) {
    // An empty vector is a valid start: there are no rows, but the single column and its label are
    // already there.
    VectorEditor editor(0, true);
    EXPECT_EQ(editor.table()->rowCount(), 0);
    EXPECT_EQ(editor.table()->columnCount(), 1);
    EXPECT_EQ(editor.table()->getColumnLabel(0), GUI_Object::translate("Values"));
    ASSERT_NE(editor.spin(), nullptr);
    EXPECT_EQ(editor.spin()->maximum(), 100000);

    // Growing from 0 shows that the spin box can fill an empty vector, and the new cells must be
    // editable straight away.
    editor.spin()->QSpinBox::setValue(3);
    EXPECT_EQ(editor.vector->getDimension(), 3u);
    EXPECT_EQ(editor.table()->rowCount(), 3);
    editor.table()->item(2, 0)->setText("-1.25e-3");
    EXPECT_EQ(editor.vector->getValue(2), -1.25e-3);
    EXPECT_EQ(editor.table()->getValue(2, 0), "-1.250000e-03");

    // The same rule as for matrices: the model was resized elsewhere, and the refresh adapts the
    // table and the spin box without resizing the model in turn.
    editor.vector->setDimension(5);
    editor.panel->updateValues();
    EXPECT_EQ(editor.vector->getDimension(), 5u);
    EXPECT_EQ(editor.table()->rowCount(), 5);
    EXPECT_EQ(editor.spin()->getValue(), "5");

    editor.panel->setDimensionLabel("Levels");
    editor.panel->setValuesLabel("Hz");
    EXPECT_EQ(editor.table()->getColumnLabel(0), "Hz");
}

TEST_F(VectorPanel, ACellOfRealsWhoseTextIsNotANumberKeepsItsElement) {
    VectorEditor vector(2, false);
    vector.vector->setValue(1, 2.5);
    RealEditor matrix(2, 2, false);
    matrix.matrix->setValue(0, 1, -4.0);
    vector.panel->updateValues();
    matrix.panel->updateValues();
    // The texts "1e" and "3x" begin with a valid number, so a reader that stops at the first bad
    // character would store 1 or 3. "abc" and the empty text would come out as 0 from such a
    // reader. The starting values 2.5 and -4 differ from all of these.
    for (const char* typed : {"abc", "1e", "", "3x"}) {
        vector.table()->item(1, 0)->setText(typed);
        EXPECT_EQ(vector.vector->getValue(1), 2.5) << typed;
        // The refused text must not stay on screen either: the cell goes back to showing the
        // element it still stands for.
        EXPECT_EQ(vector.table()->getValue(1, 0), "2.500000e+00") << typed;
        matrix.table()->item(0, 1)->setText(typed);
        EXPECT_EQ(matrix.matrix->getValue(0, 1), -4.0) << typed;
        EXPECT_EQ(matrix.table()->getValue(0, 1), "-4.000000e+00") << typed;
    }
}

TEST_F(VectorPanel, WithoutDimensionSpinBox) {
    VectorEditor editor(2, false);
    EXPECT_EQ(editor.spin(), nullptr);
    // There is no dimension box to label here, and the call must simply have no effect.
    editor.panel->setDimensionLabel("ignored");
    EXPECT_TRUE(editor.panel->instanceOf("GUI_VectorPanel"));
    // The reset releases the panel's reference, leaving the one held by the editor. The editor's
    // destructor later deletes a panel that no longer has a vector.
    editor.panel->resetVector();
    EXPECT_EQ(editor.table()->rowCount(), 0);
    EXPECT_EQ(editor.vector->getReferenceCount(), 1);
}

using EditorWindows = GuiTest;

TEST_F(EditorWindows, MatrixWindowForwardsTheRules) {
    GUI_RootWindow* main = GUI_RootWindow::New();
    LA_RealMatrix* matrix = LA_RealMatrix::New(2, 2);
    auto* window = GUI_MatrixWindow<double>::New(*main, false, *matrix, true);
    EXPECT_EQ(window->getName(), GUI_Object::translate("Matrix Window"));
    EXPECT_TRUE(window->instanceOf("GUI_MatrixWindow"));
    EXPECT_EQ(window->getParent(), main);
    GUI_MatrixPanel<double>* panel = window->getMatrixPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMatrix(), matrix);
    window->setSymetric(true);
    window->setDiagonal(true);
    window->setColumnsResizabled(true);
    // Both rules are on and the cell is off the diagonal, so the diagonal rule wins and the 3 ends
    // as 0 in both places.
    panel->getTable()->item(0, 1)->setText("3");
    EXPECT_EQ(matrix->getValue(0, 1), 0.0);
    EXPECT_EQ(matrix->getValue(1, 0), 0.0);
    window->setDiagonal(false);
    window->setAntiSymetric(true);
    window->setSymetric(false);
    // With the diagonal rule off and the antisymmetric one on, the same text now reaches the model
    // and its mirror gets -3.
    panel->getTable()->item(0, 1)->setText("3");
    EXPECT_EQ(matrix->getValue(1, 0), -3.0);
    // The antisymmetric rule is not switched off by the test before this call. The result 4
    // instead of -4 shows that the conjugate rule now decides the mirror.
    window->setConjugate(true);
    panel->getTable()->item(0, 1)->setText("4");
    EXPECT_EQ(matrix->getValue(1, 0), 4.0);
    window->Delete();
    main->Delete();
    // Checked after the main window has gone as well, since by then the window, its panel and
    // their reference to the matrix must all be released.
    EXPECT_EQ(matrix->getReferenceCount(), 1);
    matrix->Delete();
}

// Opened at their default size, the editor windows show every value whole, complex values
// included, and their columns share the room of a widened window.
TEST_F(EditorWindows, ShowEveryValueWholeAndFollowAWiderWindow) {
    GUI_RootWindow* main = GUI_RootWindow::New();
    LA_ComplexMatrix* complex = LA_ComplexMatrix::New(3, 3);
    // Minus signs and three-digit exponents make texts longer than the sample that sets the usual
    // column width. The real sample has 13 characters with its blank, while -1.5e-123 is shown as
    // "-1.500000e-123" and needs 14.
    complex->setValue(0, 1, Complex(-1.234567e-29, -9.876543e+15));
    complex->setValue(2, 2, Complex(1.0, -1e-300));
    LA_RealMatrix* real = LA_RealMatrix::New(2, 4);
    real->setValue(1, 3, -1.5e-123);
    LA_RealVector* vector = LA_RealVector::New(3);
    vector->setValue(2, -2.5e+100);
    std::vector<GUI_ChildWindow*> windows = {
        GUI_MatrixWindow<Complex>::New(*main, false, *complex, false),
        GUI_MatrixWindow<double>::New(*main, false, *real, true),
        GUI_VectorWindow<double>::New(*main, false, *vector, true)};
    // In the same order as the windows above, because both are read with the same index.
    const char* names[] = {"complex", "real", "vector"};
    for (std::size_t i = 0; i < windows.size(); ++i) {
        GUI_ChildWindow* window = windows[i];
        // The size is fitted before the window is shown, and the events are processed afterwards
        // so that the toolkit has finished its layout when the widths are measured.
        window->fitToContents();
        window->show();
        QCoreApplication::processEvents();
        TestScreen::snapshot(*window, QString("editor-") + names[i]);
        GUI_Table* table = window->findChild<GUI_Table*>();
        ASSERT_NE(table, nullptr) << names[i];
        TestScreen::expectValuesWhole(*table, names[i]);
        // A narrow table must not make the window narrower than its own title.
        EXPECT_GE(window->width(), window->fontMetrics().horizontalAdvance(window->windowTitle()))
            << names[i];

        std::vector<int> before;
        for (int c = 0; c < table->columnCount(); ++c)
            before.push_back(table->columnWidth(c));
        // The extra 300 pixels should go to the columns. At least 250 are asked for below, which
        // leaves some room for what the layout keeps, and no single column may shrink.
        window->resize(window->width() + 300, window->height());
        QCoreApplication::processEvents();
        int grown = 0;
        for (int c = 0; c < table->columnCount(); ++c) {
            EXPECT_GE(table->columnWidth(c), before[std::size_t(c)]) << names[i];
            grown += table->columnWidth(c) - before[std::size_t(c)];
        }
        EXPECT_GE(grown, 250) << names[i] << ": the columns keep their width";
        window->Delete();
    }
    main->closeChildrenWindow();
    main->Delete();
    complex->Delete();
    real->Delete();
    vector->Delete();
}

// A matrix larger than the screen: the window takes the screen's available area at most and
// the table scrolls.
TEST_F(EditorWindows, ALargeMatrixOpensWithinTheScreen) {
    GUI_RootWindow* main = GUI_RootWindow::New();
    LA_ComplexMatrix* matrix = LA_ComplexMatrix::New(60, 60);
    // A complex sample text has 28 characters, so 60 columns ask for about 1680 characters in
    // width, far more than a usual screen offers.
    auto* window = GUI_MatrixWindow<Complex>::New(*main, false, *matrix, false);
    window->fitToContents();
    window->show();
    QCoreApplication::processEvents();
    TestScreen::expectOnScreen(*window, "60 x 60 matrix");
    GUI_Table* table = window->getMatrixPanel()->getTable();
    TestScreen::expectValuesWhole(*table, "60 x 60 matrix", false);
    // A scroll bar whose maximum is above 0 has something to scroll to, so this shows in both
    // directions that the table is larger than its visible part.
    EXPECT_GT(table->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(table->verticalScrollBar()->maximum(), 0);
    window->Delete();
    main->closeChildrenWindow();
    main->Delete();
    matrix->Delete();
}

TEST_F(EditorWindows, VectorWindowForwardsTheLabels) {
    GUI_RootWindow* main = GUI_RootWindow::New();
    LA_RealVector* vector = LA_RealVector::New(2);
    auto* window = GUI_VectorWindow<double>::New(*main, false, *vector, true);
    EXPECT_EQ(window->getName(), GUI_Object::translate("Vector Window"));
    EXPECT_TRUE(window->instanceOf("GUI_VectorWindow"));
    GUI_VectorPanel<double>* panel = window->getVectorPanel();
    ASSERT_NE(panel, nullptr);
    // The window passes the labels on to its panel. The label of the values appears as the column
    // header, and changing labels leaves the rows alone.
    window->setValuesLabel("Frequencies");
    window->setDimensionLabel("Levels");
    EXPECT_EQ(panel->getTable()->getColumnLabel(0), "Frequencies");
    EXPECT_EQ(panel->getTable()->rowCount(), 2);
    window->Delete();
    main->Delete();
    EXPECT_EQ(vector->getReferenceCount(), 1);
    vector->Delete();
}
// A complex cell keeps its element for a text that is not a number, as a real cell does, and
// its window says why in its status line; a real alone is the element with no imaginary part.
TEST_F(EditorWindows, ACellOfComplexNumbersWhoseTextIsNotANumberKeepsItsElement) {
    GUI_RootWindow* main = GUI_RootWindow::New();
    LA_ComplexMatrix* matrix = LA_ComplexMatrix::New(2, 2);
    matrix->setValue(0, 0, Complex(1, 0));
    auto* window = GUI_MatrixWindow<Complex>::New(*main, false, *matrix, false);
    GUI_Table* table = window->getMatrixPanel()->getTable();
    // "(1,x)" has a good real part and a bad imaginary part, and "2,5" uses a comma as a decimal
    // sign; both are refused as a whole instead of being stored in part. For "1e" a reading of 1
    // would equal the element, so there it is the status line that shows the refusal.
    for (const char* typed : {"abc", "1e", "", "(1,x)", "2,5"}) {
        table->item(0, 0)->setText(typed);
        EXPECT_EQ(matrix->getValue(0, 0), Complex(1, 0)) << typed;
        EXPECT_EQ(table->getValue(0, 0), "(1.000000e+00,0.000000e+00)") << typed;
        EXPECT_EQ(window->statusBar()->currentMessage().toStdString(),
                  GUI_NumberField::refusal(typed))
            << typed;
    }
    // The accepted edit also clears the message that the last refused text had left in the status
    // line.
    table->item(0, 0)->setText("2.5");
    EXPECT_EQ(matrix->getValue(0, 0), Complex(2.5, 0));
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
    table->item(0, 1)->setText("(0.5,-1)");
    EXPECT_EQ(matrix->getValue(0, 1), Complex(0.5, -1));
    window->Delete();
    main->Delete();
    matrix->Delete();
}

} // namespace
