// Tests of MM_Class: field management, the member save and load templates and their
// messages, shared and cyclic associations through a package.
#include "MM_Class.h"
#include "LeakCheckedTest.h"
#include "MM_Package.h"
#include "StdoutCapture.h"
#include "TestObjects.h"

#include <string>
#include <vector>

namespace {

// Fixture with one NodeFactory per test, which serves both as the package that the classes join
// and as the maker of objects from them. Tests that read associations call
// factory->resetInstanciatedClasses() at the end to release the objects the factory has cached.
class MM_ClassTest : public LeakCheckedTest {
protected:
    void SetUp() override {
        // The base set-up runs first and the base tear-down last, so the factory's whole life lies
        // between them.
        LeakCheckedTest::SetUp();
        factory = NodeFactory::New();
    }
    void TearDown() override {
        factory->Delete();
        LeakCheckedTest::TearDown();
    }
    /// A class of the factory's package, as a save would make it for object.
    MM_Class* rootFor(const MM_Object& object) {
        MM_Class* root = MM_Class::New(object);
        factory->setRootMetaClass(*root);
        // This gives up the creating reference and leaves the factory holding the class. The
        // returned pointer is borrowed: callers must not Delete it, and it is valid only while the
        // factory keeps the class.
        root->Delete();
        return root;
    }
    // The action is a plain function pointer, so only lambdas that capture nothing can be passed;
    // the class reaches them as the argument.
    std::string captured(void (*action)(const MM_Class&), const MM_Class& mclass) {
        StdoutCapture capture;
        capture.start();
        action(mclass);
        return capture.stop();
    }

    NodeFactory* factory = nullptr;
};

TEST_F(MM_ClassTest, NewFromObjectTakesItsIdentityAndClassName) {
    Node* node = Node::New();
    MM_Class* mclass = MM_Class::New(*node);
    EXPECT_EQ(mclass->getName(), "4Node");
    EXPECT_EQ(mclass->getId(), node->getIdentityString());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the id begins with "4Node@".
    EXPECT_EQ(mclass->getId().rfind("4Node@", 0), 0u);
    mclass->Delete();
    node->Delete();
}

TEST_F(MM_ClassTest, FirstFieldOfANameStaysAndEmptyNamesAreRefused) {
    MM_Class* mclass = MM_Class::New();
    mclass->addAttributeToMetaFields("m", std::string("first"));
    // Adding a second field under a name already present changes nothing and is not an error.
    mclass->addAttributeToMetaFields("m", std::string("second"));
    std::string value;
    mclass->getAttributeFromMetaFields("m", &value);
    EXPECT_EQ(value, "first");

    MM_Field* unnamed = MM_Field::New();
    StdoutCapture capture;
    capture.start();
    // A field without a name is refused with a message. The class does not take it, so the test
    // still has to Delete it below.
    mclass->addToMetaFields(unnamed);
    EXPECT_EQ(capture.stop(), "WARNING id of meta field " + unnamed->getIdentityString() +
                                  " is empty !! can not be added to the class fields.\n"
                                  "Set the id of the field to the instance class field name it "
                                  "refers.\n");
    EXPECT_EQ(mclass->getMetaFields().size(), 1u);
    unnamed->Delete();

    // Removal goes by name, whatever field object is given.
    MM_Field* other = MM_Field::New("m");
    // A different field object with the same name is passed, and the stored "m" goes. The passed
    // object stays the test's own to Delete.
    mclass->removeFromMetaFields(other);
    EXPECT_EQ(mclass->getFromMetaFields("m"), nullptr);
    other->Delete();
    mclass->Delete();
}

TEST_F(MM_ClassTest, AttributeReadersTakeTheFirstValueAndReportMissingFields) {
    MM_Class* mclass = MM_Class::New();
    mclass->setName("4Node");
    mclass->addAttributeToMetaFields("mCount", std::vector<std::int32_t>{7, 8, 9});
    // This field exists but holds no value, which readers treat differently from a missing field:
    // they stay silent instead of reporting it.
    mclass->addAttributeToMetaFields("mEmpty", std::vector<std::int32_t>{});

    std::int32_t count = 0;
    mclass->getAttributeFromMetaFields("mCount", &count);
    EXPECT_EQ(count, 7);

    // Each case pairs one read with the exact text it prints. A reader that finds nothing leaves
    // the caller's member as it was, so members start with a recognisable value. The wording and
    // the blank before the line end differ between the single-value and container forms, and the
    // whole text is compared.
    const struct {
        void (*read)(const MM_Class&);
        const char* message;
    } cases[] = {
        {[](const MM_Class& c) {
             std::int32_t member = 3;
             c.getAttributeFromMetaFields("mEmpty", &member); // no value: unchanged, silent
             EXPECT_EQ(member, 3);
         },
         ""},
        {[](const MM_Class& c) {
             std::int32_t member = 3;
             c.getAttributeFromMetaFields("mMissing", &member);
             EXPECT_EQ(member, 3);
         },
         "no attribute mMissing stored in class 4Node.\n"},
        {[](const MM_Class& c) {
             std::vector<double> member{1.0};
             c.getAttributeFromMetaFields("mMissing", member);
             EXPECT_EQ(member, std::vector<double>{1.0});
         },
         "no field of name mMissing stored in class 4Node. \n"},
        {[](const MM_Class& c) {
             std::map<std::string, std::string> member{{"a", "b"}};
             c.getAttributeFromMetaFields("mMissing", member);
             EXPECT_EQ(member.size(), 1u);
         },
         "no field of name mMissing stored in class 4Node. \n"},
        {[](const MM_Class& c) { EXPECT_EQ(c.getAssociationFromMetaFields("mMissing"), nullptr); },
         ""},
        {[](const MM_Class& c) {
             // The field mCount exists, but the class has joined no package to look identities up
             // in. The array and single-object forms report "no associated packages", the map form
             // "package null". The single-object form looks for the field first: mMissing gives
             // silence, mCount the package message.
             COM_Array<Node>* member = COM_Array<Node>::New();
             c.getAssociationFromMetaFields("mCount", *member); // no package
             EXPECT_EQ(member->size(), 0u);
             member->Delete();
         },
         "no associated packages \n"},
        {[](const MM_Class& c) {
             COM_Map<std::string, Node>* member = COM_Map<std::string, Node>::New();
             c.getAssociationFromMetaFields("mCount", *member);
             member->Delete();
         },
         "package null \n"},
        {[](const MM_Class& c) { EXPECT_EQ(c.getAssociationFromMetaFields("mCount"), nullptr); },
         "no associated packages \n"},
    };
    // The captured text must equal the message in full, so an empty message demands silence.
    for (const auto& c : cases)
        EXPECT_EQ(captured(c.read, *mclass), c.message);
    mclass->Delete();
}

TEST_F(MM_ClassTest, MissingAssociationFieldsInAPackage) {
    Node* node = Node::New();
    // The class now has a package but no fields, so the readers get past the package check and
    // report the missing field instead.
    MM_Class* root = rootFor(*node);
    COM_Array<Node>* array = COM_Array<Node>::New();
    COM_Map<std::string, Node>* map = COM_Map<std::string, Node>::New();
    StdoutCapture capture;
    capture.start();
    root->getAssociationFromMetaFields("mChildren", *array);
    root->getAssociationFromMetaFields("mNamed", *map);
    EXPECT_EQ(capture.stop(), "no association mChildren stored in class 4Node.\n"
                              "no association of name mNamed stored in class 4Node.\n");
    map->Delete();
    array->Delete();
    node->Delete();
}

TEST_F(MM_ClassTest, NullMembersWriteNoField) {
    MM_Class* mclass = MM_Class::New();
    // The casts give each null a pointer type, which selects the overload for an object, an array
    // or a vector. None of them may leave even an empty field behind.
    mclass->addAssociationToMetaFields("mNext", static_cast<const MM_Object*>(nullptr));
    mclass->addAssociationToMetaFields("mChildren", static_cast<const COM_Array<Node>*>(nullptr));
    mclass->addAttributeToMetaFields("mReals", static_cast<const std::vector<double>*>(nullptr));
    EXPECT_EQ(mclass->getMetaFields().size(), 0u);
    mclass->Delete();
}

// A shared object is written once and both references name it; a cycle ends.
TEST_F(MM_ClassTest, SharedAndCyclicAssociationsAreWrittenOnce) {
    Node* a = Node::New();
    Node* b = Node::New();
    a->setNext(b);
    // With this link the graph is a cycle: a save that did not notice objects already written
    // would never end.
    b->setNext(a); // cycle
    a->mChildren->add(b);
    a->mChildren->add(b);
    a->mNamed->put("x", b);

    // The root class must be in the package before the save, since the classes made for associated
    // objects are looked up and stored there.
    MM_Class* root = rootFor(*a);
    a->saveToMetaClass(*root);
    // The package holds one class for a and one for b, although a refers to b four times and b
    // refers back to a.
    EXPECT_EQ(factory->getMetaClasses().size(), 2u);
    const MM_Class* bClass = factory->getFromMetaClasses(b->getIdentityString());
    ASSERT_NE(bClass, nullptr);
    std::string named;
    // An association is stored as the identity text of the object it points to, not as a nested
    // copy.
    bClass->getFromMetaFields("mNext")->getFromMetaValue(named);
    EXPECT_EQ(named, a->getIdentityString());
    std::vector<std::string> children;
    root->getFromMetaFields("mChildren")->getFromMetaValues(children);
    // The array holds b twice, and both entries are kept: sharing removes repeated classes, not
    // repeated references.
    EXPECT_EQ(children, std::vector<std::string>(2, b->getIdentityString()));

    // Reading back through the same package makes one new object per identity.
    MM_Object* loaded = factory->NewInstanceFromMetaClass(*root);
    Node* a2 = dynamic_cast<Node*>(loaded);
    ASSERT_NE(a2, nullptr);
    // Loading makes new objects even though the saved ones are still alive.
    EXPECT_NE(a2, a);
    Node* b2 = a2->mNext;
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->mNext, a2);
    EXPECT_EQ(a2->mChildren->get(0), b2);
    EXPECT_EQ(a2->mChildren->get(1), b2);
    EXPECT_EQ(a2->mNamed->get("x"), b2);

    // Both cycles, the original and the loaded one, are opened before their objects are given up.
    b->setNext(nullptr);
    b2->setNext(nullptr);
    loaded->Delete();
    // The factory also holds a reference to each object it made, so Delete on the loaded root is
    // not enough; this call drops the cached ones. Neither a2 nor b2 may be used after it.
    factory->resetInstanciatedClasses();
    b->Delete();
    a->Delete();
}

TEST_F(MM_ClassTest, ElementsOfAnotherClassAreSkippedWithAMessage) {
    Node* node = Node::New();
    Leaf* leaf = Leaf::New();
    Node* child = Node::New();
    MM_Class* root = rootFor(*node);
    // A field naming a leaf, a node and an identity the package does not hold.
    MM_Field* field = MM_Field::New("mChildren");
    // Each call appends to the field, so it ends with three identities in this order: leaf, child,
    // and one that no class in the package has.
    field->setMetaValues(*leaf);
    field->setMetaValues(*child);
    field->setMetaValues(std::vector<std::string>{"4Node@0"});
    root->addToMetaFields(field);
    field->Delete();
    MM_Class* leafClass = MM_Class::New(*leaf);
    MM_Class* childClass = MM_Class::New(*child);
    // The package needs a class for each identity to be resolved. These two carry only an id and a
    // name, with no fields.
    factory->addToMetaClasses(leafClass);
    factory->addToMetaClasses(childClass);
    leafClass->Delete();
    childClass->Delete();

    COM_Array<Node>* read = COM_Array<Node>::New();
    StdoutCapture capture;
    capture.start();
    root->getAssociationFromMetaFields("mChildren", *read);
    const std::string output = capture.stop(); // the loaded objects report their own fields too
    // The message names the leaf's identity but the class that owns the field, 4Node, not the
    // class of the element.
    const std::size_t impossible = output.find("impossible to create an instance of " +
                                               leaf->getIdentityString() + " from class 4Node.\n");
    EXPECT_NE(impossible, std::string::npos);
    EXPECT_GT(output.find("no object 4Node@0 stored.\n"), impossible);
    // Only the child is added: an element that is of the wrong type or unknown is left out, and no
    // null takes its place.
    EXPECT_EQ(read->size(), 1u);

    read->Delete();
    // The array has given up its elements, but the factory still caches the objects it made,
    // including the leaf that was not added.
    factory->resetInstanciatedClasses();
    child->Delete();
    leaf->Delete();
    node->Delete();
}

TEST_F(MM_ClassTest, UnknownClassNameIsReported) {
    Node* node = Node::New();
    MM_Class* root = rootFor(*node);
    MM_Class* stranger = MM_Class::New();
    // Id and name are set by hand because no object of this class exists. The package can find the
    // entry, but the factory cannot make an object from its name.
    stranger->setId("7Unknown@1");
    stranger->setName("7Unknown");
    factory->addToMetaClasses(stranger);
    stranger->Delete();
    // An association field is an ordinary field holding an identity as text, so writing the string
    // directly has the same effect as saving a pointer.
    root->addAttributeToMetaFields("mNext", std::string("7Unknown@1"));
    StdoutCapture capture;
    capture.start();
    EXPECT_EQ(root->getAssociationFromMetaFields("mNext"), nullptr);
    EXPECT_EQ(capture.stop(), "impossible to create an instance of 7Unknown@1 from class 4Node.\n");
    node->Delete();
}

TEST_F(MM_ClassTest, MapFieldWithARepeatedKeyKeepsTheLast) {
    Node* node = Node::New();
    Node* first = Node::New();
    Node* last = Node::New();
    MM_Class* root = rootFor(*node);
    MM_Field* field = MM_Field::New("mNamed");
    field->setMetaValues(std::map<std::string, std::string>{{"k", first->getIdentityString()}});
    // A std::map cannot hold a key twice, so the repeated "k" takes two calls, each appending its
    // entry to the field.
    field->setMetaValues(std::map<std::string, std::string>{{"k", last->getIdentityString()}});
    root->addToMetaFields(field);
    field->Delete();
    // Both identities get a class in the package, so either could be resolved; which one ends
    // under "k" depends only on the order of the entries.
    for (Node* n : {first, last}) {
        MM_Class* c = MM_Class::New(*n);
        factory->addToMetaClasses(c);
        c->Delete();
    }
    COM_Map<std::string, Node>* read = COM_Map<std::string, Node>::New();
    StdoutCapture quiet; // the node reports the fields its empty class lacks
    quiet.start();
    root->getAssociationFromMetaFields("mNamed", *read);
    quiet.stop();
    ASSERT_EQ(read->size(), 1u);
    // The comparison is by pointer with the factory's cached instance: the new object must be the
    // one made for the last identity.
    EXPECT_EQ(read->get("k"), factory->getFromInstanciatedClasses(last->getIdentityString()));
    read->Delete();
    factory->resetInstanciatedClasses();
    last->Delete();
    first->Delete();
    node->Delete();
}

TEST_F(MM_ClassTest, JoiningAPackageTakesOneReferenceAndLeavingGivesItBack) {
    MM_Class* mclass = MM_Class::New();
    // The id comes before the package because the package files the class under it.
    mclass->setId("x");
    // The starting count is recorded and later compared by difference, so the test does not depend
    // on how many references a new factory has.
    const std::int32_t before = factory->getReferenceCount();
    // One call sets up both directions: the class refers to the package, and the package can find
    // the class by id.
    mclass->setMetaPackage(factory);
    EXPECT_EQ(mclass->getMetaPackage(), factory);
    EXPECT_EQ(factory->getFromMetaClasses("x"), mclass);
    EXPECT_EQ(factory->getReferenceCount(), before + 1);
    // This count follows the back-links from classes, apart from the total reference count checked
    // above.
    EXPECT_EQ(factory->getInverseAgregatedObjectsCount(), 1u);

    mclass->resetMetaPackage();
    EXPECT_EQ(mclass->getMetaPackage(), nullptr);
    EXPECT_EQ(factory->getFromMetaClasses("x"), nullptr);
    EXPECT_EQ(factory->getReferenceCount(), before);
    EXPECT_EQ(factory->getInverseAgregatedObjectsCount(), 0u);
    mclass->Delete();
}

// A package that refuses a class does not hold it, so the class must not hold the package:
// its reference would outlive the package's own count of back-links.
TEST_F(MM_ClassTest, ClassRefusedByAPackageDoesNotJoinIt) {
    MM_Class* holder = MM_Class::New();
    holder->setId("x");
    factory->addToMetaClasses(holder);
    MM_Class* twin = MM_Class::New();
    twin->setId("x");
    // The id "x" is already taken by holder, so the package refuses twin, and twin must end
    // without a package. The single back-link counted below is the holder's.
    twin->setMetaPackage(factory);
    EXPECT_EQ(twin->getMetaPackage(), nullptr);
    EXPECT_EQ(factory->getFromMetaClasses("x"), holder);
    EXPECT_EQ(factory->getInverseAgregatedObjectsCount(), 1u);
    twin->Delete();
    holder->Delete();
}

TEST_F(MM_ClassTest, ChangingThePackageLeavesTheOldOne) {
    NodeFactory* other = NodeFactory::New();
    MM_Class* mclass = MM_Class::New();
    mclass->setId("x");
    // Adding from the package's side links the class back too, which is why the move below also
    // has to clear the factory's count.
    factory->addToMetaClasses(mclass);
    // No reset is needed first: setting a new package takes the class out of the old one.
    mclass->setMetaPackage(other);
    EXPECT_EQ(factory->getFromMetaClasses("x"), nullptr);
    EXPECT_EQ(other->getFromMetaClasses("x"), mclass);
    EXPECT_EQ(factory->getInverseAgregatedObjectsCount(), 0u);
    // The class lives on here, since the other package still holds it.
    mclass->Delete();
    other->Delete(); // frees the class with it
}

TEST_F(MM_ClassTest, TextForm) {
    MM_Class* mclass = MM_Class::New();
    mclass->setId("4Node@3");
    mclass->setName("4Node");
    // Field b is added before a, yet the text lists a first: fields come out ordered by name, not
    // by insertion.
    mclass->addAttributeToMetaFields("b", std::int32_t{2});
    mclass->addAttributeToMetaFields("a", std::int32_t{1});
    // Each value line is its index followed by MM_Value::toString. For a plain attribute the key
    // is empty, which gives "0:", then "key:", a blank and "value:1". The first line end comes
    // from the value itself.
    EXPECT_EQ(mclass->toString(), mclass->getIdentityString() + " id:4Node@3 name:4Node\n"
                                                                "\ta\t 0:key: value:1\n\n\n"
                                                                "\tb\t 0:key: value:2\n\n\n");
    mclass->Delete();
}

} // namespace
