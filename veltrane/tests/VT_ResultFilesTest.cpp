// Tests of the result files: exact bytes for the default problem, the order and form of the
// records, the laboratory-frame densities of every method, and the independence from the locale.
#include "ProblemTest.h"

#include "COM_Real.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "LocaleGuard.h"
#include "VT_Bloch.h"

#include <cmath>
#include <sstream>

namespace {

class ResultFilesTest : public ProblemTest {
protected:
    /// The numbers of a record line.
    static std::vector<double> values(const std::string& line) {
        std::vector<double> out;
        std::istringstream in(line);
        std::string word;
        while (in >> word)
            out.push_back(COM_Real::parseReal(word));
        return out;
    }
};

// The default problem's header files. Recipe (Python, the same IEEE operations as the engine):
//   Om = 8.537e9*1e-29/1.0546e-34; L = 2.997e8*1.0/Om; dz = 1.5e-6/20.0
//   "captors Location: %i RelPosition: %lf Position: (%8.6e) RhoSize: 2 BlochEquationsNumber: 1
//    EDim: 1" % (k, k/1333.0, (k*dz)/L) for k in 1, 398, 665, 932, 1331
const char* const DEFAULT_CAPTORS =
    "captors Location: 1 RelPosition: 0.000750 Position: (2.025779e-01) RhoSize: 2 "
    "BlochEquationsNumber: 1 EDim: 1\n"
    "captors Location: 398 RelPosition: 0.298575 Position: (8.062600e+01) RhoSize: 2 "
    "BlochEquationsNumber: 1 EDim: 1\n"
    "captors Location: 665 RelPosition: 0.498875 Position: (1.347143e+02) RhoSize: 2 "
    "BlochEquationsNumber: 1 EDim: 1\n"
    "captors Location: 932 RelPosition: 0.699175 Position: (1.888026e+02) RhoSize: 2 "
    "BlochEquationsNumber: 1 EDim: 1\n"
    "captors Location: 1331 RelPosition: 0.998500 Position: (2.696312e+02) RhoSize: 2 "
    "BlochEquationsNumber: 1 EDim: 1\n";
const char* const DEFAULT_LEVEL_FREQUENCIES =
    "Rho_Bloch0:\n\t omega[0]=0.000000\n\t omega[1]=1256000000000000.000000\n";
const int DEFAULT_PROBES[] = {1, 398, 665, 932, 1331};

TEST_F(ResultFilesTest, TheDefaultProblemWithoutSteps) {
    VT_1DProblem* problem = VT_1DProblem::New();
    problem->setSavingPath(mResults);
    problem->setMaxTimeStepsNumber(0);
    ASSERT_EQ(run(*problem), 0);
    EXPECT_EQ(result("captors.res"), DEFAULT_CAPTORS);
    EXPECT_EQ(result("level_Frequencies.res"), DEFAULT_LEVEL_FREQUENCIES);
    EXPECT_EQ(result("tps.res"), "");
    for (int probe : DEFAULT_PROBES) {
        const std::string at = "_at_" + std::to_string(probe) + ".res";
        EXPECT_TRUE(exists("E" + at));
        EXPECT_EQ(result("E" + at), "");
        EXPECT_TRUE(exists("Rho_Bloch0" + at));
        EXPECT_EQ(result("Rho_Bloch0" + at), "");
    }
    EXPECT_EQ(resultFiles().size(), 13u);
    problem->Delete();
}

TEST_F(ResultFilesTest, TheDefaultProblemAfterOneStep) {
    VT_1DProblem* problem = VT_1DProblem::New();
    problem->setSavingPath(mResults);
    problem->setMaxTimeStepsNumber(1);
    ASSERT_EQ(run(*problem), 0);
    EXPECT_EQ(result("captors.res"), DEFAULT_CAPTORS);
    EXPECT_EQ(result("level_Frequencies.res"), DEFAULT_LEVEL_FREQUENCIES);
    // "%7.6e %7.6e %7.6e \n" of dt = Om * 1.5e-6*0.8/(20.0*2.997e8), Om and dt / Om.
    EXPECT_EQ(result("tps.res"), "1.620623e-01 8.095012e+14 2.002002e-16 \n");

    // The incident pulse enters through line 0 (B += r Ei) and reaches vertex 1 in the same
    // step (E -= r (B[1] - B[0])): E = Emax r^2 Ei, with r the Courant number 0.8.
    const double omega = 8.537e9 * 1e-29 / 1.0546e-34;
    const double dt = omega * (1.5e-6 * 0.8 / (20.0 * 2.997e8));
    VT_IncidentFields* pulse = VT_IncidentFields::New();
    pulse->initialize(omega);
    ASSERT_TRUE(pulse->computeFields(1, dt, dt));
    const double ei = pulse->getIncidentField()->getValue(0);
    pulse->Delete();
    EXPECT_EQ(result("E_at_1.res"),
              "1.620623e-01 " + COM_Real::toString(8.537e9 * 0.8 * 0.8 * ei, 7, 6) + " \t \n");
    for (int probe : {398, 665, 932, 1331})
        EXPECT_EQ(result("E_at_" + std::to_string(probe) + ".res"),
                  "1.620623e-01 0.000000e+00 \t \n")
            << probe;

    // Outside the medium the atoms keep their initial state. Inside, one Crank-Nicolson step of
    // the relaxation alone: the default rates bring the atoms up at 1e8 /s and down at
    // 1e8 exp(-hbar w / kT) /s (T = 300 K), and the two corrector iterations leave the
    // population of the ground level at 2.608770e-22 (the 2 x 2 linear system solved in
    // Python).
    const std::string outside = "1.620623e-01 2 0.000000e+00 \t 0.000000e+00 \t 0.000000e+00 "
                                "\t 1.000000e+00 \t \n";
    const std::string inside = "1.620623e-01 2 2.608770e-22 \t 0.000000e+00 \t 0.000000e+00 "
                               "\t 1.000000e+00 \t \n";
    EXPECT_EQ(result("Rho_Bloch0_at_1.res"), outside);
    EXPECT_EQ(result("Rho_Bloch0_at_1331.res"), outside);
    for (int probe : {398, 665, 932})
        EXPECT_EQ(result("Rho_Bloch0_at_" + std::to_string(probe) + ".res"), inside) << probe;
    problem->Delete();
}

TEST_F(ResultFilesTest, TheBytesDoNotFollowTheLocale) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 20);
    ASSERT_EQ(run(*problem), 0);
    std::vector<std::string> plain;
    for (const std::string& name : resultFiles())
        plain.push_back(result(name));
    {
        LocaleGuard guard(LocaleGuard::COMMA_LOCALE);
        if (!guard.ok()) {
            problem->Delete();
            GTEST_SKIP() << LocaleGuard::COMMA_LOCALE << " is not installed";
        }
        ASSERT_EQ(run(*problem), 0);
    }
    std::vector<std::string> comma;
    for (const std::string& name : resultFiles())
        comma.push_back(result(name));
    EXPECT_EQ(plain, comma);
    problem->Delete();
}

TEST_F(ResultFilesTest, RecordsOfSeveralEquationsAndATwoComponentField) {
    // Split accepts two field components, each with its dipole matrix; three levels.
    VT_1DProblem* problem = smallProblem(VT_Problem::SPLIT_METHOD, 3);
    VT_Bloch::setLevelsNumber(3);
    LA_RealMatrix* dipole = LA_RealMatrix::New(3, 3);
    dipole->setValue(0, 1, 1e-29);
    dipole->setValue(1, 0, 1e-29);
    dipole->setValue(1, 2, 5e-30);
    dipole->setValue(2, 1, 5e-30);
    VT_Bloch::setPolarization(*dipole, 0);
    LA_RealMatrix* copy = LA_RealMatrix::New(*dipole);
    VT_Bloch::addToPolarizations(*copy);
    copy->Delete();
    dipole->Delete();
    problem->getMaxwellSystem()->setDimension(2);
    VT_Bloch* second = VT_Bloch::New();
    problem->addToBlochEquations(*second);
    second->Delete();
    LA_RealVector* omega = LA_RealVector::New(3);
    omega->setValue(1, 1.25e15);
    omega->setValue(2, 2.5e15);
    second->setLevelsFrequency(*omega);
    omega->Delete();
    ASSERT_EQ(run(*problem), 0);

    EXPECT_EQ(result("level_Frequencies.res"),
              "Rho_Bloch0:\n\t omega[0]=0.000000\n\t omega[1]=1256000000000000.000000\n"
              "\t omega[2]=0.000000\n"
              "Rho_Bloch1:\n\t omega[0]=0.000000\n\t omega[1]=1250000000000000.000000\n"
              "\t omega[2]=2500000000000000.000000\n");
    for (const std::string& line : lines(result("captors.res")))
        EXPECT_NE(line.find(" RhoSize: 3 BlochEquationsNumber: 2 EDim: 2"), std::string::npos)
            << line;
    // E: the time, then per component the value, a blank, a tab and a blank.
    for (const std::string& line : lines(result("E_at_29.res"))) {
        EXPECT_EQ(values(line).size(), 3u) << line;
        const auto first = line.find(" \t ");
        ASSERT_NE(first, std::string::npos) << line;
        EXPECT_EQ(line.find(" \t ", first + 3), line.size() - 3) << line;
    }
    // Rho: the time, the iteration count, then the nine real parts row by row.
    for (const char* name : {"Rho_Bloch0_at_49.res", "Rho_Bloch1_at_49.res"}) {
        const std::vector<std::string> records = lines(result(name));
        ASSERT_EQ(records.size(), 3u);
        for (const std::string& line : records)
            EXPECT_EQ(values(line).size(), 2u + 9u) << line;
    }
    problem->Delete();
}

TEST_F(ResultFilesTest, ProbesAtTheSameVertexShareOneFile) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_Z_METHOD, 2);
    LA_RealVector* captors = LA_RealVector::New(4);
    captors->setValue(0, 70.0);
    captors->setValue(1, 30.0);
    captors->setValue(2, 30.4);
    captors->setValue(3, 0.0);
    milieu(*problem).setCaptors(*captors);
    captors->Delete();
    ASSERT_EQ(run(*problem), 0);
    // In increasing location, each vertex once; vertex 0 because of the 0 % captor.
    std::vector<int> locations;
    for (const std::string& line : lines(result("captors.res")))
        locations.push_back(std::stoi(line.substr(std::string("captors Location: ").size())));
    EXPECT_EQ(locations, (std::vector<int>{0, 1, 29, 69, 98}));
    EXPECT_TRUE(exists("E_at_0.res"));
    EXPECT_FALSE(exists("E_at_49.res"));
    problem->Delete();
}

TEST_F(ResultFilesTest, EveryMethodWritesTheLaboratoryFrameDensity) {
    // Through and past a pulse, the written populations of the predictor-corrector keep trace 1
    // and agree with those of the other coupled methods: no decay factor on the written
    // values, which with the default transverse rate would take 8 % off the trace here.
    std::vector<std::vector<double>> populations;
    for (unsigned char method : {VT_Problem::PRED_CORR_METHOD, VT_Problem::CN_P_METHOD}) {
        VT_1DProblem* problem = smallProblem(method, 400);
        ASSERT_EQ(run(*problem), 0);
        std::vector<double> upper;
        for (const std::string& line : lines(result("Rho_Bloch0_at_49.res"))) {
            const std::vector<double> rho = values(line);
            ASSERT_EQ(rho.size(), 6u);
            EXPECT_NEAR(rho[2] + rho[5], 1.0, 2e-6) << VT_Problem::mMethodsName[method] << line;
            // The coherence is the mirror of its conjugate: equal real parts.
            EXPECT_EQ(rho[3], rho[4]);
            upper.push_back(rho[5]);
        }
        populations.push_back(upper);
        problem->Delete();
    }
    ASSERT_EQ(populations[0].size(), populations[1].size());
    double largest = 0.0;
    double change = 0.0;
    for (unsigned long n = 0; n < populations[0].size(); ++n) {
        largest = std::max(largest, std::abs(populations[0][n] - populations[1][n]));
        change = std::max(change, 1.0 - populations[1][n]);
    }
    // The pulse moves the atoms (by about 2/3), the two methods agree to a few percent.
    EXPECT_GT(change, 0.3);
    EXPECT_LT(largest, 0.03);
}

} // namespace
