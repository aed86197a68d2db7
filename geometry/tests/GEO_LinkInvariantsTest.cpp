// The two-way counted links of the geometry graph under long mixed sequences of operations:
// after every step each link is seen from both ends and every reference count equals the
// references the graph and the test hold; at the end everything is released.
#include "GEO_BezierPolygon.h"
#include "GEO_DelaunayPolygon.h"
#include "GEO_Edge.h"
#include "GEO_Line.h"
#include "GEO_Point.h"
#include "GEO_Polygon.h"
#include "GEO_Vertex.h"
#include "GEO_Volume.h"
#include "GeometryTest.h"
#include "StdoutCapture.h"

#include <random>
#include <set>
#include <sstream>

namespace {

// Applies 400 random operations per seed to a small graph and walks the graph after each one. The
// pool arrays hold nine polygons, three volumes and twelve vertices with one reference each, while
// edges and curves are held by the graph alone. linksHold starts from the pools, follows links to
// their far end and back, and compares each count with the holders it finds. The step text is set
// before an operation runs, so a failure names the operation after which a link no longer held.
class LinkInvariantsTest : public GeometryTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        GeometryTest::SetUp();
        for (std::uint32_t k = 0; k < VERTICES; ++k) {
            GEO_Vertex* v = GEO_Vertex::New(k);
            // The vertices form a grid four wide and three high; integer division puts k = 6 at
            // (2, 1).
            v->setLocation(k % 4, k / 4);
            vertices->add(v);
            v->Delete();
        }
    }
    // Holders go from the outside in: volumes hold shells, whose edges hold curves, whose ends are
    // the vertices.
    void TearDown() override {
        volumes->Delete();
        shells->Delete();
        vertices->Delete();
        GeometryTest::TearDown();
    }

    /// Every link seen from both ends, and every count made of the references that exist.
    ::testing::AssertionResult linksHold() const {
        // No pool lists the curves, so they are gathered from the edges; the set makes a curve
        // used by several edges be checked once.
        std::set<const GEO_Curve*> curves;
        for (unsigned long s = 0; s < shells->size(); ++s) {
            const GEO_Polygon* P = dynamic_cast<const GEO_Polygon*>(shells->get(s));
            const long volumeRefs = static_cast<long>(P->getNumberOfVolumes());
            // Each edge and each volume counts once for its polygon, and the pool once: three
            // edges and one volume make 5.
            if (P->getReferenceCount() != static_cast<long>(P->getNumberOfEdges()) + volumeRefs + 1)
                return fail() << "polygon count " << P->getReferenceCount();
            for (unsigned long k = 0; k < P->getNumberOfEdges(); ++k) {
                const GEO_Edge* e = P->getEdge(k);
                if (e->getPolygon() != P || e->getIndex() != k)
                    return fail() << "edge " << k << " does not know its polygon or place";
                const GEO_Curve* c = e->getCurve();
                // One reference is the polygon's, the other comes from the curve's list when there
                // is a curve. The test itself holds none.
                if (e->getReferenceCount() != 1 + (c != nullptr ? 1 : 0))
                    return fail() << "edge count " << e->getReferenceCount();
                if (c == nullptr)
                    continue;
                if (!c->getEdges().exists(e))
                    return fail() << "curve does not list its edge";
                curves.insert(c);
            }
            for (unsigned long v = 0; v < P->getNumberOfVolumes(); ++v)
                if (!P->getVolumes().get(v)->getShells().exists(P))
                    return fail() << "volume does not list its shell";
        }
        for (unsigned long i = 0; i < volumes->size(); ++i) {
            const GEO_Volume* V = volumes->get(i);
            if (V->getReferenceCount() != static_cast<long>(V->getNumberOfShells()) + 1)
                return fail() << "volume count " << V->getReferenceCount();
            // A shell replaced in the pool can live on in a volume, and is then reached from here
            // and not by the loop above.
            for (unsigned long s = 0; s < V->getNumberOfShells(); ++s)
                if (!V->getShell(s)->getVolumes().exists(V))
                    return fail() << "shell does not list its volume";
        }
        for (const GEO_Curve* c : curves) {
            for (unsigned long k = 0; k < c->getEdges().size(); ++k)
                if (c->getEdges().get(k)->getCurve() != c)
                    return fail() << "listed edge runs along another curve";
            // There is no + 1 here, because the test holds no curve: its count is made of its
            // edges and its back links.
            const long held = static_cast<long>(BackLinks::of(*c) + c->getEdges().size());
            if (c->getReferenceCount() != held)
                return fail() << "curve count " << c->getReferenceCount() << " for " << held;
            // Either end may be null, since resetVertices takes both away from a curve that is
            // still in use.
            if (c->getStartingVertex() != nullptr &&
                !c->getStartingVertex()->getStartingCurves().exists(c))
                return fail() << "starting vertex does not list its curve";
            if (c->getEndingVertex() != nullptr &&
                !c->getEndingVertex()->getEndingCurves().exists(c))
                return fail() << "ending vertex does not list its curve";
        }
        for (unsigned long i = 0; i < vertices->size(); ++i) {
            const GEO_Vertex* v = vertices->get(i);
            for (const COM_Array<GEO_Curve>* list :
                 {&v->getStartingCurves(), &v->getEndingCurves()})
                for (unsigned long k = 0; k < list->size(); ++k) {
                    const GEO_Curve* c = list->get(k);
                    // The address of the list tells which end of the curve has to be v.
                    const GEO_Vertex* end = list == &v->getStartingCurves() ? c->getStartingVertex()
                                                                            : c->getEndingVertex();
                    if (end != v)
                        return fail() << "listed curve has another vertex";
                    // Nothing but its edges keeps a curve alive in this test, so one without edges
                    // should have gone already.
                    if (c->getEdges().size() == 0)
                        return fail() << "a curve that no edge uses is still alive";
                }
            // A curve that starts and ends at v stands in both lists and counts twice. The final 1
            // is the pool's reference.
            const long held = static_cast<long>(BackLinks::of(*v) + v->getStartingCurves().size() +
                                                v->getEndingCurves().size()) +
                              1;
            if (v->getReferenceCount() != held)
                return fail() << "vertex count " << v->getReferenceCount() << " for " << held;
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult fail() const {
        return ::testing::AssertionFailure() << step << ": ";
    }

    static constexpr std::uint32_t VERTICES = 12;
    COM_Array<GEO_Vertex>* vertices = COM_Array<GEO_Vertex>::New();
    COM_Array<GEO_Shell>* shells = COM_Array<GEO_Shell>::New();
    COM_Array<GEO_Volume>* volumes = COM_Array<GEO_Volume>::New();
    std::string step;
};

TEST_P(LinkInvariantsTest, MixedOperationsKeepEveryLinkAndCount) {
    std::mt19937 random(GetParam());
    // Draws from 0 to n - 1. n must not be 0, since n - 1 would wrap to the largest unsigned
    // value, so the draws of an edge first check that the polygon has one.
    auto pick = [&](unsigned long n) {
        return static_cast<unsigned long>(
            std::uniform_int_distribution<unsigned long>(0, n - 1)(random));
    };
    auto polygon = [&]() { return dynamic_cast<GEO_Polygon*>(shells->get(pick(shells->size()))); };
    auto vertex = [&]() { return vertices->get(pick(VERTICES)); };
    // The result is null for an empty polygon, but also when the drawn edge has lost its curve.
    auto anyCurve = [&](GEO_Polygon* P) -> GEO_Curve* {
        return P->getNumberOfEdges() == 0 ? nullptr
                                          : P->getEdge(pick(P->getNumberOfEdges()))->getCurve();
    };
    for (int i = 0; i < 3; ++i) {
        GEO_Polygon* kinds[3] = {GEO_Polygon::New(), GEO_BezierPolygon::New(),
                                 GEO_DelaunayPolygon::New()};
        for (GEO_Polygon* P : kinds) {
            shells->add(P);
            P->Delete();
        }
        GEO_Volume* V = GEO_Volume::New();
        volumes->add(V);
        V->Delete();
    }

    // The spline fits of degenerate chains print their warnings; they are not looked at here.
    StdoutCapture quiet;
    quiet.start();
    for (int n = 0; n < 400; ++n) {
        GEO_Polygon* P = polygon();
        const unsigned long operation = pick(16);
        step = "step " + std::to_string(n) + " operation " + std::to_string(operation);
        switch (operation) {
        case 0:
        case 1:
        case 2:
            // Three of the sixteen numbers append a vertex, so this growth is drawn more often
            // than any other single operation.
            P->cat(*vertex());
            break;
        case 3:
            P->close();
            break;
        case 4:
            P->reverse();
            break;
        case 5: {
            GEO_Vertex* v = vertex();
            // The point comes from the pool and need not be on P, so removal of an absent point is
            // tried too.
            P->removePoint(v->getPoint());
            break;
        }
        case 6:
            // The source is drawn from the same pool and may be P itself.
            P->cat(static_cast<const GEO_Polygon*>(polygon()));
            break;
        case 7:
            P->cat(anyCurve(polygon()));
            break;
        case 8:
            if (P->getNumberOfEdges() > 0)
                P->removeEdgeAtIndex(pick(P->getNumberOfEdges()));
            break;
        case 9:
            vertex()->setLocation(static_cast<double>(pick(5)), static_cast<double>(pick(5)));
            break;
        case 10: {
            GEO_Curve* c = anyCurve(P);
            if (c != nullptr) {
                // The new end can give the curve a vertex pair that is already registered, which
                // brings in the takeover of edges between curves.
                if (pick(2) == 0)
                    c->setStartingVertex(vertex());
                else
                    c->setEndingVertex(vertex());
            }
            break;
        }
        case 11:
            if (pick(4) == 0)
                vertex()->resetCurves();
            else if (GEO_Curve* c = anyCurve(P))
                c->resetVertices();
            break;
        case 12:
            if (P->getNumberOfEdges() > 0) {
                // c may be null, which leaves the edge without a curve, or the curve the edge
                // already has.
                GEO_Curve* c = anyCurve(polygon());
                P->getEdge(pick(P->getNumberOfEdges()))->setCurve(c);
            }
            break;
        case 13:
            if (pick(2) == 0)
                volumes->get(pick(volumes->size()))->addToShells(P);
            else
                volumes->get(pick(volumes->size()))->removeFromShells(P);
            break;
        case 14: {
            // A copy joins the pool, another polygon leaves it.
            GEO_Shell* copy = P->NewShellInstance();
            // The slot may be P's own. P can then be destroyed here, so it must not be used after
            // this line.
            shells->set(pick(shells->size()), copy);
            copy->Delete();
            break;
        }
        case 15:
            if (pick(3) == 0) {
                // These points are fresh and not those of the pool's vertices, so the polygon then
                // runs on vertices that linksHold meets only through curves.
                COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
                P->setPoints(*pts);
                pts->Delete();
            } else {
                P->resetEdges();
            }
            break;
        }
        // Stopping at the first failure keeps the message on the operation that caused it, before
        // later steps build on a broken graph.
        ASSERT_TRUE(linksHold());
    }
}

// Each seed is a test of its own with a new graph, 8 * 400 = 3200 steps in all; a failing seed can
// be run again alone.
INSTANTIATE_TEST_SUITE_P(Seeds, LinkInvariantsTest,
                         ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u));

} // namespace
