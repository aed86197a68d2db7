// VT_1DMilieu: the one-dimensional medium. It holds the geometric parameters (length, extent
// of the active part, step, probe positions) and builds the row of vertices and lines.
#pragma once

#include "VT_Milieu.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

    // Names of the settings refused while a file was read (refuseSetting).
    static constexpr const char* LENGTH_SETTING = "medium length";
    static constexpr const char* START_SETTING = "starting position of the medium";
    static constexpr const char* END_SETTING = "ending position of the medium";
    static constexpr const char* DISCRETIZATION_SETTING = "discretization number";
    static constexpr const char* CHARACTERISTIC_LENGTH_SETTING = "characteristic length";
    static constexpr const char* PROBE_POSITION_SETTING = "probe position";

    void setLength(double length) {
        mLength = length;
        acceptSetting(LENGTH_SETTING);
    }
    double getLength() const { return mLength; }
    /// A place in percent of the domain kept: 0 to 100 (not a number gives 0).
    static double limitedPosition(double percent) { return limited(percent, 0.0, 100.0); }
    void setStartingPosition(double percent) {
        mStartingPosition = percent;
        acceptSetting(START_SETTING);
    }
    double getStartingPosition() const { return mStartingPosition; }
    void setEndingPosition(double percent) {
        mEndingPosition = percent;
        acceptSetting(END_SETTING);
    }
    double getEndingPosition() const { return mEndingPosition; }
    void setDiscretizationNumber(unsigned long n) {
        mDiscretizationNumber = n;
        acceptSetting(DISCRETIZATION_SETTING);
    }
    unsigned long getDiscretizationNumber() const { return mDiscretizationNumber; }
    void setCaracteristicLength(double length) {
        mCaracteristicLength = length;
        acceptSetting(CHARACTERISTIC_LENGTH_SETTING);
    }
    double getCaracteristicLength() const { return mCaracteristicLength; }

    /// Links the probe positions (percent of the grid); counted.
    void setCaptors(LA_RealVector& captors);
    void setCaptors(LA_RealVector* captors);
    void resetCaptors();
    LA_RealVector* getCaptors() const { return mCaptors; }
    /// Refuses the probe position at index, which a file gave as text: it becomes not a
    /// number, so that it makes no probe, and a run is refused, naming text, while it stays
    /// so; a number put in its place (the editor changes the vector in place) ends it.
    void refuseProbePosition(std::uint32_t index, const std::string& text);
    /// The refused settings, and the refused probe positions that are still not a number.
    std::vector<RefusedSetting> getRefusedSettings() const override;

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
    /// Not saved: the index and written text of each refused probe position of mCaptors.
    std::vector<std::pair<std::uint32_t, std::string>> mRefusedPositions;

private:
    /// Refuses the positions of the loaded captors whose texts, stored in the document's
    /// class of the vector that the field "mCaptors" of mclass names, are not percentages.
    void refuseStoredPositions(const MM_Class& mclass);
};
