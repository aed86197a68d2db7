// Values that the panels store as typed but that cannot be simulated reach the run, which
// refuses them before any result file (a probe outside the domain too, rather than recording
// at its nearest end); none of them crashes a run. Small grids and ten steps keep these runs
// short.
#include "ParametersTest.h"

#include "COM_Integer.h"
#include "GUI_Table.h"
#include "GUI_VectorWindow.h"
#include "TempDir.h"
#include "VTG_DataWindow.h"
#include "VTG_MainWindow.h"
#include "VTG_NumericalDataMaxwellPanel.h"
#include "VTG_PhysicalDataMaxwellPanel.h"
#include "VTG_PhysicalDataMilieuPanel.h"
#include "VTG_RunProgress.h"
#include "VT_1DProblem.h"

#include <QDir>
#include <QFileInfo>
#include <QTableWidgetItem>

#include <set>
#include <sstream>

namespace {
using Milieu = VTG_PhysicalDataMilieuPanel;
using Maxwell = VTG_PhysicalDataMaxwellPanel;
using Steps = VTG_NumericalDataMaxwellPanel;

class ParametersRun : public ParametersTest {
protected:
    void SetUp() override {
        ParametersTest::SetUp();
        // The run leaves its snapshot of the parameters in the working directory.
        workIn(mFolder.path());
        problem->setSavingPath(mFolder.path() + "/");
        // 40 vertices (a step of 7.5e-8 m) and ten steps.
        type(physical(0), Milieu::COMPO_LE_LONG, "3.01e-6");
        type(numerical(1), Steps::COMPO_LE_TIME, "10");
    }
    /// The run as the Run command makes it, with its progress window.
    int run() { return runWithProgress(mOutput); }
    bool resultExists(const std::string& name) const {
        return QFileInfo::exists(QString::fromStdString(mFolder.file(name)));
    }
    /// Location numbers of the probes listed by the last run.
    std::set<int> probeLocations() const {
        std::istringstream lines(TempDir::read(mFolder.file("captors.res")));
        std::set<int> locations;
        std::string word;
        while (lines >> word)
            if (word == "Location:" && lines >> word)
                locations.insert(COM_Integer::parseInt(word));
        return locations;
    }

    TempDir mFolder;
    std::string mOutput;
};

TEST_F(ParametersRun, TheSmallGridRuns) {
    EXPECT_GE(run(), 0) << mOutput;
    EXPECT_TRUE(resultExists("captors.res"));
}

TEST_F(ParametersRun, ValuesThatMakeNoRunAreRefusedBeforeAnyResultFile) {
    const struct {
        bool physicalPage;
        unsigned long box;
        unsigned char id;
        const char* typed;
    } cases[] = {
        {true, 0, Milieu::COMPO_LE_LONG, "-3e-6"}, {true, 0, Milieu::COMPO_LE_LONG, "0"},
        {true, 1, Maxwell::COMPO_LE_LAMBDA, "0"},  {true, 1, Maxwell::COMPO_LE_LAMBDA, "-1e-6"},
        {true, 1, Maxwell::COMPO_LE_E_MAX, "0"},   {true, 1, Maxwell::COMPO_LE_DURATION, "-1"},
        {false, 1, Steps::COMPO_LE_CFL, "0"},
    };
    for (const auto& c : cases) {
        withModel([&] { problem->setSavingPath(mFolder.path() + "/"); });
        type(physical(0), Milieu::COMPO_LE_LONG, "3.01e-6");
        type(numerical(1), Steps::COMPO_LE_TIME, "10");
        type(c.physicalPage ? physical(c.box) : numerical(c.box), c.id, c.typed);
        EXPECT_EQ(run(), VT_Problem::CONFIGURATION_ERROR) << c.typed << "\n" << mOutput;
        EXPECT_FALSE(resultExists("captors.res")) << c.typed;
        EXPECT_FALSE(resultExists("tps.res")) << c.typed;
    }
}

TEST_F(ParametersRun, ProbesOutsideTheDomainAreRefusedAndItsEndsAreItsEndVertices) {
    click(physical(0), Milieu::COMPO_PB_CAP);
    const unsigned long id = dynamic_cast<Milieu&>(physical(0)).getCaptorsWinId();
    auto* captors = dynamic_cast<GUI_VectorWindow<double>*>(window->getChild(id));
    ASSERT_NE(captors, nullptr);
    GUI_Table* table = captors->getVectorPanel()->getTable();
    table->item(0, 0)->setText("150");
    EXPECT_EQ(run(), VT_Problem::CONFIGURATION_ERROR) << mOutput;
    EXPECT_NE(problem->getRunReason().find("the probe position[0] is 150"), std::string::npos)
        << problem->getRunReason();
    EXPECT_FALSE(resultExists("captors.res"));
    table->item(0, 0)->setText("100");
    table->item(2, 0)->setText("0");
    ASSERT_GE(run(), 0) << mOutput;
    const std::set<int> locations = probeLocations();
    ASSERT_FALSE(locations.empty());
    EXPECT_EQ(*locations.begin(), 0);
    EXPECT_EQ(*locations.rbegin(), 39);
}
} // namespace
