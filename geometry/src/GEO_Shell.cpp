// Shells: membership in volumes and the simple transforms built on the composite ones.
#include "GEO_Shell.h"

#include "GEO_Point.h"
#include "GEO_SimpleTransforms.h"
#include "GEO_Volume.h"

// The shell makes its own volume list here and deletes it in the destructor; membership changes
// only through the add and remove methods below.
GEO_Shell::GEO_Shell() : mVolumes(COM_Array<GEO_Volume>::New()) {
    setType("GEO_Shell");
}

// Copying ignores the source: the new shell has an empty list, because each membership is also
// recorded on the volume's side.
GEO_Shell::GEO_Shell(const GEO_Shell&) : GEO_Shell() {}

GEO_Shell::~GEO_Shell() {
    // A volume holds its shells, so a dying shell belongs to none; this only guards the links.
    resetVolumes();
    // The list goes last, since resetting the volumes still reads it.
    mVolumes->Delete();
}

void GEO_Shell::addToVolumes(GEO_Volume* v) {
    if (v == nullptr || mVolumes->exists(v))
        return;
    // Recorded before the volume is told, so that a call back from addToShells finds v in the list
    // and returns at once.
    mVolumes->add(v);
    v->addToShells(this);
}

void GEO_Shell::removeFromVolumes(GEO_Volume* v) {
    if (v == nullptr)
        return;
    // Both objects are held for the duration, as cutting the link may drop the last other
    // reference to either one.
    addReference(this);
    v->addReference(this);
    if (mVolumes->remove(v))
        v->removeFromShells(this);
    v->subReference(this);
    subReference(this);
}

void GEO_Shell::resetVolumes() {
    // Each pass removes the last entry, so the list shrinks until it is empty.
    while (mVolumes->size() > 0)
        removeFromVolumes(mVolumes->get(mVolumes->size() - 1));
}

void GEO_Shell::stateChanged() {
    // The loop runs over a copy, so a volume that alters the membership while being told cannot
    // disturb the indexing.
    COM_Array<GEO_Volume>* volumes = COM_Array<GEO_Volume>::New(*mVolumes);
    for (unsigned long i = 0; i < volumes->size(); ++i)
        volumes->get(i)->stateChanged();
    volumes->Delete();
}

// The simple forms, the same for shells and volumes, live in GEO_SimpleTransforms.

void GEO_Shell::rotate(const GEO_Point& O, const GEO_Point& axe, double theta) {
    GEO_SimpleTransforms<GEO_Shell>::rotate(*this, O, axe, theta);
}

void GEO_Shell::rotate(const GEO_Point* O, const GEO_Point* axe, double theta) {
    GEO_SimpleTransforms<GEO_Shell>::rotate(*this, O, axe, theta);
}

void GEO_Shell::rotate(const GEO_Point* axe, double theta) {
    GEO_SimpleTransforms<GEO_Shell>::rotate(*this, axe, theta);
}

void GEO_Shell::rotate(const GEO_Point& axe, double theta) {
    GEO_SimpleTransforms<GEO_Shell>::rotate(*this, axe, theta);
}

void GEO_Shell::translate(const GEO_Point& u) {
    GEO_SimpleTransforms<GEO_Shell>::translate(*this, u);
}

void GEO_Shell::translate(const GEO_Point* u) {
    GEO_SimpleTransforms<GEO_Shell>::translate(*this, u);
}

void GEO_Shell::homothetize(const GEO_Point& O, double f) {
    GEO_SimpleTransforms<GEO_Shell>::homothetize(*this, O, f);
}

void GEO_Shell::homothetize(const GEO_Point* O, double f) {
    GEO_SimpleTransforms<GEO_Shell>::homothetize(*this, O, f);
}

void GEO_Shell::offset(const GEO_Point& axe, double width) {
    GEO_SimpleTransforms<GEO_Shell>::offset(*this, axe, width);
}
