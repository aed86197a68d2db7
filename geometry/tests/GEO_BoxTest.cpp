// Boxes: construction from points, extents, unions, transforms, text form and persistence,
// and the geometry class factory that recreates points and boxes by name.
#include "GEO_Box.h"
#include "GEO_ClassFactory.h"
#include "GEO_Point.h"
#include "GeometryTest.h"
#include "LA_RealVector.h"
#include "TempDir.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using BoxTest = GeometryTest;

// The corners are sorted coordinate by coordinate, not swapped as whole points: the minimum (2, 1)
// takes x from the second point and y from the first.
TEST_F(BoxTest, TwoPointsInAnyOrderGiveAnOrderedBox) {
    COM_Array<GEO_Point>* pts = points({{4, 1}, {2, 3}});
    GEO_Box* box = GEO_Box::New(*pts->get(0), *pts->get(1));
    EXPECT_TRUE(near(box->getMinPoint(), {2, 1}));
    EXPECT_TRUE(near(box->getMaxPoint(), {4, 3}));
    // The corners are the box's own objects.
    EXPECT_NE(&box->getMinPoint(), pts->get(0));
    EXPECT_NE(&box->getMaxPoint(), pts->get(1));
    box->Delete();
    pts->Delete();
}

TEST_F(BoxTest, ConstructorsAndExtents) {
    GEO_Point* origin = GEO_Point::New(0, 0, 0);
    GEO_Box* sized = GEO_Box::New(*origin, 1, 2, 3);
    EXPECT_TRUE(near(sized->getMaxPoint(), {1, 2, 3}));
    EXPECT_DOUBLE_EQ(sized->getWidth(), 1);
    EXPECT_DOUBLE_EQ(sized->getHeight(), 2);
    EXPECT_DOUBLE_EQ(sized->getLength(), 3);
    // Width, height and length are the extents in x, y and z, so the diagonal is sqrt(1 + 4 + 9).
    EXPECT_DOUBLE_EQ(sized->getDiagonalSize(), std::sqrt(14.0));

    GEO_Box* empty = GEO_Box::New();
    EXPECT_TRUE(near(empty->getMinPoint(), {0, 0, 0}));
    EXPECT_TRUE(near(empty->getMaxPoint(), {0, 0, 0}));
    GEO_Box* copy = GEO_Box::New(*sized);
    EXPECT_TRUE(copy->isEquals(*sized, 1e-15));
    // A copied box has its own corner objects, so resizing the source below leaves the copy alone.
    EXPECT_NE(&copy->getMinPoint(), &sized->getMinPoint());
    // A box made from one point has both corners there and no extent.
    GEO_Box* at = GEO_Box::New(*origin);
    EXPECT_DOUBLE_EQ(at->getDiagonalSize(), 0);

    // The setters keep the minimum corner and move the maximum: from 0 the new extents put it at
    // (5, 6, 7).
    sized->setWidth(5);
    sized->setHeight(6);
    sized->setLength(7);
    EXPECT_TRUE(near(sized->getMaxPoint(), {5, 6, 7}));
    for (GEO_Box* b : {sized, empty, copy, at})
        b->Delete();
    origin->Delete();
}

// The boxes differ by exactly 0.5, in the y of their minimum corners. That number has an exact
// binary form, so a tolerance of 0.5 tests the strict comparison without rounding in the way.
TEST_F(BoxTest, IsEqualsIsStrict) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 1}, {0, 0.5}, {1, 1}});
    GEO_Box* a = GEO_Box::New(*pts->get(0), *pts->get(1));
    GEO_Box* b = GEO_Box::New(*pts->get(2), *pts->get(3));
    EXPECT_FALSE(a->isEquals(*b, 0.5));
    EXPECT_TRUE(a->isEquals(*b, 0.5000001));
    a->Delete();
    b->Delete();
    pts->Delete();
}

TEST_F(BoxTest, CombineIsTheUnion) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 1}, {2, -1}, {3, 0.5}, {-1, 4}});
    GEO_Box* a = GEO_Box::New(*pts->get(0), *pts->get(1));
    GEO_Box* b = GEO_Box::New(*pts->get(2), *pts->get(3));
    // Each coordinate is joined separately: the minimum y comes from b (-1), the maximum y from a
    // (1), since b reaches only 0.5.
    a->combine(*b);
    EXPECT_TRUE(near(a->getMinPoint(), {0, -1}));
    EXPECT_TRUE(near(a->getMaxPoint(), {3, 1}));
    // A single point can be joined as well. (-1, 4) pulls the minimum out in x and the maximum in
    // y.
    a->combine(*pts->get(4));
    EXPECT_TRUE(near(a->getMinPoint(), {-1, -1}));
    EXPECT_TRUE(near(a->getMaxPoint(), {3, 4}));
    a->Delete();
    b->Delete();
    pts->Delete();
}

TEST_F(BoxTest, IsInsideCountsMissingCoordinatesAsZero) {
    COM_Array<GEO_Point>* pts =
        points({{0, 0, 0}, {2, 2, 2}, {1, 1, 1}, {2, 0, 0}, {1, 3, 1}, {1, 1}});
    GEO_Box* box = GEO_Box::New(*pts->get(0), *pts->get(1));
    EXPECT_TRUE(box->isInside(*pts->get(2)));
    EXPECT_TRUE(box->isInside(*pts->get(3))); // bounds included
    EXPECT_FALSE(box->isInside(*pts->get(4)));
    EXPECT_TRUE(box->isInside(*pts->get(5))); // z read as 0
    box->Delete();

    // A box of one-coordinate corners (as the engine's grid has) reads y and z as 0.
    COM_Array<GEO_Point>* line = points({{0}, {4}, {3}, {5}});
    GEO_Box* segment = GEO_Box::New(*line->get(0), *line->get(1));
    EXPECT_TRUE(segment->isInside(*line->get(2)));
    EXPECT_FALSE(segment->isInside(*line->get(3)));
    // The missing coordinates of the box count as the range 0 to 0. So (2, 0, 0) lies inside the
    // segment, while (1, 1, 1) is out because of its y and z, although its x fits.
    EXPECT_TRUE(segment->isInside(*pts->get(3)));
    EXPECT_FALSE(segment->isInside(*pts->get(2)));
    segment->Delete();
    line->Delete();
    pts->Delete();
}

// One zoom: the two points that make the box, the factor, and the corners expected afterwards.
struct ZoomCase {
    std::vector<double> a, b;
    double factor;
    std::vector<double> min, max;
};

TEST_F(BoxTest, ZoomKeepsTheCentreAndOrdersTheCorners) {
    // The box has its centre at (1, 2) and half extents 1 and 2. Factor 2 gives 1 - 2 = -1 and 2 -
    // 4 = -2 for the minimum, 0.5 halves the extents, and 0 shrinks the box to its centre.
    const ZoomCase cases[] = {
        {{0, 0}, {2, 4}, 2, {-1, -2}, {3, 6}},
        {{0, 0}, {2, 4}, 0.5, {0.5, 1}, {1.5, 3}},
        {{0, 0}, {2, 4}, 0, {1, 2}, {1, 2}},
    };
    for (const ZoomCase& c : cases) {
        COM_Array<GEO_Point>* pts = points({c.a, c.b});
        GEO_Box* box = GEO_Box::New(*pts->get(0), *pts->get(1));
        box->zoom(c.factor);
        EXPECT_TRUE(near(box->getMinPoint(), c.min));
        EXPECT_TRUE(near(box->getMaxPoint(), c.max));
        box->Delete();
        pts->Delete();
    }
    // An unordered box (a negative offset) comes out ordered from zoom(1).
    COM_Array<GEO_Point>* pts = points({{0, 0, 0}, {2, 2, 2}});
    GEO_Box* box = GEO_Box::New(*pts->get(0), *pts->get(1));
    // The offset does not sort the corners again. Taking 2 off each side of a box 2 wide carries
    // the corners past each other, to (2, 2, 2) and (0, 0, 0).
    box->offset(-2, -2, -2);
    EXPECT_TRUE(near(box->getMinPoint(), {2, 2, 2}));
    EXPECT_TRUE(near(box->getMaxPoint(), {0, 0, 0}));
    box->zoom(1);
    EXPECT_TRUE(near(box->getMinPoint(), {0, 0, 0}));
    EXPECT_TRUE(near(box->getMaxPoint(), {2, 2, 2}));
    box->Delete();
    pts->Delete();
}

TEST_F(BoxTest, AdimensionizeDividesOnlyByPositiveScales) {
    COM_Array<GEO_Point>* pts = points({{2, 4}, {6, 8}, {3}, {9}});
    GEO_Box* box = GEO_Box::New(*pts->get(0), *pts->get(1));
    // The first scale divides x and the second y. The zero leaves x as it is, while y goes from 4
    // and 8 to 2 and 4.
    box->adimensionize(0, 2);
    EXPECT_TRUE(near(box->getMinPoint(), {2, 2}));
    EXPECT_TRUE(near(box->getMaxPoint(), {6, 4}));
    // Negative scales are ignored in the same way as zero.
    box->adimensionize(-1, -1);
    EXPECT_TRUE(near(box->getMinPoint(), {2, 2}));
    box->adimensionize(2, 0);
    EXPECT_TRUE(near(box->getMinPoint(), {1, 2}));
    EXPECT_TRUE(near(box->getMaxPoint(), {3, 4}));
    GEO_Box* segment = GEO_Box::New(*pts->get(2), *pts->get(3));
    // The corners have one coordinate, so the scale for y finds nothing to divide: 3 / 3 = 1 and 9
    // / 3 = 3.
    segment->adimensionize(3, 3);
    EXPECT_TRUE(near(segment->getMinPoint(), {1}));
    EXPECT_TRUE(near(segment->getMaxPoint(), {3}));
    box->Delete();
    segment->Delete();
    pts->Delete();
}

TEST_F(BoxTest, HomothetyWithANegativeFactorKeepsTheBoxOrdered) {
    COM_Array<GEO_Point>* pts = points({{1, 1}, {2, 3}, {0, 0}});
    GEO_Box* box = GEO_Box::New(*pts->get(0), *pts->get(1));
    // The factor -2 sends (1, 1) to (-2, -2) and (2, 3) to (-4, -6), so the former maximum has to
    // become the minimum.
    box->homothetize(*pts->get(2), -2);
    EXPECT_TRUE(near(box->getMinPoint(), {-4, -6}));
    EXPECT_TRUE(near(box->getMaxPoint(), {-2, -2}));
    // The point (2, 3) now serves as a vector, added to both corners.
    box->translate(*pts->get(1));
    EXPECT_TRUE(near(box->getMinPoint(), {-2, -3}));
    EXPECT_TRUE(near(box->getMaxPoint(), {0, 1}));
    box->Delete();
    pts->Delete();
}

TEST_F(BoxTest, PlaneRotationGivesTheBoxOfTheTurnedCorners) {
    struct Case {
        std::vector<double> a, b;
        double angle;
        std::vector<double> min, max;
    };
    // The quarter turn sends (x, y) to (-y, x), so a box 2 wide and 1 high covers x from -1 to 0
    // and y from 0 to 2. The half turn changes both signs and so exchanges the corners.
    const Case cases[] = {
        {{0, 0}, {2, 1}, std::numbers::pi / 2, {-1, 0, 0}, {0, 2, 0}},
        {{1, 1}, {2, 2}, std::numbers::pi, {-2, -2, 0}, {-1, -1, 0}},
    };
    for (const Case& c : cases) {
        COM_Array<GEO_Point>* pts = points({c.a, c.b, {0, 0}, {0, 0, 1}});
        GEO_Box* box = GEO_Box::New(*pts->get(0), *pts->get(1));
        GEO_Point* oldMin = &box->getMinPoint();
        // The extra reference keeps the old corner alive through the rotation. Otherwise its
        // memory could be used again for the new corner, and comparing addresses would prove
        // nothing. The Delete below gives this reference up.
        oldMin->addReference(nullptr);
        box->rotate(*pts->get(2), *pts->get(3), c.angle);
        EXPECT_NE(&box->getMinPoint(), oldMin); // new corner objects
        EXPECT_TRUE(near(box->getMinPoint(), c.min, 1e-15));
        EXPECT_TRUE(near(box->getMaxPoint(), c.max, 1e-15));
        oldMin->Delete();
        box->Delete();
        pts->Delete();
    }
}

/// The box of the given corners rotated about axis a (unit) through the origin.
void referenceBox(const std::vector<std::vector<double>>& corners, const std::vector<double>& a,
                  double theta, std::vector<double>& lo, std::vector<double>& hi) {
    // Starting from the infinities lets the first corner set all six bounds.
    lo.assign(3, INFINITY);
    hi.assign(3, -INFINITY);
    // The rows below are the usual matrix for turning by theta about an axis, and they hold only
    // when a has length 1. Computing the corners here gives the test an answer that does not
    // depend on GEO_Box.
    const double C = std::cos(theta), S = std::sin(theta), t = 1 - C;
    for (const std::vector<double>& p : corners) {
        const double x = p[0], y = p[1], z = p[2];
        const double r[3] = {(t * a[0] * a[0] + C) * x + (t * a[0] * a[1] - S * a[2]) * y +
                                 (t * a[0] * a[2] + S * a[1]) * z,
                             (t * a[0] * a[1] + S * a[2]) * x + (t * a[1] * a[1] + C) * y +
                                 (t * a[1] * a[2] - S * a[0]) * z,
                             (t * a[0] * a[2] - S * a[1]) * x + (t * a[1] * a[2] + S * a[0]) * y +
                                 (t * a[2] * a[2] + C) * z};
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], r[i]);
            hi[i] = std::max(hi[i], r[i]);
        }
    }
}

TEST_F(BoxTest, SpaceRotationTurnsAllEightCorners) {
    const std::vector<double> lo0 = {0, 0, 0}, hi0 = {1, 2, 3};
    std::vector<std::vector<double>> all, nextToMin;
    // Each bit of the mask picks the upper value for one coordinate: mask 5 has bits 0 and 2 set
    // and gives (1, 0, 3).
    for (int mask = 0; mask < 8; ++mask) {
        std::vector<double> c = lo0;
        for (int i = 0; i < 3; ++i)
            if (mask & (1 << i))
                c[i] = hi0[i];
        all.push_back(c);
        // This second list holds the minimum, the maximum and the three corners one edge away from
        // the minimum. Masks 3, 5 and 6, the neighbours of the maximum, are left out.
        if (mask == 0 || mask == 7 || mask == 1 || mask == 2 || mask == 4)
            nextToMin.push_back(c);
    }
    // Three equal components need 1 / sqrt(3) each for the axis to have length 1.
    const double s = 1 / std::sqrt(3.0);
    const std::vector<double> axis = {s, s, s};
    bool fiveCornersFallShort = false;
    for (double theta : {0.4, 1.1, 2.5, -0.8}) {
        std::vector<double> lo, hi, lo5, hi5;
        referenceBox(all, axis, theta, lo, hi);
        referenceBox(nextToMin, axis, theta, lo5, hi5);
        COM_Array<GEO_Point>* pts = points({lo0, hi0, {0, 0, 0}, axis});
        GEO_Box* box = GEO_Box::New(*pts->get(0), *pts->get(1));
        box->rotate(*pts->get(2), *pts->get(3), theta);
        EXPECT_TRUE(near(box->getMinPoint(), lo, 1e-12)) << theta;
        EXPECT_TRUE(near(box->getMaxPoint(), hi, 1e-12)) << theta;
        // The flag is raised when the shorter list gives another box for at least one angle. The
        // threshold 1e-9 lies well above the 1e-12 allowed for the box itself, so rounding alone
        // should not raise it.
        for (int i = 0; i < 3; ++i)
            if (std::abs(lo[i] - lo5[i]) > 1e-9 || std::abs(hi[i] - hi5[i]) > 1e-9)
                fiveCornersFallShort = true;
        box->Delete();
        pts->Delete();
    }
    // The cases are ones where the three corners next to the maximum corner matter.
    EXPECT_TRUE(fiveCornersFallShort);
}

TEST_F(BoxTest, OffsetGrowsEverySideAndSetToSetsBothCorners) {
    COM_Array<GEO_Point>* pts = points({{0, 0}, {1, 1}, {5, 6, 7}, {3, 1}});
    GEO_Box* box = GEO_Box::New(*pts->get(0), *pts->get(1));
    // The flat box gains a third coordinate, with its missing z taken as 0: z then runs from -3 to
    // 3.
    box->offset(1, 2, 3);
    EXPECT_TRUE(near(box->getMinPoint(), {-1, -2, -3}));
    EXPECT_TRUE(near(box->getMaxPoint(), {2, 3, 3}));
    // A number fills every coordinate of the corner and keeps the three it has by now.
    box->setTo(4.0);
    EXPECT_TRUE(near(box->getMinPoint(), {4, 4, 4}));
    box->setTo(*pts->get(2));
    EXPECT_TRUE(near(box->getMinPoint(), {5, 6, 7}));
    EXPECT_TRUE(near(box->getMaxPoint(), {5, 6, 7}));
    // The two points come in the wrong order and are sorted, as in the constructor. The corners
    // also go back to two coordinates.
    box->setTo(*pts->get(3), *pts->get(0));
    EXPECT_TRUE(near(box->getMinPoint(), {0, 0}));
    EXPECT_TRUE(near(box->getMaxPoint(), {3, 1}));
    box->Delete();
    pts->Delete();
}

TEST_F(BoxTest, TextForm) {
    COM_Array<GEO_Point>* pts = points({{1, 2}, {3, 4}});
    GEO_Box* box = GEO_Box::New(*pts->get(0), *pts->get(1));
    // The text ends with a line break, and numbers have six decimals and an exponent.
    EXPECT_EQ(box->toString(),
              box->getIdentityString() +
                  " Min:(1.000000e+00,2.000000e+00) Max:(3.000000e+00,4.000000e+00)\n");
    // The class name carries its own length in front: GEO_Box has 7 characters. The factory and
    // the saved documents use the same form.
    EXPECT_EQ(box->getClassName(), "7GEO_Box");
    box->Delete();
    pts->Delete();
}

TEST_F(BoxTest, FactoryMakesGeometryAndHandsOtherNamesDown) {
    GEO_ClassFactory* factory = GEO_ClassFactory::New();
    COM_Array<MM_Object>* none = COM_Array<MM_Object>::New();
    struct Case {
        const char* name;
        const char* type; // null: no object
    };
    // Points and boxes are made together with names from the linear algebra and field layers
    // below. GEO_Vertex is a geometry class too, but the factory does not make it and answers
    // null.
    const Case cases[] = {
        {"16GEO_ClassFactory", "GEO_ClassFactory"},
        {"7GEO_Box", "GEO_Box"},
        {"9GEO_Point", "GEO_Point"},
        {"13LA_RealVector", "LA_RealVector"},
        {"15LA_ClassFactory", "LA_ClassFactory"},
        {"8MM_Field", "MM_Field"},
        {"10GEO_Vertex", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        MM_Object* object = factory->NewInstance(c.name, *none);
        if (c.type == nullptr) {
            EXPECT_EQ(object, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_TRUE(object->instanceOf(c.type)) << c.name;
        object->Delete();
    }
    MM_Object* point = factory->NewInstance("9GEO_Point", *none);
    // A point made by name starts with two coordinates.
    EXPECT_EQ(dynamic_cast<GEO_Point*>(point)->getDimension(), 2u);
    point->Delete();
    MM_Object* vector = factory->NewInstance("13LA_RealVector", *none);
    // The name of the plain vector must not yield a point.
    EXPECT_EQ(dynamic_cast<GEO_Point*>(vector), nullptr);
    vector->Delete();
    none->Delete();
    factory->Delete();
}

TEST_F(BoxTest, SavedAndReloadedBoxKeepsItsCorners) {
    TempDir dir;
    const std::string file = dir.file("box.xml");
    // The corners have three and two coordinates on purpose: each must come back with its own
    // number of them.
    COM_Array<GEO_Point>* pts = points({{-1.5, 2.25, 1e-3}, {4, 5}});
    GEO_Box* box = GEO_Box::New(*pts->get(0), *pts->get(1));
    GEO_ClassFactory* writer = GEO_ClassFactory::New();
    // Saving answers 0 on success.
    EXPECT_EQ(writer->save(file, *box), 0);
    writer->Delete();

    // A new factory reads the file, so nothing remembered from the writing can help.
    GEO_ClassFactory* reader = GEO_ClassFactory::New();
    MM_Object* loaded = reader->load(file);
    GEO_Box* copy = dynamic_cast<GEO_Box*>(loaded);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(near(copy->getMinPoint(), {-1.5, 2.25, 1e-3}));
    EXPECT_TRUE(near(copy->getMaxPoint(), {4, 5}));
    reader->Delete();
    loaded->Delete();

    // Into an existing box, whose corners are replaced.
    GEO_Box* target = GEO_Box::New();
    GEO_ClassFactory* again = GEO_ClassFactory::New();
    again->load(file, *target);
    // The factory goes before the corners are looked at, so the box must hold them by itself.
    again->Delete();
    EXPECT_TRUE(near(target->getMinPoint(), {-1.5, 2.25, 1e-3}));
    EXPECT_TRUE(near(target->getMaxPoint(), {4, 5}));
    target->Delete();
    box->Delete();
    pts->Delete();
}

TEST_F(BoxTest, ADocumentWithoutACornerOrWithOneSharedPointStillGivesTwoCorners) {
    TempDir dir;
    // The package names its root by identifier, and a field refers to another object by the
    // identifier of that object's element. The point can therefore stand after the box that uses
    // it.
    const std::string head = "<MM_PACKAGE mRootMetaClassId=\"7GEO_Box@1\">"
                             "<MM_CLASS mId=\"7GEO_Box@1\" mName=\"7GEO_Box\">";
    const std::string point = "<MM_CLASS mId=\"9GEO_Point@2\" mName=\"9GEO_Point\">"
                              "<MM_FIELD mName=\"mValues\"><MM_VALUE>1.0</MM_VALUE>"
                              "<MM_VALUE>2.0</MM_VALUE></MM_FIELD></MM_CLASS>";
    // The piece closes the field that the text before it has opened. That is why it can be used
    // after either corner's field tag.
    const std::string corner = "<MM_VALUE>9GEO_Point@2</MM_VALUE></MM_FIELD>";
    TempDir::write(dir.file("one.xml"), head + "<MM_FIELD mName=\"mMinPoint\">" + corner +
                                            "</MM_CLASS>" + point + "</MM_PACKAGE>");
    TempDir::write(dir.file("shared.xml"), head + "<MM_FIELD mName=\"mMinPoint\">" + corner +
                                               "<MM_FIELD mName=\"mMaxPoint\">" + corner +
                                               "</MM_CLASS>" + point + "</MM_PACKAGE>");

    GEO_ClassFactory* factory = GEO_ClassFactory::New();
    GEO_Box* box = GEO_Box::New();
    factory->load(dir.file("one.xml"), *box);
    EXPECT_TRUE(near(box->getMinPoint(), {1, 2}));
    // The absent corner becomes a point at the origin. Loading does not sort the corners: here the
    // maximum (0, 0) lies below the minimum (1, 2).
    EXPECT_TRUE(near(box->getMaxPoint(), {0, 0}));

    factory->load(dir.file("shared.xml"), *box);
    EXPECT_TRUE(near(box->getMinPoint(), {1, 2}));
    EXPECT_TRUE(near(box->getMaxPoint(), {1, 2}));
    // Both fields name the same point, yet the box must not use one object for both corners,
    // because changing one would then change the other.
    EXPECT_NE(&box->getMinPoint(), &box->getMaxPoint());
    box->zoom(2); // corners of its own: both stay where the zoom puts them
    EXPECT_TRUE(near(box->getMinPoint(), {1, 2}));
    EXPECT_TRUE(near(box->getMaxPoint(), {1, 2}));
    factory->Delete();
    box->Delete();
}

} // namespace
