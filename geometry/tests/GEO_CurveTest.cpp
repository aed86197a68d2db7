// Curves: pair keys and the registry by vertex pair, replacement of a registered curve,
// numbers, edges, boxes, text and the moves shared through movedObjects.
#include "GEO_Box.h"
#include "GEO_Edge.h"
#include "GEO_Line.h"
#include "GEO_Point.h"
#include "GEO_Polygon.h"
#include "GEO_Vertex.h"
#include "GeometryTest.h"

namespace {

// Checks curves through straight lines laid between three vertices made afresh for each test.
// Creating a line on a vertex pair already in use hands back the registered one with a further
// reference, so a test pairs each New with a Delete even when two pointers are equal. Registry
// sizes and reference counts are compared with exact numbers, which hold only while no other curve
// is alive and the fixture keeps one reference to each vertex.
class CurveTest : public GeometryTest {
protected:
    void SetUp() override {
        GeometryTest::SetUp();
        A = GEO_Vertex::New(0.0, 0.0);
        B = GEO_Vertex::New(1.0, 0.0);
        X = GEO_Vertex::New(0.0, 1.0);
    }
    void TearDown() override {
        A->Delete();
        B->Delete();
        X->Delete();
        GeometryTest::TearDown();
    }
    GEO_Vertex* A = nullptr;
    GEO_Vertex* B = nullptr;
    GEO_Vertex* X = nullptr;
};

TEST_F(CurveTest, TheKeyPutsTheSmallerIdentityNumberFirst) {
    GEO_Line* ab = GEO_Line::New(A, B);
    // The reversed pair finds the curve already registered, so ba is a second reference to ab and
    // the line still starts at A.
    GEO_Line* ba = GEO_Line::New(B, A);
    EXPECT_EQ(ab, ba);
    EXPECT_EQ(ab->getStartingVertex(), A);
    const std::string low = std::to_string(A->getIdentityNumber());
    const std::string high = std::to_string(B->getIdentityNumber());
    EXPECT_EQ(ab->getKey(), low + "-" + high);
    EXPECT_EQ(GEO_Curve::getKey(*B, *A), low + "-" + high);

    GEO_Line* open = GEO_Line::New();
    open->setStartingVertex(A);
    EXPECT_EQ(open->getKey(), "");
    EXPECT_EQ(CurveRegistries::byKey(), 1u); // the open line is not registered
    ab->Delete();
    ba->Delete();
    open->Delete();
}

// Once L ends at B, L and K claim the same pair. L takes the registry entry and K's edges, and
// each edge keeps its own start and end: with K from B to A and an unreversed edge, the edge runs
// from B to A, so along L, which runs from A to B, its flag has to turn.
TEST_F(CurveTest, SettingAVertexTakesOverTheEdgesOfTheCurveRegisteredForThePair) {
    struct Case {
        bool kFromBToA;    // K runs from B to A instead of from A to B
        bool edgeReversed; // the edge's flag on K
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        GEO_Line* K = c.kFromBToA ? GEO_Line::New(B, A) : GEO_Line::New(A, B);
        GEO_Edge* edge = GEO_Edge::New(K, c.edgeReversed);
        GEO_Vertex* from = edge->getStartingVertex();
        GEO_Vertex* to = edge->getEndingVertex();
        // L starts on the pair A-X, since creating it on A and B would only return K.
        GEO_Line* L = GEO_Line::New(A, X);
        L->setEndingVertex(B);

        EXPECT_EQ(edge->getCurve(), L);
        EXPECT_EQ(edge->getStartingVertex(), from);
        EXPECT_EQ(edge->getEndingVertex(), to);
        EXPECT_EQ(K->getEdges().size(), 0u);
        GEO_Line* found = GEO_Line::New(B, A);
        EXPECT_EQ(found, L);
        found->Delete();
        // The replaced curve neither counts nor keeps the entry that names its successor.
        EXPECT_EQ(BackLinks::of(*K), 2u);
        // K shares its vertex pair with L, so its end must leave L's entry alone; the next
        // creation on A and B shows that it does.
        K->Delete();
        GEO_Line* again = GEO_Line::New(A, B);
        EXPECT_EQ(again, L);
        EXPECT_EQ(L->getEdges().size(), 1u);
        again->Delete();
        edge->Delete();
        L->Delete();
    }
}

TEST_F(CurveTest, ResettingAVertexLetsTheCurveLeaveThePairRegistry) {
    GEO_Line* line = GEO_Line::New(A, B);
    line->resetVertices();
    EXPECT_EQ(line->getKey(), "");
    // Only the creator's reference is left: the vertices and the registry have given theirs up.
    EXPECT_EQ(line->getReferenceCount(), 1);
    GEO_Line* other = GEO_Line::New(A, B);
    EXPECT_NE(other, line);
    other->Delete();
    line->Delete();
}

TEST_F(CurveTest, LocationNumbersAreUniqueAmongCurves) {
    GEO_Line* ab = GEO_Line::New(A, B);
    GEO_Line* ax = GEO_Line::New(A, X);
    EXPECT_TRUE(ab->setLocationNumber(4));
    // Repeating the number a curve already has gives false, just like asking for one that another
    // curve holds.
    EXPECT_FALSE(ab->setLocationNumber(4));
    EXPECT_FALSE(ax->setLocationNumber(4));
    EXPECT_TRUE(ax->setLocationNumber(6));
    // ab gives up 4 when it takes 5, so the registry counts two entries and not three.
    EXPECT_TRUE(ab->setLocationNumber(5));
    EXPECT_EQ(ab->getLocationNumber(), 5);
    EXPECT_EQ(CurveRegistries::byNumber(), 2u);
    EXPECT_TRUE(ax->setLocationNumber(-1));
    EXPECT_EQ(CurveRegistries::byNumber(), 1u);
    ab->Delete();
    ax->Delete();
}

TEST_F(CurveTest, ACurveLivesWhileAnEdgeUsesItAndLeavesBothRegistriesWhenItGoes) {
    GEO_Line* line = GEO_Line::New(A, B);
    line->setLocationNumber(9);
    GEO_Edge* edge = GEO_Edge::New(line, false);
    line->Delete();
    // Four back links fit the lists of the two end vertices and the two registries; the edge's
    // reference makes 5. Back links are counted but do not keep the curve alive, so it goes with
    // the edge below.
    EXPECT_EQ(BackLinks::of(*line), 4u);
    EXPECT_EQ(line->getReferenceCount(), 5);
    EXPECT_EQ(A->getReferenceCount(), 2);
    edge->Delete();
    EXPECT_EQ(CurveRegistries::byKey(), 0u);
    EXPECT_EQ(CurveRegistries::byNumber(), 0u);
    EXPECT_EQ(A->getReferenceCount(), 1);
    EXPECT_EQ(A->getNumberOfCurves(), 0u);
}

TEST_F(CurveTest, EdgesAreLinkedBothWays) {
    GEO_Line* line = GEO_Line::New(A, B);
    GEO_Edge* edge = GEO_Edge::New(nullptr, false);
    line->addToEdges(edge);
    EXPECT_EQ(edge->getCurve(), line);
    EXPECT_EQ(line->getEdges().size(), 1u);
    line->addToEdges(edge);
    EXPECT_EQ(line->getEdges().size(), 1u);
    // Removal also returns the reference of the curve's list, which leaves the edge with its
    // creator's alone.
    line->removeFromEdges(edge);
    EXPECT_EQ(edge->getCurve(), nullptr);
    EXPECT_EQ(edge->getReferenceCount(), 1);
    line->addToEdges(edge);
    line->resetEdges();
    EXPECT_EQ(edge->getCurve(), nullptr);
    edge->Delete();
    line->Delete();
}

TEST_F(CurveTest, PolygonsAreListedPerEdge) {
    GEO_Line* line = GEO_Line::New(A, B);
    GEO_Polygon* P = GEO_Polygon::New();
    GEO_Polygon* Q = GEO_Polygon::New();
    P->addToCurves(line, false, -1);
    Q->addToCurves(line, false, -1);
    P->addToCurves(line, true, -1);
    // An edge without a polygon adds no slot, so four edges give three entries, in the order in
    // which they joined the line.
    GEO_Edge* loose = GEO_Edge::New(line, false);
    COM_Array<GEO_Polygon>* polygons = COM_Array<GEO_Polygon>::New();
    line->getPolygonsToArray(*polygons);
    ASSERT_EQ(polygons->size(), 3u);
    EXPECT_EQ(polygons->get(0), P);
    EXPECT_EQ(polygons->get(1), Q);
    EXPECT_EQ(polygons->get(2), P);
    EXPECT_EQ(P->getReferenceCount(), 1 + 2 + 2); // creator, two edges, two array slots
    polygons->Delete();
    loose->Delete();
    P->Delete();
    Q->Delete();
    line->Delete();
}

TEST_F(CurveTest, BoundingBoxOfTheEndPoints) {
    GEO_Box* box = GEO_Box::New();
    GEO_Line* none = GEO_Line::New();
    // The 7s show that a line without ends sets the box to zero instead of leaving it as it was.
    box->setTo(7.0);
    none->computeBoundingBox(*box);
    EXPECT_TRUE(near(box->getMinPoint(), {0, 0, 0}));
    EXPECT_TRUE(near(box->getMaxPoint(), {0, 0, 0}));
    // With one end the box shrinks to that point. The missing end is not read as the origin, or
    // the minimum would be (0, 0).
    none->setEndingVertex(X);
    none->computeBoundingBox(*box);
    EXPECT_TRUE(near(box->getMinPoint(), {0, 1}));
    EXPECT_TRUE(near(box->getMaxPoint(), {0, 1}));
    none->setStartingVertex(B);
    none->computeBoundingBox(*box);
    EXPECT_TRUE(near(box->getMinPoint(), {0, 0}));
    EXPECT_TRUE(near(box->getMaxPoint(), {1, 1}));
    EXPECT_DOUBLE_EQ(none->getLength(), std::sqrt(2.0));
    none->Delete();
    box->Delete();
}

TEST_F(CurveTest, TextForm) {
    GEO_Line* none = GEO_Line::New();
    EXPECT_EQ(none->toString(), none->getIdentityString() + "NULL-->NULL");
    GEO_Line* ab = GEO_Line::New(A, B);
    EXPECT_EQ(ab->toString(), ab->getIdentityString() + A->toString() + "-->" + B->toString());
    none->Delete();
    ab->Delete();
}

TEST_F(CurveTest, ASharedPointMovesOncePerMap) {
    GEO_Line* ab = GEO_Line::New(A, B);
    GEO_Line* ax = GEO_Line::New(A, X);
    GEO_Point* u = GEO_Point::New(1, 1);
    COM_Map<unsigned long, GEO_Object>* moved = COM_Map<unsigned long, GEO_Object>::New();
    ab->translate(*moved, *u);
    // A is already in the map, so only X moves now. Without the map A would end at (2, 2).
    ax->translate(*moved, *u);
    EXPECT_TRUE(near(A->getPoint(), {1, 1}));
    EXPECT_TRUE(near(B->getPoint(), {2, 1}));
    EXPECT_TRUE(near(X->getPoint(), {1, 2}));
    EXPECT_EQ(moved->size(), 5u); // three points, two curves
    EXPECT_NE(moved->get(ab->getIdentityNumber()), nullptr);
    moved->Delete();

    // A new move needs a new map: in the old one the points still pass as moved.
    COM_Map<unsigned long, GEO_Object>* again = COM_Map<unsigned long, GEO_Object>::New();
    GEO_Point* O = GEO_Point::New(1, 1);
    // Each point goes to O + 2 (point - O): B from (2, 1) to (3, 1) and X from (1, 2) to (1, 3),
    // while A lies on the centre and stays.
    ab->homothetize(*again, *O, 2);
    ax->homothetize(*again, *O, 2);
    EXPECT_TRUE(near(A->getPoint(), {1, 1}));
    EXPECT_TRUE(near(B->getPoint(), {3, 1}));
    EXPECT_TRUE(near(X->getPoint(), {1, 3}));
    again->Delete();
    O->Delete();
    u->Delete();
    ab->Delete();
    ax->Delete();
}

} // namespace
