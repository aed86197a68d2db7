// GEO_Volume: a region given by its boundary shells, linked both ways. Its box is the union of
// its shells' boxes, and its transforms move every shell, and every shared point, once.
#pragma once

#include "COM_Array.h"
#include "COM_Map.h"
#include "GEO_Object.h"

#include <string>

class GEO_Box;
class GEO_Point;
class GEO_Shell;

class GEO_Volume : public GEO_Object {
public:
    static GEO_Volume* New();
    /// A copy holding new copies of vol's shells.
    static GEO_Volume* New(const GEO_Volume& vol);

    // Two-way links with the shells: each side's operation calls the other's.
    void addToShells(GEO_Shell* s);
    void addToShells(GEO_Shell& s) { addToShells(&s); }
    void removeFromShells(GEO_Shell* s);
    void removeFromShells(GEO_Shell& s) { removeFromShells(&s); }
    void resetShells();
    COM_Array<GEO_Shell>& getShells() const { return *mShells; }
    unsigned long getNumberOfShells() const { return mShells->size(); }
    /// The shell at that position, or null past the end.
    GEO_Shell* getShell(unsigned long i) const;

    /// The change notification ends here.
    void stateChanged() override {}
    /// The union of the shells' boxes; without shells the box is left as it was.
    virtual void computeBoundingBox(GEO_Box& box) const;
    std::string toString() const override;

    // Composite transforms: each shell not yet in movedObjects moves; then the volume enters.
    virtual void rotate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& center,
                        const GEO_Point& axe, double theta);
    virtual void rotate(const GEO_Point& O, const GEO_Point& axe, double theta);
    /// A null O turns about the origin; a null axe does nothing.
    virtual void rotate(const GEO_Point* O, const GEO_Point* axe, double theta);
    virtual void rotate(const GEO_Point* axe, double theta);
    /// Rotation about the axis through the origin.
    virtual void rotate(const GEO_Point& axe, double theta);
    virtual void translate(const GEO_Point& u);
    virtual void translate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& u);
    virtual void translate(const GEO_Point* u);
    virtual void homothetize(const GEO_Point& O, double f);
    virtual void homothetize(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                             double f);
    virtual void homothetize(const GEO_Point* O, double f);
    virtual void offset(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& axe,
                        double width);
    virtual void offset(const GEO_Point& axe, double width);

protected:
    GEO_Volume();
    GEO_Volume(const GEO_Volume& vol);
    ~GEO_Volume() override;

    /// The number of shells: each holds a reference back on the volume.
    unsigned long getInverseAgregatedObjectsCount() const override { return mShells->size(); }
    void resetInverseAgregatedObjects() override { resetShells(); }

private:
    /// Calls move on every shell that movedObjects does not hold, then enters the volume.
    template <class Move>
    void moveShells(COM_Map<unsigned long, GEO_Object>& movedObjects, Move move);

    COM_Array<GEO_Shell>* mShells;
};
