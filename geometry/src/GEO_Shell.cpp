// Shells: membership in volumes and the simple transforms built on the composite ones.
#include "GEO_Shell.h"

#include "GEO_Point.h"
#include "GEO_Volume.h"

GEO_Shell::GEO_Shell() : mVolumes(COM_Array<GEO_Volume>::New()) {
    setType("GEO_Shell");
}

GEO_Shell::GEO_Shell(const GEO_Shell&) : GEO_Shell() {}

GEO_Shell::~GEO_Shell() {
    // A volume holds its shells, so a dying shell belongs to none; this only guards the links.
    resetVolumes();
    mVolumes->Delete();
}

void GEO_Shell::addToVolumes(GEO_Volume* v) {
    if (v == nullptr || mVolumes->exists(v))
        return;
    mVolumes->add(v);
    v->addToShells(this);
}

void GEO_Shell::removeFromVolumes(GEO_Volume* v) {
    if (v == nullptr)
        return;
    addReference(this);
    v->addReference(this);
    if (mVolumes->remove(v))
        v->removeFromShells(this);
    v->subReference(this);
    subReference(this);
}

void GEO_Shell::resetVolumes() {
    while (mVolumes->size() > 0)
        removeFromVolumes(mVolumes->get(mVolumes->size() - 1));
}

void GEO_Shell::stateChanged() {
    COM_Array<GEO_Volume>* volumes = COM_Array<GEO_Volume>::New(*mVolumes);
    for (unsigned long i = 0; i < volumes->size(); ++i)
        volumes->get(i)->stateChanged();
    volumes->Delete();
}

// The simple forms work on copies of their arguments: a centre or vector that is one of the
// shell's own points would otherwise change while the shell moves.

void GEO_Shell::rotate(const GEO_Point& O, const GEO_Point& axe, double theta) {
    GEO_Point* centre = GEO_Point::New(O);
    GEO_Point* direction = GEO_Point::New(axe);
    COM_Map<unsigned long, GEO_Object>* movedObjects = COM_Map<unsigned long, GEO_Object>::New();
    rotate(*movedObjects, *centre, *direction, theta);
    movedObjects->Delete();
    centre->Delete();
    direction->Delete();
}

void GEO_Shell::rotate(const GEO_Point* O, const GEO_Point* axe, double theta) {
    if (O == nullptr)
        rotate(axe, theta);
    else if (axe != nullptr)
        rotate(*O, *axe, theta);
}

void GEO_Shell::rotate(const GEO_Point* axe, double theta) {
    if (axe != nullptr)
        rotate(*axe, theta);
}

void GEO_Shell::rotate(const GEO_Point& axe, double theta) {
    GEO_Point* origin = GEO_Point::New();
    rotate(*origin, axe, theta);
    origin->Delete();
}

void GEO_Shell::translate(const GEO_Point& u) {
    GEO_Point* shift = GEO_Point::New(u);
    COM_Map<unsigned long, GEO_Object>* movedObjects = COM_Map<unsigned long, GEO_Object>::New();
    translate(*movedObjects, *shift);
    movedObjects->Delete();
    shift->Delete();
}

void GEO_Shell::translate(const GEO_Point* u) {
    if (u != nullptr)
        translate(*u);
}

void GEO_Shell::homothetize(const GEO_Point& O, double f) {
    GEO_Point* centre = GEO_Point::New(O);
    COM_Map<unsigned long, GEO_Object>* movedObjects = COM_Map<unsigned long, GEO_Object>::New();
    homothetize(*movedObjects, *centre, f);
    movedObjects->Delete();
    centre->Delete();
}

void GEO_Shell::homothetize(const GEO_Point* O, double f) {
    if (O != nullptr)
        homothetize(*O, f);
}

void GEO_Shell::offset(const GEO_Point& axe, double width) {
    GEO_Point* direction = GEO_Point::New(axe);
    COM_Map<unsigned long, GEO_Object>* movedObjects = COM_Map<unsigned long, GEO_Object>::New();
    offset(*movedObjects, *direction, width);
    movedObjects->Delete();
    direction->Delete();
}
