// Construction of the one-dimensional grid, its probes, and the medium's parameter fields.
#include "VT_1DMilieu.h"

#include "COM_Array.h"
#include "COM_Integer.h"
#include "COM_Real.h"
#include "GEO_DelaunayPolygon.h"
#include "GEO_Edge.h"
#include "GEO_Line.h"
#include "GEO_Point.h"
#include "GEO_Vertex.h"
#include "GEO_Volume.h"
#include "LA_RealVector.h"
#include "MM_Class.h"
#include "MM_Field.h"
#include "MM_Package.h"
#include "VT_Owned.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

// A new medium starts with probe positions of 30, 50 and 70 percent. New leaves a reference with
// this constructor and setCaptors takes the medium's own, so Delete gives up the first one and the
// medium keeps the vector alive.
VT_1DMilieu::VT_1DMilieu() {
    setType("VT_1DMilieu");
    LA_RealVector* captors = LA_RealVector::New(3);
    captors->setValue(0, 30.0);
    captors->setValue(1, 50.0);
    captors->setValue(2, 70.0);
    setCaptors(*captors);
    captors->Delete();
}

VT_1DMilieu::~VT_1DMilieu() {
    resetCaptors();
}

// The vector is shared, not copied, so later edits made through another holder show up here.
// Passing the vector already held returns at once; going through resetCaptors would drop its
// reference and forget the refused texts.
void VT_1DMilieu::setCaptors(LA_RealVector& captors) {
    if (mCaptors == &captors)
        return;
    resetCaptors();
    mCaptors = &captors;
    mCaptors->addReference(this);
}

void VT_1DMilieu::setCaptors(LA_RealVector* captors) {
    if (captors == nullptr)
        resetCaptors();
    else
        setCaptors(*captors);
}

// The refused texts are indexed by position in the current vector, so they go whenever the vector
// does, and also when there is none. mCaptors is null before the reference is dropped, so code run
// by subReference can't reach the old vector from here.
void VT_1DMilieu::resetCaptors() {
    mRefusedPositions.clear();
    if (mCaptors == nullptr)
        return;
    LA_RealVector* old = mCaptors;
    mCaptors = nullptr;
    old->subReference(this);
}

// A refused position is stored twice: as NaN in the vector, which marks it as unusable, and as its
// original text, for reporting. An index past the end, or a missing vector, is ignored.
void VT_1DMilieu::refuseProbePosition(std::uint32_t index, const std::string& text) {
    if (mCaptors == nullptr || index >= mCaptors->getDimension())
        return;
    mCaptors->setValue(index, std::numeric_limits<double>::quiet_NaN());
    // An older text for the same index is removed first, so an index has one entry at most:
    // refusing index 1 as "abc" and then as "x" leaves only "x".
    std::erase_if(mRefusedPositions,
                  [index](const auto& refused) { return refused.first == index; });
    mRefusedPositions.emplace_back(index, text);
}

std::vector<VT_Object::RefusedSetting> VT_1DMilieu::getRefusedSettings() const {
    std::vector<RefusedSetting> refused = VT_Milieu::getRefusedSettings();
    // A position given a number since (its editor changes the vector in place) stands no more.
    for (const auto& [index, text] : mRefusedPositions)
        if (mCaptors != nullptr && index < mCaptors->getDimension() &&
            std::isnan(mCaptors->getValue(index)))
            refused.push_back({PROBE_POSITION_SETTING, text, PERCENT_EXPECTED, {}, index});
    return refused;
}

namespace {
// Vertex k of the grid at coordinate k * dz, appended to polygon. The polygon's line keeps
// the vertex alive once the references taken here are dropped.
GEO_Vertex* appendVertex(long k, double dz, GEO_Polygon& polygon) {
    // The coordinate is a product, not a running sum, so rounding errors don't add up along the
    // grid: k = 6 with dz = 0.25 gives 1.5. The returned pointer is borrowed and carries no
    // reference for the caller.
    GEO_Point* point = GEO_Point::New();
    point->setDimension(1);
    point->setValue(0, static_cast<double>(k) * dz);
    GEO_Vertex* vertex = GEO_Vertex::New(static_cast<std::uint32_t>(k));
    vertex->setPoint(point);
    polygon.cat(*vertex);
    point->Delete();
    vertex->Delete();
    return vertex;
}

// An edge that is null, or lacks a starting vertex or a curve, is passed over and its line keeps
// the number it had.
void numberLines(const GEO_Polygon& polygon) {
    const COM_Array<GEO_Edge>& edges = polygon.getEdges();
    for (unsigned long i = 0; i < edges.size(); ++i) {
        GEO_Edge* edge = edges.get(i);
        GEO_Vertex* start = edge != nullptr ? edge->getStartingVertex() : nullptr;
        if (start != nullptr && edge->getCurve() != nullptr)
            edge->getCurve()->setLocationNumber(start->getLocationNumber());
    }
}
} // namespace

double VT_1DMilieu::getPlannedVerticesNumber() const {
    const double dz = mCaracteristicLength / static_cast<double>(mDiscretizationNumber);
    // The negated test also catches NaN, which a plain dz <= 0 would let through; a discretization
    // number of 0 under a positive length gives infinity and fails the second test.
    if (!(dz > 0) || !std::isfinite(dz))
        return std::nan("");
    const double count = std::trunc(mLength / dz);
    return count >= 0 ? count : std::nan("");
}

// The old grid goes before the settings are checked, so a false return leaves the medium without a
// grid. Once the checks pass, three polygons are filled from left to right, wrapped in volumes and
// listed, and the vertices to save are picked last, from the finished grid.
bool VT_1DMilieu::create() {
    // Dropping the old grid frees it unless someone else still holds a part of it.
    resetSavingVertices();
    resetVolumes();
    resetBoundaries();

    const double dz = mCaracteristicLength / static_cast<double>(mDiscretizationNumber);
    if (!(dz > 0) || !std::isfinite(dz)) {
        print("grid not built: the step " + toTraceString(dz) +
              " (characteristic length / discretization number) must be a positive number\n");
        return false;
    }
    const double count = std::trunc(mLength / dz);
    // The upper limit is tested while the count is still a double, because converting a double too
    // large for long is undefined behaviour. The negated comparison turns NaN away as well.
    if (!(count >= 0) || count > MAX_VERTICES_NUMBER) {
        print("grid not built: a length of " + toTraceString(mLength) + " m with a step of " +
              toTraceString(dz) + " m does not give a usable number of vertices\n");
        return false;
    }
    const long n = static_cast<long>(count);
    // The products come before the division by 100, as the positions are percentages.
    const double first = std::trunc(count * mStartingPosition / 100.0) - 1.0;
    // With 200 vertices and a medium from 25 % to 75 %, first is 49 and last is 149: the parts
    // hold vertices 0 to 49, 49 to 149 and 149 to 199, sharing their end vertices.
    const double last = std::trunc(count * mEndingPosition / 100.0) - 1.0;
    // The field update needs two vertices in each empty part and two in the medium.
    if (!(first >= 1.0 && first < last && last <= count - 2.0)) {
        const std::string vertices = COM_Integer::toString(static_cast<std::int32_t>(n));
        printReason(
            "grid not built: " + vertices + " vertices with the medium from " +
                toTraceString(mStartingPosition) + " % to " + toTraceString(mEndingPosition) +
                " %; the parts before the medium, inside it and after it each need at "
                "least two vertices\n",
            {VT_RunReason::GRID_PARTS,
             {VT_RunReason::value(vertices), VT_RunReason::value(toTraceString(mStartingPosition)),
              VT_RunReason::value(toTraceString(mEndingPosition))}});
        return false;
    }
    const long b = static_cast<long>(first);
    const long e = static_cast<long>(last);

    GEO_DelaunayPolygon* before = GEO_DelaunayPolygon::New();
    GEO_DelaunayPolygon* active = GEO_DelaunayPolygon::New();
    GEO_DelaunayPolygon* after = GEO_DelaunayPolygon::New();

    // In the order of their making, which is the order of their identity numbers.
    std::vector<GEO_Vertex*> vertices;
    vertices.reserve(static_cast<std::size_t>(n));
    GEO_Vertex* vertex = nullptr;
    // b is at least 1 by the check above, so the loop runs and vertex ends as vertex b, the left
    // bound of the medium.
    for (long k = 0; k <= b; ++k)
        vertices.push_back(vertex = appendVertex(k, dz, *before));
    // The same vertex object joins both polygons, so neighbouring parts meet at one vertex and not
    // at two with equal coordinates. It is entered in the vertices list once, by the loop that
    // made it.
    active->cat(*vertex);
    setBoundaryWithName(*vertex, FIRST_MILIEU_NODE);
    for (long k = b + 1; k <= e; ++k)
        vertices.push_back(vertex = appendVertex(k, dz, *active));
    setBoundaryWithName(*vertex, LAST_MILIEU_NODE);
    after->cat(*vertex);
    for (long k = e + 1; k < n; ++k)
        vertices.push_back(vertex = appendVertex(k, dz, *after));

    // Line k carries the number of its starting vertex k.
    numberLines(*before);
    numberLines(*active);
    numberLines(*after);

    // Line k joins vertices k and k + 1: the lines too were made in grid order.
    std::vector<GEO_Line*> lines;
    lines.reserve(vertices.size());
    // The order of the polygons matters here: left to right gives the lines in grid order. The
    // volumes below are set in another order, with the medium first.
    for (const GEO_Polygon* polygon : {before, active, after}) {
        const COM_Array<GEO_Edge>& edges = polygon->getEdges();
        for (unsigned long i = 0; i < edges.size(); ++i)
            if (GEO_Edge* edge = edges.get(i))
                if (auto* line = dynamic_cast<GEO_Line*>(edge->getCurve()))
                    lines.push_back(line);
    }

    // The two arrays are matched by index, so a polygon and its volume name must be moved
    // together.
    GEO_DelaunayPolygon* polygons[3] = {active, before, after};
    const std::string* names[3] = {&MILIEU_VOLUME, &BOUND1_VOLUME, &BOUND2_VOLUME};
    for (int i = 0; i < 3; ++i) {
        GEO_Volume* volume = GEO_Volume::New();
        volume->addToShells(polygons[i]);
        setVolume(*names[i], *volume);
        volume->Delete();
        polygons[i]->Delete();
    }
    // The lists hold plain pointers and own nothing. The vertices and lines live through the
    // polygons, which the volumes keep now that the local references are gone.
    setGridListing(std::move(vertices), std::move(lines));

    print(COM_Integer::toString(static_cast<std::int32_t>(n)) + " pas d'espace de longueur " +
          toTraceString(dz) + "\n");
    createSavingVertices();
    return true;
}

// The two fixed vertices are added first, then one request per probe in vector order. Without a
// probe vector the fixed two are still added.
void VT_1DMilieu::createSavingVertices() {
    addToSavingVertices(SECOND_VERTEX);
    addToSavingVertices(BEFORE_LAST_VERTEX);
    if (mCaptors == nullptr)
        return;
    for (std::uint32_t i = 0; i < mCaptors->getDimension(); ++i)
        addSavingVertexAt(mCaptors->getValue(i));
}

void VT_1DMilieu::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mLength", mLength);
    mclass.addAttributeToMetaFields("mStartingPosition", mStartingPosition);
    mclass.addAttributeToMetaFields("mEndingPosition", mEndingPosition);
    mclass.addAttributeToMetaFields("mDiscretizationNumber", mDiscretizationNumber);
    mclass.addAttributeToMetaFields("mCaracteristicLength", mCaracteristicLength);
    mclass.addAssociationToMetaFields("mCaptors", mCaptors);
    VT_Milieu::saveToMetaClass(mclass);
}

// A reader that yields no value leaves the member as it was, so a partly readable document changes
// just the settings it could supply.
void VT_1DMilieu::loadFromMetaClass(const MM_Class& mclass) {
    VT_Milieu::loadFromMetaClass(mclass);
    if (const auto x = readReal(mclass, "mLength", LENGTH_SETTING, false, mRefusedSettings))
        mLength = *x;
    if (const auto x = readReal(mclass, "mStartingPosition", START_SETTING, true, mRefusedSettings))
        mStartingPosition = *x;
    if (const auto x = readReal(mclass, "mEndingPosition", END_SETTING, true, mRefusedSettings))
        mEndingPosition = *x;
    // The grid's step is a 32-bit count in documents; 0 would give no step.
    if (const auto n = readCount(mclass, "mDiscretizationNumber", DISCRETIZATION_SETTING, 1,
                                 std::numeric_limits<std::uint32_t>::max(), mRefusedSettings))
        mDiscretizationNumber = *n;
    if (const auto x = readReal(mclass, "mCaracteristicLength", CHARACTERISTIC_LENGTH_SETTING,
                                false, mRefusedSettings))
        mCaracteristicLength = *x;
    // The refusals are worked out after setCaptors, because installing a vector clears the refused
    // texts and refuseProbePosition writes into the installed vector. Delete drops the reference
    // that came with the loaded object.
    if (auto* captors = vt_owned::linked<LA_RealVector>(mclass, "mCaptors", "LA_RealVector")) {
        setCaptors(*captors);
        captors->Delete();
        refuseStoredPositions(mclass);
    }
}

void VT_1DMilieu::refuseStoredPositions(const MM_Class& mclass) {
    // The vector has read each value from its leading number; its document class keeps the
    // texts as written.
    const MM_Field* link = mclass.getFromMetaFields("mCaptors");
    // The link field holds the name under which the vector's own class is filed in the package, so
    // the raw texts are reached by that name. If a piece is missing, the values already read
    // stand.
    const MM_Package* package = mclass.getMetaPackage();
    if (link == nullptr || link->getCardinality() == 0 || package == nullptr)
        return;
    const MM_Class* stored = package->getFromMetaClasses(link->getValueText(0));
    const MM_Field* values = stored != nullptr ? stored->getFromMetaFields("mValues") : nullptr;
    if (values == nullptr)
        return;
    // Both bounds are needed, as the number of stored texts and the vector's dimension may differ.
    // mCaptors is used without a null test because the caller has just set it.
    for (unsigned long k = 0; k < values->getCardinality() && k < mCaptors->getDimension(); ++k) {
        const std::string text = values->getValueText(k);
        const std::optional<double> x = COM_Real::parseWholeReal(text);
        // The whole text must be a number from 0 to 100, both ends included. "50x" is refused
        // although its leading number is 50, and so is "120".
        if (x && *x >= 0.0 && *x <= 100.0)
            continue;
        print(std::string(PROBE_POSITION_SETTING) + " " + text + " refused: " + PERCENT_EXPECTED +
              " is expected.\n");
        refuseProbePosition(static_cast<std::uint32_t>(k), text);
    }
}
