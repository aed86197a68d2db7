// The one-dimensional field update: Faraday and Ampere steps on the staggered grid, the incident
// pulse entering at the first line, the absorbing or mirror ends, and the system's fields.
#include "VT_1DMaxwell.h"

#include "COM_Array.h"
#include "LA_RealVector.h"
#include "MM_Class.h"
#include "VT_Bloch.h"
#include "VT_Field.h"
#include "VT_IncidentFields.h"
#include "VT_Milieu.h"
#include "VT_Owned.h"
#include "VT_Parallel.h"
#include "VT_Problem.h"
#include "VT_RunCheck.h"

#include <algorithm>
#include <cstdint>

// The fields are dimensionless (E and B in units of the pulse maximum, lengths in units of
// C / Rabi frequency, so that light travels one unit of length per unit of time):
//   dE/dt = -dB/dz - dP/dt,  dB/dt = -dE/dz
// for the pair (E component 0, B component d-1), and with the signs of both curls reversed for
// (E component 1, B component 0) of a two-component field. A component c of E thus pairs with
// the B component (c + 1) mod d, with the sign +1 for c = 0 and -1 for c = 1.

namespace {
using vt_owned::release;

inline unsigned long partner(unsigned long c, unsigned long d) {
    return (c + 1) % d;
}

inline double sign(unsigned long c) {
    return c == 0 ? 1.0 : -1.0;
}

// The curl update of E over vertices [from, to] of a field of d components.
inline void curlE(double* E, const double* B, unsigned long d, unsigned long from, unsigned long to,
                  double r) {
    if (d == 1) {
        for (unsigned long i = from; i <= to; ++i)
            E[i] -= r * (B[i] - B[i - 1]);
        return;
    }
    for (unsigned long i = from; i <= to; ++i)
        for (unsigned long c = 0; c < d; ++c) {
            const unsigned long p = partner(c, d);
            E[i * d + c] -= sign(c) * r * (B[i * d + p] - B[(i - 1) * d + p]);
        }
}

// The update of E with the medium's polarization term S over vertices [from, to].
inline void sourceE(double* E, const double* B, const double* S, unsigned long d,
                    unsigned long from, unsigned long to, double r, double dt) {
    if (d == 1) {
        for (unsigned long i = from; i <= to; ++i)
            E[i] -= dt * S[i] + 1.0 * r * (B[i] - B[i - 1]);
        return;
    }
    for (unsigned long i = from; i <= to; ++i)
        for (unsigned long c = 0; c < d; ++c) {
            const unsigned long p = partner(c, d);
            E[i * d + c] -= dt * S[i * d + c] + sign(c) * r * (B[i * d + p] - B[(i - 1) * d + p]);
        }
}

// What the chunks of a loop of the field that looked at E found first, once: -1 when the loop
// did not look.
template <class Loop> long takeScan(Loop& loop) {
    if (!loop.scan)
        return -1;
    loop.scan = false;
    return static_cast<long>(
        vt_parallel::firstFound(loop.notFinite, loop.chunks, (loop.n + 1) * loop.d));
}
} // namespace

VT_1DMaxwell::VT_1DMaxwell() {
    setType("VT_1DMaxwell");
}

VT_1DMaxwell::~VT_1DMaxwell() {
    release(mMovingIncidentFieldValue);
    release(mE1Old);
    release(mEn1Old);
    release(mPolarizationTerm);
}

bool VT_1DMaxwell::initialize(double rabiFrequency) {
    // A run starts from zero fields on the current grid: what an earlier run settled (its
    // grid's step and bounds, the field it left at the ends) would no longer match them.
    mDz = -1.0;
    mIFirst = -1;
    mILast = -1;
    release(mMovingIncidentFieldValue);
    release(mE1Old);
    release(mEn1Old);
    return VT_Maxwell::initialize(rabiFrequency);
}

bool VT_1DMaxwell::settle() {
    const VT_Milieu* milieu = mProblem != nullptr ? mProblem->getMilieu() : nullptr;
    if ((mDz <= 0 || mIFirst < 0 || mILast < 0) && milieu == nullptr) {
        print("the field system has no " + std::string(mProblem == nullptr ? "problem" : "medium") +
              ": the field can not be advanced.\n");
        return false;
    }
    if (mDz <= 0)
        mDz = milieu->getFirstStepLength();
    if ((mIFirst < 0 || mILast < 0) && !milieu->getMilieuNodes(mIFirst, mILast)) {
        print("the grid has no bounds of its medium: the field can not be advanced.\n");
        return false;
    }
    if (!(mDz > 0)) {
        print("the grid has no step: the field can not be advanced.\n");
        return false;
    }
    // Each empty part keeps at least its end vertex and one more, so that the Ampere updates
    // read B on both sides of every vertex they write.
    const VT_Field* b = getField(B_FIELD);
    const long n = static_cast<long>(b->getSize());
    if (mIFirst < 1 || mIFirst > mILast || mILast > n - 1) {
        print("the medium's vertices do not lie inside the grid's field: the field can not be "
              "advanced.\n");
        return false;
    }
    return true;
}

namespace {
// An owned vector becomes one of d zeros unless it already has d components.
void sizeOwned(LA_RealVector*& vector, unsigned long d) {
    const auto size = static_cast<std::uint32_t>(d);
    if (vector != nullptr && vector->getDimension() == size)
        return;
    release(vector);
    vector = LA_RealVector::New(size);
}
} // namespace

void VT_1DMaxwell::settleBoundaryMemory(unsigned long d) {
    sizeOwned(mMovingIncidentFieldValue, d);
    sizeOwned(mE1Old, d);
    sizeOwned(mEn1Old, d);
}

namespace {
// Why E and B can not be advanced (missing, or not one staggered grid of 1 or 2 components: E
// on n + 1 vertices, B on n lines), or null when they can.
const char* staggeredFieldsFault(const VT_Field* e, const VT_Field* b) {
    if (e == nullptr || b == nullptr)
        return "the field system has no fields: it was not initialized.\n";
    const unsigned long d = b->getDimension();
    if ((d != 1 && d != 2) || e->getDimension() != d || e->getSize() != b->getSize() + 1)
        return "the fields E and B do not make a staggered grid of one or two components.\n";
    return nullptr;
}
} // namespace

bool VT_1DMaxwell::readyForStep(VT_Field*& e, VT_Field*& b, bool withIncidentPulse) {
    e = getField(E_FIELD);
    b = getField(B_FIELD);
    if (const char* fault = staggeredFieldsFault(e, b)) {
        print(fault);
        return false;
    }
    if (b->getSize() == 0)
        return true;
    if (withIncidentPulse && mIncidentFields == nullptr) {
        print("the field system has no incident fields: the field can not be advanced.\n");
        return false;
    }
    return settle();
}

bool VT_1DMaxwell::solveFaraday(double t, double dt) {
    static_assert(vt_parallel::MAX_CHUNKS <= MAX_LOOP_CHUNKS);
    // A scan asked for is made by this step or by none.
    const bool scan = mScanAtFaraday;
    mScanAtFaraday = false;
    mFaraday.scan = false;
    VT_Field* e = nullptr;
    VT_Field* b = nullptr;
    if (!readyForStep(e, b, true))
        return false;
    const unsigned long n = b->getSize();
    if (n == 0)
        return true;
    const unsigned long d = b->getDimension();
    // A pulse of an unknown type keeps injecting the values it last had.
    mIncidentFields->computeFields(d, t, dt);
    const LA_RealVector* incident = mIncidentFields->getIncidentField();
    FaradayLoop& loop = mFaraday;
    loop.E = e->getValues();
    loop.B = b->getValues();
    loop.r = dt / mDz;
    loop.n = n;
    loop.d = d;
    for (unsigned long c = 0; c < d; ++c)
        loop.injected[c] =
            incident != nullptr ? incident->getValue(static_cast<std::uint32_t>(c)) : 0.0;
    const unsigned chunks = vt_parallel::chunksFor(n);
    loop.chunks = chunks;
    const bool followed = vt_parallel::followedCut(n, chunks, loop.bounds);
    if (!followed)
        for (unsigned c = 0; c <= chunks; ++c)
            loop.bounds[c] = vt_parallel::equalBound(0, n, chunks, c);
    // Line j lies before vertex j + 1: the medium's vertices first ... last have lines first
    // ... last in their chunks, and the empty parts' lines go to the first and last chunks.
    unsigned long first = 0;
    unsigned long last = 0;
    loop.ends = followed ? vt_parallel::followedBalance(first, last) : nullptr;
    loop.head = std::min(first, n);
    loop.tail = std::min(last + 1, n);
    loop.scan = scan;
    // B is read by nothing before the field's next update, and E is not written before it:
    // a density step that follows may run beside this loop. Cut where the medium's next loop
    // cuts, the loop leads that one: the medium's E at vertex j is computed from lines j - 1
    // and j, which read it.
    if (vt_parallel::mayDefer())
        vt_parallel::defer({chunks, &faradayChunk, &loop});
    else if (followed && vt_parallel::mayLead())
        vt_parallel::lead({{chunks, &faradayChunk, &loop}, loop.bounds});
    else
        vt_parallel::eachChunk(chunks, [&loop](unsigned c) { faradayChunk(&loop, c); });
    return true;
}

void VT_1DMaxwell::faradayChunk(void* context, unsigned chunk) {
    FaradayLoop& loop = *static_cast<FaradayLoop*>(context);
    const unsigned long n = loop.n;
    const unsigned long d = loop.d;
    const unsigned long begin = loop.bounds[chunk];
    const unsigned long end = loop.bounds[chunk + 1];
    const double* E = loop.E;
    double* B = loop.B;
    const double r = loop.r;
    const auto lines = [&](unsigned long from, unsigned long to) {
        if (d == 1) {
            for (unsigned long j = from; j < to; ++j)
                B[j] -= r * (E[j + 1] - E[j]);
        } else {
            for (unsigned long j = from; j < to; ++j)
                for (unsigned long c = 0; c < d; ++c)
                    B[j * d + partner(c, d)] -= sign(c) * r * (E[(j + 1) * d + c] - E[j * d + c]);
        }
    };
    if (loop.ends == nullptr) {
        lines(begin, end);
    } else {
        const unsigned long head = std::clamp(loop.head, begin, end);
        const unsigned long tail = std::clamp(loop.tail, head, end);
        const unsigned long start = vt_parallel::ticks();
        lines(begin, head);
        const unsigned long medium = vt_parallel::ticks();
        lines(head, tail);
        const unsigned long after = vt_parallel::ticks();
        lines(tail, end);
        if (begin == 0)
            loop.ends->setHead(medium - start);
        if (end == n)
            loop.ends->setTail(vt_parallel::ticks() - after);
    }
    // The incident field enters at line 0, after its curl update.
    if (begin == 0 && end > 0)
        for (unsigned long c = 0; c < d; ++c)
            B[partner(c, d)] += sign(c) * r * loop.injected[c];
    if (loop.scan) {
        const unsigned long to = (end == n ? n + 1 : end) * d;
        const unsigned long k = VT_RunCheck::firstNotFinite(E, begin * d, to);
        loop.notFinite[chunk] = k < to ? k : (n + 1) * d;
    }
}

long VT_1DMaxwell::takeFaradayScan() {
    mScanAtFaraday = false;
    return takeScan(mFaraday);
}

bool VT_1DMaxwell::solveAmpere(double t, double dt) {
    VT_Field* e = nullptr;
    VT_Field* b = nullptr;
    if (!readyForStep(e, b, false))
        return false;
    if (b->getSize() == 0)
        return true;
    const unsigned long d = b->getDimension();
    const double r = dt / mDz;

    // A system whose problem is gone still updates the free field.
    const COM_Array<VT_Bloch>* blochs =
        mProblem != nullptr ? &mProblem->getBlochEquations() : nullptr;
    const unsigned long nb = blochs != nullptr ? blochs->size() : 0;
    if (mFactors == nullptr || mFactors->getDimension() < nb)
        initPolarizationTermFactors();
    sizeOwned(mPolarizationTerm, d);
    LA_RealVector& P = *mPolarizationTerm;
    const double* term = P.getValues();
    double S[2];
    double* E = e->getValues();
    const double* B = b->getValues();
    const double* w = mFactors->getValues();
    const auto first = static_cast<unsigned long>(mIFirst);
    const auto last = static_cast<unsigned long>(mILast);
    for (unsigned long i = first; i <= last; ++i) {
        double* Ei = E + i * d;
        S[0] = S[1] = 0.0;
        for (unsigned long k = 0; k < nb; ++k) {
            const VT_Bloch* bloch = blochs->get(k);
            if (bloch == nullptr)
                continue;
            bloch->computePolarizationTermAtIndex(i, Ei, P);
            for (unsigned long c = 0; c < d; ++c)
                S[c] += w[k] * term[c];
        }
        for (unsigned long c = 0; c < d; ++c) {
            const unsigned long p = partner(c, d);
            Ei[c] -= dt * S[c] + sign(c) * r * (B[i * d + p] - B[(i - 1) * d + p]);
        }
    }

    mSolvingInEmptyMilieu = true;
    const bool done = solveAmpereZiolko(t, dt);
    mSolvingInEmptyMilieu = false;
    return done;
}

bool VT_1DMaxwell::solveAmpereWithSource(double t, double dt, const double* S) {
    return advanceAmpere(t, dt, S);
}

bool VT_1DMaxwell::solveAmpereZiolko(double t, double dt) {
    return advanceAmpere(t, dt, nullptr);
}

bool VT_1DMaxwell::advanceAmpere(double, double dt, const double* S) {
    // A scan asked for is made by this update or by none.
    const bool scan = mScanAtAmpere;
    mScanAtAmpere = false;
    mAmpere.scan = false;
    VT_Field* e = nullptr;
    VT_Field* b = nullptr;
    if (!readyForStep(e, b, false))
        return false;
    const unsigned long n = b->getSize();
    if (n == 0)
        return true;
    const unsigned long d = b->getDimension();
    settleBoundaryMemory(d);
    AmpereLoop& loop = mAmpere;
    loop.E = e->getValues();
    loop.B = b->getValues();
    loop.S = S;
    loop.d = d;
    loop.n = n;
    loop.first = static_cast<unsigned long>(mIFirst);
    loop.last = static_cast<unsigned long>(mILast);
    loop.r = dt / mDz;
    loop.dt = dt;
    loop.a = (1.0 - loop.r) / (1.0 + loop.r);
    loop.laser = mIsLaserType || mIsRLaserType;
    // The medium's own update (S given) counts as one in an empty medium.
    loop.mirrorRight = mIsRLaserType || mSolvingInEmptyMilieu || S != nullptr;
    loop.mR = mR;
    loop.M = mMovingIncidentFieldValue->getValues();
    loop.O1 = mE1Old->getValues();
    loop.On = mEn1Old->getValues();
    // Without S the medium's vertices are left out of the loop's count.
    loop.skipped = S == nullptr ? loop.last - loop.first + 1 : 0;
    loop.count = n - 1 - loop.skipped;
    loop.chunks = loop.count > 0 ? vt_parallel::chunksFor(loop.count) : 0;
    for (unsigned c = 0; c <= loop.chunks; ++c)
        loop.bounds[c] = vt_parallel::equalBound(0, loop.count, std::max(1u, loop.chunks), c);
    // With S the loop holds every inner vertex (index k is vertex k + 1): it may follow the
    // medium's cut of the vertices 0 ... n.
    unsigned long vertices[vt_parallel::MAX_CHUNKS + 1];
    if (S != nullptr && loop.chunks > 1 && vt_parallel::followedCut(n + 1, loop.chunks, vertices))
        for (unsigned c = 1; c < loop.chunks; ++c)
            loop.bounds[c] = std::min(loop.count, std::max(1ul, vertices[c]) - 1);
    // An end is updated by the chunk that updates the vertex next to it, when the loop does.
    loop.endsInLoop =
        loop.count > 0 && (loop.skipped == 0 || (loop.first > 1 && loop.last < n - 1));
    if (loop.count == 0) {
        ampereEnds(loop);
        return true;
    }
    // Ends updated after the loop are not looked at: no answer then.
    loop.scan = scan && loop.endsInLoop;
    // Without S the loop writes E outside the medium only, from B: a coupled density step,
    // which writes the medium's E from B, may run beside it.
    if (S == nullptr && loop.endsInLoop && vt_parallel::mayDefer()) {
        vt_parallel::defer({loop.chunks, &ampereChunk, &loop});
        return true;
    }
    vt_parallel::eachChunk(loop.chunks, [&loop](unsigned c) { ampereChunk(&loop, c); });
    if (!loop.endsInLoop)
        ampereEnds(loop);
    return true;
}

void VT_1DMaxwell::ampereChunk(void* context, unsigned chunk) {
    AmpereLoop& loop = *static_cast<AmpereLoop*>(context);
    const unsigned long begin = loop.bounds[chunk];
    const unsigned long end = loop.bounds[chunk + 1];
    loop.notFinite[chunk] = (loop.n + 1) * loop.d;
    if (begin >= end)
        return;
    // Loop index k is vertex k + 1 before the medium's part that is skipped, k + 1 + skipped
    // after it.
    const auto vertex = [&loop](unsigned long k) {
        return k + 1 < loop.first || loop.skipped == 0 ? k + 1 : k + 1 + loop.skipped;
    };
    const unsigned long from = vertex(begin);
    const unsigned long to = vertex(end - 1);
    const unsigned long first = loop.first;
    const unsigned long last = loop.last;
    double* E = loop.E;
    const double* B = loop.B;
    const unsigned long d = loop.d;
    // The part before the medium, the medium, the part after it, as the chunk meets them.
    if (from < first)
        curlE(E, B, d, from, std::min(to, first - 1), loop.r);
    if (loop.S != nullptr && to >= first && from <= last)
        sourceE(E, B, loop.S, d, std::max(from, first), std::min(to, last), loop.r, loop.dt);
    if (to > last)
        curlE(E, B, d, std::max(from, last + 1), to, loop.r);
    if (loop.endsInLoop) {
        if (begin == 0)
            leftEnd(loop);
        if (end == loop.count)
            rightEnd(loop);
    }
    if (loop.scan) {
        // The chunk's values in vertex order: the left end, its vertices outside the medium
        // (and inside it with S), the right end.
        const unsigned long values = (loop.n + 1) * d;
        unsigned long found = values;
        const auto look = [&](unsigned long a, unsigned long b) {
            if (found == values && a <= b) {
                const unsigned long k = VT_RunCheck::firstNotFinite(E, a * d, (b + 1) * d);
                if (k < (b + 1) * d)
                    found = k;
            }
        };
        if (loop.endsInLoop && begin == 0)
            look(0, 0);
        if (loop.S != nullptr) {
            look(from, to);
        } else {
            if (from < first)
                look(from, std::min(to, first - 1));
            if (to > last)
                look(std::max(from, last + 1), to);
        }
        if (loop.endsInLoop && end == loop.count)
            look(loop.n, loop.n);
        loop.notFinite[chunk] = found;
    }
}

long VT_1DMaxwell::takeAmpereScan() {
    mScanAtAmpere = false;
    return takeScan(mAmpere);
}

void VT_1DMaxwell::ampereEnds(const AmpereLoop& loop) {
    leftEnd(loop);
    rightEnd(loop);
}

// Left end: the first-order absorbing condition on the field scattered back from the grid, the
// field at vertex 1 less the free-space field M carried there; a laser end also reflects mR
// times its own field.
void VT_1DMaxwell::leftEnd(const AmpereLoop& loop) {
    const unsigned long d = loop.d;
    double* E = loop.E;
    const double* B = loop.B;
    double* M = loop.M;
    double* O1 = loop.O1;
    for (unsigned long c = 0; c < d; ++c) {
        const unsigned long p = partner(c, d);
        const double moved = M[c] - sign(c) * loop.r * (B[d + p] - B[p]);
        const double e0 = E[c];
        E[c] = loop.a * (e0 - E[d + c] + moved) + (loop.laser ? loop.mR * e0 : 0.0) + O1[c] - M[c];
        M[c] = moved;
        O1[c] = E[d + c];
    }
}

// Right end: the first-order Mur absorbing condition, or the laser mirror.
void VT_1DMaxwell::rightEnd(const AmpereLoop& loop) {
    const unsigned long d = loop.d;
    double* EN = loop.E + loop.n * d;
    const double* ENm1 = loop.E + (loop.n - 1) * d;
    double* On = loop.On;
    if (!loop.laser) {
        for (unsigned long c = 0; c < d; ++c) {
            EN[c] = loop.a * (EN[c] - ENm1[c]) + On[c];
            On[c] = ENm1[c];
        }
    } else if (loop.mirrorRight) {
        for (unsigned long c = 0; c < d; ++c)
            EN[c] *= loop.mR;
    }
}

void VT_1DMaxwell::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mDz", mDz);
    mclass.addAttributeToMetaFields("mIFirst", mIFirst);
    mclass.addAttributeToMetaFields("mILast", mILast);
    mclass.addAssociationToMetaFields("mMovingIncidentFieldValue", mMovingIncidentFieldValue);
    mclass.addAssociationToMetaFields("mE1Old", mE1Old);
    mclass.addAssociationToMetaFields("mEn1Old", mEn1Old);
    VT_Maxwell::saveToMetaClass(mclass);
}

namespace {
// An owned vector member becomes the loaded vector (keeping the loader's reference), or null.
void loadOwned(const MM_Class& mclass, const std::string& name, LA_RealVector*& member) {
    release(member);
    member = vt_owned::linked<LA_RealVector>(mclass, name, "LA_RealVector");
}
} // namespace

void VT_1DMaxwell::loadFromMetaClass(const MM_Class& mclass) {
    VT_Maxwell::loadFromMetaClass(mclass);
    mclass.getAttributeFromMetaFields("mDz", &mDz);
    mclass.getAttributeFromMetaFields("mIFirst", &mIFirst);
    mclass.getAttributeFromMetaFields("mILast", &mILast);
    loadOwned(mclass, "mMovingIncidentFieldValue", mMovingIncidentFieldValue);
    loadOwned(mclass, "mE1Old", mE1Old);
    loadOwned(mclass, "mEn1Old", mEn1Old);
}
