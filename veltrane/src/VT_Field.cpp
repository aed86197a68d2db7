// Storage, reshaping and persistence of a field on grid points.
#include "VT_Field.h"

#include "COM_Integer.h"
#include "MM_Class.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Keeps the values of all points in one flat array, point after point, so component c of point p
// sits at p * mDimension + c. Reshaping moves the values to the new layout, while setValues copies
// a flat block and may leave the shape as it was. Saving writes the shape with exactly the values
// it covers, and loading checks that match before taking the values over.
VT_Field::VT_Field(unsigned long size, unsigned long dim)
    : mDimension(dim), mSize(size), mValues(size * dim, 0.0) {
    setType("VT_Field");
}

VT_Field::VT_Field(const VT_Field& field)
    : COM_Object(field), MM_Object(), VT_Object(), mDimension(field.mDimension), mSize(field.mSize),
      mValues(field.mValues) {
    setType("VT_Field");
}

void VT_Field::setDimensions(unsigned long size, unsigned long dim) {
    if (size == mSize && dim == mDimension)
        return;
    // Values move by point and component, not by flat position: from 2 points of 3 to 3 points of
    // 2, component 0 of point 1 goes from index 3 to index 2, the third components are dropped and
    // point 2 is zero.
    std::vector<double> values(size * dim, 0.0);
    const unsigned long points = std::min(size, mSize);
    const unsigned long components = std::min(dim, mDimension);
    for (unsigned long p = 0; p < points; ++p)
        for (unsigned long c = 0; c < components; ++c)
            values[p * dim + c] = mValues[p * mDimension + c];
    mValues.swap(values);
    mSize = size;
    mDimension = dim;
}

void VT_Field::setValues(const double* values, unsigned long n, unsigned long dim) {
    const unsigned long count = n * dim;
    // The shape changes only when the storage is too small. A field of 4 points by 2 given 3 by 2
    // keeps its shape, takes 6 values and has its last 2 zeroed.
    if (mValues.size() < count) {
        mValues.assign(count, 0.0);
        mDimension = dim;
        mSize = n;
    }
    // memmove: the values may be this field's own.
    if (count > 0 && values != mValues.data())
        std::memmove(mValues.data(), values, count * sizeof(double));
    std::fill(mValues.begin() + static_cast<std::ptrdiff_t>(count), mValues.end(), 0.0);
}

void VT_Field::setValues(const VT_Field& field) {
    setValues(field.getValues(), field.mSize, field.mDimension);
}

void VT_Field::setValues(const VT_Field* field) {
    if (field != nullptr)
        setValues(*field);
}

void VT_Field::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mDimension", mDimension);
    mclass.addAttributeToMetaFields("mSize", mSize);
    const std::vector<double> values(
        mValues.begin(), mValues.begin() + static_cast<std::ptrdiff_t>(mSize * mDimension));
    mclass.addAttributeToMetaFields("mValues", values);
}

void VT_Field::loadFromMetaClass(const MM_Class& mclass) {
    mclass.getAttributeFromMetaFields("mDimension", &mDimension);
    mclass.getAttributeFromMetaFields("mSize", &mSize);
    std::vector<double> values;
    // Without stored values the vector stays empty, and the test below then accepts only a shape
    // of zero values.
    if (mclass.getFromMetaFields("mValues") == nullptr)
        print("no attribute mValues stored in class " + mclass.getName() + ".\n");
    else
        mclass.getAttributeFromMetaFields("mValues", values);
    // A shape that the stored values do not fill would let readers run past the storage:
    // such a field is kept empty, with its dimension.
    if (static_cast<unsigned long long>(mSize) * mDimension != values.size()) {
        print("field values do not match its shape: " +
              COM_Integer::toString(static_cast<std::int32_t>(values.size())) + " values for " +
              COM_Integer::toString(static_cast<std::int32_t>(mSize)) + " points of " +
              COM_Integer::toString(static_cast<std::int32_t>(mDimension)) +
              " components; the field is left empty.\n");
        mSize = 0;
        values.clear();
    }
    mValues.swap(values);
}
