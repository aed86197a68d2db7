// The panels follow the engine's own rules: their choice lists are the engine's tables, row for
// row, and a model typed through the parameters window holds what the same model read from a
// keyword file holds.
#include "ParametersTest.h"

#include "GUI_ActionComponent.h"
#include "TempDir.h"
#include "VTG_NumericalDataBlochPanel.h"
#include "VTG_NumericalDataMaxwellPanel.h"
#include "VTG_NumericalDataMilieuPanel.h"
#include "VTG_PhysicalDataBlochPanel.h"
#include "VTG_PhysicalDataMaxwellPanel.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"
#include "VT_IncidentFields.h"
#include "VT_LoaderWriter.h"
#include "VT_Maxwell.h"

#include <QComboBox>

#include <fstream>
#include <vector>

namespace {
using ModelRules = ParametersTest;

std::vector<std::string> itemsOf(GUI_ParentPanel& panel, unsigned char id) {
    std::vector<std::string> items;
    if (auto* combo = dynamic_cast<QComboBox*>(&ParametersTest::component(panel, id)))
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(GUI_Object::toTString(combo->itemText(i)));
    return items;
}

template <class Rows, class Label>
std::vector<std::string> translated(const Rows& rows, Label label) {
    std::vector<std::string> items;
    for (const auto& row : rows)
        items.push_back(GUI_Object::translate(label(row)));
    return items;
}

TEST_F(ModelRules, EachChoiceListShowsExactlyTheRowsOfTheEnginesTable) {
    const auto name = [](const char* label) { return label; };
    const struct {
        GUI_ParentPanel& panel;
        unsigned char id;
        std::vector<std::string> rows;
    } cases[] = {
        {numerical(2), VTG_NumericalDataBlochPanel::COMPO_CB_METHOD,
         translated(VT_Problem::mMethods, [](const VT_Problem::Method& m) { return m.label; })},
        {numerical(2), VTG_NumericalDataBlochPanel::COMPO_CB_SPLIT,
         translated(VT_Bloch::mSplitTypesLabel, name)},
        {physical(2), VTG_PhysicalDataBlochPanel::COMPO_CB_RELAX,
         translated(VT_Bloch::mRelaxationTypesLabel, name)},
        {physical(1), VTG_PhysicalDataMaxwellPanel::COMPO_CB_IF,
         translated(VT_IncidentFields::mTypesLabel, name)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemsOf(c.panel, c.id), c.rows) << "component " << int(c.id);
    // Item i is the row of number i: picking the last method selects the last row.
    pick(numerical(2), VTG_NumericalDataBlochPanel::COMPO_CB_METHOD,
         int(VT_Problem::mMethodsNameLength) - 1);
    EXPECT_EQ(problem->getMethod(), VT_Problem::mMethodsNameLength - 1);
}

TEST_F(ModelRules, AModelTypedInTheWindowHoldsWhatTheSameKeywordFileGives) {
    // The same pulse and grid, typed and written as keywords.
    type(physical(1), VTG_PhysicalDataMaxwellPanel::COMPO_LE_LAMBDA, "8e-7");
    type(numerical(1), VTG_NumericalDataMaxwellPanel::COMPO_LE_CFL, "0.9");
    spin(numerical(0), VTG_NumericalDataMilieuPanel::COMPO_SB_DISCR, 40);
    captured([this] { problem->initialize(); });

    TempDir folder;
    std::ofstream(folder.file("vt1.dat")) << "&champ lambda=8e-7 /\n"
                                             "&numerique CFL=0.9 parlambda=40 /\n";
    VT_LoaderWriter* reader = VT_LoaderWriter::New();
    captured([&] { reader->readFile(folder.file("vt1.dat")); });
    auto* read = dynamic_cast<VT_1DProblem*>(reader->getProblem());
    ASSERT_NE(read, nullptr);

    const VT_IncidentFields* readPulse = read->getMaxwellSystem()->getIncidentFields();
    EXPECT_EQ(pulse().getWaveLength(), readPulse->getWaveLength());
    EXPECT_EQ(pulse().getOmega0(), readPulse->getOmega0());
    EXPECT_EQ(pulse().getCFL(), readPulse->getCFL());
    const auto* readMilieu = dynamic_cast<const VT_1DMilieu*>(read->getMilieu());
    EXPECT_EQ(milieu().getCaracteristicLength(), readMilieu->getCaracteristicLength());
    EXPECT_EQ(milieu().getDiscretizationNumber(), readMilieu->getDiscretizationNumber());
    EXPECT_EQ(problem->getTimeStep(), read->getTimeStep());
    // Worked out by hand: 2 pi c / 800 nm, and 0.9 of a 20 nm step crossed at c.
    EXPECT_NEAR(readPulse->getOmega0(), 2.353838e15, 1e9);
    EXPECT_NEAR(read->getTimeStep(), 0.9 * 2e-8 / 2.997e8, 1e-24);
    reader->Delete();
}
} // namespace
