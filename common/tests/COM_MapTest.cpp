// Key order and reference ownership of COM_Map.
#include "COM_Map.h"
#include "CountedProbe.h"
#include "LeakCheckedTest.h"

#include <gtest/gtest.h>

namespace {

// Checks the key order of the map and the references it holds on its values. As in the array
// tests, leaf() keeps a reference in the fixture, while owned() leaves the map as the only holder,
// so counts and the destroyed counter show what the map releases. Teardown deletes the map without
// a null check, so a test that deletes it must put a new one in its place.
class MapTest : public LeakCheckedTest {
protected:
    void TearDown() override {
        map->Delete();
        for (TestLeaf* leaf : leaves)
            leaf->Delete();
        LeakCheckedTest::TearDown();
    }
    TestLeaf* leaf(const std::string& name) {
        leaves.push_back(TestLeaf::New(name, &destroyed));
        return leaves.back();
    }
    TestLeaf* owned(const std::string& key, const std::string& name) {
        TestLeaf* obj = TestLeaf::New(name, &destroyed);
        map->put(key, obj);
        // The map must take its reference before this one is given up, or the leaf would die
        // before it is stored.
        obj->Delete();
        return obj;
    }

    COM_Map<std::string, TestLeaf>* map = COM_Map<std::string, TestLeaf>::New();
    std::vector<TestLeaf*> leaves;
    int destroyed = 0;
};

TEST_F(MapTest, EmptyMap) {
    EXPECT_EQ(map->size(), 0u);
    EXPECT_TRUE(map->keys().empty());
    EXPECT_EQ(map->toString(), "");
    map->clear();
    COM_Array<TestLeaf>* vals = COM_Array<TestLeaf>::New();
    vals->add(leaf("X"));
    // values() replaces the content of the target array, so an empty map also empties it.
    map->values(*vals);
    EXPECT_EQ(vals->size(), 0u);
    vals->Delete();
}

// Bytes compare as unsigned, so the key starting with 0xC3 comes last; as signed characters it
// would come first. Digits get no numeric treatment: "x10" precedes "x9" because '1' is less than
// '9'.
TEST_F(MapTest, TextKeysSortByUnsignedBytesShorterFirst) {
    for (const char* key : {"abc", "a", "B", "ab", "\xc3\xa9", "x10", "x9"})
        owned(key, key);
    EXPECT_EQ(map->keys(),
              (std::vector<std::string>{"B", "a", "ab", "abc", "x10", "x9", "\xc3\xa9"}));
}

TEST_F(MapTest, IntegerKeysSortNumerically) {
    COM_Map<int, TestLeaf>* ints = COM_Map<int, TestLeaf>::New();
    COM_Map<unsigned long, TestLeaf>* unsigneds = COM_Map<unsigned long, TestLeaf>::New();
    TestLeaf* a = leaf("A");
    for (int key : {5, -1, 0})
        ints->put(key, a);
    for (unsigned long key : {10ul, 0x80000000ul, 2ul})
        unsigneds->put(key, a);
    EXPECT_EQ(ints->keys(), (std::vector<int>{-1, 0, 5}));
    EXPECT_EQ(unsigneds->keys(), (std::vector<unsigned long>{2, 10, 0x80000000ul}));
    // One reference from the fixture and three from each of the two maps.
    EXPECT_EQ(a->getReferenceCount(), 7);
    ints->Delete();
    unsigneds->Delete();
    EXPECT_EQ(a->getReferenceCount(), 1);
}

// Putting a null neither replaces the value under "k" nor creates an entry for "z".
TEST_F(MapTest, NullValuesAreIgnored) {
    TestLeaf* a = owned("k", "A");
    map->put("k", nullptr);
    map->put("z", nullptr);
    EXPECT_EQ(map->size(), 1u);
    EXPECT_EQ(map->get("k"), a);
    EXPECT_EQ(a->getReferenceCount(), 1);
}

TEST_F(MapTest, PutOnAPresentKeyReleasesTheOldValue) {
    owned("k", "A");
    TestLeaf* w = leaf("W");
    map->put("k", w);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(map->size(), 1u);
    EXPECT_EQ(w->getReferenceCount(), 2);
}

// The entry holds the only reference, so releasing the old value before taking the new one would
// destroy it.
TEST_F(MapTest, StoringAValueOverItselfKeepsIt) {
    TestLeaf* a = owned("k", "A");
    map->put("k", a);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(a->getReferenceCount(), 1);
}

TEST_F(MapTest, OneObjectUnderTwoKeysCarriesTwoReferences) {
    TestLeaf* a = leaf("A");
    map->put("x", a);
    map->put("y", a);
    EXPECT_EQ(a->getReferenceCount(), 3);
    EXPECT_TRUE(map->remove("x"));
    EXPECT_EQ(map->get("x"), nullptr);
    EXPECT_EQ(map->get("y"), a);
    EXPECT_EQ(a->getReferenceCount(), 2);
    EXPECT_FALSE(map->remove("x"));
}

TEST_F(MapTest, ValueHeldOnlyByTheMapDiesWithItsEntry) {
    owned("r", "removed");
    owned("c", "cleared");
    map->remove("r");
    EXPECT_EQ(destroyed, 1);
    map->clear();
    EXPECT_EQ(destroyed, 2);
    owned("d", "destroyed with the map");
    map->Delete();
    // Teardown deletes whatever the member points to, so it needs a live map again.
    map = COM_Map<std::string, TestLeaf>::New();
    EXPECT_EQ(destroyed, 3);
}

// Replacing, storing and deleting leave each count at 1. The fixture's references alone keep the
// leaves alive.
TEST_F(MapTest, NonReferencingMapLeavesCountsAlone) {
    auto* plain = COM_Map<std::string, TestLeaf>::New(false);
    TestLeaf* a = leaf("A");
    plain->put("a", a);
    plain->put("a", leaf("B"));
    EXPECT_EQ(a->getReferenceCount(), 1);
    plain->put("c", a);
    plain->Delete();
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(destroyed, 0);
}

TEST_F(MapTest, TextFormAndValuesFollowKeyOrder) {
    COM_Map<long, TestLeaf>* numbered = COM_Map<long, TestLeaf>::New();
    numbered->put(10, leaf("ten"));
    numbered->put(2, leaf("two"));
    // The numbers are positions in key order, not keys: key 2 is written as 0 and key 10 as 1.
    EXPECT_EQ(numbered->toString(), "0:two\n1:ten\n");

    COM_Array<TestLeaf>* vals = COM_Array<TestLeaf>::New();
    vals->add(leaf("old"));
    vals->add(leaf("older"));
    vals->add(leaf("oldest"));
    numbered->values(*vals);
    // The array held three objects before; the leftover third slot must go as well.
    ASSERT_EQ(vals->size(), 2u);
    EXPECT_EQ(vals->get(0)->toString(), "two");
    EXPECT_EQ(vals->get(1)->toString(), "ten");
    vals->Delete();
    numbered->Delete();
}

} // namespace
