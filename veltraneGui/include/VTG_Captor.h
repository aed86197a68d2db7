// VTG_Captor: the visualisation side's record of one probe point of the last run: where it lies,
// what its result files hold, and which fields and density-matrix elements the user wants plotted.
#pragma once

#include "COM_Array.h"
#include "COM_Object.h"

#include <string>

class LA_IntegerMatrix;
class LA_RealVector;

class VTG_Captor : public virtual COM_Object {
public:
    /// A captor showing Ex only, at location 0, with one Bloch equation and a 1 x 1 selection;
    /// the caller holds the first reference.
    static VTG_Captor* New() { return new VTG_Captor(); }

    /// Every selection matrix becomes n x n and is cleared, even when its size does not change.
    void setRhoSize(unsigned long n);
    /// Exactly n selection matrices, each a new cleared one of the size the first had (0 x 0
    /// without one); all earlier selections are dropped.
    void setBlochEquationsNumber(unsigned long n);
    /// Element (i, j) of the selection of Bloch equation k; i and j beyond the matrix are taken
    /// as its last row and column, a k beyond the equations changes nothing.
    void setRhoVisible(unsigned long k, unsigned long i, unsigned long j, bool value);
    /// Whether element (i, j) of the selection of Bloch equation k is to be plotted; indices are
    /// clamped as in setRhoVisible, and false for a k beyond the equations or an empty matrix.
    bool isRho(unsigned long k, unsigned long i, unsigned long j) const;

    void setEx(bool value) { mShowEx = value; }
    void setEy(bool value) { mShowEy = value; }
    void setEz(bool value) { mShowEz = value; }
    bool isEx() const { return mShowEx; }
    bool isEy() const { return mShowEy; }
    bool isEz() const { return mShowEz; }

    /// The grid vertex number the engine records at; it names the captor's result files.
    void setLocation(unsigned long location) { mLocation = location; }
    unsigned long getLocation() const { return mLocation; }
    /// Fraction (0 to 1) of the grid length.
    void setRelativePosition(double position) { mRelativePosition = position; }
    double getRelativePosition() const { return mRelativePosition; }
    /// The number of field components recorded (Ex, Ey, Ez in this order).
    void setEDimension(unsigned long dimension) { mEDimension = dimension; }
    unsigned long getEDimension() const { return mEDimension; }

    void setPosition(double x);
    void setPosition(double x, double y);
    void setPosition(double x, double y, double z);
    /// The captor's own vector, owned by the captor.
    LA_RealVector* getPosition() const { return mPosition; }

    /// The Bloch equation whose selection the item panel shows last.
    unsigned long getLastIndex() const { return mLastIndex; }
    unsigned long getBlochEquationsNumber() const { return mShowRho->size(); }
    /// The row count of the first selection matrix, 0 without one.
    unsigned long getRhoSize() const;
    /// The selection matrix of Bloch equation k (owned by the captor), null beyond the equations.
    LA_IntegerMatrix* getShowRho(unsigned long k) const;

    std::string toString() const override;

    // Written directly by the item panel when the user picks another Bloch equation.
    unsigned long mLastIndex = 0;

protected:
    VTG_Captor();
    ~VTG_Captor() override;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    bool mShowEx = true;
    bool mShowEy = false;
    bool mShowEz = false;
    unsigned long mLocation = 0;
    double mRelativePosition = 0.0;
    unsigned long mEDimension = 1;
    /// One square selection per Bloch equation; the array holds a counted reference on each, so
    /// a matrix that an editor still shows outlives its removal from the array.
    COM_Array<LA_IntegerMatrix>* mShowRho = nullptr;
    LA_RealVector* mPosition = nullptr;
};
