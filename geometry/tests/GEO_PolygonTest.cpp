// Polygons: building from points, vertices, curves and polygons, closing, reversing, walking,
// removing points, measuring, moving, offsetting, cutting, copying and their lifetime.
#include "GEO_Polygon.h"
#include "GEO_Box.h"
#include "GEO_Edge.h"
#include "GEO_Line.h"
#include "GEO_Point.h"
#include "GEO_Vertex.h"
#include "GeometryTest.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

// Helpers for checking a chain as a whole. They compare vertices and edges by address, not by
// coordinates, because two vertices at the same place are still different vertices to a polygon.
class PolygonTest : public GeometryTest {
protected:
    /// The chain's vertices as the indices of the given vertices ("?" for others), e.g. "0 1 2".
    static std::string walk(const GEO_Polygon& P, const std::vector<GEO_Vertex*>& names) {
        // The array only serves to collect the vertices and is deleted again before returning. On
        // a closed chain the common vertex shows at both ends, as in "2 3 0 1 2".
        COM_Array<GEO_Vertex>* vertices = COM_Array<GEO_Vertex>::New();
        P.getVertices(*vertices);
        std::string text;
        for (unsigned long k = 0; k < vertices->size(); ++k) {
            std::string name = "?";
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == vertices->get(k))
                    name = std::to_string(i);
            text += (k > 0 ? " " : "") + name;
        }
        vertices->Delete();
        return text;
    }
    /// Each edge's position equals its index and it names this polygon.
    static ::testing::AssertionResult consistent(const GEO_Polygon& P) {
        // An empty polygon passes, since neither loop runs. The second loop starts at 1 to compare
        // each edge with the one before it, and it doesn't compare the last edge with the first,
        // so open chains pass as well.
        for (unsigned long k = 0; k < P.getNumberOfEdges(); ++k) {
            const GEO_Edge* e = P.getEdge(k);
            if (e->getIndex() != k || e->getPolygon() != &P)
                return ::testing::AssertionFailure()
                       << "edge " << k << " has index " << e->getIndex();
        }
        // The chain runs on: each edge ends where the next starts.
        for (unsigned long k = 1; k < P.getNumberOfEdges(); ++k)
            if (P.getEdge(k - 1)->getEndingVertex() != P.getEdge(k)->getStartingVertex())
                return ::testing::AssertionFailure() << "chain broken before edge " << k;
        return ::testing::AssertionSuccess();
    }
    // The result holds plain pointers without keeping the vertices alive. Use them only while the
    // polygon, or the test itself, still holds the vertices.
    static std::vector<GEO_Vertex*> vertices(const GEO_Polygon& P) {
        COM_Array<GEO_Vertex>* array = COM_Array<GEO_Vertex>::New();
        P.getVertices(*array);
        std::vector<GEO_Vertex*> result;
        for (unsigned long k = 0; k < array->size(); ++k)
            result.push_back(array->get(k));
        array->Delete();
        return result;
    }
};

// In general n points give n - 1 edges. No points give no edge, and a single point gives one edge
// that starts and ends at the same vertex. When the first and last points coincide within the
// tolerance, they share one vertex and the chain is closed.
TEST_F(PolygonTest, SetPointsBuildsOpenAndClosedChains) {
    struct Case {
        std::initializer_list<std::vector<double>> pts;
        unsigned long edges;
        bool closed;
        // Counts the entries getVertices delivers, not distinct vertices: three edges of a closed
        // triangle give 4, with the common vertex at both ends. An edge from a vertex to itself
        // gives 1.
        unsigned long vertices;
    };
    const Case cases[] = {
        {{}, 0, false, 0},
        {{{1, 1}}, 1, true, 1},                          // one edge from a vertex to itself
        {{{0, 0}, {1, 0}}, 1, false, 2},                 //
        {{{0, 0}, {1, 0}, {1, 1}}, 2, false, 3},         //
        {{{0, 0}, {1, 0}, {0, 1e-13}}, 2, true, 3},      // the last point is the first
        {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}, 3, true, 4},  //
        {{{2, 2}, {2, 2}}, 1, true, 1},                  // two coinciding points
        {{{0, 0}, {1, 0}, {0, 0}, {5, 5}}, 3, false, 4}, // a repeat inside gets its own vertex
    };
    for (const Case& c : cases) {
        COM_Array<GEO_Point>* pts = points(c.pts);
        GEO_Polygon* P = GEO_Polygon::New(*pts);
        EXPECT_EQ(P->getNumberOfEdges(), c.edges);
        EXPECT_EQ(P->isClosed(), c.closed);
        EXPECT_EQ(vertices(*P).size(), c.vertices);
        EXPECT_TRUE(consistent(*P));
        // The vertices hold the caller's points themselves.
        if (c.edges > 0) {
            EXPECT_EQ(P->getFirstPoint(), pts->get(0));
        }
        // The polygon goes first while the array still holds the points; its vertices release
        // their own hold on them.
        P->Delete();
        pts->Delete();
    }
}

TEST_F(PolygonTest, AClosingPointWithinToleranceIsTheFirstVertex) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {4, 2}, {1e-13, 0}});
    GEO_Polygon* P = GEO_Polygon::New(*pts);
    ASSERT_EQ(P->getNumberOfEdges(), 2u);
    EXPECT_TRUE(P->isClosed());
    const std::vector<GEO_Vertex*> v = vertices(*P);
    ASSERT_EQ(v.size(), 3u);
    // This shared vertex is what makes the chain closed. The last point lies 1e-13 away from the
    // first, yet no vertex is made for it.
    EXPECT_EQ(v[0], v[2]);
    EXPECT_EQ(P->getEdge(1)->getStartingVertex(), v[1]);
    EXPECT_EQ(P->getEdge(1)->getEndingVertex(), v[0]);
    COM_Array<GEO_Point>* out = COM_Array<GEO_Point>::New();
    P->getPoints(*out);
    ASSERT_EQ(out->size(), 3u);
    EXPECT_EQ(out->get(0), pts->get(0));
    EXPECT_EQ(out->get(1), pts->get(1));
    EXPECT_EQ(out->get(2), pts->get(0)); // the closing point object is not used
    // Starts away from the expected result, so a barycentre that was not written would show.
    GEO_Point* G = GEO_Point::New(9, 9);
    P->computeIsoBarycenter(*G);
    // The common vertex counts once: ((0 + 4) / 2, (0 + 2) / 2) = (2, 1). Counting it at both ends
    // would give (4/3, 2/3).
    EXPECT_TRUE(near(G, {2, 1}));
    out->Delete();
    G->Delete();
    P->Delete();
    pts->Delete();
}

TEST_F(PolygonTest, SetPointsReplacesTheChain) {
    COM_Array<GEO_Point>* first = points({{0, 0}, {1, 0}, {1, 1}});
    COM_Array<GEO_Point>* none = points({});
    GEO_Polygon* P = GEO_Polygon::New(*first);
    // Taken after the points and the polygon exist, so the difference below is exactly what
    // setPoints releases.
    const auto live = COM_Object::getLiveObjectsCount();
    P->setPoints(*none);
    EXPECT_EQ(P->getNumberOfEdges(), 0u);
    // Two edges, two lines and three vertices are gone; the points stay with their array.
    EXPECT_EQ(COM_Object::getLiveObjectsCount(),
              live - 2 * EDGE_OBJECTS - 2 * LINE_OBJECTS - 3 * VERTEX_OBJECTS);
    P->Delete();
    first->Delete();
    none->Delete();
}

// Closing adds one edge from the last vertex back to the first, here from (1, 1) to (0, 0), which
// makes 3 edges of 2. A second call finds the chain closed and adds nothing.
TEST_F(PolygonTest, CloseAddsTheMissingCurveOnce) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {1, 1}});
    GEO_Polygon* P = GEO_Polygon::New(*pts);
    EXPECT_FALSE(P->isClosed());
    P->close();
    EXPECT_TRUE(P->isClosed());
    EXPECT_EQ(P->getNumberOfEdges(), 3u);
    EXPECT_TRUE(consistent(*P));
    P->close();
    EXPECT_EQ(P->getNumberOfEdges(), 3u);
    P->Delete();
    pts->Delete();

    // Distinct end vertices at one place: no curve of zero length is added.
    COM_Array<GEO_Point>* same = points({{0, 0}, {1, 0}, {1, 1}, {0, 1e-13}, {0, 0}});
    COM_Array<GEO_Point>* open = points({{0, 0}, {1, 0}, {1, 1}});
    GEO_Polygon* Q = GEO_Polygon::New(*open);
    // Appending a point gives it a vertex of its own, even though it lies within 1e-13 of the
    // first one. This differs from setPoints, which would have used the first vertex again.
    Q->cat(*same->get(3));
    ASSERT_EQ(Q->getNumberOfEdges(), 3u);
    Q->close();
    EXPECT_EQ(Q->getNumberOfEdges(), 3u);
    // Being closed depends on the two ends being the same vertex, not on their distance, so this
    // chain still counts as open after close.
    EXPECT_FALSE(Q->isClosed());
    Q->Delete();
    same->Delete();
    open->Delete();
}

// The first vertex creates an edge that has a start but no end yet. The second vertex completes
// that edge instead of adding one, and each later vertex adds an edge: 1, 1, then 2 edges for
// three vertices.
TEST_F(PolygonTest, CatOfVerticesBuildsAChainOneVertexAtATime) {
    GEO_Vertex* v0 = GEO_Vertex::New(0.0, 0.0);
    GEO_Vertex* v1 = GEO_Vertex::New(1.0, 0.0);
    GEO_Vertex* v2 = GEO_Vertex::New(2.0, 0.0);
    GEO_Polygon* P = GEO_Polygon::New();
    EXPECT_TRUE(P->cat(*v0));
    EXPECT_EQ(P->getNumberOfEdges(), 1u);
    EXPECT_FALSE(P->isClosed());
    // The only edge has no ending vertex yet, so there is no last point, and callers must be ready
    // for null here.
    EXPECT_EQ(P->getLastPoint(), nullptr);
    EXPECT_EQ(P->getFirstPoint(), v0->getPoint());
    EXPECT_EQ(walk(*P, {v0, v1, v2}), "0");
    EXPECT_TRUE(P->cat(*v1));
    EXPECT_EQ(P->getNumberOfEdges(), 1u);
    EXPECT_EQ(P->getLastPoint(), v1->getPoint());
    EXPECT_TRUE(P->cat(v2));
    EXPECT_EQ(P->getNumberOfEdges(), 2u);
    EXPECT_EQ(walk(*P, {v0, v1, v2}), "0 1 2");
    EXPECT_TRUE(consistent(*P));
    EXPECT_FALSE(P->cat(static_cast<GEO_Vertex*>(nullptr)));

    // A second chain through the same vertices reuses the registered lines, whatever their
    // direction.
    GEO_Polygon* Q = GEO_Polygon::New();
    // Walks the same three vertices backwards. Edge 0 of Q runs from v2 to v1 and so lies on the
    // line of edge 1 of P, and the other way round.
    Q->cat(*v2);
    Q->cat(*v1);
    Q->cat(*v0);
    EXPECT_EQ(walk(*Q, {v0, v1, v2}), "2 1 0");
    EXPECT_EQ(Q->getEdge(0)->getCurve(), P->getEdge(1)->getCurve());
    EXPECT_EQ(Q->getEdge(1)->getCurve(), P->getEdge(0)->getCurve());
    // The line was made from v0 to v1, while Q passes it from v1 to v0. The direction belongs to
    // the edge, which is why both polygons can share one line.
    EXPECT_TRUE(Q->getEdge(1)->isReverse());
    EXPECT_TRUE(consistent(*Q));
    Q->Delete();
    P->Delete();
    for (GEO_Vertex* v : {v0, v1, v2})
        v->Delete();
}

// A curve is accepted when one of its end vertices is the first (F) or last (L) vertex of the
// chain, and its edge is reversed where the walk needs it. In the cases below vs is the curve's
// start and ve its end. A refused curve returns false and leaves the chain as it was.
TEST_F(PolygonTest, CatOfACurveJoinsEitherEnd) {
    GEO_Vertex* a = GEO_Vertex::New(0.0, 0.0);
    GEO_Vertex* b = GEO_Vertex::New(1.0, 0.0);
    GEO_Vertex* c = GEO_Vertex::New(1.0, 1.0);
    GEO_Vertex* d = GEO_Vertex::New(0.0, 1.0);
    GEO_Vertex* far = GEO_Vertex::New(9.0, 9.0);
    GEO_Line* ab = GEO_Line::New(a, b);
    GEO_Line* cb = GEO_Line::New(c, b);
    GEO_Line* ad = GEO_Line::New(a, d);
    GEO_Line* dc = GEO_Line::New(d, c);
    GEO_Line* away = GEO_Line::New(c, far);
    GEO_Line* loop = GEO_Line::New(far, far);
    GEO_Polygon* P = GEO_Polygon::New();
    EXPECT_TRUE(P->cat(ab));    // a b
    EXPECT_TRUE(P->cat(cb));    // a b c: ve is L, appended reversed
    EXPECT_FALSE(P->cat(loop)); // touches neither end
    EXPECT_TRUE(P->cat(ad));    // d a b c: vs is F, in front reversed
    EXPECT_EQ(walk(*P, {a, b, c, d}), "3 0 1 2");
    EXPECT_TRUE(consistent(*P));
    // Both ends match here: d is the first vertex and c the last. The start of the curve is
    // matched with the front of the chain, so the edge goes there and the walk begins and ends at
    // c.
    EXPECT_TRUE(P->cat(dc)); // vs is F again: in front, reversed
    EXPECT_EQ(walk(*P, {a, b, c, d}), "2 3 0 1 2");
    EXPECT_TRUE(P->isClosed());
    // On the closed chain a curve from the common vertex goes in front, reversed.
    EXPECT_TRUE(P->cat(away));
    EXPECT_EQ(P->getFirstEdge()->getCurve(), away);
    EXPECT_TRUE(P->getFirstEdge()->isReverse());
    // The chain was c d a b c; with the edge from far to c in front it becomes far c d a b c. Its
    // ends now differ, so it's no longer a closed walk.
    EXPECT_EQ(walk(*P, {a, b, c, d, far}), "4 2 3 0 1 2");
    EXPECT_FALSE(P->cat(static_cast<GEO_Curve*>(nullptr)));
    P->Delete();
    for (GEO_Line* l : {ab, cb, ad, dc, away, loop})
        l->Delete();
    for (GEO_Vertex* v : {a, b, c, d, far})
        v->Delete();
}

TEST_F(PolygonTest, ConcatJoinsInTheFourWays) {
    struct Case {
        // before puts the other edges in front of the chain instead of behind it. reverse turns
        // both their order and the direction of each one, so 1 2 3 is walked as 3 2 1.
        bool before, reverse;
        std::string walk;
    };
    // This chain: 0 -> 1. The other: 1 -> 2 -> 3 (edges E0, E1).
    const Case cases[] = {
        {false, false, "0 1 2 3"},
        {false, true, "0 1 3 2 1"}, // E1', E0' after the chain (not joined: shows the order)
        {true, false, "1 2 3 0 1"},
        {true, true, "3 2 1 0 1"},
    };
    for (const Case& c : cases) {
        COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
        GEO_Vertex* v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = GEO_Vertex::New(*pts->get(i));
        GEO_Polygon* P = GEO_Polygon::New();
        P->cat(*v[0]);
        P->cat(*v[1]);
        GEO_Polygon* other = GEO_Polygon::New();
        for (int i = 1; i < 4; ++i)
            other->cat(*v[i]);
        // concat doesn't ask whether the two parts meet; that is up to the caller. Where they
        // don't, the walk lists both vertices at the gap: three joined edges give 4 entries, three
        // edges with one gap give 5.
        P->concat(c.before, c.reverse, other->getEdges());
        EXPECT_EQ(walk(*P, {v[0], v[1], v[2], v[3]}), c.walk);
        EXPECT_EQ(P->getNumberOfEdges(), 3u);
        // Checks the positions alone, because three of the four cases leave a gap where the parts
        // meet and consistent would report a broken chain.
        for (unsigned long k = 0; k < P->getNumberOfEdges(); ++k)
            EXPECT_EQ(P->getEdge(k)->getIndex(), k);
        other->Delete();
        P->Delete();
        for (GEO_Vertex* x : v)
            x->Delete();
        pts->Delete();
    }
}

// The edges of the other polygon can't be moved over, as an edge names one polygon and one index.
// P gets edges of its own on the same curves.
TEST_F(PolygonTest, CatOfAPolygonSharesItsCurvesAndLeavesItAlone) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    GEO_Vertex* v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = GEO_Vertex::New(*pts->get(i));
    GEO_Polygon* P = GEO_Polygon::New();
    P->cat(*v[1]);
    P->cat(*v[0]);
    GEO_Polygon* other = GEO_Polygon::New();
    other->cat(*v[1]);
    other->cat(*v[2]);
    other->cat(*v[3]);
    GEO_Edge* e0 = other->getEdge(0);
    GEO_Edge* e1 = other->getEdge(1);
    // P runs 1 0 and the other 1 2 3. The other starts at the first vertex of P, so it is turned
    // to 3 2 1 and put before the 0.
    EXPECT_TRUE(P->cat(other)); // vs is F: in front, reversed
    EXPECT_EQ(walk(*P, {v[0], v[1], v[2], v[3]}), "3 2 1 0");
    EXPECT_EQ(other->getEdge(0), e0);
    EXPECT_EQ(other->getEdge(1), e1);
    EXPECT_EQ(e1->getIndex(), 1u);
    EXPECT_EQ(e0->getPolygon(), other);
    // One edge belongs to each polygon, both on the same curve.
    EXPECT_EQ(e0->getCurve()->getEdges().size(), 2u);
    GEO_Polygon* empty = GEO_Polygon::New();
    // An empty polygon has no end to join and is refused, while an empty chain accepts another
    // polygon as it stands, in its own direction.
    EXPECT_FALSE(P->cat(empty));
    EXPECT_FALSE(P->cat(static_cast<const GEO_Polygon*>(nullptr)));
    EXPECT_TRUE(empty->cat(other));
    EXPECT_EQ(walk(*empty, {v[0], v[1], v[2], v[3]}), "1 2 3");
    EXPECT_TRUE(P->cat(P)); // with itself: vs is F, so a reversed copy goes in front
    // The reversed copy 0 1 2 3 goes before 3 2 1 0, giving 3 + 3 edges. The edges to copy must be
    // settled before the chain grows, as source and target are the same list.
    EXPECT_EQ(P->getNumberOfEdges(), 6u);
    EXPECT_TRUE(consistent(*P));
    empty->Delete();
    other->Delete();
    P->Delete();
    for (GEO_Vertex* x : v)
        x->Delete();
    pts->Delete();
}

// Reversing keeps the edge objects: it turns their order round and flips the direction of each.
// Doing it twice therefore gives back the same edges at the same positions.
TEST_F(PolygonTest, ReverseTwiceRestoresTheChain) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    GEO_Polygon* P = GEO_Polygon::New(*pts);
    const std::vector<GEO_Vertex*> before = vertices(*P);
    std::vector<GEO_Edge*> edges;
    for (unsigned long k = 0; k < 3; ++k)
        edges.push_back(P->getEdge(k));
    P->reverse();
    EXPECT_TRUE(consistent(*P));
    EXPECT_TRUE(P->isClosed());
    EXPECT_EQ(P->getEdge(0), edges[2]);
    EXPECT_TRUE(P->getEdge(0)->isReverse());
    const std::vector<GEO_Vertex*> after = vertices(*P);
    // Holds for a closed chain too: v0 v1 v2 v0 becomes v0 v2 v1 v0.
    EXPECT_EQ(after, std::vector<GEO_Vertex*>(before.rbegin(), before.rend()));
    P->reverse();
    for (unsigned long k = 0; k < 3; ++k) {
        EXPECT_EQ(P->getEdge(k), edges[k]);
        EXPECT_FALSE(P->getEdge(k)->isReverse());
    }
    P->Delete();
    pts->Delete();
}

// Removing an inner vertex replaces its two edges by one between its neighbours. An end vertex of
// an open chain has one edge, which just goes. In a closed chain the common vertex joins the last
// and first edges, so the walk 0 1 2 3 0 without point 0 becomes 1 2 3 1 and stays closed. Each
// removal costs one edge.
TEST_F(PolygonTest, RemovePointMergesTheTwoEdgesOfItsVertex) {
    struct Case {
        std::initializer_list<std::vector<double>> pts;
        int removed; // index of the point; -1: a point no vertex holds
        unsigned long edges;
        bool closed;
        std::vector<int> walk; // indices of the remaining points, in chain order
    };
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, -1, 3, false, {0, 1, 2, 3}},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 1, 2, false, {0, 2, 3}},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0, 2, false, {1, 2, 3}},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 3, 2, false, {0, 1, 2}},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 0, 3, true, {1, 2, 3, 1}},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 2, 3, true, {0, 1, 3, 0}},
    };
    for (const Case& c : cases) {
        COM_Array<GEO_Point>* pts = points(c.pts);
        // Lies at the same place as point 1 in every case but is a different object. That the
        // chain keeps all its edges shows that removePoint looks for the point itself, not for its
        // coordinates.
        GEO_Point* stranger = GEO_Point::New(1, 0);
        GEO_Polygon* P = GEO_Polygon::New(*pts);
        P->removePoint(c.removed < 0 ? stranger : pts->get(c.removed));
        EXPECT_EQ(P->getNumberOfEdges(), c.edges);
        EXPECT_EQ(P->isClosed(), c.closed);
        EXPECT_TRUE(consistent(*P));
        COM_Array<GEO_Point>* out = COM_Array<GEO_Point>::New();
        P->getPoints(*out);
        // Stops the test when the sizes differ, since the loop below reads out by the indices of
        // the expected walk.
        ASSERT_EQ(out->size(), c.walk.size());
        for (std::size_t k = 0; k < c.walk.size(); ++k)
            EXPECT_EQ(out->get(k), pts->get(c.walk[k]));
        out->Delete();
        P->removePoint(static_cast<GEO_Point*>(nullptr));
        stranger->Delete();
        P->Delete();
        pts->Delete();
    }
}

TEST_F(PolygonTest, StoringEdgesByPosition) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {2, 0}});
    GEO_Polygon* P = GEO_Polygon::New(*pts);
    GEO_Line* line = GEO_Line::New(pts->get(0), pts->get(2));
    GEO_Edge* edge = GEO_Edge::New(line, false);
    // A position of -2 is refused, and the edge isn't tied to the polygon either.
    P->addToEdges(edge, -2);
    EXPECT_EQ(P->getNumberOfEdges(), 2u);
    EXPECT_EQ(edge->getPolygon(), nullptr);
    // A position past the end appends: with two edges stored, 5 becomes index 2.
    P->addToEdges(edge, 5);
    EXPECT_EQ(P->getNumberOfEdges(), 3u);
    EXPECT_EQ(P->getEdge(2), edge);
    EXPECT_EQ(edge->getIndex(), 2u);
    P->addToEdges(edge, 0); // already listed: stored once
    EXPECT_EQ(P->getNumberOfEdges(), 3u);
    // Each stored edge has one link back to its polygon, so adding the same edge twice must not
    // add a second link.
    EXPECT_EQ(BackLinks::of(*P), 3u);
    P->removeEdgeAtIndex(0);
    // Edges behind the removed one move up, and their stored index has to move with them: 2
    // becomes 1.
    EXPECT_EQ(edge->getIndex(), 1u);
    // An index past the end removes nothing.
    P->removeEdgeAtIndex(9);
    EXPECT_EQ(P->getNumberOfEdges(), 2u);
    // Removes by curve: the edge lying on this line goes, leaving one of the two.
    P->removeFromCurves(*line);
    EXPECT_EQ(P->getNumberOfEdges(), 1u);
    // The edge can still be asked because the test has held it since New; the polygon gave up its
    // own hold and cleared the link back.
    EXPECT_EQ(edge->getPolygon(), nullptr);
    // Reading outside the range gives null instead of failing, past the end as well as for a
    // negative index.
    EXPECT_EQ(P->getEdge(1), nullptr);
    EXPECT_EQ((*P)[-1], nullptr);
    edge->Delete();
    line->Delete();
    P->Delete();
    pts->Delete();
}

TEST_F(PolygonTest, ThePolygonLivesWhileAnOutsideHolderKeepsIt) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    GEO_Polygon* P = GEO_Polygon::New(*pts);
    EXPECT_EQ(BackLinks::of(*P), 3u);
    // One reference from New and one from each of the three edges: 1 + 3 = 4. Polygon and edges
    // refer to each other, so plain counting would not reach zero when the creator lets go.
    EXPECT_EQ(P->getReferenceCount(), 4);
    const auto live = COM_Object::getLiveObjectsCount();
    P->Delete(); // polygon, three edges, three lines, three vertices
    // Three vertices for four points, as the closing point shares the first vertex. The points
    // aren't part of the sum because the array still holds them.
    EXPECT_EQ(COM_Object::getLiveObjectsCount(),
              live - POLYGON_OBJECTS - 3 * (EDGE_OBJECTS + LINE_OBJECTS + VERTEX_OBJECTS));
    EXPECT_EQ(pts->get(0)->getReferenceCount(), 1);
    pts->Delete();
}

TEST_F(PolygonTest, BoxAndBarycentre) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}});
    GEO_Polygon* P = GEO_Polygon::New(*pts);
    GEO_Box* box = GEO_Box::New();
    P->computeBoundingBox(*box);
    EXPECT_TRUE(near(box->getMinPoint(), {0, 0}));
    EXPECT_TRUE(near(box->getMaxPoint(), {4, 2}));
    // Begins with three coordinates, the polygon having two. The result keeps all three, and the
    // old z of 1 is replaced by 0.
    GEO_Point* G = GEO_Point::New(1, 1, 1);
    P->computeIsoBarycenter(*G);
    // The four corners count once each: (0 + 4 + 4 + 0) / 4 = 2 and (0 + 0 + 2 + 2) / 4 = 1. With
    // the common corner counted twice, x would be 8 / 5.
    EXPECT_TRUE(near(G, {2, 1, 0}));
    GEO_Polygon* empty = GEO_Polygon::New();
    box->setTo(5.0);
    // An empty polygon leaves the box as it was, so the 5 set before is still there. The
    // barycentre behaves differently and is set to zero.
    empty->computeBoundingBox(*box);
    EXPECT_TRUE(near(box->getMinPoint(), {5, 5}));
    empty->computeIsoBarycenter(*G);
    EXPECT_TRUE(near(G, {0, 0, 0}));
    empty->Delete();
    G->Delete();
    box->Delete();
    P->Delete();
    pts->Delete();
}

TEST_F(PolygonTest, IntersectionWithAPlane) {
    // A square standing in the plane y = 0, cut by the plane x = 0.5; the line O1 O2 runs
    // along y, and M puts the accepted half-plane at z >= 0.
    COM_Array<GEO_Point>* pts = points({{0, 0, -1}, {1, 0, -1}, {1, 0, 1}, {0, 0, 1}, {0, 0, -1}});
    // Three points span the cutting plane: O1 and O2 give the line, and M gives the side.
    COM_Array<GEO_Point>* plane = points({{0.5, 0, 0}, {0.5, 1, 0}, {0.5, 0, 1}});
    GEO_Polygon* P = GEO_Polygon::New(*pts);
    GEO_Point* I = GEO_Point::New();
    // The plane crosses the bottom and the top edge of the square, both at x = 0.5. The flag
    // decides which crossing is delivered: z = -1 with false, z = 1 with true.
    EXPECT_TRUE(P->intersect(*plane->get(0), *plane->get(1), *plane->get(2), false, *I));
    EXPECT_TRUE(near(I, {0.5, 0, -1}));
    EXPECT_TRUE(P->intersect(*plane->get(0), *plane->get(1), *plane->get(2), true, *I));
    EXPECT_TRUE(near(I, {0.5, 0, 1}));

    // A plane away from the origin: the end points are measured from the plane itself.
    COM_Array<GEO_Point>* segment = points({{4, 0, 0}, {6, 0, 0}});
    COM_Array<GEO_Point>* x5 = points({{5, 0, 0}, {5, 1, 0}, {5, 0, 1}});
    GEO_Polygon* S = GEO_Polygon::New(*segment);
    // The ends lie at -1 and +1 from the plane x = 5, so their signs differ and the crossing is
    // halfway. Measured from the origin, 4 and 6 would have the same sign and the crossing would
    // be missed.
    EXPECT_TRUE(S->intersect(*x5->get(0), *x5->get(1), *x5->get(2), false, *I));
    EXPECT_TRUE(near(I, {5, 0, 0}));

    // Everything in one plane: the normal is across every edge, and no straight edge crosses.
    COM_Array<GEO_Point>* flat = points({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    COM_Array<GEO_Point>* line = points({{0.5, -1}, {0.5, 2}, {2, 0}});
    GEO_Polygon* F = GEO_Polygon::New(*flat);
    EXPECT_FALSE(F->intersect(*line->get(0), *line->get(1), *line->get(2), false, *I));

    for (GEO_Polygon* p : {P, S, F})
        p->Delete();
    for (COM_Array<GEO_Point>* a : {pts, plane, segment, x5, flat, line})
        a->Delete();
    I->Delete();
}

TEST_F(PolygonTest, OffsetMovesEachVertexAlongItsMeanNormal) {
    // A counter-clockwise unit square; with axe (0, 0, 1) a positive width moves to the right
    // of the walking direction, here outwards, along each corner's bisector.
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    GEO_Point* axe = GEO_Point::New(0, 0, 1);
    GEO_Polygon* P = GEO_Polygon::New(*pts);
    // At (0, 0) the last edge has the normal (-1, 0) and the first (0, -1), so the unit bisector
    // is (-h, -h) with h = sqrt(0.5). Times sqrt(2) this is (-1, -1). The width is measured along
    // the bisector, so the sides themselves move out by 1, not by sqrt(2).
    P->offset(*axe, std::sqrt(2.0));
    EXPECT_TRUE(near(pts->get(0), {-1, -1, 0}, 1e-12));
    EXPECT_TRUE(near(pts->get(1), {2, -1, 0}, 1e-12));
    EXPECT_TRUE(near(pts->get(2), {2, 2, 0}, 1e-12));
    EXPECT_TRUE(near(pts->get(3), {-1, 2, 0}, 1e-12));

    // An open chain: its end vertices follow their one edge's normal.
    COM_Array<GEO_Point>* open = points({{0, 0}, {1, 0}, {1, 1}});
    GEO_Polygon* Q = GEO_Polygon::New(*open);
    // At the corner (1, 0) the normals (0, -1) and (1, 0) have the unit mean (h, -h), which gives
    // (1 + h, -h). All normals must come from the old positions, or a point already moved would
    // tilt the next edge.
    Q->offset(*axe, 1);
    const double h = std::sqrt(0.5);
    EXPECT_TRUE(near(open->get(0), {0, -1, 0}, 1e-12));
    EXPECT_TRUE(near(open->get(1), {1 + h, -h, 0}, 1e-12));
    EXPECT_TRUE(near(open->get(2), {2, 1, 0}, 1e-12));
    Q->Delete();
    open->Delete();
    axe->Delete();
    P->Delete();
    pts->Delete();
}

// The vertices hold the points of the array, so the effect is read there. The common vertex of the
// closed chain occurs twice in the walk but may move only once: (1, 0) + (1, 1) is (2, 1), twice
// would be (3, 2).
TEST_F(PolygonTest, TransformsMoveEachPointOnce) {
    COM_Array<GEO_Point>* pts = points({{1, 0}, {2, 0}, {2, 1}, {1, 0}});
    GEO_Polygon* P = GEO_Polygon::New(*pts);
    GEO_Point* u = GEO_Point::New(1, 1);
    P->translate(*u);
    EXPECT_TRUE(near(pts->get(0), {2, 1}));
    EXPECT_TRUE(near(pts->get(1), {3, 1}));
    P->translate(static_cast<const GEO_Point*>(nullptr));
    // Homothety about its own first point: the centre is taken before anything moves.
    P->homothetize(*pts->get(0), 2);
    EXPECT_TRUE(near(pts->get(0), {2, 1}));
    // From the centre (2, 1) the offset (1, 0) doubles to (2, 0), which gives (4, 1).
    EXPECT_TRUE(near(pts->get(1), {4, 1}));
    EXPECT_TRUE(near(pts->get(2), {4, 3}));
    GEO_Point* axe = GEO_Point::New(0, 0, 1);
    // With an axis and no centre the polygon turns about the origin, so a half turn changes the
    // sign of x and y.
    P->rotate(*axe, std::numbers::pi);
    EXPECT_TRUE(near(pts->get(0), {-2, -1, 0}, 1e-14));
    EXPECT_TRUE(near(pts->get(2), {-4, -3, 0}, 1e-14));
    axe->Delete();
    u->Delete();
    P->Delete();
    pts->Delete();
}

// Unlike joining polygons, which shares curves, copying makes new curves and vertices at the same
// places. The common vertex must stay common in the copy, or it would no longer be closed.
TEST_F(PolygonTest, CopyHasItsOwnCurvesAndVertices) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    GEO_Polygon* P = GEO_Polygon::New(*pts);
    GEO_Shell* shell = P->NewShellInstance();
    // The copy is delivered as a shell, so the cast confirms that it really is a polygon. Both
    // names mean one object, and the test deletes it once, through shell.
    GEO_Polygon* copy = dynamic_cast<GEO_Polygon*>(shell);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getNumberOfEdges(), 3u);
    EXPECT_TRUE(copy->isClosed());
    EXPECT_TRUE(consistent(*copy));
    EXPECT_EQ(copy->getNumberOfVolumes(), 0u);
    for (unsigned long k = 0; k < 3; ++k) {
        EXPECT_NE(copy->getEdge(k)->getCurve(), P->getEdge(k)->getCurve());
        EXPECT_NE(copy->getEdge(k)->getStartingVertex(), P->getEdge(k)->getStartingVertex());
        EXPECT_TRUE(near(copy->getEdge(k)->getStartingVertex()->getPoint(),
                         coordinates(P->getEdge(k)->getStartingVertex()->getPoint())));
    }
    shell->Delete();
    P->Delete();
    pts->Delete();
}

TEST_F(PolygonTest, TextForm) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}});
    GEO_Polygon* P = GEO_Polygon::New(*pts);
    // Each edge is written as a tab, its index and its own text, and a blank line ends the list.
    // An empty polygon stops right after the heading, without those line breaks.
    EXPECT_EQ(P->toString(), P->getIdentityString() + "\nList of Edges:\t 0 " +
                                 P->getEdge(0)->toString() + "\n\n");
    GEO_Polygon* empty = GEO_Polygon::New();
    EXPECT_EQ(empty->toString(), empty->getIdentityString() + "\nList of Edges:");
    empty->Delete();
    P->Delete();
    pts->Delete();
}

} // namespace
