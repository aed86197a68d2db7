// VT_1DMilieu: the one-dimensional medium. It holds the geometric parameters (length, extent
// of the active part, step, probe positions) and builds the row of vertices and lines.
#pragma once

#include "VT_Milieu.h"

class LA_RealVector;

class VT_1DMilieu : public VT_Milieu {
public:
    /// A new medium with the default parameters; the caller holds its one reference.
    static VT_1DMilieu* New() { return new VT_1DMilieu(); }

    /// Builds n = truncate(mLength / dz) vertices 0 .. n-1 at k * dz (metres), dz =
    /// mCaracteristicLength / mDiscretizationNumber, joined by lines, as three polygons and
    /// volumes ("bound1", "milieu", "bound2"), then the probes. Refuses (false, a line on
    /// standard output, no grid) a step that is not positive and a grid in which the part
    /// before the medium, the medium or the part after it would hold fewer than two vertices.
    bool create() override;
    /// The number of vertices that create would build, trunc(mLength / dz), without building
    /// them; not a number when the step or the length gives none.
    double getPlannedVerticesNumber() const;
    /// Probes: the vertices next to both ends, then one per captor position.
    void createSavingVertices();

    void setLength(double length) { mLength = length; }
    double getLength() const { return mLength; }
    /// A place in percent of the domain kept: 0 to 100 (not a number gives 0).
    static double limitedPosition(double percent) { return limited(percent, 0.0, 100.0); }
    void setStartingPosition(double percent) { mStartingPosition = percent; }
    double getStartingPosition() const { return mStartingPosition; }
    void setEndingPosition(double percent) { mEndingPosition = percent; }
    double getEndingPosition() const { return mEndingPosition; }
    void setDiscretizationNumber(unsigned long n) { mDiscretizationNumber = n; }
    unsigned long getDiscretizationNumber() const { return mDiscretizationNumber; }
    void setCaracteristicLength(double length) { mCaracteristicLength = length; }
    double getCaracteristicLength() const { return mCaracteristicLength; }

    /// Links the probe positions (percent of the grid); counted.
    void setCaptors(LA_RealVector& captors);
    void setCaptors(LA_RealVector* captors);
    void resetCaptors();
    LA_RealVector* getCaptors() const { return mCaptors; }

    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;

    /// Largest vertex count create accepts: location numbers are written as 32-bit integers.
    static constexpr double MAX_VERTICES_NUMBER = 2147483647.0;

protected:
    VT_1DMilieu();
    ~VT_1DMilieu() override;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// Length of the whole simulated region, metres.
    double mLength = 1e-4;
    /// Start of the active part, percent of the grid.
    double mStartingPosition = 10.0;
    /// End of the active part, percent of the grid.
    double mEndingPosition = 90.0;
    /// Grid steps per characteristic length.
    unsigned long mDiscretizationNumber = 20;
    /// The characteristic length (the incident wavelength), metres.
    double mCaracteristicLength = 1.5e-6;
    /// Probe positions, percent of the grid; counted link.
    LA_RealVector* mCaptors = nullptr;
};
