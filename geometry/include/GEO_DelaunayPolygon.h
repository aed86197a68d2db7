// GEO_DelaunayPolygon: the polygon kind of the engine's mesh, a named polygon whose copies turn
// the copied edges into Delaunay edges. No triangulation is computed.
#pragma once

#include "GEO_Polygon.h"

class GEO_DelaunayPolygon : public GEO_Polygon {
public:
    static GEO_DelaunayPolygon* New();
    static GEO_DelaunayPolygon* New(const GEO_DelaunayPolygon& P);
    GEO_Shell* NewShellInstance() const override;

protected:
    GEO_DelaunayPolygon();
    /// The polygon copy, each Delaunay edge of P then replaced by a Delaunay copy of its own
    /// (plain edges keep their plain copy).
    GEO_DelaunayPolygon(const GEO_DelaunayPolygon& P);
    ~GEO_DelaunayPolygon() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GEO_Polygon::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { GEO_Polygon::resetInverseAgregatedObjects(); }
};
