// VT_Maxwell: the field system of a problem: E on the vertices and B on the lines of the grid, the
// boundary mode, the polarization weights and the incident pulse; concrete systems do the update.
#pragma once

#include "COM_Map.h"
#include "VT_Object.h"
#include "VT_ResultFiles.h"

#include <string>
#include <vector>

class GEO_Vertex;
class LA_RealVector;
class VT_Field;
class VT_IncidentFields;
class VT_Problem;

class VT_Maxwell : public VT_Object {
public:
    /// Keys of the two fields in mFields.
    static constexpr unsigned char E_FIELD = 0;
    static constexpr unsigned char B_FIELD = 1;

    /// New zero fields on the problem's current grid: E with one point per vertex, B with one
    /// per line, mDimension components each. False, with a line, without a problem or a medium.
    bool initFields();
    /// The set-up of a run: initFields, equal polarization weights 1/nb for the problem's nb
    /// Bloch equations, and the incident pulse made dimensionless. False, with a line, when
    /// the problem, its medium or the incident pulse is missing.
    virtual bool initialize(double rabiFrequency);
    /// mFactors = nb weights 1/nb, nb the problem's current number of Bloch equations.
    void initPolarizationTermFactors();

    /// Dimensionless updates over one step (t and dt in units of 1 / Rabi frequency).
    virtual bool solveAmpere(double t, double dt) = 0;
    virtual bool solveAmpereZiolko(double t, double dt) = 0;
    virtual bool solveFaraday(double t, double dt) = 0;
    /// solveAmpere with the medium's polarization term already summed over the Bloch
    /// equations: S[i * d + c] = sum over k of weight k times the term of component c at
    /// vertex i (computePolarizationTermAtIndex). By default S is not read and solveAmpere
    /// computes the term itself.
    virtual bool solveAmpereWithSource(double t, double dt, const double* S);
    /// Asks the next solveFaraday to look for a value of E that is not finite as it reads E,
    /// for a record of E made before E changes again; takeFaradayScan gives the answer once.
    void scanFieldAtNextFaraday() { mScanAtFaraday = true; }
    /// The index in E's values of the first one that is not finite (E's value count when all
    /// are), as the last solveFaraday found it when asked to and E has not changed since; -1
    /// when it was not asked (the caller looks at E itself).
    virtual long takeFaradayScan();
    /// Asks the next Ampere update to look at the values of E it writes, as it writes them;
    /// takeAmpereScan gives the answer once, after the update has run.
    void scanFieldAtNextAmpere() { mScanAtAmpere = true; }
    /// The index in E's values of the first one that is not finite among those the last
    /// Ampere update wrote when asked to (E's value count when all are); -1 when it was not
    /// asked or did not look.
    virtual long takeAmpereScan();

    /// Two-way link: the problem's setMaxwellSystem is called so that it holds this back.
    void setProblem(VT_Problem& problem);
    void setProblem(VT_Problem* problem);
    void resetProblem();
    VT_Problem* getProblem() const { return mProblem; }

    /// One-way counted links.
    void setPolarizationTermFactors(LA_RealVector& factors);
    void setPolarizationTermFactors(LA_RealVector* factors);
    void resetPolarizationTermFactors();
    LA_RealVector* getPolarizationTermFactors() const { return mFactors; }
    void setIncidentFields(VT_IncidentFields& fields);
    void setIncidentFields(VT_IncidentFields* fields);
    void resetIncidentFields();
    VT_IncidentFields* getIncidentFields() const { return mIncidentFields; }

    /// Puts field under key (counted), replacing the previous one.
    void setField(unsigned char key, VT_Field& field);
    void setField(unsigned char key, VT_Field* field);
    /// The field under key, or null; no reference is handed out.
    VT_Field* getField(unsigned char key) const;

    // Names of the settings refused while a file was read (refuseSetting).
    static constexpr const char* DIMENSION_SETTING = "field dimension";
    static constexpr const char* LASER_SETTING = "laser type";
    static constexpr const char* REFLECTOR_SETTING = "laser reflector factor";

    /// Components per point of E and B: 1 or 2.
    void setDimension(unsigned long dim) {
        mDimension = dim;
        acceptSetting(DIMENSION_SETTING);
    }
    unsigned long getDimension() const { return mDimension; }
    void setLaserType(bool laser) {
        mIsLaserType = laser;
        acceptSetting(LASER_SETTING);
    }
    bool isLaserType() const { return mIsLaserType; }
    void setReflexiveLaserType(bool laser) { mIsRLaserType = laser; }
    bool isReflexifLaserType() const { return mIsRLaserType; }
    void setLaserReflectorFactor(double r) {
        mR = r;
        acceptSetting(REFLECTOR_SETTING);
    }
    double getLaserReflectorFactor() const { return mR; }

    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;

    // E result files of a run, one per probe vertex, named path + "E_at_" + its location
    // number + ".res"; values in V/m (the dimensionless E times the pulse maximum).
    /// Opens (replacing) one file per vertex, in array order. False when one cannot be
    /// created: a line on standard output, and every file of this system closed again.
    bool initSaving(const std::string& path, const COM_Array<GEO_Vertex>* vertices);
    /// Appends the record of grid point nNode at the dimensionless time t to file nFile.
    bool save(double t, unsigned long nNode, unsigned long nFile);
    /// Appends to values the values of the record of grid point nNode for file nFile (V/m):
    /// their count, 0 when no record is written there.
    unsigned long appendRecordValues(unsigned long nNode, unsigned long nFile,
                                     std::vector<double>& values) const;
    /// The open E result files of the run, in probe order.
    VT_ResultFiles& getResultFiles() { return mFiles; }
    /// Closes the files.
    bool closeSaving();

protected:
    VT_Maxwell();
    ~VT_Maxwell() override;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// Number of E result files of the last initSaving.
    unsigned long mFilesNumber = 0;
    /// The open E result files, in probe order; none outside a run.
    VT_ResultFiles mFiles;
    /// Laser mode of the ends.
    bool mIsLaserType = false;
    /// Reflexive laser mode of the ends.
    bool mIsRLaserType = false;
    /// Reflector factor of the laser ends.
    double mR = 1.0;
    unsigned long mDimension = 1;
    /// The owning problem; two-way counted link.
    VT_Problem* mProblem = nullptr;
    /// Counted link.
    VT_IncidentFields* mIncidentFields = nullptr;
    /// One weight per Bloch equation for its polarization term; counted link.
    LA_RealVector* mFactors = nullptr;
    /// E under E_FIELD, B under B_FIELD; owned, counted entries.
    COM_Map<unsigned char, VT_Field>* mFields;
    /// Set by scanFieldAtNextFaraday until a solveFaraday takes it.
    bool mScanAtFaraday = false;
    /// Set by scanFieldAtNextAmpere until an Ampere update takes it.
    bool mScanAtAmpere = false;
};
