// The field system's fields, links and persistence, and its set-up before a run.
#include "VT_Maxwell.h"

#include "COM_Array.h"
#include "COM_Real.h"
#include "GEO_Line.h"
#include "GEO_Vertex.h"
#include "LA_RealVector.h"
#include "MM_Class.h"
#include "VT_Field.h"
#include "VT_IncidentFields.h"
#include "VT_Milieu.h"
#include "VT_Owned.h"
#include "VT_Problem.h"

#include <cstdint>
#include <limits>
#include <vector>

// Holds the electric and magnetic fields in a map by key, with links to the problem, the incident
// fields and the weights of the Bloch equations, and writes electric field values to result files.
// A run starts with initialize, which needs incident fields and a problem with a medium, and sizes
// the fields from that medium's grid. The problem link is kept on both sides, while the other
// links are plain counted references. For the files, initSaving comes first, then save for each
// record, then closeSaving.
VT_Maxwell::VT_Maxwell() : mFields(COM_Map<unsigned char, VT_Field>::New()) {
    setType("VT_Maxwell");
}

VT_Maxwell::~VT_Maxwell() {
    resetIncidentFields();
    resetPolarizationTermFactors();
    mFields->Delete();
}

// The electric field gets one node per vertex and the magnetic field one per line: a chain of 101
// vertices joined by 100 lines gives 101 and 100 nodes. Without a problem or medium it returns
// false before touching the fields already held.
bool VT_Maxwell::initFields() {
    VT_Milieu* milieu = mProblem != nullptr ? mProblem->getMilieu() : nullptr;
    if (milieu == nullptr) {
        print("the field system has no " + std::string(mProblem == nullptr ? "problem" : "medium") +
              ": its fields can not be made.\n");
        return false;
    }
    COM_Array<GEO_Vertex>* vertices = COM_Array<GEO_Vertex>::New();
    COM_Array<GEO_Line>* lines = COM_Array<GEO_Line>::New();
    milieu->getVertices(*vertices);
    milieu->getLines(*lines);
    VT_Field* e = VT_Field::New(vertices->size(), mDimension);
    VT_Field* b = VT_Field::New(lines->size(), mDimension);
    setField(E_FIELD, *e);
    setField(B_FIELD, *b);
    // The map keeps its own reference on each field, so the one from New is given back here.
    e->Delete();
    b->Delete();
    lines->Delete();
    vertices->Delete();
    return true;
}

// Checks come before changes: without incident fields nothing is altered, and when initFields
// fails the weights and incident fields stay as they were.
bool VT_Maxwell::initialize(double rabiFrequency) {
    if (mIncidentFields == nullptr) {
        print("the field system has no incident fields: it can not be initialized.\n");
        return false;
    }
    if (!initFields())
        return false;
    // Weights kept from an earlier run or read from a document stay, unless they count
    // another number of Bloch equations.
    const unsigned long nb = mProblem != nullptr ? mProblem->getBlochEquations().size() : 0;
    if (mFactors == nullptr || mFactors->getDimension() != nb)
        initPolarizationTermFactors();
    mIncidentFields->initialize(rabiFrequency);
    return true;
}

// Gives the equations equal weights that sum to 1: four equations get 0.25 each. With none, the
// vector has dimension 0 and the division by zero is skipped.
void VT_Maxwell::initPolarizationTermFactors() {
    const unsigned long nb = mProblem != nullptr ? mProblem->getBlochEquations().size() : 0;
    LA_RealVector* factors = LA_RealVector::New(static_cast<std::uint32_t>(nb));
    if (nb > 0)
        factors->initValues(1.0 / static_cast<double>(nb));
    setPolarizationTermFactors(*factors);
    factors->Delete();
}

void VT_Maxwell::setProblem(VT_Problem& problem) {
    if (mProblem == &problem)
        return;
    // The old problem may hold the last reference on this object, and resetProblem makes it let
    // go. This temporary reference keeps the object alive until the new link stands.
    addReference(this);
    resetProblem();
    mProblem = &problem;
    mProblem->addReference(this);
    // mProblem is already set here, so a call back to setProblem with the same problem returns at
    // its first test instead of looping.
    mProblem->setMaxwellSystem(*this);
    // May drop the last reference, so no member may be used after it.
    subReference(this);
}

void VT_Maxwell::setProblem(VT_Problem* problem) {
    if (problem == nullptr)
        resetProblem();
    else
        setProblem(*problem);
}

void VT_Maxwell::resetProblem() {
    if (mProblem == nullptr)
        return;
    // Cleared first, so that the problem's call back finds nothing left to do.
    VT_Problem* problem = mProblem;
    mProblem = nullptr;
    problem->resetMaxwellSystem();
    // Given back last, so that the problem is still held by this object during resetMaxwellSystem.
    problem->subReference(this);
}

void VT_Maxwell::setPolarizationTermFactors(LA_RealVector& factors) {
    // Without this test, setting the vector already held would first release it, perhaps its last
    // reference, and then store a dead pointer.
    if (mFactors == &factors)
        return;
    resetPolarizationTermFactors();
    mFactors = &factors;
    mFactors->addReference(this);
}

void VT_Maxwell::setPolarizationTermFactors(LA_RealVector* factors) {
    if (factors == nullptr)
        resetPolarizationTermFactors();
    else
        setPolarizationTermFactors(*factors);
}

void VT_Maxwell::resetPolarizationTermFactors() {
    if (mFactors == nullptr)
        return;
    LA_RealVector* old = mFactors;
    // The member is cleared before the reference goes, so it never points at a vector that the
    // release has destroyed.
    mFactors = nullptr;
    old->subReference(this);
}

void VT_Maxwell::setIncidentFields(VT_IncidentFields& fields) {
    if (mIncidentFields == &fields)
        return;
    resetIncidentFields();
    mIncidentFields = &fields;
    mIncidentFields->addReference(this);
}

void VT_Maxwell::setIncidentFields(VT_IncidentFields* fields) {
    if (fields == nullptr)
        resetIncidentFields();
    else
        setIncidentFields(*fields);
}

void VT_Maxwell::resetIncidentFields() {
    if (mIncidentFields == nullptr)
        return;
    VT_IncidentFields* old = mIncidentFields;
    mIncidentFields = nullptr;
    old->subReference(this);
}

void VT_Maxwell::setField(unsigned char key, VT_Field& field) {
    mFields->put(key, field);
}

// A null field leaves the stored one in place, unlike the other pointer setters, where null resets
// the link.
void VT_Maxwell::setField(unsigned char key, VT_Field* field) {
    if (field != nullptr)
        setField(key, *field);
}

VT_Field* VT_Maxwell::getField(unsigned char key) const {
    return mFields->get(key);
}

void VT_Maxwell::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mFilesNumber", mFilesNumber);
    mclass.addAttributeToMetaFields("mIsLaserType", mIsLaserType);
    mclass.addAttributeToMetaFields("mR", mR);
    mclass.addAttributeToMetaFields("mDimension", mDimension);
    mclass.addAssociationToMetaFields("mProblem", mProblem);
    mclass.addAssociationToMetaFields("mIncidentFields", mIncidentFields);
    mclass.addAssociationToMetaFields("mFields", mFields);
    mclass.addAssociationToMetaFields("mFactors", mFactors);
}

// Settings read through readCount and readReal keep their present value when the field is missing
// or refused, and a refusal is recorded in mRefusedSettings.
void VT_Maxwell::loadFromMetaClass(const MM_Class& mclass) {
    mclass.getAttributeFromMetaFields("mFilesNumber", &mFilesNumber);
    // A flag is on unless it is 0.
    if (const auto n = readCount(mclass, "mIsLaserType", LASER_SETTING, 0,
                                 std::numeric_limits<std::uint32_t>::max(), mRefusedSettings))
        mIsLaserType = *n != 0;
    if (const auto x = readReal(mclass, "mR", REFLECTOR_SETTING, false, mRefusedSettings))
        mR = *x;
    // Only 1 and 2 are accepted: a stored 3 is refused and mDimension stays as it was.
    if (const auto n = readCount(mclass, "mDimension", DIMENSION_SETTING, 1, 2, mRefusedSettings))
        mDimension = *n;
    if (auto* factors = vt_owned::linked<LA_RealVector>(mclass, "mFactors", "LA_RealVector")) {
        setPolarizationTermFactors(*factors);
        // linked hands over a reference and the setter takes its own, so the first must be
        // dropped. The links below follow the same pattern.
        factors->Delete();
    }
    if (auto* problem = vt_owned::linked<VT_Problem>(mclass, "mProblem", "VT_Problem")) {
        setProblem(*problem);
        problem->Delete();
    }
    if (auto* fields =
            vt_owned::linked<VT_IncidentFields>(mclass, "mIncidentFields", "VT_IncidentFields")) {
        setIncidentFields(*fields);
        fields->Delete();
    }
    // Read into a temporary map and copied key by key, so a field whose key the document does not
    // name stays.
    COM_Map<unsigned char, VT_Field>* fields = COM_Map<unsigned char, VT_Field>::New();
    mclass.getAssociationFromMetaFields("mFields", *fields);
    for (unsigned char key : fields->keys())
        setField(key, fields->get(key));
    fields->Delete();
}

// ---------------------------------------------------------------- E result files

bool VT_Maxwell::initSaving(const std::string& path, const COM_Array<GEO_Vertex>* vertices) {
    // A null list counts as zero files but is still passed on to open.
    mFilesNumber = vertices != nullptr ? vertices->size() : 0;
    return mFiles.open(path + VT_ResultFiles::E_FILE, vertices);
}

// nNode picks the node of the electric field and nFile the file that receives it. Nothing is
// written, and false returned, when the record has no values.
bool VT_Maxwell::save(double t, unsigned long nNode, unsigned long nFile) {
    std::vector<double> values;
    const unsigned long d = appendRecordValues(nNode, nFile, values);
    if (d == 0)
        return false;
    std::string line;
    VT_ResultFiles::appendFieldRecord(line, t, values.data(), d);
    return mFiles.write(nFile, line);
}

// Appends to values without clearing it, and returns how many components were added. 0 means that
// the file, the field or the node does not exist, and values is then unchanged.
unsigned long VT_Maxwell::appendRecordValues(unsigned long nNode, unsigned long nFile,
                                             std::vector<double>& values) const {
    const VT_Field* e = getField(E_FIELD);
    if (nFile >= mFiles.size() || e == nullptr || nNode >= e->getSize())
        return 0;
    const unsigned long d = e->getDimension();
    // Stored values are relative to the incident maximum: 0.5 under a maximum of 4 is written as
    // 2. Without incident fields they go out as stored.
    const double eMax = mIncidentFields != nullptr ? mIncidentFields->getFieldMaxValue() : 1.0;
    for (unsigned long c = 0; c < d; ++c)
        values.push_back(eMax * e->getValue(nNode, c));
    return d;
}

bool VT_Maxwell::closeSaving() {
    return mFiles.close();
}

// The source array is ignored here, so the step is the same as solveAmpere.
bool VT_Maxwell::solveAmpereWithSource(double t, double dt, const double*) {
    return solveAmpere(t, dt);
}

// Returns -1 whatever the flag was, and clears only the Faraday flag. takeAmpereScan does the same
// for its own, so neither call affects the other.
long VT_Maxwell::takeFaradayScan() {
    mScanAtFaraday = false;
    return -1;
}

long VT_Maxwell::takeAmpereScan() {
    mScanAtAmpere = false;
    return -1;
}
