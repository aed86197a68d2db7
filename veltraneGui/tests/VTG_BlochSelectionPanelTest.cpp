// Tests of the Bloch-equation list of the frequencies window: its labels, Add and Delete with
// the problem's equations, the Delete enabling, and edits of the shown equation's frequencies.
#include "AtomsTest.h"

#include "GUI_ListBox.h"
#include "LA_RealVector.h"
#include "VTG_Application.h"
#include "VTG_BlochItemPanel.h"
#include "VT_1DProblem.h"

namespace {
using BlochList = AtomsTest;

// k counts from 0 while the labels count from 1, so index 2 is the equation labelled 3. It must be
// below the number of equations. The reference is to the problem's own object, which lets the
// tests compare addresses.
VT_Bloch& equation(const VT_1DProblem& problem, unsigned long k) {
    return problem.getBlochEquations()[k];
}

TEST_F(BlochList, ListsTheProblemsEquationsAndShowsTheLast) {
    // The problem starts with one equation, so these two bring the list to three.
    withModel([&] {
        for (int k = 0; k < 2; ++k) {
            VT_Bloch* bloch = VT_Bloch::New();
            problem->addToBlochEquations(*bloch);
            // Gives up the loop's own reference; the problem holds the equation from here on.
            bloch->Delete();
        }
    });
    GUI_ListPanel& names = *list().getListPanel();
    ASSERT_EQ(names.getListBox()->count(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(names.getValue(k),
                  GUI_Object::translate("Bloch Equation Number") + " " + std::to_string(k + 1));
    EXPECT_EQ(list().getItemPanel()->getItem(), &equation(*problem, 2));
    auto* item = dynamic_cast<VTG_BlochItemPanel*>(list().getItemPanel());
    ASSERT_NE(item, nullptr);
    // The panel edits the equation's own vector, not a copy, which is how a typed cell reaches the
    // model.
    EXPECT_EQ(item->getVectorPanel()->getVector(), equation(*problem, 2).getLevelsFrequency());
    GUI_Table& table = frequencyTable();
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(GUI_Object::toTString(table.horizontalHeaderItem(0)->text()),
              GUI_Object::translate("Frequencies"));
    EXPECT_EQ(table.getValue(1, 0), "1.256000e+15");
}

TEST_F(BlochList, AddAppendsANewEquationToTheProblemAndShowsIt) {
    VTG_BlochSelectionPanel& panel = list();
    add();
    add();
    add();
    ASSERT_EQ(problem->getBlochEquations().size(), 4u);
    EXPECT_EQ(panel.getObjectsNumber(), 4u);
    EXPECT_EQ(panel.getListPanel()->getValue(3),
              GUI_Object::translate("Bloch Equation Number") + " 4");
    EXPECT_EQ(panel.getItemPanel()->getItem(), &equation(*problem, 3));
    // Appending must also set the link from the equation back to its problem, for the old equation
    // as well as the new ones.
    for (unsigned long k = 0; k < 4; ++k)
        EXPECT_EQ(equation(*problem, k).getProblem(), problem);
    GUI_Table& table = frequencyTable();
    ASSERT_EQ(table.rowCount(), 2);
    // A new equation comes with two levels at the default frequencies, 0 and 1.256e15.
    EXPECT_EQ(table.getValue(0, 0), "0.000000e+00");
    EXPECT_EQ(table.getValue(1, 0), "1.256000e+15");
}

TEST_F(BlochList, DeleteRemovesTheLastEquationWhateverIsSelectedAndShowsTheOneBefore) {
    add();
    add();
    VT_Bloch* first = &equation(*problem, 0);
    VT_Bloch* second = &equation(*problem, 1);
    VT_Bloch* last = &equation(*problem, 2);
    // The extra reference keeps the equation alive once the problem has dropped it, so its link
    // can still be read below. The Delete at the end of the test balances it.
    last->addReference();
    // Selecting the first equation shows that Delete goes by position in the list, not by
    // selection.
    select(0);
    EXPECT_EQ(list().getItemPanel()->getItem(), first);
    remove();
    ASSERT_EQ(problem->getBlochEquations().size(), 2u);
    EXPECT_EQ(&equation(*problem, 0), first);
    EXPECT_EQ(&equation(*problem, 1), second);
    EXPECT_EQ(last->getProblem(), nullptr) << "unlinked from the problem";
    EXPECT_EQ(list().getObjectsNumber(), 2u);
    EXPECT_EQ(list().getListPanel()->getListBox()->count(), 2);
    EXPECT_EQ(list().getItemPanel()->getItem(), second);
    last->Delete();
}

// The count goes 1, 2, 3, 2, 1, and the button is off at both ends, so the user cannot remove the
// last remaining equation.
TEST_F(BlochList, DeleteIsEnabledExactlyWhileTwoOrMoreEquationsAreListed) {
    ASSERT_EQ(problem->getBlochEquations().size(), 1u);
    EXPECT_FALSE(deleteEnabled());
    add();
    EXPECT_TRUE(deleteEnabled());
    add();
    EXPECT_TRUE(deleteEnabled());
    remove();
    EXPECT_TRUE(deleteEnabled());
    remove();
    EXPECT_FALSE(deleteEnabled());
    EXPECT_EQ(problem->getBlochEquations().size(), 1u);
}

TEST_F(BlochList, ACellEditReachesOnlyTheSelectedEquation) {
    add();
    // add() leaves the new equation shown, so the first must be selected before typing.
    select(0);
    typeCell(frequencyTable(), 1, 0, "2.5e15");
    EXPECT_EQ(equation(*problem, 0).getLevelsFrequency()->getValue(1), 2.5e15);
    EXPECT_EQ(equation(*problem, 0).getLevelsFrequency()->getValue(0), 0.0);
    EXPECT_EQ(equation(*problem, 1).getLevelsFrequency()->getValue(1), 1.256e15);
    // The cell is rewritten in the table's own format: "2.5e15" typed comes back as
    // "2.500000e+15".
    EXPECT_EQ(frequencyTable().getValue(1, 0), "2.500000e+15");
}

TEST_F(BlochList, WithoutAProblemAddListsTheEquationAloneAndDeleteLeavesTheProblem) {
    VTG_BlochSelectionPanel& panel = list();
    VT_1DProblem* held = problem;
    // Keeps the problem alive while another model takes its place in the application.
    held->addReference();
    // The application now holds a model of another class: the road ends there.
    VT_Bloch* stranger = VT_Bloch::New();
    app->setModel(*stranger);
    stranger->Delete();
    add();
    EXPECT_EQ(panel.getObjectsNumber(), 2u);
    EXPECT_EQ(held->getBlochEquations().size(), 1u);
    auto* lone = dynamic_cast<VT_Bloch*>(panel.getObject(1));
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->getProblem(), nullptr);
    remove();
    EXPECT_EQ(panel.getObjectsNumber(), 1u);
    EXPECT_EQ(held->getBlochEquations().size(), 1u);
    // The problem goes back into the application before the extra reference is dropped; in the
    // other order it could be destroyed first.
    app->setModel(*held);
    held->Delete();
}
} // namespace
