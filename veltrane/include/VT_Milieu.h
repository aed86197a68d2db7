// VT_Milieu: the simulated region (an active medium between two empty parts) with its named
// parts, the bounds of the active part, the probe vertices and the index; VT_1DMilieu builds the
// grid.
#pragma once

#include "COM_Map.h"
#include "VT_Object.h"

#include <string>
#include <vector>

class GEO_Line;
class GEO_Object;
class GEO_Vertex;
class GEO_Volume;
template <class T> class COM_Array;

class VT_Milieu : public VT_Object {
public:
    // Positions understood by getVertex.
    static constexpr unsigned char FIRST_VERTEX = 0;
    static constexpr unsigned char SECOND_VERTEX = 1;
    static constexpr unsigned char BEFORE_LAST_VERTEX = 2;
    static constexpr unsigned char LAST_VERTEX = 3;
    /// Most probes a run records: the four vertices at the ends of the grid and one per probe
    /// position. Each probe keeps a result file open per field and frequency class.
    static constexpr unsigned long MAX_PROBES_NUMBER = 10000;
    /// Most probe positions a run takes: the others of MAX_PROBES_NUMBER are the grid's ends.
    static constexpr unsigned long MAX_PROBE_POSITIONS = MAX_PROBES_NUMBER - 4;

    // Names under which the grid stores its parts and the bounds of the active part.
    static const std::string BOUND1_VOLUME;
    static const std::string MILIEU_VOLUME;
    static const std::string BOUND2_VOLUME;
    static const std::string FIRST_MILIEU_NODE;
    static const std::string LAST_MILIEU_NODE;

    /// Builds the grid from the current parameters, replacing any earlier grid. Returns false,
    /// after a line on standard output and with no grid left, when the parameters cannot make
    /// a usable grid.
    virtual bool create() = 0;

    /// out = every distinct vertex of the grid's polygons, in ascending identity number: for a
    /// grid made by create, the index of a vertex is its location number.
    void getVertices(COM_Array<GEO_Vertex>& out) const;
    /// The number of vertices getVertices lists. No reference is taken: a run counts them
    /// while a forked copy of the process writes its snapshot, and a count written in every
    /// vertex would copy the pages of the whole grid.
    unsigned long countVertices() const;
    /// out = every distinct line of the grid's polygons, in ascending identity number: for a
    /// grid made by create, line k joins vertices k and k + 1.
    void getLines(COM_Array<GEO_Line>& out) const;
    /// The vertex at index 0, 1, n - 2 or n - 1 of getVertices (any other position means 0);
    /// null when that index is outside the list. No reference is handed out.
    GEO_Vertex* getVertex(unsigned char position) const;
    /// The grid step: the length of the first line leaving vertex 0 of the grid (in the grid's
    /// current units); -1 when there is none.
    double getFirstStepLength() const;
    /// first and last = the location numbers of the vertices named FIRST_MILIEU_NODE and
    /// LAST_MILIEU_NODE; false, with both unchanged, when either is missing.
    bool getMilieuNodes(long& first, long& last) const;
    /// Divides every coordinate of every grid point by L (metres per unit); L = 0 does nothing.
    void adimensionize(double L);
    /// Makes the vertex of index truncate(n * percent / 100) - 1, kept within the grid, a probe.
    void addSavingVertexAt(double percent);

    /// Name of the index among the settings refused while a file was read.
    static constexpr const char* INDEX_SETTING = "refractive index";
    void setIndice(double indice) {
        mIndice = indice;
        acceptSetting(INDEX_SETTING);
    }
    double getIndice() const { return mIndice; }

    void setVolume(const std::string& name, GEO_Volume& volume);
    void setVolume(const std::string& name, GEO_Volume* volume);
    GEO_Volume* getVolume(const std::string& name) const;
    void resetVolumes();

    void setBoundaryWithName(GEO_Object& boundary, const std::string& name);
    void setBoundaryWithName(GEO_Object* boundary, const std::string& name);
    GEO_Object* getBoundaryWithName(const std::string& name) const;
    void resetBoundaryWithName(const std::string& name);
    void resetBoundaries();

    /// The vertex becomes a probe, keyed by its location number (one entry per vertex).
    void addToSavingVertices(GEO_Vertex& vertex);
    void addToSavingVertices(unsigned char position);
    void removeFromSavingVertices(GEO_Vertex& vertex);
    void resetSavingVertices();
    /// out = the probe vertices in ascending location number.
    void getSavingVertices(COM_Array<GEO_Vertex>& out) const;

    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;

protected:
    VT_Milieu();
    ~VT_Milieu() override;

    /// Refractive index of the medium (dimensionless).
    double mIndice = 1.0;
    /// The parts of the grid by name ("bound1", "milieu", "bound2"); owned, counted entries.
    COM_Map<std::string, GEO_Volume>* mVolumes;
    /// "FirstMilieuNode" and "LastMilieuNode"; owned, counted entries.
    COM_Map<std::string, GEO_Object>* mBoundariesName;
    /// Probe vertices by location number; owned, counted entries.
    COM_Map<long, GEO_Vertex>* mSavingVertices;

    /// The grid's vertices and lines as getVertices and getLines list them, kept by the grid
    /// that made them so that a run does not search the polygons for them at each use. Not
    /// counted: the polygons hold them, and any change of the parts drops the listing.
    void setGridListing(std::vector<GEO_Vertex*> vertices, std::vector<GEO_Line*> lines);
    void dropGridListing() const;

private:
    /// pick(count, at) on the grid's vertices, at(i) giving vertex i (no reference handed out).
    template <class Pick> GEO_Vertex* pickVertex(Pick&& pick) const;

    mutable bool mListed = false;
    mutable std::vector<GEO_Vertex*> mListedVertices;
    mutable std::vector<GEO_Line*> mListedLines;
};
