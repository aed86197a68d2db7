// The engine's one-dimensional grid built with the geometry classes: numbered vertices on
// one-coordinate points, straight lines between consecutive nodes, three Delaunay polygons and
// three named volumes. Checks the regions, the line numbers, the grid step and rebuilding.
#include "GEO_DelaunayPolygon.h"
#include "GEO_Edge.h"
#include "GEO_Line.h"
#include "GEO_Point.h"
#include "GEO_Vertex.h"
#include "GEO_Volume.h"
#include "GeometryTest.h"

#include <string>

namespace {

using Volumes = COM_Map<std::string, GEO_Volume>;

/// Builds the grid of nodes 0 .. n-1 at k * step into volumes, as the engine's medium does:
/// the region before the medium (nodes 0 .. b), the medium (b .. e) and the region after it
/// (e .. n-1). A region of a single node gets no edge: an open edge would take the number of
/// the real line that starts at its node.
void buildGrid(Volumes& volumes, std::uint32_t n, std::uint32_t b, std::uint32_t e, double step) {
    GEO_DelaunayPolygon* regions[3] = {GEO_DelaunayPolygon::New(), GEO_DelaunayPolygon::New(),
                                       GEO_DelaunayPolygon::New()};
    // Each node's vertex, held until it is joined: the registered vertex when it lives.
    COM_Array<GEO_Vertex>* nodes = COM_Array<GEO_Vertex>::New();
    for (std::uint32_t k = 0; k < n; ++k) {
        GEO_Point* point = GEO_Point::New();
        point->setDimension(1);
        point->setValue(0, k * step);
        GEO_Vertex* vertex = GEO_Vertex::New(k);
        vertex->setPoint(point);
        nodes->add(vertex);
        point->Delete();
        vertex->Delete();
    }
    const std::uint32_t first[3] = {0, b, e};
    const std::uint32_t last[3] = {b, e, n - 1};
    for (int r = 0; r < 3; ++r)
        if (last[r] > first[r])
            for (std::uint32_t k = first[r]; k <= last[r]; ++k)
                regions[r]->cat(*nodes->get(k));
    nodes->Delete();

    // The line from node k to node k + 1 is curve number k: the first region, the third, then
    // the medium.
    for (int r : {0, 2, 1})
        for (unsigned long i = 0; i < regions[r]->getNumberOfEdges(); ++i) {
            GEO_Edge* edge = regions[r]->getEdge(i);
            edge->getCurve()->setLocationNumber(edge->getStartingVertex()->getLocationNumber());
        }

    const char* names[3] = {"bound1", "milieu", "bound2"};
    for (int r = 0; r < 3; ++r) {
        GEO_Volume* volume = GEO_Volume::New();
        volume->addToShells(regions[r]);
        volumes.put(names[r], volume);
        volume->Delete();
        regions[r]->Delete();
    }
}

GEO_Polygon* region(const Volumes& volumes, const std::string& name) {
    return dynamic_cast<GEO_Polygon*>(volumes.get(name)->getShell(0));
}

class GridTest : public GeometryTest {
protected:
    void TearDown() override {
        volumes->Delete(); // the whole grid goes with its volumes
        GeometryTest::TearDown();
    }

    /// Regions, numbers and step of the grid n, b, e with spacing step.
    void expectGrid(std::uint32_t n, std::uint32_t b, std::uint32_t e, double step) {
        EXPECT_EQ(region(*volumes, "bound1")->getNumberOfEdges(), b);
        EXPECT_EQ(region(*volumes, "milieu")->getNumberOfEdges(), e - b);
        EXPECT_EQ(region(*volumes, "bound2")->getNumberOfEdges(), n - 1 - e);
        if (b > 0) {
            EXPECT_EQ(region(*volumes, "bound1")->getLastEdge()->getEndingVertex(),
                      GEO_Vertex::get(b));
        }
        EXPECT_EQ(region(*volumes, "milieu")->getFirstEdge()->getStartingVertex(),
                  GEO_Vertex::get(b));
        EXPECT_EQ(region(*volumes, "milieu")->getLastEdge()->getEndingVertex(), GEO_Vertex::get(e));
        if (e < n - 1) {
            EXPECT_EQ(region(*volumes, "bound2")->getFirstEdge()->getStartingVertex(),
                      GEO_Vertex::get(e));
        }
        EXPECT_EQ(VertexRegistry::size(), n);
        EXPECT_EQ(CurveRegistries::byNumber(), n - 1u);
        EXPECT_EQ(CurveRegistries::byKey(), n - 1u);
        for (std::uint32_t k = 0; k + 1 < n; ++k) {
            GEO_Vertex* node = GEO_Vertex::get(k);
            ASSERT_NE(node, nullptr) << k;
            const GEO_Curve* line = node->getStartingCurve();
            ASSERT_NE(line, nullptr) << k;
            EXPECT_EQ(node->getStartingCurves().size(), 1u) << k;
            EXPECT_EQ(line->getLocationNumber(), static_cast<std::int32_t>(k));
            EXPECT_EQ(line->getEndingVertex(), GEO_Vertex::get(k + 1));
            EXPECT_NEAR(line->getLength(), step, 1e-12 * (k + 1));
            ASSERT_EQ(line->getEdges().size(), 1u) << k;
        }
        // The engine's grid step: the first line from node 0.
        EXPECT_DOUBLE_EQ(GEO_Vertex::get(0)->getStartingCurve()->getLength(), step);
        EXPECT_EQ(GEO_Vertex::get(n), nullptr);
    }

    /// Objects of a grid of n nodes: points, vertices, lines, edges, three polygons, three volumes.
    static std::int64_t gridObjects(std::int64_t n) {
        return n * (POINT_OBJECTS + VERTEX_OBJECTS) + (n - 1) * (LINE_OBJECTS + EDGE_OBJECTS) +
               3 * (POLYGON_OBJECTS + VOLUME_OBJECTS);
    }

    Volumes* volumes = Volumes::New();
};

TEST_F(GridTest, ThreeRegionsNumberedLinesAndTheStep) {
    const auto live = COM_Object::getLiveObjectsCount();
    buildGrid(*volumes, 300, 40, 250, 2.5e-3);
    expectGrid(300, 40, 250, 2.5e-3);
    EXPECT_EQ(static_cast<std::int64_t>(COM_Object::getLiveObjectsCount() - live),
              gridObjects(300));
    // Every point is one-dimensional: the grid is read along its one coordinate.
    EXPECT_EQ(GEO_Vertex::get(299)->getPoint()->getDimension(), 1u);
    double x[2], y[2];
    GEO_Vertex::get(10)->getStartingCurve()->computePoints(2, x, y);
    EXPECT_DOUBLE_EQ(x[1], 10.5 * 2.5e-3);
    EXPECT_EQ(y[1], 0);
}

TEST_F(GridTest, ARebuildLeavesOnlyTheNewGridAlive) {
    const auto live = COM_Object::getLiveObjectsCount();
    buildGrid(*volumes, 300, 40, 250, 2.5e-3);
    // Smaller, then larger than the first, with other regions and another spacing.
    buildGrid(*volumes, 200, 120, 130, 0.01);
    expectGrid(200, 120, 130, 0.01);
    EXPECT_EQ(static_cast<std::int64_t>(COM_Object::getLiveObjectsCount() - live),
              gridObjects(200));
    buildGrid(*volumes, 350, 2, 347, 1e-3);
    expectGrid(350, 2, 347, 1e-3);
    const auto rebuilt = COM_Object::getLiveObjectsCount() - live;
    EXPECT_EQ(static_cast<std::int64_t>(rebuilt), gridObjects(350));
    // The same as a grid built from nothing.
    volumes->clear();
    EXPECT_EQ(COM_Object::getLiveObjectsCount(), live);
    EXPECT_EQ(VertexRegistry::size(), 0u);
    buildGrid(*volumes, 350, 2, 347, 1e-3);
    EXPECT_EQ(COM_Object::getLiveObjectsCount() - live, rebuilt);
}

TEST_F(GridTest, ARegionOfOneNodeHasNoEdge) {
    const auto live = COM_Object::getLiveObjectsCount();
    buildGrid(*volumes, 100, 0, 99, 0.5);
    expectGrid(100, 0, 99, 0.5);
    EXPECT_EQ(static_cast<std::int64_t>(COM_Object::getLiveObjectsCount() - live),
              gridObjects(100));
    buildGrid(*volumes, 120, 0, 60, 0.25);
    expectGrid(120, 0, 60, 0.25);
}

} // namespace
