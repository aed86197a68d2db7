// Tests of the captor list and its editor, driven as a user does: captors added as the
// visualisation window adds them, the editor's fields and switches read from the widgets, clicks
// and spins written back into the captor, and an offscreen picture of the panel.
#include "VtgTest.h"

#include "COM_Integer.h"
#include "COM_Map.h"
#include "COM_Real.h"
#include "DICO_Dictionary.h"
#include "DICO_Word.h"
#include "GUI_ActionComponent.h"
#include "GUI_ListBox.h"
#include "GUI_ListPanel.h"
#include "GUI_MatrixPanel.h"
#include "GUI_Object.h"
#include "GUI_RadioButton.h"
#include "GUI_RootPanel.h"
#include "GUI_SpinBox.h"
#include "GUI_Table.h"
#include "LA_IntegerMatrix.h"
#include "LA_RealVector.h"
#include "VTG_Captor.h"
#include "VTG_CaptorItemPanel.h"
#include "VTG_CaptorsSelectionPanel.h"

#include <QPixmap>
#include <QTableWidgetItem>
#include <QWidget>

#include <string>

namespace {
using Item = VTG_CaptorItemPanel;

TEST(CaptorPanelsDictionary, EveryShownTextHasAFrenchWord) {
    DICO_Dictionary* dictionary = DICO_Dictionary::New(1);
    dictionary->load(VELTRANE_TEST_DATA_ROOT "/linguist/dictionary.xml");
    for (const char* key : {"Captors", "Captor", "Position", "Relative Position", "Location",
                            "Show Ex", "Show Ey", "Show Density of Bloch Equation", "shown"}) {
        DICO_Word* word = dictionary->getWords().get(key);
        ASSERT_NE(word, nullptr) << key;
        EXPECT_FALSE(word->getTranslation("French").empty()) << key;
    }
    dictionary->Delete();
}

class CaptorPanels : public VtgTest {
protected:
    void SetUp() override {
        VtgTest::SetUp();
        startApplication();
        root = GUI_RootPanel::New();
        list = VTG_CaptorsSelectionPanel::New(*root);
    }
    void TearDown() override {
        list->Delete();
        root->Delete();
        VtgTest::TearDown();
    }

    /// A captor filled as the visualisation window fills one from its record, listed under its
    /// label; the list keeps it.
    VTG_Captor* add(unsigned long location, unsigned long rhoSize, unsigned long equations,
                    unsigned long eDim, double relative = 0.5) {
        VTG_Captor* captor = VTG_Captor::New();
        captor->setLocation(location);
        captor->setRelativePosition(relative);
        captor->setPosition(1e-6 * static_cast<double>(location));
        captor->setRhoSize(rhoSize);
        captor->setBlochEquationsNumber(equations);
        captor->setEDimension(eDim);
        list->addToItems(*captor, GUI_Object::translate("Captor") + " " +
                                      std::to_string(list->getObjectsNumber() + 1));
        captor->Delete();
        return captor;
    }

    Item& item() const { return *dynamic_cast<Item*>(list->getItemPanel()); }
    GUI_ActionComponent& component(unsigned char id) const {
        auto* found = dynamic_cast<GUI_ActionComponent*>(item().getComponent(id));
        EXPECT_NE(found, nullptr) << int(id);
        return *found;
    }
    QWidget& widget(unsigned char id) const { return *dynamic_cast<QWidget*>(&component(id)); }
    std::string shown(unsigned char id) const { return component(id).getValue(); }
    bool enabled(unsigned char id) const { return widget(id).isEnabled(); }
    GUI_SpinBox& spinBox() const {
        return *dynamic_cast<GUI_SpinBox*>(&component(Item::COMPO_BLOCH_NUMBER));
    }
    GUI_MatrixPanel<std::uint32_t>& editor() const {
        return *dynamic_cast<GUI_MatrixPanel<std::uint32_t>*>(item().getChild(0));
    }
    GUI_Table& table() const { return *editor().getTable(); }
    void click(unsigned char id) const { dynamic_cast<GUI_RadioButton&>(component(id)).click(); }
    /// Shows the captor listed at index, as a click in the list does.
    void select(int index) const { list->setSelectedItem(index); }

    GUI_RootPanel* root = nullptr;
    VTG_CaptorsSelectionPanel* list = nullptr;
};

TEST_F(CaptorPanels, ListIsAFramedCaptorListWithoutAddOrDeleteAndADisabledEditor) {
    EXPECT_TRUE(list->instanceOf("VTG_CaptorsSelectionPanel"));
    EXPECT_EQ(list->title().toStdString(), GUI_Object::translate("Captors"));
    EXPECT_EQ(list->lineWidth(), 1);
    ASSERT_NE(list->getListPanel(), nullptr);
    EXPECT_TRUE(item().instanceOf("VTG_CaptorItemPanel"));
    EXPECT_EQ(item().title().toStdString(), GUI_Object::translate("Captor"));
    EXPECT_EQ(item().getComponent(Item::COMPO_Ez), nullptr);
    // The list's own buttons: none shown.
    for (QWidget* button : list->getListPanel()->findChildren<QWidget*>()) {
        if (button->inherits("QPushButton")) {
            EXPECT_FALSE(button->isVisibleTo(list));
        }
    }
    EXPECT_FALSE(static_cast<QWidget&>(item()).isEnabled());

    add(12, 2, 1, 1);
    EXPECT_TRUE(static_cast<QWidget&>(item()).isEnabled());
    // Back links: the list and the item panel count their layouts and children.
    EXPECT_EQ(list->getInverseAgregatedObjectsCount(), 3u);
    EXPECT_EQ(item().getInverseAgregatedObjectsCount(), 2u);
}

TEST_F(CaptorPanels, EachCaptorAddedIsShownInTurn) {
    add(3, 2, 1, 1, 0.1);
    add(12, 2, 1, 1, 0.25);
    EXPECT_EQ(item().getItem(), list->getObject(1));
    EXPECT_EQ(shown(Item::COMPO_LOCATION), "12");
    EXPECT_EQ(shown(Item::COMPO_RELATIVE_POSITION), COM_Real::toString(25.0, 8, 6));
    EXPECT_EQ(shown(Item::COMPO_RELATIVE_POSITION), "2.500000e+01");
    EXPECT_EQ(shown(Item::COMPO_POSITION),
              dynamic_cast<VTG_Captor*>(list->getObject(1))->getPosition()->toString());
    for (unsigned char id :
         {Item::COMPO_POSITION, Item::COMPO_RELATIVE_POSITION, Item::COMPO_LOCATION})
        EXPECT_FALSE(enabled(id)) << int(id);
}

TEST_F(CaptorPanels, FieldSwitchesFollowTheFieldDimension) {
    const struct {
        unsigned long eDim;
        bool exEnabled, eyEnabled;
    } cases[] = {{2, true, true}, {1, true, false}, {0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eDim);
        // The captors of one result file share their field dimension: one list per file.
        list->Delete();
        list = VTG_CaptorsSelectionPanel::New(*root);
        // A captor that asks for both: a switch its files cannot feed is cleared.
        VTG_Captor* captor = VTG_Captor::New();
        captor->setEDimension(c.eDim);
        captor->setEy(true);
        list->addToItems(*captor, "Captor 1");
        captor->Delete();
        EXPECT_EQ(enabled(Item::COMPO_Ex), c.exEnabled);
        EXPECT_EQ(enabled(Item::COMPO_Ey), c.eyEnabled);
        EXPECT_EQ(captor->isEx(), c.exEnabled);
        EXPECT_EQ(captor->isEy(), c.eyEnabled);
        EXPECT_EQ(shown(Item::COMPO_Ex), c.exEnabled ? "1" : "0");
        EXPECT_EQ(shown(Item::COMPO_Ey), c.eyEnabled ? "1" : "0");
    }
}

TEST_F(CaptorPanels, ClickingASwitchWritesItIntoTheCaptor) {
    VTG_Captor* first = add(1, 2, 1, 2);
    click(Item::COMPO_Ey);
    EXPECT_TRUE(first->isEy());
    click(Item::COMPO_Ex);
    EXPECT_FALSE(first->isEx());
    // The next captor shows its own switches: Ey off is unchecked, not left as it was.
    VTG_Captor* second = add(2, 2, 1, 2);
    EXPECT_EQ(shown(Item::COMPO_Ey), "0");
    EXPECT_EQ(shown(Item::COMPO_Ex), "1");
    EXPECT_FALSE(second->isEy());
    select(0);
    EXPECT_EQ(shown(Item::COMPO_Ey), "1");
    EXPECT_EQ(shown(Item::COMPO_Ex), "0");
}

TEST_F(CaptorPanels, TheBlochNumberChoosesTheSelectionShownAndEachCaptorRemembersIt) {
    VTG_Captor* first = add(1, 2, 3, 1);
    VTG_Captor* second = add(2, 2, 3, 1);
    select(0);
    EXPECT_EQ(spinBox().minimum(), 1);
    EXPECT_EQ(spinBox().maximum(), 3);
    EXPECT_TRUE(spinBox().isEnabled());
    EXPECT_EQ(spinBox().size(), QSize(50, 20));

    spinBox().setValue(2); // the box reports the change twice
    EXPECT_EQ(first->getLastIndex(), 1u);
    EXPECT_EQ(editor().getMatrix(), first->getShowRho(1));
    // Ticking the box of row 1, column 0 selects rho_10 of the second equation only.
    table().item(1, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(first->isRho(1, 1, 0));
    EXPECT_FALSE(first->isRho(0, 1, 0));
    EXPECT_FALSE(first->isRho(1, 0, 1));

    select(1);
    EXPECT_EQ(spinBox().value(), 1);
    EXPECT_EQ(second->getLastIndex(), 0u);
    EXPECT_EQ(editor().getMatrix(), second->getShowRho(0));
    EXPECT_EQ(table().item(1, 0)->checkState(), Qt::Unchecked);

    select(0);
    EXPECT_EQ(spinBox().value(), 2);
    EXPECT_EQ(first->getLastIndex(), 1u);
    EXPECT_EQ(table().item(1, 0)->checkState(), Qt::Checked);
    table().item(1, 0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(first->isRho(1, 1, 0));
}

TEST_F(CaptorPanels, AChosenEquationSurvivesACaptorWithFewerEquations) {
    VTG_Captor* many = add(1, 2, 3, 1);
    spinBox().setValue(3);
    ASSERT_EQ(many->getLastIndex(), 2u);
    // The box's maximum comes down to 2 before the second captor's own choice is shown.
    VTG_Captor* fewer = add(2, 2, 2, 1);
    EXPECT_EQ(fewer->getLastIndex(), 0u);
    EXPECT_EQ(spinBox().value(), 1);
    EXPECT_EQ(editor().getMatrix(), fewer->getShowRho(0));
    select(0);
    EXPECT_EQ(spinBox().value(), 3);
    EXPECT_EQ(many->getLastIndex(), 2u);
}

TEST_F(CaptorPanels, ABlochNumberOutsideTheEquationsChangesNothing) {
    VTG_Captor* captor = add(1, 2, 2, 1);
    spinBox().setValue(2);
    for (const char* text : {"0", "3", "x", "-4"}) {
        GUI_SpinBox* stranger = GUI_SpinBox::New(nullptr, Item::COMPO_BLOCH_NUMBER);
        stranger->setRange(-10, 10);
        stranger->setValue(COM_Integer::parseInt(text));
        item().componentClicked(*stranger);
        stranger->Delete();
        EXPECT_EQ(captor->getLastIndex(), 1u) << text;
        EXPECT_EQ(editor().getMatrix(), captor->getShowRho(1)) << text;
    }
}

TEST_F(CaptorPanels, OneBlochEquationDisablesTheChoice) {
    add(1, 3, 1, 1);
    EXPECT_FALSE(spinBox().isEnabled());
    EXPECT_EQ(spinBox().value(), 1);
    EXPECT_EQ(table().rowCount(), 3);
    EXPECT_EQ(table().columnCount(), 3);
}

TEST_F(CaptorPanels, ACaptorWithoutEquationsEmptiesTheEditor) {
    VTG_Captor* captor = add(1, 2, 0, 1);
    EXPECT_EQ(spinBox().maximum(), 0);
    EXPECT_EQ(editor().getMatrix(), nullptr);
    EXPECT_EQ(table().rowCount(), 0);
    EXPECT_EQ(captor->getLastIndex(), 0u);
}

TEST_F(CaptorPanels, AnItemThatIsNotACaptorLeavesTheEditorAlone) {
    add(7, 2, 1, 1);
    COM_Object* other = LA_IntegerMatrix::New(1, 1);
    item().setItem(*other);
    other->Delete();
    EXPECT_EQ(shown(Item::COMPO_LOCATION), "7");
    click(Item::COMPO_Ex); // changes no captor, and nothing breaks
    item().resetItem();
}

TEST_F(CaptorPanels, NewItemIsADefaultCaptorNumberedAfterTheList) {
    add(1, 2, 1, 1);
    add(2, 2, 1, 1);
    add(3, 2, 1, 1);
    std::string label;
    COM_Object* made = list->NewItem(label);
    EXPECT_EQ(label, GUI_Object::translate("Captor") + " 4");
    auto* captor = dynamic_cast<VTG_Captor*>(made);
    ASSERT_NE(captor, nullptr);
    EXPECT_EQ(captor->getLocation(), 0u);
    EXPECT_EQ(captor->getRelativePosition(), 0.0);
    made->Delete();
}

TEST_F(CaptorPanels, TheEditorHoldsTheShownSelectionAfterTheCaptorDropsIt) {
    VTG_Captor* captor = add(1, 2, 1, 1);
    LA_IntegerMatrix* shownMatrix = captor->getShowRho(0);
    EXPECT_EQ(shownMatrix->getReferenceCount(), 2);
    captor->setBlochEquationsNumber(1); // replaced in the captor, still in the editor
    EXPECT_EQ(editor().getMatrix(), shownMatrix);
    EXPECT_EQ(shownMatrix->getReferenceCount(), 1);
}

// Renders the list with a captor of two equations shown; with VELTRANE_SNAPSHOTS naming a
// folder, the picture is written there to be looked at.
TEST_F(CaptorPanels, RendersOffscreen) {
    add(3, 3, 2, 2, 0.1);
    add(12, 3, 2, 2, 0.25);
    spinBox().setValue(2);
    table().item(1, 2)->setCheckState(Qt::Checked);
    list->resize(list->sizeHint().expandedTo(QSize(560, 360)));
    const QPixmap picture = static_cast<QWidget*>(list)->grab();
    EXPECT_FALSE(picture.isNull());
    const QString folder = qEnvironmentVariable("VELTRANE_SNAPSHOTS");
    if (!folder.isEmpty())
        picture.save(folder + "/captor-panels.png");
}
} // namespace
