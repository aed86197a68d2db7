// The problem's links to its medium, field system and Bloch equations.
#include "VT_Problem.h"

#include "VT_Bloch.h"
#include "VT_Maxwell.h"
#include "VT_Milieu.h"

VT_Problem::VT_Problem() : mBlochEquations(COM_Array<VT_Bloch>::New()) {
    setType("VT_Problem");
}

VT_Problem::~VT_Problem() {
    resetMilieu();
    resetMaxwellSystem();
    mBlochEquations->Delete();
}

unsigned long VT_Problem::getInverseAgregatedObjectsCount() const {
    return (mMaxwell != nullptr ? 1 : 0) + mBlochEquations->size();
}

void VT_Problem::resetInverseAgregatedObjects() {
    resetBlochEquations();
    resetMaxwellSystem();
}

void VT_Problem::setMilieu(VT_Milieu& milieu) {
    if (mMilieu == &milieu)
        return;
    resetMilieu();
    mMilieu = &milieu;
    mMilieu->addReference(this);
}

void VT_Problem::resetMilieu() {
    if (mMilieu == nullptr)
        return;
    VT_Milieu* old = mMilieu;
    mMilieu = nullptr;
    old->subReference(this);
}

void VT_Problem::setMaxwellSystem(VT_Maxwell& maxwell) {
    if (mMaxwell == &maxwell)
        return;
    resetMaxwellSystem();
    mMaxwell = &maxwell;
    mMaxwell->addReference(this);
    mMaxwell->setProblem(*this);
}

void VT_Problem::resetMaxwellSystem() {
    if (mMaxwell == nullptr)
        return;
    // Cleared first, so that the system's call back finds nothing left to do.
    VT_Maxwell* old = mMaxwell;
    mMaxwell = nullptr;
    old->resetProblem();
    old->subReference(this);
}

void VT_Problem::addToBlochEquations(VT_Bloch& bloch) {
    if (mBlochEquations->exists(bloch))
        return;
    mBlochEquations->add(bloch);
    bloch.setProblem(*this);
}

void VT_Problem::removeFromBlochEquations(VT_Bloch& bloch) {
    if (!mBlochEquations->exists(bloch))
        return;
    bloch.addReference(this);
    mBlochEquations->remove(bloch);
    bloch.resetProblem();
    bloch.subReference(this);
}

void VT_Problem::resetBlochEquations() {
    while (mBlochEquations->size() > 0) {
        VT_Bloch* bloch = mBlochEquations->get(mBlochEquations->size() - 1);
        if (bloch == nullptr)
            mBlochEquations->remove(mBlochEquations->size() - 1);
        else
            removeFromBlochEquations(*bloch);
    }
}
