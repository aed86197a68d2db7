// VTG_Captor: sizing of the density-matrix selections, the index rule shared by isRho and
// setRhoVisible, and the captor's trace text.
#include "VTG_Captor.h"

#include "COM_Real.h"
#include "LA_IntegerMatrix.h"
#include "LA_RealVector.h"

// Stores what one captor displays: a square matrix of 0/1 flags for each Bloch equation, switches
// for the field components and a position of one to three coordinates. It starts with one 1 x 1
// matrix, cleared, and a one-dimensional position at 0. The two sizing methods keep all matrices
// the same size and clear every flag, so selections have to be made after sizing. Reading and
// writing a flag go through the same index clamping, so both reach the same element.
VTG_Captor::VTG_Captor() {
    setType("VTG_Captor");
    mShowRho = COM_Array<LA_IntegerMatrix>::New(true);
    LA_IntegerMatrix* matrix = LA_IntegerMatrix::New(1, 1);
    matrix->initValues(0);
    mShowRho->add(matrix);
    matrix->Delete();
    mPosition = LA_RealVector::New(1);
    mPosition->initValues(0.0);
}

VTG_Captor::~VTG_Captor() {
    mShowRho->Delete();
    mPosition->Delete();
}

// The flags are cleared even when the size does not change.
void VTG_Captor::setRhoSize(unsigned long n) {
    const auto size = static_cast<std::uint32_t>(n);
    for (unsigned long k = 0; k < mShowRho->size(); ++k) {
        if (LA_IntegerMatrix* matrix = mShowRho->get(k)) {
            matrix->setDimensions(size, size);
            matrix->initValues(0);
        }
    }
}

void VTG_Captor::setBlochEquationsNumber(unsigned long n) {
    // Read before the array is resized, because the size comes from its first matrix. From an
    // empty array it is 0, and the new matrices then have no elements until setRhoSize is called.
    const auto size = static_cast<std::uint32_t>(getRhoSize());
    mShowRho->setSize(n);
    for (unsigned long k = 0; k < n; ++k) {
        LA_IntegerMatrix* matrix = LA_IntegerMatrix::New(size, size);
        matrix->initValues(0);
        mShowRho->set(k, matrix);
        matrix->Delete();
    }
}

// The first matrix answers for all of them, since the sizing methods give each the same
// dimensions. An empty array or a null first entry gives 0.
unsigned long VTG_Captor::getRhoSize() const {
    const LA_IntegerMatrix* first = mShowRho->size() > 0 ? mShowRho->get(0) : nullptr;
    return first != nullptr ? first->getLinesNumber() : 0;
}

// Unlike i and j, k is not clamped: beyond the array the result is null, which makes setRhoVisible
// do nothing and isRho return false.
LA_IntegerMatrix* VTG_Captor::getShowRho(unsigned long k) const {
    return k < mShowRho->size() ? mShowRho->get(k) : nullptr;
}

namespace {

// The element an (i, j) request stands for: indices beyond the matrix are clamped to its last
// row and column; null when there is no such element at all.
template <class Matrix> auto* clampedElement(Matrix* matrix, unsigned long i, unsigned long j) {
    using Element = decltype(matrix->getValues());
    if (matrix == nullptr)
        return Element(nullptr);
    const unsigned long rows = matrix->getLinesNumber();
    const unsigned long columns = matrix->getColumnsNumber();
    // This has to precede the clamping, as rows - 1 would wrap around for an unsigned 0.
    if (rows == 0 || columns == 0)
        return Element(nullptr);
    if (i >= rows)
        i = rows - 1;
    if (j >= columns)
        j = columns - 1;
    // Elements lie row by row. In a 3 x 3 matrix the request (5, 1) is clamped to (2, 1) and gives
    // offset 2 * 3 + 1 = 7.
    return matrix->getValues() + (i * columns + j);
}

} // namespace

void VTG_Captor::setRhoVisible(unsigned long k, unsigned long i, unsigned long j, bool value) {
    if (std::uint32_t* element = clampedElement(getShowRho(k), i, j))
        *element = value ? 1 : 0;
}

bool VTG_Captor::isRho(unsigned long k, unsigned long i, unsigned long j) const {
    const std::uint32_t* element =
        clampedElement(static_cast<const LA_IntegerMatrix*>(getShowRho(k)), i, j);
    return element != nullptr && *element != 0;
}

// Each overload sets the dimension before writing, since the vector may still have the length
// another overload gave it.
void VTG_Captor::setPosition(double x) {
    mPosition->setDimension(1);
    (*mPosition)[0] = x;
}

void VTG_Captor::setPosition(double x, double y) {
    mPosition->setDimension(2);
    (*mPosition)[0] = x;
    (*mPosition)[1] = y;
}

void VTG_Captor::setPosition(double x, double y, double z) {
    mPosition->setDimension(3);
    (*mPosition)[0] = x;
    (*mPosition)[1] = y;
    (*mPosition)[2] = z;
}

std::string VTG_Captor::toString() const {
    std::string text = getIdentityString() + ":\n";
    text += std::string("\t ShowEx:") + (mShowEx ? "1" : "0") + "\n";
    text += std::string("\t ShowEy:") + (mShowEy ? "1" : "0") + "\n";
    text += std::string("\t ShowEz:") + (mShowEz ? "1" : "0") + "\n";
    text += "\t Location:" + std::to_string(mLocation) + "\n";
    text += "\t RelativePosition:" + COM_Real::toString(mRelativePosition, 8, 6) + "\n";
    text += "\t Position:" + mPosition->toString() + "\n";
    // Unlike the lines above, the last two labels end their own line.
    text += "\t ShowRho:\n" + mShowRho->toString() + "\n";
    text += "\t EDim:\n" + std::to_string(mEDimension) + "\n";
    return text;
}
