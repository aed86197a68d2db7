// VTG_PolarizationsRootPanel: the editors of the dipole matrices and their following of the
// array's size.
#include "VTG_PolarizationsRootPanel.h"

#include "GUI_MatrixPanel.h"
#include "GUI_ParentWindow.h"
#include "GUI_RootHBoxLayout.h"
#include "LA_RealMatrix.h"

// Shows one editor per dipole matrix, side by side, and keeps child i tied to matrix i of a shared
// array. While the counts agree, updateValues hands each editor its current matrix; when they
// differ, it builds a whole new panel on the same window. initComponents ends with that refresh,
// so it must add exactly one child per matrix: otherwise each new panel would find a mismatch and
// replace itself again.
const std::string VTG_PolarizationsRootPanel::mLabels[mLabelsLength] = {
    "X Direction Polarization", "Y Direction Polarization", "Z Direction Polarization"};

VTG_PolarizationsRootPanel::VTG_PolarizationsRootPanel(GUI_ParentWindow& parent,
                                                       COM_Array<LA_RealMatrix>* polarizations)
    : GUI_RootPanel(parent), mPolarizations(polarizations) {
    setType("VTG_PolarizationsRootPanel");
    // The reference is taken in the name of this panel, and the destructor gives it back under the
    // same owner.
    if (mPolarizations != nullptr)
        mPolarizations->addReference(this);
    initComponents();
}

VTG_PolarizationsRootPanel::~VTG_PolarizationsRootPanel() {
    if (mPolarizations != nullptr)
        mPolarizations->subReference(this);
    mPolarizations = nullptr;
}

void VTG_PolarizationsRootPanel::initComponents() {
    GUI_RootHBoxLayout* row = GUI_RootHBoxLayout::New(*this);
    const unsigned long n = mPolarizations != nullptr ? mPolarizations->size() : 0;
    for (unsigned long i = 0; i < n; ++i) {
        LA_RealMatrix* matrix = mPolarizations->get(i);
        // An empty slot still gets an editor, without a matrix, so that later children keep the
        // index of their matrix.
        GUI_MatrixPanel<double>* editor = matrix != nullptr
                                              ? GUI_MatrixPanel<double>::New(*this, *matrix, false)
                                              : GUI_MatrixPanel<double>::New(*this, false);
        editor->setLineWidth(1);
        // Matrices past the end of the label table get an editor without a label.
        if (i < mLabelsLength)
            editor->setLabel(translate(mLabels[i]));
        row->addPanel(*editor);
        editor->Delete();
    }
    row->Delete();
    updateValues();
}

void VTG_PolarizationsRootPanel::updateValues() {
    const unsigned long n = mPolarizations != nullptr ? mPolarizations->size() : 0;
    // For example, a panel built for one matrix whose array now holds three finds 3 against 1 and
    // is replaced by a panel with three editors.
    if (n != mChildren->size()) {
        // One editor per matrix: a new panel takes this one's place on the window, which
        // releases this one; the array is held meanwhile, and nothing here is touched after.
        GUI_ParentWindow* window = getWindow();
        COM_Array<LA_RealMatrix>* array = mPolarizations;
        if (window == nullptr || array == nullptr)
            return;
        array->addReference();
        New(*window, array)->Delete();
        array->Delete();
        window->adjustSize();
        return;
    }
    for (unsigned long i = 0; i < n; ++i) {
        auto* editor = dynamic_cast<GUI_MatrixPanel<double>*>(getChild(i));
        LA_RealMatrix* matrix = mPolarizations->get(i);
        if (editor == nullptr)
            continue;
        // An empty slot clears its editor, which would otherwise go on showing the matrix it had
        // before.
        if (matrix == nullptr)
            editor->resetMatrix();
        else
            editor->setMatrix(*matrix);
    }
    GUI_RootPanel::updateValues();
}
