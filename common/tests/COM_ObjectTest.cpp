// Identity, type names and the self-delete rule of the object model.
#include "COM_Object.h"
#include "COM_Array.h"
#include "CountedProbe.h"
#include "LeakCheckedTest.h"
#include "StdoutCapture.h"

#include <gtest/gtest.h>

namespace {

// Exercises the object base class through small probe objects: identity numbers, class and type
// names, equality, reference counts and the debug trace. An object from New starts with one
// reference, held by its creator, and Delete gives that reference up. Identity numbers come from
// one running counter, so the tests compare against numbers read from objects, never against fixed
// ones. The debug flag is shared by all objects too, and the test that turns it on turns it off
// again.
class ObjectTest : public LeakCheckedTest {};

/// A leaf whose constructor appends its own name and then its base's name once more.
class TestRepeat : public TestLeaf {
public:
    static TestRepeat* New() { return new TestRepeat(); }
    TestRepeat* copy() const { return new TestRepeat(*this); }

protected:
    // Each setType call appends, even when the name is already in the list. The base constructors
    // have put in COM_Object and TestLeaf, so the list ends as COM_Object, TestLeaf, TestRepeat,
    // TestLeaf.
    TestRepeat() : TestLeaf("", nullptr) {
        setType("TestRepeat");
        setType("TestLeaf");
    }
    // The leaf part is copied without a name of its own: the copy's list starts afresh.
    TestRepeat(const TestRepeat& other) : TestLeaf(other) {
        // With only COM_Object in the list at this point, the copy ends with three names where its
        // source has four.
        setType("TestRepeat");
        setType("TestLeaf");
    }
};

TEST_F(ObjectTest, IdentityNumbersAreConsecutiveAndNeverReused) {
    TestLeaf* a = TestLeaf::New();
    TestLeaf* b = TestLeaf::New();
    EXPECT_EQ(b->getIdentityNumber(), a->getIdentityNumber() + 1);
    EXPECT_EQ(COM_Object::getObjectsNumber(), b->getIdentityNumber());
    // The number has to be read while b is still alive. After both objects are freed, the next one
    // must get last + 1 and not one of the two released numbers.
    const std::uint32_t last = b->getIdentityNumber();
    a->Delete();
    b->Delete();
    TestLeaf* c = TestLeaf::New();
    EXPECT_EQ(c->getIdentityNumber(), last + 1);
    c->Delete();
}

TEST_F(ObjectTest, ClassNamesAreTheLengthPrefixedCompiledNames) {
    TestLeaf* leaf = TestLeaf::New();
    COM_Array<TestLeaf>* array = COM_Array<TestLeaf>::New();
    EXPECT_EQ(leaf->getClassName(), "8TestLeaf");
    EXPECT_EQ(array->getClassName(), "9COM_ArrayI8TestLeafE");
    // Seen through a base pointer, the name is still that of the dynamic type.
    const COM_Object* base = leaf;
    EXPECT_EQ(base->getClassName(), "8TestLeaf");
    EXPECT_EQ(COM_Object::typeName<TestLeaf>(), "8TestLeaf");
    EXPECT_EQ(leaf->getIdentityString(), "8TestLeaf@" + std::to_string(leaf->getIdentityNumber()));
    // The qualified call bypasses virtual dispatch, so it is the base class's own text that is
    // compared here.
    EXPECT_EQ(leaf->COM_Object::toString(), leaf->getIdentityString());
    array->Delete();
    leaf->Delete();
}

TEST_F(ObjectTest, TypeNamesListTheChainAndTestExactly) {
    TestLeaf* leaf = TestLeaf::New();
    COM_Array<TestLeaf>* array = COM_Array<TestLeaf>::New();
    EXPECT_EQ(leaf->getTypes(), (std::vector<std::string>{"COM_Object", "TestLeaf"}));
    EXPECT_TRUE(leaf->instanceOf("COM_Object"));
    EXPECT_TRUE(leaf->instanceOf("TestLeaf"));
    EXPECT_FALSE(leaf->instanceOf("com_object"));
    EXPECT_FALSE(leaf->instanceOf("TestLea"));
    // The array adds no name of its own to the list, so getTypes is less specific than
    // getClassName, which names the array and its element type.
    EXPECT_EQ(array->getTypes(), std::vector<std::string>{"COM_Object"});
    array->Delete();
    leaf->Delete();
}

TEST_F(ObjectTest, ObjectsSharingAChainPrefixKeepTheirOwnTypeNames) {
    // One plain leaf is made before the longer list exists and one after it. All of them begin
    // with COM_Object, TestLeaf, so names appended for one object would show up in the others if
    // the lists were shared carelessly.
    TestLeaf* before = TestLeaf::New();
    TestRepeat* repeat = TestRepeat::New();
    TestLeaf* after = TestLeaf::New();
    TestRepeat* copy = repeat->copy();
    const std::vector<std::string> leaf{"COM_Object", "TestLeaf"};
    EXPECT_EQ(before->getTypes(), leaf);
    EXPECT_EQ(after->getTypes(), leaf);
    EXPECT_FALSE(after->instanceOf("TestRepeat"));
    EXPECT_EQ(repeat->getTypes(),
              (std::vector<std::string>{"COM_Object", "TestLeaf", "TestRepeat", "TestLeaf"}));
    EXPECT_TRUE(repeat->instanceOf("TestRepeat"));
    EXPECT_EQ(copy->getTypes(), (std::vector<std::string>{"COM_Object", "TestRepeat", "TestLeaf"}));
    // A list handed out is a copy: changing it changes no object.
    std::vector<std::string> handed = before->getTypes();
    handed.push_back("TestRepeat");
    EXPECT_EQ(after->getTypes(), leaf);
    EXPECT_FALSE(before->instanceOf("TestRepeat"));
    copy->Delete();
    after->Delete();
    repeat->Delete();
    before->Delete();
}

TEST_F(ObjectTest, EqualityIsIdentityNotContents) {
    TestLeaf* a = TestLeaf::New("same");
    TestLeaf* b = TestLeaf::New("same");
    EXPECT_TRUE(a->isEqualTo(*a));
    EXPECT_FALSE(a->isEqualTo(*b));
    // The cast gives the null a pointer type to choose the overload by; a null equals no object.
    EXPECT_FALSE(a->isEqualTo(static_cast<const COM_Object*>(nullptr)));
    a->Delete();
    b->Delete();
}

TEST_F(ObjectTest, CountReachingZeroFreesAnObjectWithoutBackLinks) {
    int destroyed = 0;
    // The count goes 1 on creation, 2 with the second holder, 1 after Delete and 0 after
    // subReference. The last step destroys the leaf, so only the outside counter may be read
    // afterwards.
    TestLeaf* leaf = TestLeaf::New("", &destroyed);
    leaf->addReference(nullptr); // a second holder
    leaf->Delete();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(leaf->getReferenceCount(), 1);
    leaf->subReference(nullptr);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ObjectTest, ObjectHeldOnlyByItsOwnPartsFreesItselfOnce) {
    int destroyed = 0;
    TestOwner* owner = TestOwner::New(2, &destroyed);
    // Three is the creator's reference plus one back link from each of the two parts.
    EXPECT_EQ(owner->getReferenceCount(), 3);
    owner->addReference(nullptr); // an outside holder besides the creator
    owner->Delete();
    EXPECT_EQ(destroyed, 0) << "a count above the back-link count keeps the object";
    EXPECT_EQ(owner->getReferenceCount(), 3);
    // The count runs 3, 4 with the outside holder, 3 after the first Delete and 2 after this one.
    // Two equals the number of back links, so the owner goes although its count is not zero. A
    // result of exactly 1 also shows that the parts, letting go during destruction, do not start a
    // second one.
    owner->Delete(); // only the two parts hold it now
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ObjectTest, DestroyingAHeldObjectReportsItsCount) {
    TestLeaf* leaf = TestLeaf::New();
    const std::uint32_t number = leaf->getIdentityNumber();
    StdoutCapture out;
    out.start();
    leaf->destroyForTest();
    // The text names COM_Object and not TestLeaf because, once the base destructor runs, the
    // dynamic type is the base. The count of 1 is the creator's reference, which was never given
    // up.
    EXPECT_EQ(out.stop(), "Trying to delete object 10COM_Object@" + std::to_string(number) +
                              " with non-zero reference count (1)\n");
}

TEST_F(ObjectTest, DebugModeTracesAndListsLiveObjects) {
    StdoutCapture out;
    out.start();
    COM_Object::printAllObjects();
    EXPECT_EQ(out.stop(), "") << "nothing is printed outside debug mode";

    // The flag must be on before the leaf is made, or its creation would leave no trace.
    COM_Object::turnOnDebugFlag();
    out.start();
    TestLeaf* leaf = TestLeaf::New();
    const std::string id = "8TestLeaf@" + std::to_string(leaf->getIdentityNumber());
    leaf->addReference(nullptr);
    // The leaf is passed as its own releaser, so the trace names it on both sides. The count drops
    // from 2 to 1, which is the value the listing must show.
    leaf->subReference(leaf);
    COM_Object::printAllObjects();
    leaf->Delete();
    const std::string text = out.stop();
    COM_Object::turnOffDebugFlag();

    // The creation line carries the base name, since the derived part does not exist yet while the
    // base constructor runs.
    EXPECT_NE(text.find("10COM_Object@"), std::string::npos);
    EXPECT_NE(text.find(" is created so referenced one.\n"), std::string::npos);
    EXPECT_NE(text.find(id + " is referenced.\n"), std::string::npos);
    EXPECT_NE(text.find(id + " is unreferenced by " + id + "\n"), std::string::npos);
    EXPECT_NE(text.find("referenced objects:\n"), std::string::npos);
    EXPECT_NE(text.find(":\t Objects:" + id + " \t referenceCount:1\n"), std::string::npos);
    EXPECT_NE(text.find("Objects in memory:\n8TestLeaf\t 1\n"), std::string::npos);
    EXPECT_NE(text.find("deleting " + id + "...\nreset inverse agregated objects...\ndelete " + id +
                        " from memory.\n"),
              std::string::npos);
}

} // namespace
