// Edges: orientation, the links with curve and polygon, neighbours, positions, copies and
// the lifetime that the polygon, not the curve, gives an edge.
#include "GEO_Edge.h"
#include "GEO_Box.h"
#include "GEO_Line.h"
#include "GEO_Point.h"
#include "GEO_Polygon.h"
#include "GEO_Spline.h"
#include "GEO_Vertex.h"
#include "GeometryTest.h"

namespace {

// Checks edges, which run along a curve in either direction, with lines and a spline between
// vertices made for each test. An edge takes its ends, points and direction from its curve and
// adds only the reversal, so edges on one curve see each other's changes. Reference counts are
// followed as edges move between curves and polygons: the references of the creator and the
// polygon keep an edge alive, while the one from the curve's list is counted but does not.
class EdgeTest : public GeometryTest {
protected:
    void SetUp() override {
        GeometryTest::SetUp();
        A = GEO_Vertex::New(0.0, 0.0);
        B = GEO_Vertex::New(2.0, 4.0);
        C = GEO_Vertex::New(5.0, 5.0);
    }
    void TearDown() override {
        for (GEO_Vertex* v : {A, B, C})
            v->Delete();
        GeometryTest::TearDown();
    }
    GEO_Vertex* A = nullptr;
    GEO_Vertex* B = nullptr;
    GEO_Vertex* C = nullptr;
};

TEST_F(EdgeTest, AReversedEdgeRunsAgainstItsCurve) {
    GEO_Line* ab = GEO_Line::New(A, B);
    GEO_Edge* forward = GEO_Edge::New(ab, false);
    GEO_Edge* backward = GEO_Edge::New(ab, true);
    EXPECT_EQ(forward->getStartingVertex(), A);
    EXPECT_EQ(backward->getStartingVertex(), B);
    EXPECT_EQ(backward->getEndingVertex(), A);
    GEO_Point* p = GEO_Point::New();
    backward->computePoint(0, *p);
    EXPECT_TRUE(near(p, {2, 4}));
    // A reversed edge reads its line at 1 - t: 0.25 becomes 0.75, which gives (2 * 0.75, 4 * 0.75)
    // = (1.5, 3).
    backward->computePoint(0.25, *p);
    EXPECT_TRUE(near(p, {1.5, 3}));
    backward->computeDirection(*p);
    EXPECT_TRUE(near(p, {-2, -4}));
    forward->computeDirection(*p);
    EXPECT_TRUE(near(p, {2, 4}));

    // Setting the starting vertex of the reversed edge sets the curve's ending vertex.
    backward->setStartingVertex(*C);
    EXPECT_EQ(ab->getEndingVertex(), C);
    // Both edges share the curve, so a vertex set through one shows in the other.
    EXPECT_EQ(forward->getEndingVertex(), C);
    backward->reverse();
    EXPECT_FALSE(backward->isReverse());
    p->Delete();
    forward->Delete();
    backward->Delete();
    ab->Delete();
}

TEST_F(EdgeTest, SetCurveMovesTheEdgeFromOneCurveToTheOther) {
    GEO_Line* c = GEO_Line::New(A, B);
    GEO_Line* d = GEO_Line::New(B, C);
    GEO_Edge* edge = GEO_Edge::New(c, false);
    // The counts serve as a baseline taken with the edge attached, because a line's count also
    // includes back links from its vertices and the registry.
    const auto edgeCount = edge->getReferenceCount();
    const auto curveCount = c->getReferenceCount();
    // Setting the curve the edge already has must neither list the edge twice nor count it again.
    edge->setCurve(c);
    EXPECT_EQ(edge->getReferenceCount(), edgeCount);
    EXPECT_EQ(c->getReferenceCount(), curveCount);
    edge->setCurve(d);
    EXPECT_EQ(c->getEdges().size(), 0u);
    EXPECT_EQ(d->getEdges().size(), 1u);
    EXPECT_EQ(c->getReferenceCount(), curveCount - 1);
    edge->setCurve(nullptr);
    EXPECT_EQ(d->getEdges().size(), 0u);
    EXPECT_EQ(edge->getReferenceCount(), 1);
    edge->Delete();
    c->Delete();
    d->Delete();
}

TEST_F(EdgeTest, NeighboursWrapOnlyOnAClosedPolygon) {
    // Repeating the first point closes the polygon. Both point lists give three edges, but only
    // here does edge 2 lead back to edge 0.
    COM_Array<GEO_Point>* closed = points({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    COM_Array<GEO_Point>* open = points({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    GEO_Polygon* triangle = GEO_Polygon::New(*closed);
    GEO_Polygon* chain = GEO_Polygon::New(*open);
    ASSERT_EQ(triangle->getNumberOfEdges(), 3u);
    ASSERT_TRUE(triangle->isClosed());
    EXPECT_EQ(triangle->getEdge(2)->getFollowingEdge(), triangle->getEdge(0));
    EXPECT_EQ(triangle->getEdge(0)->getPrecedentEdge(), triangle->getEdge(2));
    EXPECT_EQ(triangle->getEdge(1)->getFollowingEdge(), triangle->getEdge(2));
    EXPECT_EQ(chain->getEdge(2)->getFollowingEdge(), nullptr);
    EXPECT_EQ(chain->getEdge(0)->getPrecedentEdge(), nullptr);
    EXPECT_EQ(chain->getEdge(1)->getPrecedentEdge(), chain->getEdge(0));

    GEO_Edge* loose = GEO_Edge::New(nullptr, false);
    EXPECT_EQ(loose->getFollowingEdge(), nullptr);
    EXPECT_FALSE(loose->setIndex(0));
    GEO_Edge* second = chain->getEdge(1);
    // The chain has places 0 to 2, so 5 is refused and the edge stays at 1; naming the place it
    // already holds succeeds.
    EXPECT_FALSE(second->setIndex(5));
    EXPECT_EQ(second->getIndex(), 1u);
    EXPECT_TRUE(second->setIndex(1));
    loose->Delete();
    triangle->Delete();
    chain->Delete();
    closed->Delete();
    open->Delete();
}

TEST_F(EdgeTest, PolygonLinkBothWays) {
    GEO_Polygon* P = GEO_Polygon::New();
    GEO_Polygon* Q = GEO_Polygon::New();
    GEO_Line* ab = GEO_Line::New(A, B);
    GEO_Edge* edge = GEO_Edge::New(ab, false);
    edge->setPolygon(P, -1);
    EXPECT_EQ(edge->getPolygon(), P);
    EXPECT_EQ(P->getEdge(0), edge);
    EXPECT_EQ(P->getReferenceCount(), 2);
    // Joining Q also takes the edge out of P and returns the reference P had from it. Place 7 lies
    // past the end of Q's empty list, so the edge lands at 0, as it did in P with -1.
    edge->setPolygon(Q, 7);
    EXPECT_EQ(P->getNumberOfEdges(), 0u);
    EXPECT_EQ(P->getReferenceCount(), 1);
    EXPECT_EQ(Q->getEdge(0), edge);
    EXPECT_EQ(edge->getIndex(), 0u);
    edge->resetPolygon();
    EXPECT_EQ(Q->getNumberOfEdges(), 0u);
    EXPECT_EQ(edge->getPolygon(), nullptr);
    EXPECT_EQ(edge->getReferenceCount(), 2); // creator and the curve's list
    edge->Delete();
    P->Delete();
    Q->Delete();
    ab->Delete();
}

TEST_F(EdgeTest, AnEdgeDiesWhenItsPolygonLetsGoAndFreesItsCurve) {
    GEO_Polygon* P = GEO_Polygon::New();
    GEO_Line* ab = GEO_Line::New(A, B);
    P->addToCurves(ab, false, -1);
    // From here on only the edge keeps the line alive.
    ab->Delete();
    GEO_Edge* edge = P->getEdge(0);
    EXPECT_EQ(edge->getReferenceCount(), 2); // the polygon's list and the curve's list
    EXPECT_EQ(BackLinks::of(*edge), 1u);
    // Taken after the test has dropped its own reference to the line, so the difference is exactly
    // one edge and one line; A and B live on through the fixture.
    const auto live = COM_Object::getLiveObjectsCount();
    P->removeFromEdges(edge); // the edge, then its curve, go
    // The edge pointer must not be followed any more, so the check goes by the count of live
    // objects.
    EXPECT_EQ(COM_Object::getLiveObjectsCount(), live - EDGE_OBJECTS - LINE_OBJECTS);
    EXPECT_EQ(A->getNumberOfCurves(), 0u);
    P->Delete();
}

TEST_F(EdgeTest, CopiesHaveACurveOfTheirOwn) {
    // A spline lets the test see that the copy keeps the class of the curve.
    GEO_Spline* ab = GEO_Spline::New(A, B);
    GEO_Edge* edge = GEO_Edge::New(ab, true);
    GEO_Edge* copy = edge->NewEdgeInstance();
    EXPECT_TRUE(copy->isReverse());
    EXPECT_NE(copy->getCurve(), ab);
    EXPECT_TRUE(copy->getCurve()->instanceOf("GEO_Spline"));
    EXPECT_NE(copy->getStartingVertex(), B);
    // The copy is reversed too, so it starts at B's place and ends at A's, but on vertices of its
    // own.
    EXPECT_TRUE(near(copy->getStartingVertex()->getPoint(), {2, 4}));
    EXPECT_TRUE(near(copy->getEndingVertex()->getPoint(), {0, 0}));
    EXPECT_EQ(copy->getPolygon(), nullptr);
    copy->Delete();
    edge->Delete();
    ab->Delete();
}

TEST_F(EdgeTest, WithoutACurve) {
    GEO_Edge* edge = GEO_Edge::New(nullptr, false);
    EXPECT_EQ(edge->toString(), edge->getIdentityString() + " NULL-->NULL");
    EXPECT_EQ(edge->getStartingVertex(), nullptr);
    GEO_Box* box = GEO_Box::New();
    box->setTo(3.0);
    // Without a curve the box keeps its 3s, unlike a line without ends, which sets the box to
    // zero.
    edge->computeBoundingBox(*box);
    EXPECT_TRUE(near(box->getMinPoint(), {3, 3, 3}));
    // No curve is there to take the vertex, so the call has nothing to change; the point below
    // likewise stays at (9, 9).
    edge->setStartingVertex(*A);
    GEO_Point* p = GEO_Point::New(9, 9);
    edge->computePoint(0.5, *p);
    EXPECT_TRUE(near(p, {9, 9}));
    GEO_Line* ab = GEO_Line::New(A, B);
    edge->setCurve(ab);
    edge->setReverse(true);
    EXPECT_EQ(edge->toString(),
              edge->getIdentityString() + " " + B->toString() + "-->" + A->toString());
    p->Delete();
    box->Delete();
    edge->Delete();
    ab->Delete();
}

} // namespace
