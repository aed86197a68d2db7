// GEO_Vertex: a node of the geometry graph. It holds its point, an optional location number
// registered process-wide, and the curves that start and end at it (two-way counted links).
#pragma once

#include "COM_Array.h"
#include "COM_Map.h"
#include "GEO_Object.h"

#include <cstdint>
#include <string>

class GEO_Curve;
class GEO_Point;

class GEO_Vertex : public GEO_Object {
public:
    /// A vertex without point, without number, with empty curve lists.
    static GEO_Vertex* New();
    /// The vertex registered under n with one more reference, or a new one registered under n.
    static GEO_Vertex* New(std::uint32_t n);
    /// A new vertex holding pt itself (not a copy).
    static GEO_Vertex* New(GEO_Point& pt);
    static GEO_Vertex* New(double x, double y);
    static GEO_Vertex* New(double x, double y, double z);
    /// A new vertex on a copy of V's point (a two-coordinate origin when V has none); no number,
    /// no curves.
    static GEO_Vertex* New(const GEO_Vertex& V);
    /// The vertex registered under the number, or null; no reference is added.
    static GEO_Vertex* get(std::uint32_t locationNumber);

    GEO_Point* getPoint() const { return mPoint; }
    COM_Array<GEO_Curve>& getStartingCurves() const { return *mStartingCurves; }
    COM_Array<GEO_Curve>& getEndingCurves() const { return *mEndingCurves; }
    /// -1 when the vertex has no number.
    std::int32_t getLocationNumber() const { return mLocationNumber; }

    /// Holds point (one reference) in place of the current one and notifies; null resets.
    void setPoint(GEO_Point* point);
    /// Releases the point, without notification.
    void resetPoint();
    // The point takes the location (a new point is made when there is none); then the vertex
    // notifies, so that a vertex that had no point notifies twice.
    void setLocation(double x, double y, double z);
    void setLocation(double x, double y);
    void setLocation(const GEO_Point& p);

    /// Registers the vertex under n (n < 0 unregisters it). False when n is already taken,
    /// by this vertex or another; then nothing changes.
    bool setLocationNumber(std::int32_t n);

    // Two-way links with the curves: each side's operation calls the other's.
    void addToStartingCurves(GEO_Curve* curve);
    void addToEndingCurves(GEO_Curve* curve);
    void removeFromStartingCurves(GEO_Curve* curve);
    void removeFromEndingCurves(GEO_Curve* curve);
    void resetStartingCurves();
    void resetEndingCurves();
    void resetCurves();
    /// The first curve of the list, or null.
    GEO_Curve* getStartingCurve() const;
    GEO_Curve* getEndingCurve() const;
    /// Empties curves and fills it with the curves of both lists, each once, in increasing
    /// order of identity number.
    void getCurvesToArray(COM_Array<GEO_Curve>& curves) const;
    /// The number of distinct curves in both lists.
    unsigned long getNumberOfCurves() const;

    /// Tells the ending curves, then the starting curves, that the vertex moved.
    void stateChanged() override;
    std::string toString() const override;
    /// The point's text at the tolerance eps, or "" without point.
    virtual std::string toString(double eps) const;

protected:
    GEO_Vertex();
    ~GEO_Vertex() override;

    /// 1 while the registry holds this vertex under its number.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

    /// The vertices by location number; it holds no vertex alive (each declares its entry as
    /// a back-link). Made before main runs and never emptied as a whole.
    static COM_Map<std::uint32_t, GEO_Vertex>& registry();

private:
    static COM_Map<std::uint32_t, GEO_Vertex>* mVertices;
    static const bool mRegistryMade;

    bool isRegistered() const;
    void removeCurve(COM_Array<GEO_Curve>& list, GEO_Curve* curve, bool starting);
    /// The setLocation forms: location goes to the point, or to a new one made from it.
    template <class... Location> void moveTo(const Location&... location);

    std::int32_t mLocationNumber = -1;
    GEO_Point* mPoint = nullptr;
    COM_Array<GEO_Curve>* mStartingCurves;
    COM_Array<GEO_Curve>* mEndingCurves;
};
