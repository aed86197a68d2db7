// Tests of the one-dimensional field update: a pulse in vacuum against the analytic incident
// pulse (shape, speed, energy) and its exit through the absorbing end, the laser mirror, the two
// field components, the settling of a run, the weights of the polarization terms, persistence.
#include "MaxwellBlochSetup.h"

#include "GEO_Vertex.h"
#include "MM_Field.h"
#include "TempDir.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace setup;

using MaxwellUpdateTest = EngineTest;

/// The "PACKAGE" pulse at the dimensionless time t: (1 - u^2)^4 sin(omega t), u = (2t - T) / T.
double packagePulse(double t, double T, double omega) {
    // Maps the pulse's life from 0 to T onto -1 to 1. With T = 4, t = 1 gives u = -0.5 and an
    // envelope of 0.75^4, about 0.316; t = 2 gives u = 0 and the full envelope of 1.
    const double u = (2.0 * t - T) / T;
    // The cut at |u| = 1 is needed because the even power would grow again outside the pulse
    // instead of staying at zero.
    return std::abs(u) < 1.0 ? std::pow(1.0 - u * u, 4) * std::sin(omega * t) : 0.0;
}

/// A vacuum of 20 wavelengths (atoms without coupling) crossed by a four-cycle pulse.
void vacuum(MaxwellBlochSetup& s) {
    // The atom number is class-wide, so it holds for every set-up alive in the test; the fixture
    // puts the earlier value back. Call this helper before initialize(), which builds the grid
    // from these settings.
    VT_Bloch::setAtomsNumber(0.0);
    s.milieu->setLength(20 * 1.5e-6);
    s.pulse->setIncidentFieldsType(VT_IncidentFields::PACKAGE_TYPE);
    // One period of light of 1.5e-6 m lasts about 5 fs, so 20 fs hold the four cycles.
    s.pulse->setWavePackageDuration(20e-15);
}

// Running sums of the field seen at one vertex, fed once per time step. The ratio moment / energy
// is the mean arrival time weighted by E^2, which is defined only once a nonzero field has been
// added.
struct Record {
    double energy = 0.0; // sum E^2 dt
    double moment = 0.0; // sum t E^2 dt
    double peak = 0.0;   // max |E|
    void add(double t, double e, double dt) {
        energy += e * e * dt;
        moment += t * e * e * dt;
        peak = std::max(peak, std::abs(e));
    }
    double centroid() const { return moment / energy; }
};

// Each method gets a new set-up and is measured at two vertices: the first is compared with the
// analytic pulse, the second with the first, so that a loss on the way is told apart from a wrong
// injection.
TEST_F(MaxwellUpdateTest, APulseInVacuumKeepsItsShapeSpeedAndEnergyAndLeavesTheGrid) {
    std::vector<double> reference;
    for (unsigned char method : allMethods()) {
        MaxwellBlochSetup s;
        vacuum(s);
        ASSERT_TRUE(s.initialize());
        const double T = s.pulse->getWavePackageDurationAdim();
        const double omega = s.pulse->getOmega0Adim();
        const unsigned long n = s.vertices();
        const unsigned long a = 40;
        // The sizes are unsigned: the grid must have more than 100 vertices for b to lie beyond a.
        const unsigned long b = n - 60;
        const double dz = s.dz();
        // Analytic energy of the incident pulse, by a fine quadrature.
        double incident = 0.0;
        double incidentPeak = 0.0;
        const int samples = 200000;
        // Midpoint rule: sample k stands at the centre of its interval, and the same loop finds
        // the analytic peak.
        for (int k = 0; k < samples; ++k) {
            const double t = (k + 0.5) * T / samples;
            incident += std::pow(packagePulse(t, T, omega), 2) * T / samples;
            incidentPeak = std::max(incidentPeak, std::abs(packagePulse(t, T, omega)));
        }

        Record atA;
        Record atB;
        double insideMin = 1e300;
        double insideMax = 0.0;
        double gridMax = 0.0;
        // Taken once after initialize(), so the readings below rely on the steps updating this
        // same array.
        const double* E = s.E()->getValues();
        // The tail enters at T and needs n * dz more to reach the right end; 50 further steps let
        // it leave completely.
        const auto steps = static_cast<unsigned long>((n * dz + T) / s.dt) + 50;
        // A failed assertion inside the callback only leaves the callback: the stepping goes on,
        // and run() still returns true if the steps succeed.
        ASSERT_TRUE(s.run(method, 1, steps, [&](unsigned long step) {
            const double t = static_cast<double>(step) * s.dt;
            atA.add(t, E[a], s.dt);
            atB.add(t, E[b], s.dt);
            ASSERT_EQ(E[0], 0.0) << "the left end of a first run stays at rest";
            const double energy = s.energy();
            gridMax = std::max(gridMax, energy);
            // Wholly inside the grid: injected, and its front still short of the right end.
            if (t > T + 10 * s.dt && t < (n - 10) * dz) {
                // The starting values 1e300 and 0 make the first sample set both bounds. If no
                // step fell in the window, their ratio would be infinite and the check below would
                // fail.
                insideMin = std::min(insideMin, energy);
                insideMax = std::max(insideMax, energy);
            }
        })) << methodName(method);

        EXPECT_NEAR(atA.energy / incident, 1.0, 5e-3) << methodName(method);
        EXPECT_NEAR(atB.energy / atA.energy, 1.0, 2e-3) << methodName(method);
        EXPECT_NEAR(atB.peak / incidentPeak, 1.0, 0.02) << methodName(method);
        // Light travels one unit of length per unit of time.
        EXPECT_NEAR((atB.centroid() - atA.centroid()) / ((b - a) * dz), 1.0, 0.01)
            << methodName(method);
        // The pulse reaches vertex a after a * dz, and its energy is symmetric about its middle;
        // taking the travel time away must therefore leave T / 2, within two time steps.
        EXPECT_NEAR(atA.centroid() - a * dz, T / 2, 2 * s.dt) << methodName(method);
        EXPECT_NEAR(insideMin / insideMax, 1.0, 0.01) << methodName(method);
        // The absorbing end lets it go.
        EXPECT_LT(s.energy(), 1e-5 * gridMax) << methodName(method);

        // In vacuum every method makes the same field.
        const std::vector<double> field(E, E + n);
        // The first method's final field becomes the reference; the others must equal it bit for
        // bit, without tolerance.
        if (reference.empty())
            reference = field;
        else
            EXPECT_EQ(field, reference) << methodName(method);
    }
}

// The run lasts 1.5 grid crossings plus T. The grid is 20 wavelengths and the pulse 4, so at the
// end the reflected tail is about 10 wavelengths from the left end and the front about 6: the
// whole pulse is inside when its energy is measured.
TEST_F(MaxwellUpdateTest, LaserEndsHoldThePulseInTheGrid) {
    for (const bool reflexive : {false, true}) {
        for (unsigned char method : {CN_P, CN_DTP}) {
            MaxwellBlochSetup s;
            vacuum(s);
            // Exactly one of the two laser types is on in each pass.
            s.maxwell->setLaserType(!reflexive);
            s.maxwell->setReflexiveLaserType(reflexive);
            s.maxwell->setLaserReflectorFactor(0.3);
            ASSERT_TRUE(s.initialize());
            const unsigned long n = s.vertices();
            const double T = s.pulse->getWavePackageDurationAdim();
            // Long enough for the pulse to meet the right end and come back.
            const auto steps = static_cast<unsigned long>((1.5 * n * s.dz() + T) / s.dt);
            const double* E = s.E()->getValues();
            double injected = 0.0;
            ASSERT_TRUE(s.run(method, 1, steps, [&](unsigned long step) {
                ASSERT_EQ(E[0], 0.0);
                ASSERT_EQ(E[n - 1], 0.0) << "the mirror end stays at rest, whatever its factor";
                // Overwritten at each step until just after the pulse has entered, so the last
                // value kept is the energy of the complete pulse.
                if (static_cast<double>(step) * s.dt < T + 10 * s.dt)
                    injected = s.energy();
            })) << methodName(method);
            // Nothing left through the ends: the pulse is still in the grid, with its energy.
            EXPECT_NEAR(s.energy() / injected, 1.0, 0.01) << methodName(method);
        }
    }
}

TEST_F(MaxwellUpdateTest, ASecondComponentStaysAtRestAndTheFirstIsTheOneComponentField) {
    MaxwellBlochSetup one;
    vacuum(one);
    ASSERT_TRUE(one.initialize());
    MaxwellBlochSetup two;
    vacuum(two);
    two.maxwell->setDimension(2);
    // The field and the Bloch equations are both given two components before initialize().
    two.blochs[0]->setPolarizationsSize(2);
    // The split method is the one that treats a field of two components.
    two.problem->setMethod(SPLIT);
    ASSERT_TRUE(two.initialize());
    ASSERT_TRUE(one.run(SPLIT, 300));
    ASSERT_TRUE(two.run(SPLIT, 300));
    const double* E1 = one.E()->getValues();
    const double* B1 = one.B()->getValues();
    const double* E2 = two.E()->getValues();
    const double* B2 = two.B()->getValues();
    double largest = 0.0;
    for (unsigned long i = 0; i < one.vertices(); ++i) {
        // Components are interleaved by vertex: component c of vertex i is at 2 * i + c, so vertex
        // 3 uses entries 6 and 7.
        ASSERT_EQ(E2[2 * i], E1[i]) << i;
        ASSERT_EQ(E2[2 * i + 1], 0.0) << i;
        largest = std::max(largest, std::abs(E1[i]));
    }
    for (unsigned long j = 0; j < one.B()->getSize(); ++j) {
        // E component 0 pairs with B component 1.
        ASSERT_EQ(B2[2 * j + 1], B1[j]) << j;
        ASSERT_EQ(B2[2 * j], 0.0) << j;
    }
    // Without this, two fields that stayed at zero would pass all the equalities above.
    EXPECT_GT(largest, 0.5);
}

TEST_F(MaxwellUpdateTest, ASecondRunStartsFromRest) {
    MaxwellBlochSetup s;
    vacuum(s);
    ASSERT_TRUE(s.initialize());
    ASSERT_TRUE(s.run(CN_DTP, 60));
    ASSERT_NE(s.maxwell->getMovingIncidentFieldValue(), nullptr);
    // The first run must leave a nonzero boundary memory, or the checks after the second
    // initialize() would not show that it is cleared.
    EXPECT_NE(s.maxwell->getMovingIncidentFieldValue()->getValue(0), 0.0);

    // Another grid (twice the points per wavelength) for the second run.
    s.milieu->setDiscretizationNumber(40);
    // Initializing again drops the settled state: the grid step returns to -1 and the boundary
    // memory to null. The next steps settle them for the new grid.
    ASSERT_TRUE(s.initialize());
    EXPECT_EQ(s.maxwell->getDz(), -1.0);
    EXPECT_EQ(s.maxwell->getMovingIncidentFieldValue(), nullptr);
    ASSERT_TRUE(
        s.run(CN_DTP, 1, 120, [&](unsigned long) { ASSERT_EQ(s.E()->getValues()[0], 0.0); }));
    EXPECT_DOUBLE_EQ(s.maxwell->getDz(), s.dz());
    long f = -1;
    long l = -1;
    s.milieu->getMilieuNodes(f, l);
    EXPECT_EQ(s.maxwell->getIFirst(), f);
    EXPECT_EQ(s.maxwell->getILast(), l);
    // Exactly the run of a new system.
    MaxwellBlochSetup fresh;
    vacuum(fresh);
    fresh.milieu->setDiscretizationNumber(40);
    ASSERT_TRUE(fresh.initialize());
    ASSERT_TRUE(fresh.run(CN_DTP, 120));
    // Exact equality, so that any remainder of the first run that alters the field shows up.
    EXPECT_EQ(
        std::vector<double>(s.E()->getValues(), s.E()->getValues() + s.vertices()),
        std::vector<double>(fresh.E()->getValues(), fresh.E()->getValues() + fresh.vertices()));
}

// With two classes each weight must be 1 / 2. With none, the vector must still exist, with
// dimension 0, and the loop over it checks nothing.
TEST_F(MaxwellUpdateTest, MissingWeightsBecomeEqualOnes) {
    for (unsigned long classes : {0ul, 2ul}) {
        MaxwellBlochSetup s(classes);
        s.milieu->setLength(1.55e-6);
        ASSERT_TRUE(s.initialize());
        // Drops the weights made so far, so that the direct call to solveAmpere has to supply
        // them.
        s.maxwell->resetPolarizationTermFactors();
        ASSERT_TRUE(s.maxwell->solveAmpere(s.dt, s.dt));
        const LA_RealVector* factors = s.maxwell->getPolarizationTermFactors();
        ASSERT_NE(factors, nullptr);
        ASSERT_EQ(factors->getDimension(), classes);
        for (std::uint32_t k = 0; k < classes; ++k)
            EXPECT_EQ(factors->getValue(k), 0.5);
    }
}

// A refused step must return false and print its reason; the second half also checks that it
// leaves the electric field untouched.
TEST_F(MaxwellUpdateTest, AStepNeedsTheFieldsOfAnInitializedSystem) {
    MaxwellBlochSetup s;
    const std::string line = "the field system has no fields: it was not initialized.\n";
    bool ok = true;
    EXPECT_EQ(quiet([&] { ok = s.maxwell->solveFaraday(0.1, 0.1); }), line);
    EXPECT_FALSE(ok);
    EXPECT_EQ(quiet([&] { ok = s.maxwell->solveAmpere(0.1, 0.1); }), line);
    EXPECT_FALSE(ok);
    EXPECT_EQ(quiet([&] { ok = s.maxwell->solveAmpereZiolko(0.1, 0.1); }), line);
    EXPECT_FALSE(ok);

    // A grid whose medium reaches its first vertex leaves no room for the left end.
    s.milieu->setLength(1.55e-6);
    ASSERT_TRUE(s.initialize());
    s.milieu->setBoundaryWithName(s.milieu->getVertex(VT_Milieu::FIRST_VERTEX),
                                  VT_Milieu::FIRST_MILIEU_NODE);
    // Only the field system is set up again. Calling s.initialize() would also run create() on the
    // medium, after its boundary was changed by hand.
    quiet([&] { s.maxwell->initialize(s.rabi); });
    // A copy, since the array itself is what the refused step might change.
    const std::vector<double> before(s.E()->getValues(), s.E()->getValues() + s.vertices());
    EXPECT_NE(quiet([&] { ok = s.maxwell->solveAmpere(0.1, 0.1); }), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(std::vector<double>(s.E()->getValues(), s.E()->getValues() + s.vertices()), before);
}

TEST_F(MaxwellUpdateTest, ASystemWhoseProblemIsGoneUpdatesTheFreeField) {
    MaxwellBlochSetup s;
    ASSERT_TRUE(s.initialize());
    ASSERT_TRUE(s.run(CN_DTP, 20));
    // The grid is settled: the update no longer needs the problem.
    s.maxwell->resetProblem();
    bool ok = false;
    quiet([&] { ok = s.maxwell->solveAmpere(0.1, 0.1); });
    EXPECT_TRUE(ok);
    for (unsigned long i = 0; i < s.vertices(); ++i)
        ASSERT_TRUE(std::isfinite(s.E()->getValues()[i])) << i;
}

// Checked in two stages: first that the fields are present by name in the meta class, then that
// their values survive a save and load through a file.
TEST_F(MaxwellUpdateTest, TheSettledValuesAndTheBoundaryMemoryAreSavedAndLoaded) {
    MaxwellBlochSetup s;
    vacuum(s);
    ASSERT_TRUE(s.initialize());
    ASSERT_TRUE(s.run(CN_DTP, 60));
    MM_Class* mclass = MM_Class::New(*s.maxwell);
    s.maxwell->saveToMetaClass(*mclass);
    std::vector<std::string> names = mclass->getMetaFields().keys();
    for (const char* name : {"mDz", "mIFirst", "mILast", "mMovingIncidentFieldValue", "mE1Old",
                             "mEn1Old", "mDimension", "mFields", "mR"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    mclass->Delete();

    TempDir dir;
    // Adds the two one-dimensional classes that TestFactory does not name; other names pass on to
    // it.
    struct Factory : TestFactory {
        MM_Object* NewInstance(const std::string& name,
                               const COM_Array<MM_Object>& parameters) const override {
            if (name.find("VT_1DMaxwell") != std::string::npos)
                return VT_1DMaxwell::New();
            if (name.find("VT_1DProblem") != std::string::npos)
                return VT_1DProblem::New();
            return TestFactory::NewInstance(name, parameters);
        }
    };
    // The inherited New() would build a plain TestFactory, without the classes added above.
    Factory* factory = new Factory();
    ASSERT_EQ(factory->save(dir.file("model.xml"), *s.problem), 0);
    // The loaded problem belongs to the test, which deletes it at the end; the factory can go
    // before it.
    MM_Object* object = factory->load(dir.file("model.xml"));
    factory->Delete();
    auto* problem = dynamic_cast<VT_Problem*>(object);
    ASSERT_NE(problem, nullptr);
    auto* maxwell = dynamic_cast<VT_1DMaxwell*>(problem->getMaxwellSystem());
    ASSERT_NE(maxwell, nullptr);
    // The real values are compared to a relative 1e-6, the vertex indices exactly.
    EXPECT_NEAR(maxwell->getDz(), s.maxwell->getDz(), 1e-6 * s.maxwell->getDz());
    EXPECT_EQ(maxwell->getIFirst(), s.maxwell->getIFirst());
    EXPECT_EQ(maxwell->getILast(), s.maxwell->getILast());
    // Each pair holds the loaded vector first, then the one it was saved from.
    const LA_RealVector* vectors[3][2] = {
        {maxwell->getMovingIncidentFieldValue(), s.maxwell->getMovingIncidentFieldValue()},
        {maxwell->getE1Old(), s.maxwell->getE1Old()},
        {maxwell->getEn1Old(), s.maxwell->getEn1Old()}};
    for (const auto& pair : vectors) {
        ASSERT_NE(pair[0], nullptr);
        ASSERT_EQ(pair[0]->getDimension(), 1u);
        // The added 1e-300 keeps the tolerance above zero when the saved value is 0.
        EXPECT_NEAR(pair[0]->getValue(0), pair[1]->getValue(0),
                    1e-6 * std::abs(pair[1]->getValue(0)) + 1e-300);
    }
    object->Delete();
}

} // namespace
