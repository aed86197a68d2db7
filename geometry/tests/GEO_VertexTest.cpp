// Vertices: the registry by location number, points and locations, the two-way links with
// curves, the walks over them and the change notification.
#include "GEO_Vertex.h"
#include "GEO_Line.h"
#include "GEO_Point.h"
#include "GeometryTest.h"
#include "ProbeLine.h"

namespace {

using VertexTest = GeometryTest;

TEST_F(VertexTest, ANumberNamesOneVertexForAsLongAsItLives) {
    // The unsigned argument selects the form that takes a location number; doubles would be read
    // as coordinates. Asking again for a number in use returns the living vertex with one more
    // reference, so each New needs its own Delete.
    GEO_Vertex* a = GEO_Vertex::New(3u);
    GEO_Vertex* b = GEO_Vertex::New(3u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(GEO_Vertex::get(3), a);
    EXPECT_EQ(a->getLocationNumber(), 3);
    EXPECT_EQ(a->getReferenceCount(), 3); // two holders and the registry
    // BackLinks counts the registry's reference, one of the three above.
    EXPECT_EQ(BackLinks::of(*a), 1u);
    a->Delete();
    EXPECT_EQ(GEO_Vertex::get(3), a);
    const auto live = COM_Object::getLiveObjectsCount();
    // This drops the last holder. The registry's reference does not keep the vertex alive: the
    // entry disappears and the live count falls by what one vertex accounts for.
    b->Delete();
    EXPECT_EQ(GEO_Vertex::get(3), nullptr);
    EXPECT_EQ(COM_Object::getLiveObjectsCount(), live - VERTEX_OBJECTS);
}

TEST_F(VertexTest, LocationNumbersAreUnique) {
    GEO_Vertex* v = GEO_Vertex::New(2u);
    GEO_Vertex* w = GEO_Vertex::New(7u);
    GEO_Vertex* plain = GEO_Vertex::New();
    // -1 stands for no number, and such a vertex is not in the registry.
    EXPECT_EQ(plain->getLocationNumber(), -1);
    // False means nothing was changed, whether the number is already this vertex's own or belongs
    // to another.
    EXPECT_FALSE(v->setLocationNumber(2)); // its own number
    EXPECT_FALSE(v->setLocationNumber(7)); // another's
    EXPECT_EQ(v->getLocationNumber(), 2);
    // Renumbering moves the registry entry: 2 becomes free, which lets plain take it below, and
    // the registry still holds just one reference to v.
    EXPECT_TRUE(v->setLocationNumber(5));
    EXPECT_EQ(GEO_Vertex::get(2), nullptr);
    EXPECT_EQ(GEO_Vertex::get(5), v);
    EXPECT_EQ(v->getReferenceCount(), 2);
    EXPECT_TRUE(plain->setLocationNumber(2));
    EXPECT_EQ(GEO_Vertex::get(2), plain);
    // Giving up the number also gives up the registry's reference, so only the creator's is left.
    // Unlike a real number, -1 may be set again and still returns true.
    EXPECT_TRUE(w->setLocationNumber(-1));
    EXPECT_EQ(GEO_Vertex::get(7), nullptr);
    EXPECT_EQ(w->getReferenceCount(), 1);
    EXPECT_TRUE(w->setLocationNumber(-1));
    for (GEO_Vertex* x : {v, w, plain})
        x->Delete();
}

TEST_F(VertexTest, ConstructionFormsAndText) {
    GEO_Point* p = GEO_Point::New(1, 2);
    // Built from a point, the vertex holds that very object; built from another vertex, it gets a
    // point of its own with equal coordinates.
    GEO_Vertex* holding = GEO_Vertex::New(*p);
    EXPECT_EQ(holding->getPoint(), p);
    GEO_Vertex* copy = GEO_Vertex::New(*holding);
    EXPECT_NE(copy->getPoint(), p);
    EXPECT_TRUE(near(copy->getPoint(), {1, 2}));
    // The number is not copied, as it can name only one vertex.
    EXPECT_EQ(copy->getLocationNumber(), -1);
    GEO_Vertex* empty = GEO_Vertex::New();
    GEO_Vertex* fromEmpty = GEO_Vertex::New(*empty);
    // Copying a vertex without a point does not give another empty one: the copy has a point at
    // the origin.
    EXPECT_TRUE(near(fromEmpty->getPoint(), {0, 0}));
    GEO_Vertex* three = GEO_Vertex::New(1.0, 2.0, 3.0);
    EXPECT_TRUE(near(three->getPoint(), {1, 2, 3}));

    EXPECT_EQ(holding->toString(),
              holding->getIdentityString() + " Pt:(1.000000e+00,2.000000e+00)");
    EXPECT_EQ(empty->toString(), empty->getIdentityString() + " Pt:NULL");
    // This form writes the coordinates alone, without the identity string.
    EXPECT_EQ(holding->toString(0.5), "(1.000000e+00,2.000000e+00)");
    EXPECT_EQ(empty->toString(0.5), "");
    for (GEO_Vertex* v : {holding, copy, empty, fromEmpty, three})
        v->Delete();
    p->Delete();
}

TEST_F(VertexTest, SetPointHoldsThePointAndResetLetsItGo) {
    GEO_Vertex* v = GEO_Vertex::New();
    GEO_Point* p = GEO_Point::New(1, 1);
    GEO_Point* q = GEO_Point::New(2, 2);
    v->setPoint(p);
    EXPECT_EQ(p->getReferenceCount(), 2);
    v->setPoint(p);
    EXPECT_EQ(p->getReferenceCount(), 2);
    // Replacing the point releases the old one and takes a reference to the new one.
    v->setPoint(q);
    EXPECT_EQ(p->getReferenceCount(), 1);
    EXPECT_EQ(q->getReferenceCount(), 2);
    // Null clears the point here, whereas GEO_Spline::setControlPoint() ignores a null.
    v->setPoint(nullptr);
    EXPECT_EQ(v->getPoint(), nullptr);
    EXPECT_EQ(q->getReferenceCount(), 1);
    v->Delete();
    p->Delete();
    q->Delete();
}

TEST_F(VertexTest, NotificationReachesEndingCurvesBeforeStartingCurves) {
    std::vector<std::string> log;
    GEO_Vertex* v = GEO_Vertex::New();
    GEO_Vertex* a = GEO_Vertex::New(0.0, 0.0);
    GEO_Vertex* b = GEO_Vertex::New(5.0, 5.0);
    ProbeLine* in = ProbeLine::New(&log, "in");
    ProbeLine* out = ProbeLine::New(&log, "out");
    // The outgoing line is linked first but logged second, so the order seen below comes from the
    // kind of link and not from the order of linking.
    out->setStartingVertex(v);
    out->setEndingVertex(b);
    in->setStartingVertex(a);
    in->setEndingVertex(v);

    // Without a point: the new point's setPoint notifies, then setLocation does.
    v->setLocation(1, 2);
    // Exactly four entries also means that linking the lines wrote nothing to the log.
    EXPECT_EQ(log, (std::vector<std::string>{"in", "out", "in", "out"}));
    EXPECT_TRUE(near(v->getPoint(), {1, 2}));
    log.clear();
    v->setLocation(1, 2, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"in", "out"}));
    v->setLocation(4, 5); // the point itself drops to two coordinates
    EXPECT_TRUE(near(v->getPoint(), {4, 5}));
    GEO_Point* p = GEO_Point::New(7, 8, 9);
    log.clear();
    // The coordinates, the third included, are copied into the vertex's own point; p stays with
    // the caller. As the vertex already has a point, the curves hear of it once.
    v->setLocation(*p);
    EXPECT_TRUE(near(v->getPoint(), {7, 8, 9}));
    EXPECT_NE(v->getPoint(), p);
    EXPECT_EQ(log, (std::vector<std::string>{"in", "out"}));
    // Moving the point itself tells nobody.
    log.clear();
    // The point does not report back to its vertex, so code that needs the curves to be told must
    // move the vertex instead.
    v->getPoint()->setLocation(0, 0);
    EXPECT_TRUE(log.empty());

    p->Delete();
    in->Delete();
    out->Delete();
    for (GEO_Vertex* x : {v, a, b})
        x->Delete();
}

TEST_F(VertexTest, CurveListsAndTheirLinks) {
    GEO_Vertex* hub = GEO_Vertex::New(0.0, 0.0);
    GEO_Vertex* far1 = GEO_Vertex::New(1.0, 0.0);
    GEO_Vertex* far2 = GEO_Vertex::New(0.0, 1.0);
    GEO_Vertex* far3 = GEO_Vertex::New(1.0, 1.0);
    GEO_Line* l1 = GEO_Line::New(hub, far1);
    GEO_Line* l2 = GEO_Line::New(hub, far2);
    GEO_Line* l3 = GEO_Line::New(far3, hub);
    GEO_Line* loop = GEO_Line::New(hub, hub);
    // l1, l2 and the loop start here; l3 and the loop end here. The two lists hold 3 + 2 = 5
    // entries for four distinct curves.
    EXPECT_EQ(hub->getStartingCurves().size(), 3u);
    EXPECT_EQ(hub->getEndingCurves().size(), 2u);
    EXPECT_EQ(hub->getStartingCurve(), l1);
    EXPECT_EQ(hub->getEndingCurve(), l3);
    EXPECT_EQ(hub->getNumberOfCurves(), 4u); // the loop counts once

    COM_Array<GEO_Curve>* curves = COM_Array<GEO_Curve>::New();
    hub->getCurvesToArray(*curves);
    ASSERT_EQ(curves->size(), 4u);
    // Strictly rising identity numbers prove both the sorting and that the loop was not entered
    // twice.
    for (unsigned long i = 1; i < curves->size(); ++i)
        EXPECT_LT(curves->get(i - 1)->getIdentityNumber(), curves->get(i)->getIdentityNumber());
    curves->Delete();
    EXPECT_EQ(l1->getReferenceCount(), 4); // creator, two vertex lists, the pair registry

    // A curve that the vertex does not list is left alone.
    const auto count = l3->getReferenceCount();
    // l3 ends at hub and starts at far3, so far1 does not list it. Releasing it anyway would drop
    // a reference that far1 never took.
    far1->removeFromStartingCurves(l3);
    EXPECT_EQ(l3->getReferenceCount(), count);
    EXPECT_EQ(l3->getStartingVertex(), far3);

    // Both sides of each link are cleared. The loop loses only its start, since its entry in the
    // ending list is separate.
    hub->resetStartingCurves();
    EXPECT_EQ(hub->getStartingCurves().size(), 0u);
    EXPECT_EQ(l1->getStartingVertex(), nullptr);
    EXPECT_EQ(l2->getStartingVertex(), nullptr);
    EXPECT_EQ(loop->getStartingVertex(), nullptr);
    EXPECT_EQ(loop->getEndingVertex(), hub);
    EXPECT_EQ(l1->getKey(), "");
    hub->resetCurves();
    EXPECT_EQ(hub->getNumberOfCurves(), 0u);
    EXPECT_EQ(l3->getEndingVertex(), nullptr);

    for (GEO_Line* l : {l1, l2, l3, loop})
        l->Delete();
    for (GEO_Vertex* v : {hub, far1, far2, far3})
        v->Delete();
}

TEST_F(VertexTest, AVertexLivesAsLongAsACurveHoldsIt) {
    GEO_Vertex* a = GEO_Vertex::New(10u);
    GEO_Vertex* b = GEO_Vertex::New(11u);
    a->setLocation(0, 0);
    b->setLocation(1, 0);
    GEO_Line* line = GEO_Line::New(a, b);
    a->Delete();
    b->Delete();
    EXPECT_EQ(GEO_Vertex::get(10), a);
    EXPECT_EQ(a->getReferenceCount(), 2); // the line and the registry
    // The test has given up its own hold on both vertices, yet the way from number to vertex to
    // curve still works because the line keeps them alive.
    EXPECT_DOUBLE_EQ(GEO_Vertex::get(10)->getStartingCurve()->getLength(), 1.0);
    // The vertices list the line too, but those references do not keep it alive, so the creator's
    // Delete ends it. a and b must not be used after this.
    line->Delete(); // the line goes, and with it both vertices
    EXPECT_EQ(GEO_Vertex::get(10), nullptr);
    EXPECT_EQ(GEO_Vertex::get(11), nullptr);
}

} // namespace
