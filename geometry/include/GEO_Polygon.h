// GEO_Polygon: the shell made of an ordered chain of oriented edges. It is built from points,
// vertices, curves or other polygons, closed, reversed, walked, measured, moved, offset and
// cut by a plane, and keeps its edges, their curves and itself linked in both directions.
#pragma once

#include "COM_Array.h"
#include "COM_Map.h"
#include "GEO_Shell.h"

#include <string>

class GEO_Curve;
class GEO_Edge;
class GEO_Vertex;

class GEO_Polygon : public GEO_Shell {
public:
    static GEO_Polygon* New();
    /// New(), then setPoints(pts).
    static GEO_Polygon* New(const COM_Array<GEO_Point>& pts);
    /// A deep copy (new curves and vertices).
    static GEO_Polygon* New(const GEO_Polygon& P);
    static GEO_Polygon* New(const GEO_Polygon* P);
    GEO_Shell* NewShellInstance() const override;

    /// Stores edge at position i (-1 or past the end appends) and makes it belong to this
    /// polygon; i <= -2 is the edge's notice that it joined, which only renumbers. An edge
    /// already listed here is not stored a second time.
    void addToEdges(GEO_Edge* edge, long i);
    void addToEdges(GEO_Edge& edge, long i = -1) { addToEdges(&edge, i); }
    /// A new edge on curve stored at position i.
    void addToCurves(GEO_Curve* curve, bool reverse = false, long i = -1);
    void addToCurves(GEO_Curve& curve, bool reverse = false, long i = -1) {
        addToCurves(&curve, reverse, i);
    }
    void removeFromEdges(GEO_Edge* edge);
    void removeFromEdges(GEO_Edge& edge) { removeFromEdges(&edge); }
    void removeEdgeAtIndex(unsigned long index);
    /// Removes every edge running along this very curve.
    void removeFromCurves(GEO_Curve& curve);
    void removeFromCurves(GEO_Curve* curve);
    void resetEdges();

    /// The edge at that position, or null past the end.
    GEO_Edge* getEdge(unsigned long index) const;
    GEO_Edge* operator[](int index) const { return index < 0 ? nullptr : getEdge(index); }
    COM_Array<GEO_Edge>& getEdges() const { return *mEdges; }
    unsigned long getNumberOfEdges() const { return mEdges->size(); }
    GEO_Edge* getFirstEdge() const { return getEdge(0); }
    GEO_Edge* getLastEdge() const;
    /// The point of the first edge's starting vertex, or null.
    GEO_Point* getFirstPoint() const;
    /// The point of the last edge's ending vertex, or null.
    GEO_Point* getLastPoint() const;

    /// Replaces the chain by one through the points (closed when the last point lies within
    /// 1e-12 of the first); the vertices hold the given point objects themselves.
    void setPoints(const COM_Array<GEO_Point>& pts);
    /// Joins curve to either end of the chain, reversed where needed; false when it touches
    /// neither end.
    bool cat(GEO_Curve* curve);
    bool cat(GEO_Curve& curve) { return cat(&curve); }
    /// Extends the chain to v (the first call leaves one open edge); always true.
    bool cat(GEO_Vertex& v);
    bool cat(GEO_Vertex* v) { return v != nullptr && cat(*v); }
    /// Extends the chain to a new vertex holding p itself; true.
    bool cat(GEO_Point& p);
    bool cat(GEO_Point* p) { return p != nullptr && cat(*p); }
    /// Joins p's chain (new edges on p's curves) to either end; p is not changed.
    bool cat(const GEO_Polygon* p);
    bool cat(const GEO_Polygon& p) { return cat(&p); }
    /// Adds new edges on the curves of edges before or after the chain, in their order and
    /// orientation or both reversed.
    void concat(bool before, bool reverse, COM_Array<GEO_Edge>& edges);

    /// The ending vertex of the last edge is the very vertex that starts the first.
    bool isClosed() const;
    /// Adds a closing curve unless closed already or the end points coincide within 1e-12.
    void close();
    /// Reverses the order of the edges and the orientation of each.
    void reverse();
    /// Removes the vertices holding this very point object, merging their two edges.
    virtual void removePoint(GEO_Point& pt);
    virtual void removePoint(GEO_Point* pt);
    /// The curve kind of the polygon: a straight line without vertices.
    virtual GEO_Curve* NewCurve() const;
    /// The line registered between s and e (one more reference), or a new line from s to e.
    virtual GEO_Curve* NewCurve(GEO_Vertex& s, GEO_Vertex& e) const;

    /// The chain's vertices in order, a vertex equal to the one before it skipped.
    void getVertices(COM_Array<GEO_Vertex>& ret) const;
    /// The points of getVertices, vertices without point skipped.
    void getPoints(COM_Array<GEO_Point>& ret) const;
    /// G becomes the mean of the points (the closing repeat of the first point counted once).
    void computeIsoBarycenter(GEO_Point& G) const;
    /// The union of the curves' boxes; without any curve the box is left as it was.
    void computeBoundingBox(GEO_Box& box) const override;
    /// The first crossing of the chain with the plane through O1, O2 and M; with halfPlan, only
    /// a crossing on M's side of the line O1 O2 (or on it) counts.
    virtual bool intersect(const GEO_Point& O1, const GEO_Point& O2, const GEO_Point& M,
                           bool halfPlan, GEO_Point& I) const;

    using GEO_Shell::homothetize;
    using GEO_Shell::offset;
    using GEO_Shell::rotate;
    using GEO_Shell::translate;
    void rotate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                const GEO_Point& axe, double theta) override;
    void translate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& u) override;
    void homothetize(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                     double f) override;
    /// Each vertex moves by width along the mean normal (direction x axe) of its edges.
    void offset(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& axe,
                double width) override;

    std::string toString() const override;

protected:
    GEO_Polygon();
    /// A copy with its own curves and vertices; vertices whose points print alike at 1e-12 are
    /// merged. No volumes.
    GEO_Polygon(const GEO_Polygon& P);
    ~GEO_Polygon() override;

    /// The number of edges: each holds a reference back on the polygon.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

private:
    bool isListed(const GEO_Edge* edge) const;
    long positionOf(const GEO_Edge* edge) const;
    /// Cuts the link back from an edge whose slot was just removed.
    void unlink(GEO_Edge* edge);
    /// Gives every edge from position from onwards its position.
    void renumber(unsigned long from);
    /// The chain's first and last vertices as the joining rules see them.
    GEO_Vertex* firstVertex() const;
    GEO_Vertex* lastVertex() const;
    /// Calls move on the curve of every edge that movedObjects does not hold yet, then enters
    /// the polygon.
    template <class Move>
    void moveCurves(COM_Map<unsigned long, GEO_Object>& movedObjects, Move move);

    COM_Array<GEO_Edge>* mEdges;
    /// True while an edge is being stored: its notice back is answered by the storing call.
    bool mStoring = false;
    /// The edge whose link back is being cut: its notice finds its slot gone already.
    const GEO_Edge* mRemoving = nullptr;
};
