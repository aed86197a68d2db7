// GEO_Curve: the abstract curve between a starting and an ending vertex, with its optional
// location number, the edges that use it, and the process-wide registries by vertex pair and
// by number through which lines and splines are found again.
#pragma once

#include "COM_Array.h"
#include "COM_Map.h"
#include "GEO_Object.h"
#include "GEO_Point.h"
#include "GEO_Vertex.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class GEO_Box;
class GEO_Edge;
class GEO_Polygon;

class GEO_Curve : public GEO_Object {
public:
    /// A new curve of the same kind, a copy of this one (with copies of its vertices).
    virtual GEO_Curve* NewCurveInstance() const = 0;

    /// The point at parameter t: 0 at the starting vertex, 1 at the ending vertex.
    virtual void computePoint(double t, GEO_Point& p) const = 0;
    /// m samples from parameter t1 towards t2, by each curve kind's sampling rule.
    virtual void computePoints(double t1, double t2, unsigned long m, double* x, double* y,
                               double* z) const = 0;
    virtual void computePoints(double t1, double t2, unsigned long m, double* x,
                               double* y) const = 0;
    virtual void computePoints(unsigned long m, double* x, double* y, double* z) const;
    virtual void computePoints(unsigned long m, double* x, double* y) const;
    /// The box of the end points (all zeros without any, the point itself with one).
    virtual void computeBoundingBox(GEO_Box& box) const;

    // Composite transforms: each end point not yet in movedObjects (by identity number) moves
    // and is entered there; then the curve enters itself.
    virtual void rotate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                        const GEO_Point& axe, double theta);
    virtual void translate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& u);
    virtual void homothetize(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                             double f);
    /// Sideways move by width along the normal of the chord (chord x axe).
    virtual void offset(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& axe,
                        double width) = 0;

    /// The straight distance between the end points; 0 when either is missing.
    virtual double getLength() const;

    /// The crossing with the line (plane) of the points P with (P - O) . N = 0, written into I.
    virtual bool intersect(const GEO_Point& N, const GEO_Point& O, GEO_Point& I) const = 0;
    /// The curve parameters of the crossings in t[0 .. n-1].
    virtual void intersect(const GEO_Point& N, const GEO_Point& O, double* t,
                           unsigned long& n) const = 0;

    GEO_Vertex* getStartingVertex() const { return mStartingVertex; }
    GEO_Vertex* getEndingVertex() const { return mEndingVertex; }
    COM_Array<GEO_Edge>& getEdges() const { return *mEdges; }
    /// -1 when the curve has no number.
    std::int32_t getLocationNumber() const { return mLocationNumber; }

    /// The pair key of the two vertices ("" when one is missing).
    std::string getKey() const;
    /// The smaller identity number, "-", the larger: the same for both directions.
    static std::string getKey(const GEO_Vertex& a, const GEO_Vertex& b);

    /// Links v as the starting vertex and registers the curve under its new pair key, taking
    /// over the edges of a curve registered there before.
    void setStartingVertex(GEO_Vertex* v);
    void setEndingVertex(GEO_Vertex* v);
    /// Lets go of the vertex (and of this curve's entry under the pair key it leaves).
    void resetStartingVertex();
    void resetEndingVertex();
    void resetVertices();

    // Two-way links with the edges: each side's operation calls the other's.
    void addToEdges(GEO_Edge* edge);
    void removeFromEdges(GEO_Edge* edge);
    void resetEdges();
    /// Moves every edge of curve to this curve, flipping it where curve runs the other way, so
    /// that each edge keeps running between the same vertices in the same direction.
    void replace(GEO_Curve* curve);

    /// Registers the curve under n (n < 0 unregisters it). False when n is already taken.
    bool setLocationNumber(std::int32_t n);

    /// Empties polygons and fills it with the polygon of each edge that has one, by increasing
    /// identity number of the edges.
    void getPolygonsToArray(COM_Array<GEO_Polygon>& polygons) const;
    /// The point of the starting (ending) vertex, or null.
    GEO_Point* getStartingPoint() const;
    GEO_Point* getEndingPoint() const;

    /// Tells every edge that uses the curve.
    void stateChanged() override;
    std::string toString() const override;

protected:
    GEO_Curve();
    /// No number, no edges; copies of curve's vertices (with copied points).
    GEO_Curve(const GEO_Curve& curve);
    ~GEO_Curve() override;

    /// The vertices' list references and the registry entries naming this very curve.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

    /// The curve registered under the pair key of start and end, or null.
    static GEO_Curve* findRegistered(GEO_Vertex* start, GEO_Vertex* end);
    /// The curve registered between start and end when it is of kind C, with one more reference
    /// for the caller; otherwise null.
    template <class C> static C* takeRegistered(GEO_Vertex* start, GEO_Vertex* end) {
        C* curve = dynamic_cast<C*>(findRegistered(start, end));
        if (curve != nullptr)
            curve->addReference(nullptr);
        return curve;
    }
    /// make(start, end) on two new vertices made from a and b: a vertex holding a point itself,
    /// or one on a copy of a vertex's point; an empty vertex for a null source. The curve made is
    /// left holding the vertices alone.
    template <class Source, class Make>
    static auto NewOnNewVertices(Source* a, Source* b, Make make) {
        GEO_Vertex* start = a != nullptr ? GEO_Vertex::New(*a) : GEO_Vertex::New();
        GEO_Vertex* end = b != nullptr ? GEO_Vertex::New(*b) : GEO_Vertex::New();
        auto* curve = make(start, end);
        start->Delete();
        end->Delete();
        return curve;
    }

    /// Applies move to each of points that is neither null nor in movedObjects yet, and enters
    /// it there: a point shared by several curves moves once.
    template <class Move>
    static void movePoints(COM_Map<unsigned long, GEO_Object>& movedObjects,
                           std::initializer_list<GEO_Point*> points, Move move) {
        for (GEO_Point* point : points) {
            if (point == nullptr || movedObjects.get(point->getIdentityNumber()) != nullptr)
                continue;
            move(*point);
            movedObjects.put(point->getIdentityNumber(), point);
        }
    }
    /// Moves points (as movePoints) by width along the unit normal (B - A) x axe of the chord from
    /// the starting point A to the ending point B; nothing moves without both.
    void offsetAlongChordNormal(COM_Map<unsigned long, GEO_Object>& movedObjects,
                                const GEO_Point& axe, double width,
                                std::initializer_list<GEO_Point*> points);

    /// The curve of each vertex pair by the pair's key (pairKey), and the curves by location
    /// number. Neither holds a curve alive: a curve declares the entries that name it as
    /// back-links. Made before main runs and never emptied as a whole.
    static COM_Map<std::uint64_t, GEO_Curve>& pairRegistry();
    static COM_Map<std::uint32_t, GEO_Curve>& numberRegistry();

private:
    static COM_Map<std::uint64_t, GEO_Curve>* mCurves;
    static COM_Map<std::uint32_t, GEO_Curve>* mNumberedCurves;
    static const bool mRegistriesMade;

    /// getKey's pair of identity numbers as one number, the smaller in the high half.
    static std::uint64_t pairKey(const GEO_Vertex& a, const GEO_Vertex& b);
    bool isKeyRegistered() const;
    bool isNumberRegistered() const;
    void unregisterKey();
    void setVertex(GEO_Vertex* v, bool starting);
    void resetVertex(bool starting);
    /// Applies move to each end point not yet moved and enters the points and the curve.
    template <class Move>
    void moveEnds(COM_Map<unsigned long, GEO_Object>& movedObjects, Move move);

    std::int32_t mLocationNumber = -1;
    GEO_Vertex* mStartingVertex = nullptr;
    GEO_Vertex* mEndingVertex = nullptr;
    COM_Array<GEO_Edge>* mEdges;
};
