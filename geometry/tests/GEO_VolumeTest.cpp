// Volumes and the mesh classes: the shell links and their lifetime, boxes, text, transforms
// through shared points, copies, and the Delaunay and Voronoi edges and polygons.
#include "GEO_Volume.h"
#include "GEO_Box.h"
#include "GEO_DelaunayEdge.h"
#include "GEO_DelaunayPolygon.h"
#include "GEO_Line.h"
#include "GEO_Point.h"
#include "GEO_Polygon.h"
#include "GEO_Vertex.h"
#include "GEO_VoronoiEdge.h"
#include "GeometryTest.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

/// A volume that records the change notifications that reach it.
class ProbeVolume : public GEO_Volume {
public:
    // The counter belongs to the caller and must outlive the volume, which writes through the
    // pointer on every notification.
    static ProbeVolume* New(int* count) { return new ProbeVolume(count); }
    // Replaces the inherited handling instead of extending it, so the count grows by one for each
    // call that reaches this volume.
    void stateChanged() override { ++*mCount; }

protected:
    // Being protected, the constructor leaves New() as the way for tests to make one; the equally
    // protected destructor rules out instances on the stack.
    explicit ProbeVolume(int* count) : mCount(count) {}
    ~ProbeVolume() override = default;

private:
    int* mCount;
};

using VolumeTest = GeometryTest;

TEST_F(VolumeTest, AVolumeHoldsItsShellsAndLetsThemGoWhenReleased) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    GEO_Polygon* P = GEO_Polygon::New(*pts);
    GEO_Volume* V = GEO_Volume::New();
    // One call links both ways: the volume holds the polygon, and the polygon lists the volume.
    // That listing is the second reference counted on V below, next to the creator's.
    V->addToShells(P);
    // From here the volume alone keeps the polygon alive, so P may be used only until V is
    // released.
    P->Delete();
    EXPECT_EQ(BackLinks::of(*V), 1u);
    EXPECT_EQ(V->getReferenceCount(), 2);
    EXPECT_EQ(P->getVolumes().get(0), V);
    const auto live = COM_Object::getLiveObjectsCount();
    V->Delete(); // the volume, then the polygon with its three edges, lines and vertices
    // Four points were given, but three edges, lines and vertices go: the repeated first point
    // closes the outline instead of adding a fourth vertex.
    EXPECT_EQ(COM_Object::getLiveObjectsCount(),
              live - VOLUME_OBJECTS - POLYGON_OBJECTS -
                  3 * (EDGE_OBJECTS + LINE_OBJECTS + VERTEX_OBJECTS));
    pts->Delete();
}

TEST_F(VolumeTest, ShellLinksStayMutual) {
    GEO_Volume* V = GEO_Volume::New();
    GEO_Polygon* shells[3] = {GEO_Polygon::New(), GEO_Polygon::New(), GEO_Polygon::New()};
    // The same link is made by pointer, by reference and from the polygon's side. Repeats are
    // ignored, so each list keeps one entry.
    V->addToShells(shells[0]);
    V->addToShells(*shells[0]);
    shells[0]->addToVolumes(V);
    EXPECT_EQ(V->getNumberOfShells(), 1u);
    EXPECT_EQ(shells[0]->getNumberOfVolumes(), 1u);
    // Removal on one side clears the other as well, and the volume's count falls back to the
    // creator's reference.
    V->removeFromShells(shells[0]);
    EXPECT_EQ(V->getNumberOfShells(), 0u);
    EXPECT_EQ(shells[0]->getNumberOfVolumes(), 0u);
    EXPECT_EQ(V->getReferenceCount(), 1);

    for (GEO_Polygon* s : shells)
        s->addToVolumes(V); // from the shell's side
    // Shells keep the order in which they were added, and an index past the end gives null.
    EXPECT_EQ(V->getNumberOfShells(), 3u);
    EXPECT_EQ(V->getShell(2), shells[2]);
    EXPECT_EQ(V->getShell(3), nullptr);
    // Every polygon must lose its entry for V too, and with it the reference V held, leaving only
    // the test's own.
    V->resetShells();
    EXPECT_EQ(V->getNumberOfShells(), 0u);
    for (GEO_Polygon* s : shells) {
        EXPECT_EQ(s->getNumberOfVolumes(), 0u);
        EXPECT_EQ(s->getReferenceCount(), 1);
    }
    shells[1]->addToVolumes(V);
    shells[1]->resetVolumes();
    EXPECT_EQ(V->getNumberOfShells(), 0u);
    // Null is ignored in both calls. The cast gives it a pointer type, as these methods also
    // accept a reference.
    V->addToShells(static_cast<GEO_Shell*>(nullptr));
    V->removeFromShells(static_cast<GEO_Shell*>(nullptr));
    for (GEO_Polygon* s : shells)
        s->Delete();
    V->Delete();
}

TEST_F(VolumeTest, TextFormAndBox) {
    GEO_Volume* V = GEO_Volume::New();
    EXPECT_EQ(V->toString(), V->getIdentityString() + "\n");
    GEO_Box* box = GEO_Box::New();
    box->setTo(2.0);
    // A volume without shells leaves the box as it was, so the corner set to 2 just before is
    // still there.
    V->computeBoundingBox(*box);
    EXPECT_TRUE(near(box->getMinPoint(), {2, 2, 2}));

    COM_Array<GEO_Point>* a = points({{0, 0}, {1, 1}});
    COM_Array<GEO_Point>* b = points({{3, -1}, {2, 0}});
    GEO_Polygon* P = GEO_Polygon::New(*a);
    GEO_Polygon* Q = GEO_Polygon::New(*b);
    V->addToShells(P);
    EXPECT_EQ(V->toString(), V->getIdentityString() + "\nshells[0]=\n\t" + P->toString() + "\n");
    V->addToShells(Q);
    // The earlier content is discarded once there are shells; a leftover corner at 2 would have
    // raised the upper y from 1 to 2. The result joins x 0..1, y 0..1 with x 2..3, y -1..0.
    V->computeBoundingBox(*box);
    EXPECT_TRUE(near(box->getMinPoint(), {0, -1}));
    EXPECT_TRUE(near(box->getMaxPoint(), {3, 1}));
    P->Delete();
    Q->Delete();
    V->Delete();
    box->Delete();
    a->Delete();
    b->Delete();
}

TEST_F(VolumeTest, TransformsMoveASharedPointOnce) {
    GEO_Vertex* a = GEO_Vertex::New(0.0, 0.0);
    GEO_Vertex* shared = GEO_Vertex::New(1.0, 0.0);
    GEO_Vertex* c = GEO_Vertex::New(2.0, 0.0);
    GEO_Polygon* P = GEO_Polygon::New();
    GEO_Polygon* Q = GEO_Polygon::New();
    // The two polygons meet in one vertex object: P runs from a to shared, Q from shared to c.
    P->cat(*a);
    P->cat(*shared);
    Q->cat(*shared);
    Q->cat(*c);
    GEO_Volume* V = GEO_Volume::New();
    V->addToShells(P);
    V->addToShells(Q);
    GEO_Point* u = GEO_Point::New(0, 1);
    // No map is passed, so the volume itself must keep track of what has moved across all its
    // shells. Otherwise the shared vertex would end at y = 2.
    V->translate(*u);
    EXPECT_TRUE(near(shared->getPoint(), {1, 1}));
    EXPECT_TRUE(near(a->getPoint(), {0, 1}));
    EXPECT_TRUE(near(c->getPoint(), {2, 1}));
    V->translate(static_cast<const GEO_Point*>(nullptr));
    // The centre (1,1) is itself one of the points being moved. Scaling by 2 leaves it in place
    // and takes c from (2,1) to (3,1) and a from (0,1) to (-1,1).
    V->homothetize(*shared->getPoint(), 2); // about a point of its own
    EXPECT_TRUE(near(shared->getPoint(), {1, 1}));
    EXPECT_TRUE(near(c->getPoint(), {3, 1}));
    GEO_Point* axe = GEO_Point::New(0, 0, 1);
    // Seen from the centre (1,1), a quarter turn takes c from (2,0) to (0,2), that is to (1,3),
    // and a from (-2,0) to (0,-2), that is to (1,-1).
    V->rotate(shared->getPoint(), axe, std::numbers::pi / 2);
    EXPECT_TRUE(near(c->getPoint(), {1, 3, 0}, 1e-14));
    EXPECT_TRUE(near(a->getPoint(), {1, -1, 0}, 1e-14));
    V->rotate(static_cast<const GEO_Point*>(nullptr), 1.0);
    // The chain runs upwards now, so its right side is +x. The first polygon moves the shared
    // vertex; the second finds it moved and leaves it.
    GEO_Point* before = GEO_Point::New(*c->getPoint());
    V->offset(*axe, 1);
    EXPECT_TRUE(near(a->getPoint(), {2, -1, 0}, 1e-14));
    EXPECT_TRUE(near(shared->getPoint(), {2, 1, 0}, 1e-14));
    // For c only the length of the move is checked, not its direction. The comparison needs a
    // separate copy of the point, since the vertex's own point is moved.
    EXPECT_NEAR(c->getPoint()->distanceTo(*before), 1, 1e-14);
    before->Delete();
    axe->Delete();
    u->Delete();
    P->Delete();
    Q->Delete();
    V->Delete();
    for (GEO_Vertex* v : {a, shared, c})
        v->Delete();
}

TEST_F(VolumeTest, AMovedVertexTellsTheVolumesOfItsPolygons) {
    int told = 0;
    GEO_Vertex* a = GEO_Vertex::New(0.0, 0.0);
    GEO_Vertex* b = GEO_Vertex::New(1.0, 0.0);
    GEO_Polygon* P = GEO_Polygon::New();
    P->cat(*a);
    P->cat(*b);
    ProbeVolume* V = ProbeVolume::New(&told);
    V->addToShells(P);
    P->Delete();
    // The news passes from the vertex to its curve and on through the polygon to the volume. b
    // ends just one line, so it arrives once; the total of 1 also shows that adding the shell sent
    // no notification.
    b->setLocation(2, 0);
    EXPECT_EQ(told, 1);
    b->getPoint()->setLocation(3, 0); // the point alone tells nobody
    EXPECT_EQ(told, 1);
    V->Delete();
    a->Delete();
    b->Delete();
}

TEST_F(VolumeTest, ACopyHoldsNewShellsOfItsOwn) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {1, 1}});
    GEO_Polygon* P = GEO_Polygon::New(*pts);
    GEO_Volume* V = GEO_Volume::New();
    V->addToShells(P);
    GEO_Volume* copy = GEO_Volume::New(*V);
    ASSERT_EQ(copy->getNumberOfShells(), 1u);
    // The copy owns this shell, so the pointer is valid only until the copy is released.
    GEO_Shell* shell = copy->getShell(0);
    EXPECT_NE(shell, P);
    EXPECT_EQ(shell->getNumberOfVolumes(), 1u);
    EXPECT_EQ(shell->getVolumes().get(0), copy);
    // The original polygon must not list the copy; if it did, the two volumes would share a shell
    // and a transform of one would move the other.
    EXPECT_EQ(P->getNumberOfVolumes(), 1u);
    copy->Delete();
    P->Delete();
    V->Delete();
    pts->Delete();
}

class MeshTest : public GeometryTest {
protected:
    void SetUp() override {
        // The base set-up comes first and its tear-down last, so the fixture's vertices and lines
        // are created and released within it.
        GeometryTest::SetUp();
        A = GEO_Vertex::New(0.0, 0.0);
        B = GEO_Vertex::New(1.0, 0.0);
        C = GEO_Vertex::New(0.0, 1.0);
        ab = GEO_Line::New(A, B);
        ac = GEO_Line::New(A, C);
    }
    void TearDown() override {
        // The fixture holds both lines for the whole test, so edges can come and go on them
        // without the lines disappearing. Their own references end here.
        ab->Delete();
        ac->Delete();
        for (GEO_Vertex* v : {A, B, C})
            v->Delete();
        GeometryTest::TearDown();
    }
    GEO_Vertex *A = nullptr, *B = nullptr, *C = nullptr;
    GEO_Line *ab = nullptr, *ac = nullptr;
};

TEST_F(MeshTest, DelaunayAndVoronoiEdgesLinkBothWays) {
    // The flag tells whether the edge runs against its curve: false keeps the direction of ab,
    // while true on ac would run from C to A.
    GEO_DelaunayEdge* D = GEO_DelaunayEdge::New(ab, false);
    GEO_VoronoiEdge* V = GEO_VoronoiEdge::New(ac, false);
    GEO_VoronoiEdge* W = GEO_VoronoiEdge::New(ac, true);
    D->setVoronoiEdge(*V);
    EXPECT_EQ(D->getVoronoiEdge(), V);
    EXPECT_EQ(V->getDelaunayEdge(), D);
    // D is listed by its curve and by V, giving two back links. V has only its curve's, because
    // D's hold on V is a real one: the Delaunay edge keeps its Voronoi edge alive, not the other
    // way round.
    EXPECT_EQ(BackLinks::of(*D), 2u);
    EXPECT_EQ(BackLinks::of(*V), 1u);
    D->setVoronoiEdge(V);
    EXPECT_EQ(V->getReferenceCount(), 3); // creator, D, its curve's list
    // Undoing the link from the Voronoi side clears both pointers and returns both counts to two,
    // the creator and the curve's list.
    V->resetDelaunayEdge();
    EXPECT_EQ(D->getVoronoiEdge(), nullptr);
    EXPECT_EQ(V->getDelaunayEdge(), nullptr);
    EXPECT_EQ(D->getReferenceCount(), 2);
    EXPECT_EQ(V->getReferenceCount(), 2);

    V->setDelaunayEdge(*D); // from the Voronoi side
    EXPECT_EQ(D->getVoronoiEdge(), V);
    // V has to be unlinked as part of the change, or it would go on naming D as its partner while
    // D names W.
    D->setVoronoiEdge(*W); // a second Voronoi edge unlinks the first
    EXPECT_EQ(V->getDelaunayEdge(), nullptr);
    EXPECT_EQ(W->getDelaunayEdge(), D);
    EXPECT_EQ(V->getReferenceCount(), 2);
    D->resetVoronoiEdge();
    EXPECT_EQ(W->getDelaunayEdge(), nullptr);
    D->Delete();
    V->Delete();
    W->Delete();
}

TEST_F(MeshTest, AGoingDelaunayEdgeReleasesItsVoronoiEdge) {
    GEO_DelaunayPolygon* P = GEO_DelaunayPolygon::New();
    GEO_DelaunayEdge* D = GEO_DelaunayEdge::New(ab, false);
    GEO_VoronoiEdge* V = GEO_VoronoiEdge::New(ac, false);
    D->setVoronoiEdge(V);
    V->Delete(); // held by D alone now
    // With this the ownership runs in a chain: the polygon holds D, and D holds V. Once the test
    // drops D, releasing the polygon takes down all three.
    P->addToEdges(D, -1);
    D->Delete();
    const auto live = COM_Object::getLiveObjectsCount();
    P->Delete(); // polygon, Delaunay edge, Voronoi edge
    EXPECT_EQ(COM_Object::getLiveObjectsCount(), live - POLYGON_OBJECTS - 2 * EDGE_OBJECTS);
    // The edges must take themselves off their curves' lists as they go, since the lines live on
    // and would otherwise list edges that no longer exist.
    EXPECT_EQ(ab->getEdges().size(), 0u);
    EXPECT_EQ(ac->getEdges().size(), 0u);
}

TEST_F(MeshTest, CopiesOfLinkedEdges) {
    GEO_DelaunayEdge* D = GEO_DelaunayEdge::New(ab, true);
    GEO_VoronoiEdge* V = GEO_VoronoiEdge::New(ac, false);
    D->setVoronoiEdge(V);
    // The copy is made through the base type but keeps the class and direction of D. It gets a
    // curve of its own and a new Voronoi edge linked back to it, so nothing is shared with the
    // original pair.
    GEO_Edge* copy = D->NewEdgeInstance();
    GEO_DelaunayEdge* D2 = dynamic_cast<GEO_DelaunayEdge*>(copy);
    ASSERT_NE(D2, nullptr);
    EXPECT_TRUE(D2->isReverse());
    EXPECT_NE(D2->getCurve(), ab);
    ASSERT_NE(D2->getVoronoiEdge(), nullptr);
    EXPECT_NE(D2->getVoronoiEdge(), V);
    EXPECT_EQ(D2->getVoronoiEdge()->getDelaunayEdge(), D2);
    EXPECT_NE(D2->getVoronoiEdge()->getCurve(), ac);
    GEO_Edge* vcopy = V->NewEdgeInstance();
    EXPECT_TRUE(vcopy->instanceOf("GEO_VoronoiEdge"));
    // Copying does not follow the link from this side: a copied Voronoi edge starts without a
    // partner.
    EXPECT_EQ(dynamic_cast<GEO_VoronoiEdge*>(vcopy)->getDelaunayEdge(), nullptr);
    vcopy->Delete();
    copy->Delete();
    D->Delete();
    V->Delete();
}

TEST_F(MeshTest, DelaunayPolygonCopyTurnsItsDelaunayEdgesIntoCopies) {
    GEO_DelaunayPolygon* P = GEO_DelaunayPolygon::New();
    GEO_Line* bc = GEO_Line::New(B, C);
    GEO_DelaunayEdge* d0 = GEO_DelaunayEdge::New(ab, false);
    GEO_DelaunayEdge* d1 = GEO_DelaunayEdge::New(bc, false);
    GEO_VoronoiEdge* v1 = GEO_VoronoiEdge::New(ac, false);
    d1->setVoronoiEdge(v1);
    // An index of -1 appends, so the edges stand at 0, 1 and 2 in the order of these calls.
    // Together they run A to B, B to C and C to A.
    P->addToEdges(d0, -1);
    P->addToEdges(d1, -1);
    P->addToCurves(ac, true, -1); // a plain edge C -> A
    GEO_Shell* shell = P->NewShellInstance();
    GEO_DelaunayPolygon* copy = dynamic_cast<GEO_DelaunayPolygon*>(shell);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getNumberOfEdges(), 3u);
    // The copy keeps the order and the kind of each edge: two Delaunay edges, then the plain one.
    EXPECT_TRUE(copy->getEdge(0)->instanceOf("GEO_DelaunayEdge"));
    EXPECT_TRUE(copy->getEdge(1)->instanceOf("GEO_DelaunayEdge"));
    EXPECT_FALSE(copy->getEdge(2)->instanceOf("GEO_DelaunayEdge"));
    // Each copied edge must know its position and its new polygon, and must lie on a curve other
    // than the original's.
    for (unsigned long k = 0; k < 3; ++k) {
        EXPECT_EQ(copy->getEdge(k)->getIndex(), k);
        EXPECT_EQ(copy->getEdge(k)->getPolygon(), copy);
        EXPECT_NE(copy->getEdge(k)->getCurve(), P->getEdge(k)->getCurve());
    }
    // The Delaunay copies carry vertices of their own.
    EXPECT_NE(copy->getEdge(0)->getEndingVertex(), copy->getEdge(1)->getStartingVertex());
    GEO_DelaunayEdge* c1 = dynamic_cast<GEO_DelaunayEdge*>(copy->getEdge(1));
    // The Voronoi partner is copied along with its Delaunay edge, so the copy does not share v1
    // with the original.
    ASSERT_NE(c1->getVoronoiEdge(), nullptr);
    EXPECT_NE(c1->getVoronoiEdge(), v1);
    EXPECT_TRUE(shell->instanceOf("GEO_DelaunayPolygon"));
    // shell and copy are the same object, so it is released once.
    shell->Delete();
    d0->Delete();
    d1->Delete();
    v1->Delete();
    bc->Delete();
    P->Delete();
}

} // namespace
