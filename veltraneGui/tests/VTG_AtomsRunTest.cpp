// A model of three frequency classes of three-level atoms set up entirely through the parameters
// window and the atom box's detail windows runs to completion and writes the same result files,
// byte for byte, as the same model built in code. Small grid and few steps keep the runs short.
#include "AtomsTest.h"

#include "GUI_MatrixWindow.h"
#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "TempDir.h"
#include "VTG_FrequenciesRootPanel.h"
#include "VTG_MainWindow.h"
#include "VTG_NumericalDataBlochPanel.h"
#include "VTG_NumericalDataMaxwellPanel.h"
#include "VTG_PhysicalDataMilieuPanel.h"
#include "VTG_PolarizationsWindow.h"
#include "VTG_RunProgress.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"

#include <QDir>

#include <complex>
#include <string>
#include <vector>

namespace {
using F = VTG_FrequenciesRootPanel;

// The model: lengths in m, frequencies in rad/s, dipoles in C·m, rates in 1/s.
constexpr double LENGTH = 3.01e-6;
constexpr unsigned long STEPS = 20;
constexpr double ATOMS = 5e23, TEMPERATURE = 77, TRANSVERSAL = 2e12;
constexpr double OMEGA[3] = {0.0, 1.256e15, 2.4e15};
constexpr double SHIFT = 1e13;
constexpr double DIPOLE_12 = 2e-29, RATE_21 = 5e7, POPULATION = 0.5;

class AtomsRun : public AtomsTest {
protected:
    /// The run as the Run command makes it, with its results and its snapshot in folder.
    int run(const TempDir& folder) {
        workIn(folder.path());
        problem->setSavingPath(folder.path() + "/");
        return runWithProgress(mOutput);
    }

    /// Names of the result files of a run in folder.
    static std::vector<std::string> results(const TempDir& folder) {
        std::vector<std::string> names;
        const QStringList found =
            QDir(QString::fromStdString(folder.path()))
                .entryList({QStringLiteral("*.res")}, QDir::Files, QDir::Name);
        for (const QString& name : found)
            names.push_back(name.toStdString());
        return names;
    }

    void buildThroughTheWindows() {
        type(physical(0), VTG_PhysicalDataMilieuPanel::COMPO_LE_LONG, "3.01e-6");
        type(numerical(1), VTG_NumericalDataMaxwellPanel::COMPO_LE_TIME, "20");
        pick(numerical(2), VTG_NumericalDataBlochPanel::COMPO_CB_METHOD, VT_Problem::SPLIT_METHOD);
        type(atoms(), Atoms::COMPO_LE_N_ATOMS, "5e23");
        type(atoms(), Atoms::COMPO_LE_TEMP, "77");
        type(atoms(), Atoms::COMPO_LE_COL, "2e12");

        spin(frequenciesPanel(), F::COMPO_SB_ELN, 3);
        add();
        add();
        select(0);
        typeCell(frequencyTable(), 2, 0, "2.4e15");
        type(frequenciesPanel(), F::COMPO_LE_MEAN, "1e13");
        type(frequenciesPanel(), F::COMPO_LE_TYPE, "0");
        click(frequenciesPanel(), F::COMPO_PB_GENERATE);

        click(atoms(), Atoms::COMPO_PB_POLARIZATION);
        auto* dipoles = detail<VTG_PolarizationsWindow>(atoms().getPolarizationsWinId());
        ASSERT_NE(dipoles, nullptr);
        GUI_Table& dipole =
            *dynamic_cast<GUI_MatrixPanel<double>&>(*dipoles->getPanel()->getChild(0)).getTable();
        typeCell(dipole, 1, 2, "2e-29");
        typeCell(dipole, 2, 1, "2e-29");

        // Symmetric editing with PAULI: the mirror cell follows.
        click(atoms(), Atoms::COMPO_PB_DIAG);
        auto* rates = detail<GUI_MatrixWindow<double>>(atoms().getLongitudinalRelaxationWinId());
        ASSERT_NE(rates, nullptr);
        typeCell(*rates->getMatrixPanel()->getTable(), 2, 1, "5e7");

        click(atoms(), Atoms::COMPO_PB_DENSITY);
        auto* density = detail<GUI_MatrixWindow<std::complex<double>>>(atoms().getDensityWinId());
        ASSERT_NE(density, nullptr);
        typeCell(*density->getMatrixPanel()->getTable(), 0, 0, "(0.5,0)");
        typeCell(*density->getMatrixPanel()->getTable(), 1, 1, "(0.5,0)");
    }

    /// The class-wide atomic data back at the engine's defaults, then the same model as
    /// buildThroughTheWindows, written directly into a new problem.
    void buildInCode() {
        withModel([&] {
            VT_Bloch::setLevelsNumber(2);
            defaultObjects();
            VT_Bloch::setAtomsNumber(1e24);
            VT_Bloch::setTemperature(300);
            VT_Bloch::setTransversalRelaxation(1e12);
            VT_Bloch::setRelaxationType(VT_Bloch::PAULI_RELAXATION_TYPE);

            milieu().setLength(LENGTH);
            problem->setMaxTimeStepsNumber(STEPS);
            problem->setMethod(VT_Problem::SPLIT_METHOD);
            VT_Bloch::setAtomsNumber(ATOMS);
            VT_Bloch::setTemperature(TEMPERATURE);
            VT_Bloch::setTransversalRelaxation(TRANSVERSAL);
            VT_Bloch::setLevelsNumber(3);
            for (int k = 0; k < 2; ++k) {
                VT_Bloch* bloch = VT_Bloch::New();
                problem->addToBlochEquations(*bloch);
                bloch->Delete();
            }
            for (unsigned long k = 0; k < 3; ++k)
                for (std::uint32_t i = 0; i < 3; ++i)
                    problem->getBlochEquations()[k].getLevelsFrequency()->setValue(
                        i, k == 0 ? OMEGA[i] : OMEGA[i] + SHIFT);
            VT_Bloch::getPolarization(0)->setValue(1, 2, DIPOLE_12);
            VT_Bloch::getPolarization(0)->setValue(2, 1, DIPOLE_12);
            VT_Bloch::getLongitudinalRelaxation()->setValue(2, 1, RATE_21);
            VT_Bloch::getLongitudinalRelaxation()->setValue(1, 2, RATE_21);
            VT_Bloch::getInitialDensity()->setValue(0, 0, std::complex<double>(POPULATION, 0));
            VT_Bloch::getInitialDensity()->setValue(1, 1, std::complex<double>(POPULATION, 0));
        });
    }

    std::string mOutput;
};

TEST_F(AtomsRun, ThreeClassesOfThreeLevelsSetUpInTheWindowsRunAsTheModelBuiltInCode) {
    buildThroughTheWindows();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(problem->getBlochEquations().size(), 3u);
    ASSERT_EQ(VT_Bloch::getLevelsNumber(), 3u);
    TempDir windows;
    ASSERT_GE(run(windows), 0) << mOutput;

    buildInCode();
    TempDir code;
    ASSERT_GE(run(code), 0) << mOutput;

    const std::vector<std::string> names = results(windows);
    EXPECT_EQ(names, results(code));
    // The densities of each class at each probe are among them.
    bool densities = false;
    for (const std::string& name : names) {
        densities = densities || name.rfind("Rho_Bloch2_at_", 0) == 0;
        const std::string written = TempDir::read(windows.file(name));
        EXPECT_FALSE(written.empty()) << name;
        EXPECT_TRUE(written == TempDir::read(code.file(name))) << name;
    }
    EXPECT_TRUE(densities) << "no density file of the third class";
}
} // namespace
