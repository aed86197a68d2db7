// Tests of the generic list editor: its two sides, the Add and Delete positions with and without
// adding at the end, the objects behind equal labels, and the item panel's hold on its object.
#include "GuiTest.h"

#include "COM_Integer.h"
#include "DICO_Dictionary.h"
#include "GUI_Button.h"
#include "GUI_ItemPanel.h"
#include "GUI_ListBox.h"
#include "GUI_ListPanel.h"
#include "GUI_SelectionPanel.h"
#include "StdoutCapture.h"

#include <memory>
#include <string>
#include <vector>

namespace {
// Counts its refreshes.
class CountingItemPanel : public GUI_ItemPanel {
public:
    static CountingItemPanel* New(GUI_SelectionPanel& parent) {
        return new CountingItemPanel(parent);
    }
    // Counts the call before handing on to the base class, so a refresh is counted whether or not
    // it changes what is displayed.
    void updateValues() override {
        ++updates;
        GUI_ItemPanel::updateValues();
    }
    // Adding objects already raises this count, so tests compare it before and after a step and
    // don't expect a fixed total.
    int updates = 0;

protected:
    explicit CountingItemPanel(GUI_SelectionPanel& parent) : GUI_ItemPanel(parent) {}
};

// Makes integers labelled "Item n", n the number of objects plus one.
class NumberList : public GUI_SelectionPanel {
public:
    static NumberList* New(bool add, bool remove, bool withItemPanel = true) {
        return new NumberList(add, remove, withItemPanel);
    }
    // Both label and value come from the number of objects held before the new one is added: with
    // three objects the result is "Item 4" and 103, with none "Item 1" and 100. The label goes
    // back through the reference. A deletion lowers the count, so labels can repeat.
    COM_Object* NewItem(std::string& label) override {
        label = "Item " + std::to_string(getObjectsNumber() + 1);
        // Starting at 100 keeps these values apart from the 1, 2 and 3 that Abc creates, so a
        // shown value of 103 can only be the object just made by the Add button.
        return COM_Integer::New(std::int32_t(100 + getObjectsNumber()));
    }
    // A null return is how an editor without an item panel is set up; item() then gives null as
    // well.
    GUI_ItemPanel* NewItemPanel() override {
        return mWithItemPanel ? CountingItemPanel::New(*this) : nullptr;
    }
    // While mRefuseRemoval is set, the base class is never reached, so neither the entry nor its
    // object is touched and the caller sees false.
    bool removeItem(int index) override {
        return mRefuseRemoval ? false : GUI_SelectionPanel::removeItem(index);
    }

    // Null when the editor has no item panel, so only tests that build one may dereference the
    // result.
    CountingItemPanel* item() const { return dynamic_cast<CountingItemPanel*>(getItemPanel()); }
    GUI_ListBox* list() const { return getListPanel()->getListBox(); }
    // Goes through the button itself, so the test covers the path from the click to the editor.
    // The function must return void because ASSERT_NE uses a bare return; a failed assertion
    // leaves only this function and the calling test carries on.
    void click(unsigned char id) const {
        auto* button = dynamic_cast<GUI_Button*>(getListPanel()->getComponent(id));
        ASSERT_NE(button, nullptr);
        button->click();
    }
    std::vector<std::string> labels() const {
        std::vector<std::string> shown;
        for (int i = 0; i < list()->count(); ++i)
            shown.push_back(list()->getItemText(i));
        return shown;
    }
    // A negative index means that no entry is current and is reported as "none", a text that no
    // test uses as a label.
    std::string currentLabel() const {
        const int current = list()->getCurrentIndex();
        return current < 0 ? "none" : list()->getItemText(current);
    }
    bool mRefuseRemoval = false;

protected:
    // The flag is set in the initializer list because NewItemPanel reads it. initComponents is
    // called from this body and not from a base constructor, since virtual calls made here already
    // reach the overrides of NumberList.
    NumberList(bool add, bool remove, bool withItemPanel) : mWithItemPanel(withItemPanel) {
        initComponents(add, remove);
    }
    bool mWithItemPanel;
};

// A list of A, B, C (the integers 1, 2, 3) with the given entry current (-1 for none).
struct Abc {
    // Each entry is added before its reference is given up, and endAdding is set last, so that it
    // bears only on the clicks made by the test.
    explicit Abc(int current, bool endAdding = false) {
        panel = NumberList::New(true, true);
        for (int i = 0; i < 3; ++i) {
            COM_Integer* number = COM_Integer::New(i + 1);
            objects.push_back(number);
            panel->addToItems(number, std::string(1, char('A' + i)));
            // Gives up the creator's reference. From here on the editor keeps the object alive,
            // and the pointer in objects is only borrowed.
            number->Delete();
        }
        // The list box takes the index as text: "1" makes B current. For -1 the call is skipped
        // and the list stays without a current entry.
        if (current >= 0)
            panel->list()->setValue(std::to_string(current));
        panel->setEndAdding(endAdding);
    }
    ~Abc() { panel->Delete(); }
    // Reads the object held by the item panel, not the current entry of the list; the two can
    // differ. The result is 0 when no integer is shown, which can't be confused with the fixture's
    // 1 to 3. It needs an editor with an item panel.
    int shown() const {
        auto* number = dynamic_cast<COM_Integer*>(panel->item()->getItem());
        return number != nullptr ? number->getInteger() : 0;
    }
    // Owned by this fixture and released in its destructor.
    NumberList* panel;
    // Borrowed pointers in the order of addition. After an entry is deleted its pointer may
    // dangle, so use them for comparison with objects the editor still holds.
    std::vector<COM_Integer*> objects;
};

using ListEditor = GuiTest;
using Labels = std::vector<std::string>;

TEST_F(ListEditor, TheTwoSidesAndTheirButtons) {
    // All four combinations, as each button has to depend on its own flag only.
    const struct {
        bool add, remove;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        NumberList* panel = NumberList::New(c.add, c.remove);
        GUI_ListPanel* list = panel->getListPanel();
        ASSERT_NE(list, nullptr);
        // The order of the children is part of the contract: list side first, item side second.
        EXPECT_EQ(panel->getChild(0), list);
        EXPECT_EQ(panel->getChild(1), panel->getItemPanel());
        EXPECT_NE(panel->item(), nullptr);
        EXPECT_EQ(list->title().toStdString(), GUI_Object::translate("Items List"));
        // A button that was not asked for is looked up as null, not as a disabled button.
        EXPECT_EQ(list->getComponent(GUI_ListPanel::COMPO_ADD) != nullptr, c.add);
        EXPECT_EQ(list->getComponent(GUI_ListPanel::COMPO_DELETE) != nullptr, c.remove);
        if (c.add) {
            EXPECT_EQ(list->getComponent(GUI_ListPanel::COMPO_ADD)->getFlagId(),
                      GUI_ListPanel::COMPO_ADD);
        }
        // The names asked for are those of base classes: the objects are really a NumberList and a
        // CountingItemPanel.
        EXPECT_TRUE(panel->instanceOf("GUI_SelectionPanel"));
        EXPECT_TRUE(list->instanceOf("GUI_ListPanel"));
        EXPECT_TRUE(panel->item()->instanceOf("GUI_ItemPanel"));
        // Enabling a missing button is harmless.
        panel->setAddButtonEnabled(false);
        panel->setDeleteButtonEnabled(false);
        if (c.add) {
            EXPECT_FALSE(dynamic_cast<GUI_Button*>(list->getComponent(GUI_ListPanel::COMPO_ADD))
                             ->isEnabled());
        }
        panel->Delete();
    }
}

TEST_F(ListEditor, AddingShowsTheObjectWithoutMovingTheCurrentEntry) {
    Abc abc(-1);
    EXPECT_EQ(abc.panel->labels(), (Labels{"A", "B", "C"}));
    EXPECT_EQ(abc.panel->currentLabel(), "none");
    EXPECT_EQ(abc.shown(), 3); // each addition showed its object
    EXPECT_EQ(abc.panel->getObjectsNumber(), 3u);
    // Selecting through the editor changes the object shown but leaves the list without a current
    // entry, so A's value 1 is shown while the label stays "none".
    abc.panel->setSelectedItem(0);
    EXPECT_EQ(abc.shown(), 1);
    EXPECT_EQ(abc.panel->currentLabel(), "none");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(abc.panel->getObject(i), abc.objects[std::size_t(i)]);
}

TEST_F(ListEditor, AddButtonPositions) {
    // Without adding at the end, the new entry goes to the current index plus one: 1 gives
    // position 2, between B and C, and -1 gives position 0, the top. With it, the current index
    // plays no part. In each row the entry that was current before stays current.
    const struct {
        const char* name;
        int current;
        bool endAdding;
        Labels labels;
        const char* current_after;
    } cases[] = {
        {"after the current entry", 1, false, {"A", "B", "Item 4", "C"}, "B"},
        {"at the top with no current entry", -1, false, {"Item 4", "A", "B", "C"}, "none"},
        {"at the end when adding at the end", 0, true, {"A", "B", "C", "Item 4"}, "A"},
        {"after the last entry", 2, false, {"A", "B", "C", "Item 4"}, "C"},
    };
    // A new fixture per row, so that no row depends on the additions of another.
    for (const auto& c : cases) {
        Abc abc(c.current, c.endAdding);
        abc.panel->click(GUI_ListPanel::COMPO_ADD);
        EXPECT_EQ(abc.panel->labels(), c.labels) << c.name;
        EXPECT_EQ(abc.panel->currentLabel(), c.current_after) << c.name;
        EXPECT_EQ(abc.shown(), 103) << c.name; // the new object, shown
        EXPECT_EQ(abc.panel->getObjectsNumber(), 4u) << c.name;
    }
}

TEST_F(ListEditor, DeleteButtonPositions) {
    // After a deletion the entry before becomes current: deleting index 1 leads to A. Deleting
    // index 0 has nothing before it and wraps to the last entry, C. When adding at the end, the
    // last entry is deleted even though A is current, and B follows. In the last row, 3 is still
    // shown from the final addition.
    const struct {
        const char* name;
        int current;
        bool endAdding;
        Labels labels;
        const char* current_after;
        int shown;
    } cases[] = {
        {"the current entry, then the one before", 1, false, {"A", "C"}, "A", 1},
        {"the first entry, then the last one", 0, false, {"B", "C"}, "C", 3},
        {"the last entry when adding at the end", 0, true, {"A", "B"}, "B", 2},
        {"nothing without a current entry", -1, false, {"A", "B", "C"}, "none", 3},
    };
    for (const auto& c : cases) {
        Abc abc(c.current, c.endAdding);
        abc.panel->click(GUI_ListPanel::COMPO_DELETE);
        EXPECT_EQ(abc.panel->labels(), c.labels) << c.name;
        EXPECT_EQ(abc.panel->currentLabel(), c.current_after) << c.name;
        // The object shown has to follow the new current entry, which the label check alone would
        // not prove.
        EXPECT_EQ(abc.shown(), c.shown) << c.name;
        EXPECT_EQ(abc.panel->getObjectsNumber(), c.labels.size()) << c.name;
    }
}

TEST_F(ListEditor, DeletingTheOnlyEntryLeavesTheObjectShown) {
    NumberList* panel = NumberList::New(true, true);
    COM_Integer* number = COM_Integer::New(7);
    panel->addToItems(number, "only");
    // An entry must be current here, since the Delete button does nothing otherwise.
    panel->list()->setValue("0");
    panel->click(GUI_ListPanel::COMPO_DELETE);
    EXPECT_EQ(panel->list()->count(), 0);
    EXPECT_EQ(panel->getObjectsNumber(), 0u);
    // With no entry left to move to, the item panel keeps the object it had, although the editor
    // no longer counts it.
    EXPECT_EQ(panel->item()->getItem(), number);
    EXPECT_EQ(number->getReferenceCount(), 2); // ours and the item panel's
    // The test's own reference had to last until the count was read; the item panel now has the
    // only one.
    number->Delete();
    panel->Delete(); // and the item panel's hold goes with it
}

TEST_F(ListEditor, ARefusedRemovalKeepsTheEntry) {
    // B is made current so that the click really gets as far as the removal.
    Abc abc(1);
    abc.panel->mRefuseRemoval = true;
    abc.panel->click(GUI_ListPanel::COMPO_DELETE);
    EXPECT_EQ(abc.panel->labels(), (Labels{"A", "B", "C"}));
    EXPECT_EQ(abc.panel->getObjectsNumber(), 3u);
}

TEST_F(ListEditor, EqualLabelsKeepTheirOwnObjects) {
    NumberList* panel = NumberList::New(true, true);
    COM_Integer* first = COM_Integer::New(1);
    COM_Integer* second = COM_Integer::New(2);
    panel->addToItems(first, "same");
    panel->addToItems(second, "same");
    EXPECT_EQ(panel->getObjectsNumber(), 2u);
    EXPECT_EQ(panel->getObject(0), first);
    EXPECT_EQ(panel->getObject(1), second);
    // One reference is the test's and one the editor's; the item panel moved on to the second
    // object when that was added.
    EXPECT_EQ(first->getReferenceCount(), 2); // still held by the editor
    panel->setSelectedItem(0);
    EXPECT_EQ(panel->item()->getItem(), first);

    // Labels that an application numbers by the count of objects repeat after a deletion.
    NumberList* numbered = NumberList::New(true, true);
    numbered->click(GUI_ListPanel::COMPO_ADD);
    numbered->click(GUI_ListPanel::COMPO_ADD); // at the top again: nothing is current
    EXPECT_EQ(numbered->labels(), (Labels{"Item 2", "Item 1"}));
    // Index 1 is "Item 1". Deleting it leaves "Item 2" current and one object held, so the next
    // addition is numbered 1 + 1 and goes after it, giving "Item 2" twice.
    numbered->list()->setValue("1");
    numbered->click(GUI_ListPanel::COMPO_DELETE);
    numbered->click(GUI_ListPanel::COMPO_ADD);
    EXPECT_EQ(numbered->labels(), (Labels{"Item 2", "Item 2"}));
    EXPECT_NE(numbered->getObject(0), nullptr);
    EXPECT_NE(numbered->getObject(1), nullptr);
    // The labels are equal, so only the addresses can show that each entry has its own object.
    EXPECT_NE(numbered->getObject(0), numbered->getObject(1));
    EXPECT_EQ(numbered->getObjectsNumber(), 2u);
    numbered->Delete();
    first->Delete();
    second->Delete();
    panel->Delete();
}

TEST_F(ListEditor, SortingKeepsEachEntrysObject) {
    Abc abc(-1);
    COM_Integer* early = COM_Integer::New(0);
    abc.panel->addToItems(early, "0 first", -1);
    // The editor holds the object by now, so the pointer stays usable for the comparison below.
    early->Delete();
    abc.panel->sort();
    EXPECT_EQ(abc.panel->labels(), (Labels{"0 first", "A", "B", "C"}));
    // The objects have to move along with their labels: position 0 now gives the added object, and
    // C's object is found at 3 instead of 2.
    EXPECT_EQ(abc.panel->getObject(0), early);
    EXPECT_EQ(abc.panel->getObject(3), abc.objects[2]);
}

TEST_F(ListEditor, SelectedObjectIsTheLastWithoutACurrentEntry) {
    NumberList* panel = NumberList::New(false, false);
    // An empty editor answers with null or false for each of these requests.
    EXPECT_EQ(panel->getSelectedObject(), nullptr);
    EXPECT_EQ(panel->getObject(0), nullptr);
    EXPECT_FALSE(panel->removeItem(0));
    panel->setSelectedItem(0); // nothing to show
    EXPECT_EQ(panel->item()->getItem(), nullptr);
    COM_Integer* a = COM_Integer::New(1);
    COM_Integer* b = COM_Integer::New(2);
    panel->addToItems(a, "a");
    panel->addToItems(*b); // under its identity string
    EXPECT_EQ(panel->getListPanel()->getValue(1), b->getIdentityString());
    EXPECT_EQ(panel->getSelectedObject(), b);
    panel->list()->setValue("0");
    EXPECT_EQ(panel->getSelectedObject(), a);
    // An index outside the list, negative or too large, gives the last object. Only an empty list
    // gives null.
    EXPECT_EQ(panel->getObject(-1), b);
    EXPECT_EQ(panel->getObject(9), b);
    panel->addToItems(static_cast<COM_Object*>(nullptr), "null"); // ignored
    EXPECT_EQ(panel->list()->count(), 2);
    a->Delete();
    b->Delete();
    panel->Delete();
}

TEST_F(ListEditor, ShowingTheSameObjectAgainDoesNotRefresh) {
    NumberList* panel = NumberList::New(false, false);
    COM_Integer* a = COM_Integer::New(1);
    panel->addToItems(a, "a");
    // Taken after the addition, which has already shown the object; both calls below then ask for
    // what is on display.
    const int updates = panel->item()->updates;
    panel->setSelectedItem(0);
    panel->item()->setItem(*a);
    EXPECT_EQ(panel->item()->updates, updates);
    // Empties the item panel and gives up its reference, which the count below confirms.
    panel->item()->resetItem();
    EXPECT_EQ(panel->item()->getItem(), nullptr);
    EXPECT_EQ(a->getReferenceCount(), 2); // ours and the list's
    a->Delete();
    panel->Delete();
}

TEST_F(ListEditor, WorksWithoutAnItemPanel) {
    // The same clicks as with an item panel, to prove that adding, selecting and deleting cope
    // with its absence. Tests of this kind must not use item().
    NumberList* panel = NumberList::New(true, true, false);
    EXPECT_EQ(panel->getItemPanel(), nullptr);
    panel->click(GUI_ListPanel::COMPO_ADD);
    panel->click(GUI_ListPanel::COMPO_ADD);
    EXPECT_EQ(panel->getObjectsNumber(), 2u);
    panel->setSelectedItem(1);
    // The second addition went to the top, so index 1 is "Item 1" and "Item 2" remains.
    panel->list()->setValue("1");
    panel->click(GUI_ListPanel::COMPO_DELETE);
    EXPECT_EQ(panel->getObjectsNumber(), 1u);
    EXPECT_EQ(panel->labels(), (Labels{"Item 2"}));
    panel->Delete();
}

TEST_F(ListEditor, AnUnknownIdIsReportedAndChangesNothing) {
    Abc abc(1);
    // Created without a parent, so the test itself has to delete it. Its id 7 belongs to neither
    // the Add nor the Delete button.
    GUI_Button* stranger = GUI_Button::New(nullptr, 7, "stranger");
    StdoutCapture capture;
    capture.start();
    // Called directly because the button is not part of the list panel; the capture starts just
    // before, so the output is this message alone.
    abc.panel->getListPanel()->componentClicked(*stranger);
    EXPECT_EQ(capture.stop(), "action unknown !7\n");
    EXPECT_EQ(abc.panel->labels(), (Labels{"A", "B", "C"}));
    stranger->Delete();
}

TEST_F(ListEditor, EditorTextsHaveTheirFrenchWords) {
    // The language is set before the editor is built, so that the button is created with its
    // French text.
    GUI_Object::setLang(DICO_Dictionary::LANG_FR);
    const struct {
        const char* english;
        const char* french;
    } words[] = {{"Items List", "Liste des \xC3\xA9l\xC3\xA9ments"},
                 {"Add", "Ajouter"},
                 {"Delete", "Supprimer"},
                 {"Columns Number", "Nombre de colonnes"},
                 {"Rows Number", "Nombre de lignes"},
                 {"Dimension", "Dimension"},
                 {"Values", "Valeurs"},
                 {"Matrix Window", "Fen\xC3\xAAtre de matrice"},
                 {"Vector Window", "Fen\xC3\xAAtre de vecteur"}};
    for (const auto& w : words)
        EXPECT_EQ(GUI_Object::translate(w.english), w.french);
    NumberList* panel = NumberList::New(true, true);
    auto* add =
        dynamic_cast<GUI_Button*>(panel->getListPanel()->getComponent(GUI_ListPanel::COMPO_ADD));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->getValue(), "Ajouter");
    panel->Delete();
}

TEST_F(ListEditor, ListPanelOperations) {
    Abc abc(-1);
    GUI_ListPanel* list = abc.panel->getListPanel();
    // A negative index reads the last entry, in line with the object lookups of the editor.
    EXPECT_EQ(list->getValue(-1), "C");
    EXPECT_EQ(list->getCurrentIndex(), -1);
    list->removeFromList(9); // the last entry
    EXPECT_EQ(abc.panel->labels(), (Labels{"A", "B"}));
    // The entry went without its object: the editor still holds it, and nothing lists it.
    EXPECT_EQ(abc.panel->getObjectsNumber(), 3u);
    // B's object is still found at its position, as the removal touched only the list side.
    EXPECT_EQ(abc.panel->getObject(1), abc.objects[1]);
}
} // namespace
