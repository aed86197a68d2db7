// Tests of the medium: the grid that create builds, its probes, its refusals, the scaling of
// its positions and the persistence of its parameters.
#include "EngineTest.h"

#include "GEO_Edge.h"
#include "GEO_Line.h"
#include "GEO_Point.h"
#include "GEO_Polygon.h"
#include "GEO_Vertex.h"
#include "GEO_Volume.h"
#include "LA_RealVector.h"
#include "MM_Field.h"
#include "TempDir.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Fixture that gives each test a fresh medium without a grid. A test sets parameters, calls
// create, which keeps the returned flag in mResult and hands back the trace, and then reads the
// grid through helpers that turn vertices into location numbers. Expected grids can so be written
// as plain lists of numbers. Several tests also look vertices up through the static
// GEO_Vertex::get, so a grid that outlived its medium could disturb them.
class MilieuTest : public EngineTest {
protected:
    void SetUp() override { mMilieu = VT_1DMilieu::New(); }
    void TearDown() override {
        // The medium goes before the base fixture's own TearDown, which therefore runs with the
        // grid already released.
        if (mMilieu != nullptr)
            mMilieu->Delete();
        EngineTest::TearDown();
    }

    std::vector<long> vertexNumbers() const {
        COM_Array<GEO_Vertex>* vertices = COM_Array<GEO_Vertex>::New();
        mMilieu->getVertices(*vertices);
        // The numbers are copied out because the array, and the access to vertices through it,
        // ends before the return.
        std::vector<long> numbers;
        for (unsigned long i = 0; i < vertices->size(); ++i)
            numbers.push_back((*vertices)[i].getLocationNumber());
        vertices->Delete();
        return numbers;
    }
    std::vector<long> probes() const {
        COM_Array<GEO_Vertex>* vertices = COM_Array<GEO_Vertex>::New();
        mMilieu->getSavingVertices(*vertices);
        std::vector<long> numbers;
        for (unsigned long i = 0; i < vertices->size(); ++i)
            numbers.push_back((*vertices)[i].getLocationNumber());
        vertices->Delete();
        return numbers;
    }
    long boundary(const std::string& name) const {
        auto* vertex = dynamic_cast<GEO_Vertex*>(mMilieu->getBoundaryWithName(name));
        // A missing boundary, or one that is not a vertex, gives -100. No test expects that
        // number, so the comparison fails with a message instead of dereferencing null.
        return vertex != nullptr ? vertex->getLocationNumber() : -100;
    }
    /// Location numbers of the vertices along the polygon of a volume, in chain order.
    std::vector<long> chain(const std::string& volumeName) const {
        std::vector<long> numbers;
        GEO_Volume* volume = mMilieu->getVolume(volumeName);
        // An unknown volume, or one without exactly one shell, gives an empty chain, which differs
        // from every range the tests expect.
        if (volume == nullptr || volume->getShells().size() != 1)
            return numbers;
        auto* polygon = dynamic_cast<GEO_Polygon*>(volume->getShells().get(0));
        const COM_Array<GEO_Edge>& edges = polygon->getEdges();
        for (unsigned long i = 0; i < edges.size(); ++i) {
            // Only the first edge adds its starting vertex; each edge then adds its end. A chain
            // of n edges so gives n + 1 numbers: the 132 edges of bound1 give 0 to 132.
            if (i == 0)
                numbers.push_back(edges[i].getStartingVertex()->getLocationNumber());
            numbers.push_back(edges[i].getEndingVertex()->getLocationNumber());
        }
        return numbers;
    }
    std::string create() {
        // The result goes through a member because captured returns only the text written while
        // the lambda runs.
        std::string out = captured([this] { mResult = mMilieu->create(); });
        return out;
    }

    VT_1DMilieu* mMilieu = nullptr;
    bool mResult = false;
};

// Both ends are included, so range(0, 132) holds 133 numbers; a first above last gives an empty
// list.
std::vector<long> range(long first, long last) {
    std::vector<long> numbers;
    for (long k = first; k <= last; ++k)
        numbers.push_back(k);
    return numbers;
}

TEST_F(MilieuTest, TheGridListsTheVerticesAndLinesItsPolygonsHold) {
    // The listing that create keeps against the one found in the polygons, which the
    // grid falls back to once a caller was handed a part it may change.
    mMilieu->setLength(100.5 * 7.5e-8);
    // The length is 100.5 steps. The half step keeps the count at 100 whatever the rounding of the
    // division, and 100 vertices in a row are joined by 99 lines.
    ASSERT_TRUE(mMilieu->create());
    const auto listed = [this] {
        COM_Array<GEO_Vertex>* vertices = COM_Array<GEO_Vertex>::New();
        COM_Array<GEO_Line>* lines = COM_Array<GEO_Line>::New();
        mMilieu->getVertices(*vertices);
        mMilieu->getLines(*lines);
        // Addresses are compared, vertices first and then lines, so two listings are equal only if
        // they hold the same objects in the same order.
        std::vector<const void*> objects;
        for (unsigned long i = 0; i < vertices->size(); ++i)
            objects.push_back(vertices->get(i));
        for (unsigned long i = 0; i < lines->size(); ++i)
            objects.push_back(lines->get(i));
        vertices->Delete();
        lines->Delete();
        return objects;
    };
    // Counting hands out one identity number either way, as the list it replaces did, so the
    // objects made after it keep their numbers.
    const auto counted = [this] {
        // Creating a throwaway array reveals the next identity number, since each new object takes
        // one.
        const auto next = [] {
            COM_Array<GEO_Vertex>* probe = COM_Array<GEO_Vertex>::New();
            const std::uint32_t number = probe->getIdentityNumber();
            probe->Delete();
            return number;
        };
        const std::uint32_t before = next();
        const unsigned long count = mMilieu->countVertices();
        // If the first probe got number 10, the count takes 11 and the second probe gets 12. A
        // count that took no number, or two, would fail here.
        EXPECT_EQ(next(), before + 2);
        return count;
    };
    const std::vector<const void*> kept = listed();
    ASSERT_EQ(kept.size(), 100u + 99u);
    EXPECT_EQ(counted(), 100u);
    // Asking for a volume hands out a changeable part, so from here the count and the listing come
    // from the polygons. The same checks are then repeated against the results taken before.
    ASSERT_NE(mMilieu->getVolume(VT_Milieu::MILIEU_VOLUME), nullptr);
    EXPECT_EQ(counted(), 100u);
    EXPECT_EQ(listed(), kept);
    const std::vector<long> numbers = vertexNumbers();
    for (long k = 0; k < static_cast<long>(numbers.size()); ++k)
        EXPECT_EQ(numbers[static_cast<unsigned long>(k)], k);
}

TEST_F(MilieuTest, DefaultGridHasTheDocumentedVerticesLinesBoundsAndProbes) {
    // The vertex numbers fit one rule: the percentage of 1333 vertices, cut to a whole number,
    // less one. For 30 that is 399.9, then 399, then 398; for 70 it is 933.1, then 933, then 932.
    const std::string out = create();
    ASSERT_TRUE(mResult);
    EXPECT_EQ(out, "1333 pas d'espace de longueur 7.5e-08\n"
                   "nVertex saving:398 at 30\n"
                   "nVertex saving:665 at 50\n"
                   "nVertex saving:932 at 70\n");

    // Index in the listing = location number = position / dz.
    COM_Array<GEO_Vertex>* vertices = COM_Array<GEO_Vertex>::New();
    mMilieu->getVertices(*vertices);
    ASSERT_EQ(vertices->size(), 1333u);
    // The step is the characteristic length over the discretization number, 7.5e-8. The default
    // length of 1e-4 holds 1333.3 of them, cut to 1333 vertices.
    const double dz = 1.5e-6 / 20;
    for (unsigned long k = 0; k < vertices->size(); ++k) {
        const GEO_Vertex& vertex = (*vertices)[k];
        ASSERT_EQ(vertex.getLocationNumber(), static_cast<long>(k));
        ASSERT_EQ(vertex.getPoint()->getDimension(), 1u);
        ASSERT_DOUBLE_EQ(vertex.getPoint()->getValue(0), static_cast<double>(k) * dz);
    }
    COM_Array<GEO_Line>* lines = COM_Array<GEO_Line>::New();
    mMilieu->getLines(*lines);
    ASSERT_EQ(lines->size(), 1332u);
    for (unsigned long k = 0; k < lines->size(); ++k) {
        const GEO_Line& line = (*lines)[k];
        ASSERT_EQ(line.getLocationNumber(), static_cast<long>(k));
        // The pointers must match: a line refers to the listed vertices themselves, not to copies
        // at the same place.
        ASSERT_EQ(line.getStartingVertex(), vertices->get(k));
        ASSERT_EQ(line.getEndingVertex(), vertices->get(k + 1));
    }
    lines->Delete();
    vertices->Delete();

    EXPECT_EQ(boundary("FirstMilieuNode"), 132);
    EXPECT_EQ(boundary("LastMilieuNode"), 1198);
    // Neighbouring parts share their boundary vertex, so 132 and 1198 each appear in two chains.
    // The edges add up to 132 + 1066 + 134 = 1332, the number of lines.
    EXPECT_EQ(chain("bound1"), range(0, 132));
    EXPECT_EQ(chain("milieu"), range(132, 1198));
    EXPECT_EQ(chain("bound2"), range(1198, 1332));
    // Vertices 1 and 1331 are probes that no captor asked for, and the trace above has no line for
    // them.
    EXPECT_EQ(probes(), (std::vector<long>{1, 398, 665, 932, 1331}));
}

TEST_F(MilieuTest, GetVertexNamesTheEndsAndTheirNeighbours) {
    create();
    // The last case, 7, is none of the named positions and falls back to the first vertex.
    struct Case {
        unsigned char position;
        long number;
    } cases[] = {{VT_Milieu::FIRST_VERTEX, 0},
                 {VT_Milieu::SECOND_VERTEX, 1},
                 {VT_Milieu::BEFORE_LAST_VERTEX, 1331},
                 {VT_Milieu::LAST_VERTEX, 1332},
                 {7, 0}};
    for (const Case& c : cases) {
        GEO_Vertex* vertex = mMilieu->getVertex(c.position);
        ASSERT_NE(vertex, nullptr);
        // The cast prints the position as a number; an unsigned char would be written as a
        // character.
        EXPECT_EQ(vertex->getLocationNumber(), c.number) << int(c.position);
    }
}

TEST_F(MilieuTest, WithoutGridThereIsNoVertexAndNoProbe) {
    EXPECT_EQ(mMilieu->getVertex(VT_Milieu::FIRST_VERTEX), nullptr);
    EXPECT_EQ(mMilieu->getVertex(VT_Milieu::LAST_VERTEX), nullptr);
    // Without a grid the request is dropped silently: no trace and no probe.
    EXPECT_EQ(captured([this] { mMilieu->addSavingVertexAt(50); }), "");
    EXPECT_TRUE(probes().empty());
}

TEST_F(MilieuTest, CaptorsAreClampedToTheGridAndSharedVerticesGiveOneProbe) {
    LA_RealVector* captors = LA_RealVector::New(5);
    // The values are out of order on purpose, as the probes must come back ascending. With the two
    // next to the ends, seven requests give five probes: 0 and NaN share vertex 0, 100 and 250
    // share vertex 1332.
    const double values[] = {0.0, 100.0, 250.0, 50.0, std::numeric_limits<double>::quiet_NaN()};
    for (int i = 0; i < 5; ++i)
        captors->setValue(i, values[i]);
    mMilieu->setCaptors(*captors);
    captors->Delete();
    const std::string out = create();
    ASSERT_TRUE(mResult);
    // 0 % gives vertex 0, 100 % and more the last one, 50 % the middle, NaN the first.
    EXPECT_EQ(probes(), (std::vector<long>{0, 1, 665, 1331, 1332}));
    // Each captor is traced with the percentage as it was given, even when its vertex is already a
    // probe.
    EXPECT_NE(out.find("nVertex saving:0 at 0\n"), std::string::npos);
    EXPECT_NE(out.find("nVertex saving:1332 at 100\n"), std::string::npos);
    EXPECT_NE(out.find("nVertex saving:1332 at 250\n"), std::string::npos);
}

TEST_F(MilieuTest, AdimensionizeDividesEveryPositionAndZeroLeavesThem) {
    create();
    GEO_Vertex* last = mMilieu->getVertex(VT_Milieu::LAST_VERTEX);
    const double x = last->getPoint()->getValue(0);
    // A zero divisor must leave the position bit for bit as it was, hence the exact comparison
    // that follows.
    mMilieu->adimensionize(0);
    EXPECT_EQ(last->getPoint()->getValue(0), x);
    mMilieu->adimensionize(2);
    EXPECT_DOUBLE_EQ(last->getPoint()->getValue(0), x / 2);
    // Vertex 1 lies one step from the origin, so its position is half a step after a single
    // division by two.
    EXPECT_DOUBLE_EQ(mMilieu->getVertex(VT_Milieu::SECOND_VERTEX)->getPoint()->getValue(0),
                     7.5e-8 / 2);
}

TEST_F(MilieuTest, ASecondCreateReplacesTheWholeGrid) {
    create();
    mMilieu->setLength(5e-5); // 666 vertices
    // 20 % of 666 is 133.2, which gives vertex 132, the same number as 10 % of the default grid.
    mMilieu->setStartingPosition(20);
    const std::string out = create();
    ASSERT_TRUE(mResult);
    // Only the first line is compared, as the probe lines follow it.
    EXPECT_EQ(out.substr(0, out.find('\n')), "666 pas d'espace de longueur 7.5e-08");
    EXPECT_EQ(vertexNumbers(), range(0, 665));
    // The new grid ends at 665, so a vertex numbered 666 could only come from the one it replaced.
    EXPECT_EQ(GEO_Vertex::get(666), nullptr) << "a vertex of the old grid is still alive";
    EXPECT_EQ(boundary("FirstMilieuNode"), 132);
    EXPECT_EQ(boundary("LastMilieuNode"), 598);
    EXPECT_EQ(probes(), (std::vector<long>{1, 198, 332, 465, 664}));
    EXPECT_EQ(chain("bound1"), range(0, 132));
}

TEST_F(MilieuTest, TheSmallestAcceptedGridHasTwoVerticesInEachPart) {
    // 6 vertices, the medium from vertex 1 to vertex 4.
    mMilieu->setLength(6 * 7.5e-8 * 1.0000001);
    // The length lies a hair above six steps, so rounding cannot drop the count to five. 40 % of 6
    // is 2.4, giving vertex 1, and 90 % is 5.4, giving vertex 4.
    mMilieu->setStartingPosition(40);
    mMilieu->setEndingPosition(90);
    create();
    ASSERT_TRUE(mResult);
    EXPECT_EQ(boundary("FirstMilieuNode"), 1);
    EXPECT_EQ(boundary("LastMilieuNode"), 4);
    EXPECT_EQ(chain("bound1"), range(0, 1));
    EXPECT_EQ(chain("bound2"), range(4, 5));
}

TEST_F(MilieuTest, ParametersThatCannotMakeAGridAreRefusedAndLeaveNoGrid) {
    // Each row spoils the accepted set 1e-4, 10, 90, 1.5e-6, 20 in one respect, and what names it
    // in the messages. A start at 0.1 % of 1333 vertices is 1.3, which gives vertex 0 and leaves
    // the first part a single vertex.
    struct Case {
        const char* what;
        double length, start, end, characteristic;
        unsigned long discretization;
    } cases[] = {
        {"no step", 1e-4, 10, 90, 1.5e-6, 0},
        {"zero characteristic length", 1e-4, 10, 90, 0.0, 20},
        {"negative characteristic length", 1e-4, 10, 90, -1.5e-6, 20},
        {"negative length", -1e-4, 10, 90, 1.5e-6, 20},
        {"too many vertices", 1e300, 10, 90, 1.5e-6, 20},
        {"medium from the first vertex", 1e-4, 0, 90, 1.5e-6, 20},
        {"one vertex before the medium", 1e-4, 0.1, 90, 1.5e-6, 20},
        {"medium of one vertex", 1e-4, 50, 50, 1.5e-6, 20},
        {"medium reversed", 1e-4, 60, 40, 1.5e-6, 20},
        {"medium to the last vertex", 1e-4, 10, 100, 1.5e-6, 20},
        {"medium beyond the grid", 1e-4, 10, 150, 1.5e-6, 20},
        {"undefined start", 1e-4, std::numeric_limits<double>::quiet_NaN(), 90, 1.5e-6, 20},
        {"grid of two vertices", 1.5e-7, 10, 90, 1.5e-6, 20},
    };
    for (const Case& c : cases) {
        // A good grid is built before every refusal, so the checks below prove that the refused
        // create removed it. All five parameters are set again because the previous row left its
        // own behind.
        mMilieu->setLength(1e-4);
        mMilieu->setStartingPosition(10);
        mMilieu->setEndingPosition(90);
        mMilieu->setCaracteristicLength(1.5e-6);
        mMilieu->setDiscretizationNumber(20);
        create();
        ASSERT_TRUE(mResult);
        mMilieu->setLength(c.length);
        mMilieu->setStartingPosition(c.start);
        mMilieu->setEndingPosition(c.end);
        mMilieu->setCaracteristicLength(c.characteristic);
        mMilieu->setDiscretizationNumber(c.discretization);
        const std::string out = create();
        EXPECT_FALSE(mResult) << c.what;
        // Searching backwards from position 0 can match only there, so this tests that the trace
        // starts with the text.
        EXPECT_EQ(out.rfind("grid not built: ", 0), 0u) << c.what << ": " << out;
        EXPECT_TRUE(vertexNumbers().empty()) << c.what;
        EXPECT_TRUE(probes().empty()) << c.what;
        EXPECT_EQ(mMilieu->getBoundaryWithName("FirstMilieuNode"), nullptr) << c.what;
        EXPECT_EQ(mMilieu->getVolume("milieu"), nullptr) << c.what;
        EXPECT_EQ(GEO_Vertex::get(0), nullptr) << c.what << ": the old grid is still alive";
    }
}

TEST_F(MilieuTest, ParametersAndCaptorsSurviveADocument) {
    mMilieu->setIndice(1.5);
    mMilieu->setLength(2e-4);
    mMilieu->setStartingPosition(12.5);
    mMilieu->setEndingPosition(80);
    mMilieu->setDiscretizationNumber(40);
    mMilieu->setCaracteristicLength(8e-7);
    // Growing to four keeps the three default captors, 30, 50 and 70, and the fourth is set to 95;
    // the text compared at the end shows all four.
    mMilieu->getCaptors()->setDimension(4);
    mMilieu->getCaptors()->setValue(3, 95.0);

    TempDir dir;
    TestFactory* factory = TestFactory::New();
    ASSERT_EQ(factory->save(dir.file("milieu.xml"), *mMilieu), 0);
    MM_Object* object = factory->load(dir.file("milieu.xml"));
    factory->Delete();
    auto* loaded = dynamic_cast<VT_1DMilieu*>(object);
    ASSERT_NE(loaded, nullptr);
    // The comparisons are exact, so the document has to carry enough digits to give back the same
    // double.
    EXPECT_EQ(loaded->getIndice(), 1.5);
    EXPECT_EQ(loaded->getLength(), 2e-4);
    EXPECT_EQ(loaded->getStartingPosition(), 12.5);
    EXPECT_EQ(loaded->getEndingPosition(), 80);
    EXPECT_EQ(loaded->getDiscretizationNumber(), 40u);
    EXPECT_EQ(loaded->getCaracteristicLength(), 8e-7);
    ASSERT_NE(loaded->getCaptors(), nullptr);
    // The loaded medium must own a vector of its own, not share the one of the saved medium.
    EXPECT_NE(loaded->getCaptors(), mMilieu->getCaptors());
    EXPECT_EQ(loaded->getCaptors()->toString(),
              "(3.000000e+01,5.000000e+01,7.000000e+01,9.500000e+01)");
    object->Delete();
}

TEST_F(MilieuTest, AMissingFieldIsReportedAndKeepsTheMember) {
    mMilieu->setIndice(2.0);
    MM_Class* mclass = MM_Class::New(*mMilieu);
    mMilieu->saveToMetaClass(*mclass);
    MM_Field* field = mclass->getFromMetaFields("mIndice");
    ASSERT_NE(field, nullptr);
    mclass->removeFromMetaFields(*field);
    // The member is changed after saving, so that a kept 3.0 can be told from the 2.0 held at the
    // time of the save.
    mMilieu->setIndice(3.0);
    const std::string out = captured([&] { mMilieu->loadFromMetaClass(*mclass); });
    EXPECT_EQ(out.substr(0, out.find('\n') + 1),
              "no attribute mIndice stored in class 11VT_1DMilieu.\n");
    EXPECT_EQ(mMilieu->getIndice(), 3.0);
    mclass->Delete();
}

TEST_F(MilieuTest, CaptorLinkIsCountedAndReplaceable) {
    LA_RealVector* captors = LA_RealVector::New(1);
    const std::int32_t before = captors->getReferenceCount();
    mMilieu->setCaptors(*captors);
    EXPECT_EQ(captors->getReferenceCount(), before + 1);
    // Setting the same vector again must neither count it twice nor release it.
    mMilieu->setCaptors(*captors);
    EXPECT_EQ(captors->getReferenceCount(), before + 1);
    mMilieu->resetCaptors();
    EXPECT_EQ(mMilieu->getCaptors(), nullptr);
    EXPECT_EQ(captors->getReferenceCount(), before);
    captors->Delete();
    // Without captors only the two probes next to the ends remain.
    create();
    EXPECT_EQ(probes(), (std::vector<long>{1, 1331}));
}

TEST_F(MilieuTest, TheDocumentFieldsAreNamedLikeTheMembers) {
    MM_Class* mclass = MM_Class::New(*mMilieu);
    mMilieu->saveToMetaClass(*mclass);
    // The comparison includes the order of the keys, which is alphabetical and not that of the
    // setters.
    EXPECT_EQ(
        mclass->getMetaFields().keys(),
        (std::vector<std::string>{"mCaptors", "mCaracteristicLength", "mDiscretizationNumber",
                                  "mEndingPosition", "mIndice", "mLength", "mStartingPosition"}));
    mclass->Delete();
    // Without captors the association is not written.
    mMilieu->resetCaptors();
    // A new class description is needed, since the first one already holds mCaptors.
    mclass = MM_Class::New(*mMilieu);
    mMilieu->saveToMetaClass(*mclass);
    EXPECT_EQ(mclass->getFromMetaFields("mCaptors"), nullptr);
    mclass->Delete();
}

} // namespace
