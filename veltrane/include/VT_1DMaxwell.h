// VT_1DMaxwell: the one-dimensional field system. It advances E on the vertices and B on the
// lines of the staggered grid by one time step, with the incident pulse and the two grid ends.
#pragma once

#include "VT_Maxwell.h"

class LA_RealVector;
namespace vt_parallel {
class Balance;
}

class VT_1DMaxwell : public VT_Maxwell {
public:
    /// A new field system with the default settings; the caller holds its one reference.
    static VT_1DMaxwell* New() { return new VT_1DMaxwell(); }

    /// The set-up of a run (VT_Maxwell::initialize); the grid step, the bounds of the medium
    /// and the boundary memory are settled again from this run's grid at its first step.
    bool initialize(double rabiFrequency) override;

    // One dimensionless step (t and dt in units of 1 / Rabi frequency). Each returns false,
    // with a line on standard output, when the fields, the grid or the incident pulse do not
    // allow the step; nothing is changed then.
    /// B on every line from the curl of E, with the incident field injected at line 0.
    bool solveFaraday(double t, double dt) override;
    /// E of the medium's vertices with the weighted polarization terms of the Bloch equations
    /// as sources, then solveAmpereZiolko for the rest of the grid.
    bool solveAmpere(double t, double dt) override;
    bool solveAmpereWithSource(double t, double dt, const double* S) override;
    /// E of the empty parts, and of the two ends (absorbing condition or laser mirror).
    bool solveAmpereZiolko(double t, double dt) override;
    long takeFaradayScan() override;
    long takeAmpereScan() override;

    /// Dimensionless grid step; negative until a step settles it.
    double getDz() const { return mDz; }
    /// Location numbers of the first and last vertex of the medium; negative until settled.
    long getIFirst() const { return mIFirst; }
    long getILast() const { return mILast; }
    /// The boundary memory (null until the first step); no reference handed out.
    LA_RealVector* getMovingIncidentFieldValue() const { return mMovingIncidentFieldValue; }
    LA_RealVector* getE1Old() const { return mE1Old; }
    LA_RealVector* getEn1Old() const { return mEn1Old; }

    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;

protected:
    VT_1DMaxwell();
    ~VT_1DMaxwell() override;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// The checks before a step: E and B make one staggered grid and, when it has lines, the
    /// incident pulse is there (if withIncidentPulse) and settle succeeds. False, with a line,
    /// when the step cannot be made; true with b->getSize() == 0 when there is nothing to do.
    bool readyForStep(VT_Field*& e, VT_Field*& b, bool withIncidentPulse);
    /// Settles mDz, mIFirst and mILast from the problem's grid when unknown and checks that the
    /// fields fit them; false, with a line, when they cannot be settled or do not fit.
    bool settle();
    /// Makes the boundary memory (d zeros each) where it is missing or of another size.
    void settleBoundaryMemory(unsigned long d);
    /// solveAmpereZiolko, and with S also the medium's vertices from their terms (the right
    /// end then acts as in solveAmpere), in one loop over the inner vertices.
    bool advanceAmpere(double t, double dt, const double* S);

    /// True while solveAmpere runs its call of solveAmpereZiolko.
    bool mSolvingInEmptyMilieu = false;
    /// Dimensionless grid step; negative means not yet known.
    double mDz = -1.0;
    /// Location numbers of the first and last vertex of the medium; negative means not known.
    long mIFirst = -1;
    long mILast = -1;
    /// Per component, the free-space field carried to vertex 1; owned.
    LA_RealVector* mMovingIncidentFieldValue = nullptr;
    /// Per component, E at vertex 1 after the previous step; owned.
    LA_RealVector* mE1Old = nullptr;
    /// Per component, E at the vertex before the last after the previous step; owned.
    LA_RealVector* mEn1Old = nullptr;
    /// Scratch for one vertex's polarization term in solveAmpere, kept so that no step
    /// allocates; owned, not stored in documents.
    LA_RealVector* mPolarizationTerm = nullptr;

    /// The most chunks of a loop (vt_parallel::MAX_CHUNKS).
    static constexpr unsigned MAX_LOOP_CHUNKS = 64;
    /// The loop over the lines of a Faraday step, kept until it has run: it may run beside
    /// the loop of a density step that follows.
    struct FaradayLoop {
        const double* E = nullptr;
        double* B = nullptr;
        double r = 0.0;
        unsigned long n = 0;
        unsigned long d = 1;
        /// The incident field at line 0, per component.
        double injected[2] = {0.0, 0.0};
        unsigned chunks = 1;
        /// Chunk c takes lines bounds[c] ... bounds[c + 1] - 1: n c / chunks ... n (c + 1) /
        /// chunks - 1, or where the medium's loop that follows cuts its vertices.
        unsigned long bounds[MAX_LOOP_CHUNKS + 1] = {};
        /// Whether the chunks look for values of E that are not finite, and what each found:
        /// chunk c looks at the values of the vertices of its lines, the last one at vertex n
        /// too; the index of the first one not finite, or E's count.
        bool scan = false;
        unsigned long notFinite[MAX_LOOP_CHUNKS] = {};
        /// Where the loop follows a balanced cut of the medium's vertices: that cut, told the
        /// time of the lines before the medium (0 ... head - 1, the first chunk's) and after it
        /// (tail ... n - 1, the last chunk's), which its vertices do not count.
        vt_parallel::Balance* ends = nullptr;
        unsigned long head = 0;
        unsigned long tail = 0;
    };
    FaradayLoop mFaraday;
    /// Lines bounds[chunk] ... bounds[chunk + 1] - 1 of the loop at context.
    static void faradayChunk(void* context, unsigned chunk);

    /// The Ampere update of the inner vertices 1 ... n - 1 (the medium's only with S) and of
    /// the two ends, kept until it has run: without S it may run beside the loop of a coupled
    /// density step that follows.
    struct AmpereLoop {
        double* E = nullptr;
        const double* B = nullptr;
        const double* S = nullptr;
        unsigned long d = 1;
        unsigned long n = 0;
        /// The medium's first and last vertex.
        unsigned long first = 0;
        unsigned long last = 0;
        double r = 0.0;
        double dt = 0.0;
        /// The absorbing condition's factor (1 - r) / (1 + r).
        double a = 0.0;
        /// A laser grid, and whether its right end mirrors rather than absorbs.
        bool laser = false;
        bool mirrorRight = false;
        double mR = 0.0;
        /// The boundary memory: mMovingIncidentFieldValue, mE1Old and mEn1Old.
        double* M = nullptr;
        double* O1 = nullptr;
        double* On = nullptr;
        /// The medium's vertices left out of the loop (all of them without S, else none), the
        /// loop's vertex count and its chunks.
        unsigned long skipped = 0;
        unsigned long count = 0;
        unsigned chunks = 0;
        /// Chunk c takes loop indices bounds[c] ... bounds[c + 1] - 1: equal counts, or with S
        /// where the medium's loops cut the medium.
        unsigned long bounds[MAX_LOOP_CHUNKS + 1] = {};
        /// True when the vertices 1 and n - 1 are the loop's: the chunks that hold them then
        /// update the ends after them.
        bool endsInLoop = false;
        /// Whether the chunks look at the values of E they write, and what each found: the
        /// index of the first one not finite, or E's value count.
        bool scan = false;
        unsigned long notFinite[MAX_LOOP_CHUNKS] = {};
    };
    AmpereLoop mAmpere;
    /// The loop's vertices of chunk chunk of the loop at context, and the ends it holds.
    static void ampereChunk(void* context, unsigned chunk);
    static void ampereEnds(const AmpereLoop& loop);
    static void leftEnd(const AmpereLoop& loop);
    static void rightEnd(const AmpereLoop& loop);
};
