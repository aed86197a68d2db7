// Shared fixture and helpers of the geometry tests: the leak check extended to the
// process-wide vertex and curve registries, and small builders and probes.
#pragma once

#include "COM_Array.h"
#include "COM_Object.h"
#include "GEO_Curve.h"
#include "GEO_Point.h"
#include "GEO_Vertex.h"
#include "LeakCheckedTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

/// Reads the registries' sizes (never instantiated).
struct VertexRegistry : GEO_Vertex {
    static unsigned long size() { return registry().size(); }
};
struct CurveRegistries : GEO_Curve {
    static unsigned long byKey() { return pairRegistry().size(); }
    static unsigned long byNumber() { return numberRegistry().size(); }
};

/// The back-link count of any object (never instantiated).
struct BackLinks : COM_Object {
    static unsigned long of(const COM_Object& object) {
        auto count = &BackLinks::getInverseAgregatedObjectsCount;
        return (object.*count)();
    }
};

// Counted objects that each kind of geometric object brings along: its own lists are counted
// objects too.
constexpr std::int64_t POINT_OBJECTS = 1;
constexpr std::int64_t VERTEX_OBJECTS = 3; // the vertex and its two curve lists
constexpr std::int64_t LINE_OBJECTS = 2;   // the line and its edge list
constexpr std::int64_t EDGE_OBJECTS = 1;
constexpr std::int64_t POLYGON_OBJECTS = 3; // the polygon, its edge list and its volume list
constexpr std::int64_t VOLUME_OBJECTS = 2;  // the volume and its shell list

/// Every test releases what it built: no counted object outlives it and the registries, which
/// never keep anything alive, end empty.
class GeometryTest : public LeakCheckedTest {
protected:
    void TearDown() override {
        EXPECT_EQ(VertexRegistry::size(), 0u) << "vertices left in the registry";
        EXPECT_EQ(CurveRegistries::byKey(), 0u) << "curves left in the pair registry";
        EXPECT_EQ(CurveRegistries::byNumber(), 0u) << "curves left in the number registry";
        LeakCheckedTest::TearDown();
    }

    /// A counting array of new points (the array holds them; no other reference remains).
    static COM_Array<GEO_Point>* points(std::initializer_list<std::vector<double>> coordinates) {
        COM_Array<GEO_Point>* array = COM_Array<GEO_Point>::New();
        for (const std::vector<double>& c : coordinates) {
            GEO_Point* p = GEO_Point::New();
            p->setValues(c);
            array->add(p);
            p->Delete();
        }
        return array;
    }

    static std::vector<double> coordinates(const GEO_Point* p) {
        if (p == nullptr)
            return {};
        return std::vector<double>(p->getValues(), p->getValues() + p->getDimension());
    }
    /// The coordinates of p followed by zeros up to n of them.
    static std::vector<double> coordinates(const GEO_Point* p, std::size_t n) {
        std::vector<double> c = coordinates(p);
        c.resize(std::max(n, c.size()), 0.0);
        return c;
    }
};

/// Coordinates equal within tol, dimension included.
inline ::testing::AssertionResult near(const LA_Vector<double>* p, std::vector<double> expected,
                                       double tol = 1e-12) {
    if (p == nullptr)
        return ::testing::AssertionFailure() << "null point";
    if (p->getDimension() != expected.size())
        return ::testing::AssertionFailure() << "dimension " << p->getDimension() << " instead of "
                                             << expected.size() << " in " << p->toString();
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (std::abs(p->getValue(static_cast<std::uint32_t>(i)) - expected[i]) > tol)
            return ::testing::AssertionFailure()
                   << p->toString() << " coordinate " << i << " differs from " << expected[i];
    return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult near(const LA_Vector<double>& p, std::vector<double> expected,
                                       double tol = 1e-12) {
    return near(&p, std::move(expected), tol);
}
