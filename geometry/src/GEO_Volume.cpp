// Volumes: membership of their shells, their box, text form and transforms.
#include "GEO_Volume.h"

#include "GEO_Box.h"
#include "GEO_Point.h"
#include "GEO_Shell.h"
#include "GEO_SimpleTransforms.h"

// Holds a volume as a list of shells, with each change of membership passed on to the shell so
// that both ends agree. Adding and removing go through one pair of methods, which the copy
// constructor, the destructor and the reset also use. The box and the text are built by asking the
// shells in turn. Transforms with a map of moved objects run through one shared helper, which
// moves the shells and then records the volume; the forms without a map are handed to a shared
// template.
GEO_Volume::GEO_Volume() : mShells(COM_Array<GEO_Shell>::New()) {
    setType("GEO_Volume");
}

GEO_Volume::GEO_Volume(const GEO_Volume& vol)
    : COM_Object(), MM_Object(), GEO_Object(), mShells(COM_Array<GEO_Shell>::New()) {
    setType("GEO_Volume");
    for (unsigned long k = 0; k < vol.mShells->size(); ++k) {
        // The copy gets shells of its own, so moving it leaves the source in place. Delete gives
        // up the reference held from creation, and must come after addToShells has linked the
        // shell.
        GEO_Shell* copy = vol.mShells->get(k)->NewShellInstance();
        addToShells(copy);
        copy->Delete();
    }
}

GEO_Volume::~GEO_Volume() {
    // By the back-link rule the shells are already unlinked; this only guards the links.
    resetShells();
    mShells->Delete();
}

GEO_Volume* GEO_Volume::New() {
    return new GEO_Volume();
}

GEO_Volume* GEO_Volume::New(const GEO_Volume& vol) {
    return new GEO_Volume(vol);
}

void GEO_Volume::addToShells(GEO_Shell* s) {
    if (s == nullptr || mShells->exists(s))
        return;
    // The shell enters the array before it is told, so a call back into addToShells for the same
    // shell ends at the exists test.
    mShells->add(s);
    s->addToVolumes(this);
}

void GEO_Volume::removeFromShells(GEO_Shell* s) {
    if (s == nullptr)
        return;
    // Unlinking can drop the last reference to either side, so both are held until the two calls
    // are done.
    addReference(this);
    s->addReference(this);
    if (mShells->remove(s))
        s->removeFromVolumes(this);
    s->subReference(this);
    subReference(this);
}

void GEO_Volume::resetShells() {
    // The size is read afresh on each pass because every removal shortens the array: three shells
    // go in the order 2, 1, 0.
    while (mShells->size() > 0)
        removeFromShells(mShells->get(mShells->size() - 1));
}

GEO_Shell* GEO_Volume::getShell(unsigned long i) const {
    return i < mShells->size() ? mShells->get(i) : nullptr;
}

void GEO_Volume::computeBoundingBox(GEO_Box& box) const {
    // Without shells the caller's box keeps its former contents.
    if (mShells->size() == 0)
        return;
    // The first shell writes straight into the box. Starting from a new box and combining would
    // draw the origin into the union, since its corners are at zero.
    mShells->get(0)->computeBoundingBox(box);
    GEO_Box* scratch = GEO_Box::New();
    for (unsigned long k = 1; k < mShells->size(); ++k) {
        mShells->get(k)->computeBoundingBox(*scratch);
        box.combine(*scratch);
    }
    scratch->Delete();
}

std::string GEO_Volume::toString() const {
    std::string text = COM_Object::toString() + "\n";
    for (unsigned long k = 0; k < mShells->size(); ++k)
        text += "shells[" + COM_Integer::toString(static_cast<std::int32_t>(k)) + "]=\n\t" +
                mShells->get(k)->toString() + "\n";
    return text;
}

template <class Move>
void GEO_Volume::moveShells(COM_Map<unsigned long, GEO_Object>& movedObjects, Move move) {
    // The loop runs over a copy of the list, so a change to mShells during a move cannot shift the
    // indexes.
    COM_Array<GEO_Shell>* shells = COM_Array<GEO_Shell>::New(*mShells);
    for (unsigned long k = 0; k < shells->size(); ++k) {
        GEO_Shell* shell = shells->get(k);
        // A shell already in the map is skipped, so one shared by two volumes moves once when both
        // are given the same map.
        if (movedObjects.get(shell->getIdentityNumber()) == nullptr)
            move(*shell);
    }
    shells->Delete();
    movedObjects.put(getIdentityNumber(), this);
}

void GEO_Volume::rotate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& center,
                        const GEO_Point& axe, double theta) {
    moveShells(movedObjects,
               [&](GEO_Shell& shell) { shell.rotate(movedObjects, center, axe, theta); });
}

void GEO_Volume::translate(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& u) {
    moveShells(movedObjects, [&](GEO_Shell& shell) { shell.translate(movedObjects, u); });
}

void GEO_Volume::homothetize(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& O,
                             double f) {
    moveShells(movedObjects, [&](GEO_Shell& shell) { shell.homothetize(movedObjects, O, f); });
}

void GEO_Volume::offset(COM_Map<unsigned long, GEO_Object>& movedObjects, const GEO_Point& axe,
                        double width) {
    moveShells(movedObjects, [&](GEO_Shell& shell) { shell.offset(movedObjects, axe, width); });
}

// The simple forms, the same for shells and volumes, live in GEO_SimpleTransforms.

void GEO_Volume::rotate(const GEO_Point& O, const GEO_Point& axe, double theta) {
    GEO_SimpleTransforms<GEO_Volume>::rotate(*this, O, axe, theta);
}

void GEO_Volume::rotate(const GEO_Point* O, const GEO_Point* axe, double theta) {
    GEO_SimpleTransforms<GEO_Volume>::rotate(*this, O, axe, theta);
}

void GEO_Volume::rotate(const GEO_Point* axe, double theta) {
    GEO_SimpleTransforms<GEO_Volume>::rotate(*this, axe, theta);
}

void GEO_Volume::rotate(const GEO_Point& axe, double theta) {
    GEO_SimpleTransforms<GEO_Volume>::rotate(*this, axe, theta);
}

void GEO_Volume::translate(const GEO_Point& u) {
    GEO_SimpleTransforms<GEO_Volume>::translate(*this, u);
}

void GEO_Volume::translate(const GEO_Point* u) {
    GEO_SimpleTransforms<GEO_Volume>::translate(*this, u);
}

void GEO_Volume::homothetize(const GEO_Point& O, double f) {
    GEO_SimpleTransforms<GEO_Volume>::homothetize(*this, O, f);
}

void GEO_Volume::homothetize(const GEO_Point* O, double f) {
    GEO_SimpleTransforms<GEO_Volume>::homothetize(*this, O, f);
}

void GEO_Volume::offset(const GEO_Point& axe, double width) {
    GEO_SimpleTransforms<GEO_Volume>::offset(*this, axe, width);
}
