// The medium's named parts, bounds and probes, and the listings of its grid.
#include "VT_Milieu.h"

#include "COM_Array.h"
#include "COM_Integer.h"
#include "GEO_Edge.h"
#include "GEO_Line.h"
#include "GEO_Point.h"
#include "GEO_Polygon.h"
#include "GEO_Shell.h"
#include "GEO_Vertex.h"
#include "GEO_Volume.h"
#include "MM_Class.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

// Keeps the medium's volumes, named bounds and probe vertices in three maps, and lists the
// vertices and lines of its grid. The lists come from a ready listing when setGridListing has
// given one, and otherwise from a walk over the polygon edges of the volumes. Setting, fetching or
// clearing volumes drops the ready listing, so the next request walks the grid again. Counting,
// picking by position and placing probes by percentage go through pickVertex, which uses whichever
// source is in force.
const std::string VT_Milieu::BOUND1_VOLUME = "bound1";
const std::string VT_Milieu::MILIEU_VOLUME = "milieu";
const std::string VT_Milieu::BOUND2_VOLUME = "bound2";
const std::string VT_Milieu::FIRST_MILIEU_NODE = "FirstMilieuNode";
const std::string VT_Milieu::LAST_MILIEU_NODE = "LastMilieuNode";

VT_Milieu::VT_Milieu()
    : mVolumes(COM_Map<std::string, GEO_Volume>::New()),
      mBoundariesName(COM_Map<std::string, GEO_Object>::New()),
      mSavingVertices(COM_Map<long, GEO_Vertex>::New()) {
    setType("VT_Milieu");
}

VT_Milieu::~VT_Milieu() {
    // Probes and bounds first: they are parts of the grid that the volumes hold.
    mSavingVertices->clear();
    mSavingVertices->Delete();
    mBoundariesName->clear();
    mBoundariesName->Delete();
    mVolumes->clear();
    mVolumes->Delete();
}

namespace {
// Walks the edges of every polygon shell of every volume.
template <class F> void forEachEdge(const COM_Map<std::string, GEO_Volume>& volumes, F&& visit) {
    // An edge held by two polygons is visited twice, so callers must weed out repeats. Null
    // volumes, shells that are not polygons and null edges are passed over.
    for (const std::string& name : volumes.keys()) {
        const GEO_Volume* volume = volumes.get(name);
        if (volume == nullptr)
            continue;
        const COM_Array<GEO_Shell>& shells = volume->getShells();
        for (unsigned long s = 0; s < shells.size(); ++s) {
            GEO_Shell* shell = shells.get(s);
            if (shell == nullptr || !shell->instanceOf("GEO_Polygon"))
                continue;
            auto* polygon = dynamic_cast<GEO_Polygon*>(shell);
            if (polygon == nullptr)
                continue;
            const COM_Array<GEO_Edge>& edges = polygon->getEdges();
            for (unsigned long e = 0; e < edges.size(); ++e)
                if (GEO_Edge* edge = edges.get(e))
                    visit(*edge);
        }
    }
}
} // namespace

// The listing holds bare pointers without references, so it is good only while the grid's parts
// live. Call this after the volumes are set, since setVolume drops it. The order given here
// decides what first, second and last mean.
void VT_Milieu::setGridListing(std::vector<GEO_Vertex*> vertices, std::vector<GEO_Line*> lines) {
    mListedVertices = std::move(vertices);
    mListedLines = std::move(lines);
    mListed = true;
}

// Const because getVolume, itself const, must be able to drop the listing.
void VT_Milieu::dropGridListing() const {
    mListed = false;
    mListedVertices = {};
    mListedLines = {};
}

// Replaces the content of out. The order is that of the ready listing, or else rising identity
// number.
void VT_Milieu::getVertices(COM_Array<GEO_Vertex>& out) const {
    if (mListed) {
        out.setSize(0);
        for (GEO_Vertex* vertex : mListedVertices)
            out.add(vertex);
        return;
    }
    // Keyed by identity number, so a vertex shared by two polygons is listed once.
    std::map<std::uint32_t, GEO_Vertex*> vertices;
    // Both ends are taken because the last vertex of an open chain starts no edge. For edges A-B
    // and B-C, B is offered twice, emplace keeps the first, and the result is A, B and C.
    forEachEdge(*mVolumes, [&vertices](const GEO_Edge& edge) {
        if (GEO_Vertex* start = edge.getStartingVertex())
            vertices.emplace(start->getIdentityNumber(), start);
        if (GEO_Vertex* end = edge.getEndingVertex())
            vertices.emplace(end->getIdentityNumber(), end);
    });
    out.setSize(0);
    for (const auto& entry : vertices)
        out.add(entry.second);
}

void VT_Milieu::getLines(COM_Array<GEO_Line>& out) const {
    if (mListed) {
        out.setSize(0);
        for (GEO_Line* line : mListedLines)
            out.add(line);
        return;
    }
    std::map<std::uint32_t, GEO_Line*> lines;
    forEachEdge(*mVolumes, [&lines](const GEO_Edge& edge) {
        // Edges without a curve, or with a curve that is not a GEO_Line, add nothing.
        if (auto* line = dynamic_cast<GEO_Line*>(edge.getCurve()))
            lines.emplace(line->getIdentityNumber(), line);
    });
    out.setSize(0);
    for (const auto& entry : lines)
        out.add(entry.second);
}

// pick receives the number of vertices and a function that returns the one at an index. It is
// called for an empty grid too, so it must check the count before asking. The caller gets no
// reference on the vertex returned.
template <class Pick> GEO_Vertex* VT_Milieu::pickVertex(Pick&& pick) const {
    // The grid made by create lists its vertices: a probe is found without a list of them all,
    // whose references would be taken and dropped one by one for each probe. The list's
    // identity number is passed over all the same, so that the objects made after it, which
    // the parameter snapshot names, keep their numbers.
    if (mListed) {
        COM_Object::skipIdentityNumbers(1);
        return pick(mListedVertices.size(), [this](unsigned long i) { return mListedVertices[i]; });
    }
    COM_Array<GEO_Vertex>* vertices = COM_Array<GEO_Vertex>::New();
    getVertices(*vertices);
    // The grid's polygons keep the vertex alive once the temporary list lets go.
    GEO_Vertex* vertex =
        pick(vertices->size(), [vertices](unsigned long i) { return vertices->get(i); });
    vertices->Delete();
    return vertex;
}

// Uses pickVertex for its count alone and picks nothing. With a ready listing it still skips an
// identity number, as each pick does.
unsigned long VT_Milieu::countVertices() const {
    unsigned long vertices = 0;
    pickVertex([&vertices](unsigned long count, auto) -> GEO_Vertex* {
        vertices = count;
        return nullptr;
    });
    return vertices;
}

// With 5 vertices, second, before last and last give indexes 1, 3 and 4, and other positions give
// 0.
GEO_Vertex* VT_Milieu::getVertex(unsigned char position) const {
    return pickVertex([position](unsigned long count, auto at) -> GEO_Vertex* {
        // Signed, so that n - 2 on a grid of one vertex becomes -1 and is turned into null below,
        // where an unsigned count would wrap to a huge index.
        const long n = static_cast<long>(count);
        long index = 0;
        if (position == SECOND_VERTEX)
            index = 1;
        else if (position == BEFORE_LAST_VERTEX)
            index = n - 2;
        else if (position == LAST_VERTEX)
            index = n - 1;
        return index >= 0 && index < n ? at(static_cast<unsigned long>(index)) : nullptr;
    });
}

// The length of the curve that starts at the first vertex, or -1 when the grid is empty or no
// curve starts there.
double VT_Milieu::getFirstStepLength() const {
    const GEO_Vertex* vertex = getVertex(FIRST_VERTEX);
    const GEO_Curve* line = vertex != nullptr ? vertex->getStartingCurve() : nullptr;
    return line != nullptr ? line->getLength() : -1.0;
}

// Both bounds must be set and be vertices. Otherwise it returns false and leaves first and last
// untouched.
bool VT_Milieu::getMilieuNodes(long& first, long& last) const {
    const auto* firstNode = dynamic_cast<const GEO_Vertex*>(getBoundaryWithName(FIRST_MILIEU_NODE));
    const auto* lastNode = dynamic_cast<const GEO_Vertex*>(getBoundaryWithName(LAST_MILIEU_NODE));
    if (firstNode == nullptr || lastNode == nullptr)
        return false;
    first = firstNode->getLocationNumber();
    last = lastNode->getLocationNumber();
    return true;
}

// Divides coordinates in place, so each call scales again: with L = 3, 6 becomes 2 and a second
// call makes it 2/3. L = 0 changes nothing.
void VT_Milieu::adimensionize(double L) {
    if (L == 0)
        return;
    COM_Array<GEO_Vertex>* vertices = COM_Array<GEO_Vertex>::New();
    // The list names each vertex once. Scaling edge by edge instead would divide a vertex shared
    // by two edges twice.
    getVertices(*vertices);
    for (unsigned long i = 0; i < vertices->size(); ++i) {
        GEO_Point* point = vertices->get(i)->getPoint();
        if (point == nullptr)
            continue;
        double* x = point->getValues();
        for (std::uint32_t c = 0; c < point->getDimension(); ++c)
            x[c] /= L;
    }
    vertices->Delete();
}

// With 200 vertices, 50 percent gives 100 - 1 = index 99, 100 percent gives 199, and 0 percent
// gives -1, which is raised to 0. An empty grid adds no probe.
void VT_Milieu::addSavingVertexAt(double percent) {
    GEO_Vertex* vertex = pickVertex([percent](unsigned long n, auto at) -> GEO_Vertex* {
        if (n == 0)
            return nullptr;
        // Worked in reals so that a huge or undefined percentage still lands on the grid.
        double index = std::trunc(static_cast<double>(n) * percent / 100.0) - 1.0;
        // Written as a negation so that an undefined value, which fails every comparison, also
        // becomes 0.
        if (!(index >= 0))
            index = 0;
        // 150 percent of 200 vertices gives 299, brought back to 199. Both limits must come before
        // the cast, which is undefined for a real outside the integer's range.
        if (index >= static_cast<double>(n))
            index = static_cast<double>(n - 1);
        const auto i = static_cast<unsigned long>(index);
        print("nVertex saving:" + COM_Integer::toString(static_cast<std::int32_t>(i)) + " at " +
              toTraceString(percent) + "\n");
        return at(i);
    });
    if (vertex != nullptr)
        addToSavingVertices(*vertex);
}

void VT_Milieu::setVolume(const std::string& name, GEO_Volume& volume) {
    // The ready listing describes the former volumes and would hide the new one from getVertices
    // and getLines.
    dropGridListing();
    mVolumes->put(name, volume);
}

void VT_Milieu::setVolume(const std::string& name, GEO_Volume* volume) {
    if (volume != nullptr)
        setVolume(name, *volume);
}

GEO_Volume* VT_Milieu::getVolume(const std::string& name) const {
    // The caller may change the part it is handed.
    dropGridListing();
    return mVolumes->get(name);
}

void VT_Milieu::resetVolumes() {
    // Dropped before the volumes go, as clearing them may destroy the vertices and lines that the
    // listing points to.
    dropGridListing();
    mVolumes->clear();
}

void VT_Milieu::setBoundaryWithName(GEO_Object& boundary, const std::string& name) {
    mBoundariesName->put(name, boundary);
}

// Null leaves a bound already stored under the name; resetBoundaryWithName is the way to remove
// it.
void VT_Milieu::setBoundaryWithName(GEO_Object* boundary, const std::string& name) {
    if (boundary != nullptr)
        setBoundaryWithName(*boundary, name);
}

GEO_Object* VT_Milieu::getBoundaryWithName(const std::string& name) const {
    return mBoundariesName->get(name);
}

void VT_Milieu::resetBoundaryWithName(const std::string& name) {
    mBoundariesName->remove(name);
}

void VT_Milieu::resetBoundaries() {
    mBoundariesName->clear();
}

// Keyed by location number, so probing the same vertex twice keeps one entry.
void VT_Milieu::addToSavingVertices(GEO_Vertex& vertex) {
    mSavingVertices->put(vertex.getLocationNumber(), vertex);
}

// Adds nothing when the grid is too small to have that position.
void VT_Milieu::addToSavingVertices(unsigned char position) {
    if (GEO_Vertex* vertex = getVertex(position))
        addToSavingVertices(*vertex);
}

void VT_Milieu::removeFromSavingVertices(GEO_Vertex& vertex) {
    const long key = vertex.getLocationNumber();
    // Another vertex may carry the same location number, so the entry goes only if it is this very
    // object.
    if (mSavingVertices->get(key) == &vertex)
        mSavingVertices->remove(key);
}

void VT_Milieu::resetSavingVertices() {
    mSavingVertices->clear();
}

void VT_Milieu::getSavingVertices(COM_Array<GEO_Vertex>& out) const {
    mSavingVertices->values(out);
}

// Writes only mIndice: volumes, bounds and probes are not stored by this method.
void VT_Milieu::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mIndice", mIndice);
}

// Text that is not a number leaves mIndice as it was and is recorded under INDEX_SETTING. A
// missing field also keeps the value, but only prints a line.
void VT_Milieu::loadFromMetaClass(const MM_Class& mclass) {
    if (const auto x = readReal(mclass, "mIndice", INDEX_SETTING, false, mRefusedSettings))
        mIndice = *x;
}
