// The Delaunay polygon and its copy, which turns the copied edges into Delaunay edges.
#include "GEO_DelaunayPolygon.h"

#include "GEO_DelaunayEdge.h"

GEO_DelaunayPolygon::GEO_DelaunayPolygon() {
    setType("GEO_DelaunayPolygon");
}

GEO_DelaunayPolygon::GEO_DelaunayPolygon(const GEO_DelaunayPolygon& P)
    : COM_Object(), MM_Object(), GEO_Polygon(P) {
    setType("GEO_DelaunayPolygon");
    // The polygon copy skips edges without curve, so positions are matched only when both
    // chains have the same length.
    if (P.getNumberOfEdges() != getNumberOfEdges())
        return;
    for (unsigned long k = P.getNumberOfEdges(); k-- > 0;) {
        const GEO_DelaunayEdge* source = dynamic_cast<const GEO_DelaunayEdge*>(P.getEdge(k));
        if (source == nullptr)
            continue; // a plain edge keeps its plain copy
        GEO_Edge* copy = source->NewEdgeInstance();
        removeEdgeAtIndex(k);
        addToEdges(copy, static_cast<long>(k));
        copy->Delete();
    }
}

GEO_DelaunayPolygon* GEO_DelaunayPolygon::New() {
    return new GEO_DelaunayPolygon();
}

GEO_DelaunayPolygon* GEO_DelaunayPolygon::New(const GEO_DelaunayPolygon& P) {
    return new GEO_DelaunayPolygon(P);
}

GEO_Shell* GEO_DelaunayPolygon::NewShellInstance() const {
    return new GEO_DelaunayPolygon(*this);
}
