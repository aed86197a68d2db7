// GEO_SimpleTransforms: the simple transforms of the objects that move through a composite form
// sharing one movedObjects map (shells and volumes), written once; their simple forms forward here.
#pragma once

#include "COM_Map.h"
#include "GEO_Point.h"

/// Self declares the composite forms (those taking movedObjects) and the simple forms below,
/// which call each other virtually so that an overriding composite form is the one that runs.
template <class Self> class GEO_SimpleTransforms {
public:
    GEO_SimpleTransforms() = delete;

    // A simple form makes a fresh movedObjects map, so that a point or curve shared by several
    // parts moves once, and works on copies of its arguments: a centre or vector that is one of
    // the object's own points would otherwise change while the object moves. Angles in radians.

    static void rotate(Self& self, const GEO_Point& O, const GEO_Point& axe, double theta) {
        GEO_Point* centre = GEO_Point::New(O);
        GEO_Point* direction = GEO_Point::New(axe);
        once([&](MovedObjects& movedObjects) {
            self.rotate(movedObjects, *centre, *direction, theta);
        });
        centre->Delete();
        direction->Delete();
    }

    /// A null O turns about the origin; a null axe does nothing.
    static void rotate(Self& self, const GEO_Point* O, const GEO_Point* axe, double theta) {
        if (O == nullptr)
            self.rotate(axe, theta);
        else if (axe != nullptr)
            self.rotate(*O, *axe, theta);
    }

    static void rotate(Self& self, const GEO_Point* axe, double theta) {
        if (axe != nullptr)
            self.rotate(*axe, theta);
    }

    /// Rotation about the axis through the two-coordinate origin.
    static void rotate(Self& self, const GEO_Point& axe, double theta) {
        GEO_Point* origin = GEO_Point::New();
        self.rotate(*origin, axe, theta);
        origin->Delete();
    }

    static void translate(Self& self, const GEO_Point& u) {
        GEO_Point* shift = GEO_Point::New(u);
        once([&](MovedObjects& movedObjects) { self.translate(movedObjects, *shift); });
        shift->Delete();
    }

    static void translate(Self& self, const GEO_Point* u) {
        if (u != nullptr)
            self.translate(*u);
    }

    static void homothetize(Self& self, const GEO_Point& O, double f) {
        GEO_Point* centre = GEO_Point::New(O);
        once([&](MovedObjects& movedObjects) { self.homothetize(movedObjects, *centre, f); });
        centre->Delete();
    }

    static void homothetize(Self& self, const GEO_Point* O, double f) {
        if (O != nullptr)
            self.homothetize(*O, f);
    }

    static void offset(Self& self, const GEO_Point& axe, double width) {
        GEO_Point* direction = GEO_Point::New(axe);
        once([&](MovedObjects& movedObjects) { self.offset(movedObjects, *direction, width); });
        direction->Delete();
    }

private:
    using MovedObjects = COM_Map<unsigned long, GEO_Object>;

    /// Runs move on a fresh movedObjects map, released afterwards.
    template <class Move> static void once(Move move) {
        MovedObjects* movedObjects = MovedObjects::New();
        move(*movedObjects);
        movedObjects->Delete();
    }
};
