// Slots and reference ownership of COM_Array.
#include "COM_Array.h"
#include "CountedProbe.h"
#include "LeakCheckedTest.h"

#include <gtest/gtest.h>

namespace {

// Checks which slots an array has after each operation and how many references it holds on its
// objects. Objects come from two helpers: leaf() keeps a reference in the fixture until teardown,
// while owned() leaves the array as the only holder. Reference counts show what the array took or
// gave back, and the destroyed counter, which the leaves receive by address, shows when an object
// died. Teardown releases the array first, then the leaves, and calls the base teardown last, once
// the fixture's references are gone.
class ArrayTest : public LeakCheckedTest {
protected:
    void TearDown() override {
        if (array != nullptr)
            array->Delete();
        for (TestLeaf* leaf : leaves)
            leaf->Delete();
        LeakCheckedTest::TearDown();
    }
    TestLeaf* leaf(const std::string& name) {
        leaves.push_back(TestLeaf::New(name, &destroyed));
        return leaves.back();
    }
    /// Hands a leaf over to the array: only the array holds it afterwards.
    TestLeaf* owned(const std::string& name) {
        TestLeaf* obj = TestLeaf::New(name, &destroyed);
        array->add(obj);
        obj->Delete();
        // The returned pointer is usable only while a slot holds the object; after a removal or
        // replacement it dangles.
        return obj;
    }
    std::string names() const {
        std::string text;
        for (unsigned long i = 0; i < array->size(); ++i)
            text += array->get(i) != nullptr ? array->get(i)->toString() : "-";
        return text;
    }

    COM_Array<TestLeaf>* array = COM_Array<TestLeaf>::New();
    std::vector<TestLeaf*> leaves;
    int destroyed = 0;
};

TEST_F(ArrayTest, NewArrayIsEmptyAndReferencing) {
    EXPECT_TRUE(array->isObjectsReferenced());
    EXPECT_EQ(array->size(), 0u);
    EXPECT_EQ(array->toString(), "");
}

// add() ignores a null, but insert() stores one as a real slot. set() past the end grows the array
// to index + 1, here 6 slots, with nulls in between. The final count of 2 is the fixture plus one
// slot.
TEST_F(ArrayTest, NullsAndGrowth) {
    array->add(nullptr);
    EXPECT_EQ(array->size(), 0u);
    array->insert(0, nullptr);
    EXPECT_EQ(array->size(), 1u);
    TestLeaf* a = leaf("A");
    array->set(5, a);
    EXPECT_EQ(array->size(), 6u);
    EXPECT_EQ(names(), "-----A");
    EXPECT_EQ(a->getReferenceCount(), 2);
}

TEST_F(ArrayTest, ArrayKeepsAHandedOverObjectUntilRemoved) {
    TestLeaf* a = owned("A");
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(array->remove(a));
    EXPECT_EQ(destroyed, 1);
}

// Each slot carries its own reference: one from the fixture and two from the slots make 3. A
// single remove() clears both slots and brings the count back to 1.
TEST_F(ArrayTest, RemoveByObjectTakesEverySlot) {
    TestLeaf* a = leaf("A");
    TestLeaf* b = leaf("B");
    array->add(a);
    array->add(b);
    array->add(a);
    EXPECT_EQ(a->getReferenceCount(), 3);
    EXPECT_TRUE(array->remove(a));
    EXPECT_EQ(names(), "B");
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_FALSE(array->remove(a));
    EXPECT_FALSE(array->remove(static_cast<TestLeaf*>(nullptr)));
    EXPECT_EQ(a->getReferenceCount(), 1);
}

TEST_F(ArrayTest, RemoveByIndex) {
    owned("A");
    owned("B");
    owned("C");
    EXPECT_FALSE(array->remove(7ul));
    EXPECT_EQ(names(), "ABC");
    EXPECT_TRUE(array->remove(1ul));
    EXPECT_EQ(names(), "AC");
    EXPECT_EQ(destroyed, 1);
}

// Cutting from 4 to 2 slots destroys C and D, which nothing else holds. Growing again brings in
// nulls, so clear() has just A and B left to destroy, which makes 4.
TEST_F(ArrayTest, SetSizeReleasesCutSlotsInOrderAndPadsWithNulls) {
    owned("A");
    owned("B");
    owned("C");
    owned("D");
    array->setSize(2);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(names(), "AB");
    array->setSize(6);
    EXPECT_EQ(names(), "AB----");
    array->clear();
    EXPECT_EQ(destroyed, 4);
}

TEST_F(ArrayTest, SetReplacesAndReleasesTheOldObject) {
    owned("A");
    TestLeaf* b = leaf("B");
    array->set(0, b);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(b->getReferenceCount(), 2);
}

// The slot holds the sole reference here. Releasing the old object before referencing the new one
// would destroy it while it is being stored.
TEST_F(ArrayTest, StoringAnObjectOverItselfKeepsIt) {
    TestLeaf* a = owned("A");
    array->set(0, a);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(names(), "A");
}

// The twin has the same text but is another object, so a search by text would wrongly find it.
TEST_F(ArrayTest, ExistsIsIdentity) {
    TestLeaf* a = leaf("A");
    TestLeaf* twin = leaf("A");
    array->add(a);
    EXPECT_TRUE(array->exists(a));
    EXPECT_TRUE(array->exists(*a));
    EXPECT_FALSE(array->exists(twin));
}

TEST_F(ArrayTest, MergeSkipsNullsAndCountsDuplicates) {
    TestLeaf* a = leaf("A");
    COM_Array<TestLeaf>* other = COM_Array<TestLeaf>::New();
    other->add(a);
    other->insert(1, nullptr);
    other->add(a);
    array->merge(*other);
    EXPECT_EQ(names(), "AA");
    // One reference from the fixture, two from the slots of other and two from the merged slots;
    // deleting other takes its two away.
    EXPECT_EQ(a->getReferenceCount(), 5);
    other->Delete();
    EXPECT_EQ(a->getReferenceCount(), 3);
}

TEST_F(ArrayTest, ReverseKeepsCounts) {
    TestLeaf* a = owned("A");
    owned("B");
    owned("C");
    array->reverse();
    EXPECT_EQ(names(), "CBA");
    EXPECT_EQ(a->getReferenceCount(), 1);
}

// The copy shares the objects but references them again for each slot: 1 from the fixture, 2 from
// the source and 2 from the copy make 5.
TEST_F(ArrayTest, CopyIsANewArrayCountingEverySlot) {
    TestLeaf* a = leaf("A");
    array->add(a);
    array->add(a);
    COM_Array<TestLeaf>* copy = COM_Array<TestLeaf>::New(*array);
    EXPECT_NE(copy->getIdentityNumber(), array->getIdentityNumber());
    EXPECT_EQ(copy->size(), 2u);
    EXPECT_EQ(a->getReferenceCount(), 5);
    copy->Delete();
    EXPECT_EQ(a->getReferenceCount(), 3);
}

// Without referencing, the two slots that hold the leaf add nothing to its count, and deleting the
// array destroys nothing. Someone else, here the fixture, must keep the objects alive.
TEST_F(ArrayTest, NonReferencingArrayTouchesNoCount) {
    COM_Array<TestLeaf>* plain = COM_Array<TestLeaf>::New(false);
    TestLeaf* a = leaf("A");
    plain->add(a);
    plain->set(3, a);
    EXPECT_EQ(a->getReferenceCount(), 1);
    plain->Delete();
    EXPECT_EQ(destroyed, 0);
}

TEST_F(ArrayTest, TextFormNumbersSlotsAndShowsNulls) {
    owned("A");
    array->insert(1, nullptr);
    owned("B");
    EXPECT_EQ(array->toString(), "0:A\n1:null\n2:B\n");
}

} // namespace
