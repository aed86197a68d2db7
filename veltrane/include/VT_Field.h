// VT_Field: a vector field sampled on grid points, mDimension real components per point,
// stored point after point in one contiguous array.
#pragma once

#include "VT_Object.h"

#include <vector>

class VT_Field : public VT_Object {
public:
    /// New fields; the caller holds the one reference.
    static VT_Field* New() { return new VT_Field(0, 0); }
    static VT_Field* New(unsigned long size, unsigned long dim) { return new VT_Field(size, dim); }
    static VT_Field* New(const VT_Field& field) { return new VT_Field(field); }
    /// A copy of *field; a null field gives an empty one.
    static VT_Field* New(const VT_Field* field) {
        return field != nullptr ? new VT_Field(*field) : new VT_Field(0, 0);
    }

    /// Reshapes to size points of dim components; the values of the common points and
    /// components keep their places, the others are 0.
    void setDimensions(unsigned long size, unsigned long dim);
    /// Copies the n * dim values into the first places and zeroes the rest. Storage too small
    /// for them is replaced and takes the shape n x dim; otherwise the shape stays.
    void setValues(const double* values, unsigned long n, unsigned long dim);
    void setValues(const VT_Field& field);
    void setValues(const VT_Field* field);

    /// The storage: component c of point p at p * getDimension() + c.
    double* getValues() { return mValues.data(); }
    const double* getValues() const { return mValues.data(); }
    /// The components of point p (unchecked).
    double* getValue(unsigned long p) { return mValues.data() + p * mDimension; }
    const double* getValue(unsigned long p) const { return mValues.data() + p * mDimension; }
    /// Component c of point p (unchecked).
    double getValue(unsigned long p, unsigned long c) const { return mValues[p * mDimension + c]; }
    unsigned long getDimension() const { return mDimension; }
    unsigned long getSize() const { return mSize; }

    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;

protected:
    VT_Field(unsigned long size, unsigned long dim);
    VT_Field(const VT_Field& field);
    ~VT_Field() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// Components per point.
    unsigned long mDimension;
    /// Number of points.
    unsigned long mSize;
    /// At least mSize * mDimension values (more after setValues with a smaller field).
    std::vector<double> mValues;
};
