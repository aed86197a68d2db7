// Tests of MM_Package: the class registry and its back-link rule, the object cache and
// making objects from meta classes.
#include "MM_Package.h"
#include "LeakCheckedTest.h"
#include "StdoutCapture.h"
#include "TestObjects.h"

#include <string>

namespace {

class MM_PackageTest : public LeakCheckedTest {
protected:
    static MM_Class* classWithId(const std::string& id, const std::string& name = "4Node") {
        MM_Class* mclass = MM_Class::New();
        mclass->setId(id);
        mclass->setName(name);
        return mclass;
    }
};

TEST_F(MM_PackageTest, AnIdHoldsOneClass) {
    NodeFactory* package = NodeFactory::New();
    MM_Class* first = classWithId("a");
    MM_Class* second = classWithId("a");
    EXPECT_TRUE(package->addToMetaClasses(first));
    EXPECT_FALSE(package->addToMetaClasses(first));
    EXPECT_FALSE(package->addToMetaClasses(second));
    EXPECT_EQ(package->getFromMetaClasses("a"), first);
    EXPECT_EQ(first->getMetaPackage(), package);
    EXPECT_EQ(second->getMetaPackage(), nullptr);
    EXPECT_EQ(package->getInverseAgregatedObjectsCount(), 1u);

    // The root names the class already stored under that id.
    package->setRootMetaClass(second);
    EXPECT_EQ(package->getRootMetaClass(), first);

    // Removal of a class whose id is not stored does nothing.
    MM_Class* stranger = classWithId("zz");
    package->removeFromMetaClasses(stranger);
    EXPECT_EQ(package->getMetaClasses().size(), 1u);

    stranger->Delete();
    second->Delete();
    first->Delete();
    package->Delete();
}

TEST_F(MM_PackageTest, EmptyIdIsRefusedWithAWarning) {
    NodeFactory* package = NodeFactory::New();
    MM_Class* mclass = MM_Class::New();
    StdoutCapture capture;
    capture.start();
    EXPECT_FALSE(package->addToMetaClasses(mclass));
    EXPECT_EQ(capture.stop(), "WARNING id of meta class " + mclass->getIdentityString() +
                                  " is empty !! can not be added to the package.\n"
                                  "Set the id of the class to the instance class id it refers.\n");
    EXPECT_EQ(package->getMetaClasses().size(), 0u);
    mclass->Delete();
    package->Delete();
}

TEST_F(MM_PackageTest, ResetDetachesEveryClassAndFreesThoseNobodyHolds) {
    NodeFactory* package = NodeFactory::New();
    MM_Class* kept = classWithId("a");
    MM_Class* dropped = classWithId("b");
    package->setRootMetaClass(kept);
    package->addToMetaClasses(dropped);
    dropped->Delete();
    EXPECT_EQ(package->getReferenceCount(), 3);

    package->resetMetaClasses();
    EXPECT_EQ(package->getRootMetaClass(), nullptr);
    EXPECT_EQ(package->getMetaClasses().size(), 0u);
    EXPECT_EQ(kept->getMetaPackage(), nullptr);
    EXPECT_EQ(kept->getReferenceCount(), 1);
    EXPECT_EQ(package->getReferenceCount(), 1);
    EXPECT_EQ(liveObjectsSinceStart(), 3 + 2); // package with its two maps, kept with its one
    kept->Delete();
    package->Delete();
}

TEST_F(MM_PackageTest, ReleasingTheLastOutsideReferenceFreesPackageAndClasses) {
    NodeFactory* package = NodeFactory::New();
    for (const char* id : {"a", "b", "c"}) {
        MM_Class* mclass = classWithId(id);
        package->addToMetaClasses(mclass);
        mclass->Delete();
    }
    EXPECT_EQ(package->getReferenceCount(), 4);
    package->Delete(); // the leak check proves everything is gone
}

TEST_F(MM_PackageTest, OneObjectPerIdAndEachCallHandsOutOneReference) {
    NodeFactory* package = NodeFactory::New();
    MM_Class* mclass = classWithId("4Node@1");
    package->addToMetaClasses(mclass);
    StdoutCapture quiet; // the node reports the fields its empty class lacks
    quiet.start();
    MM_Object* first = package->NewInstanceFromMetaClass(*mclass);
    MM_Object* second = package->NewInstanceFromMetaClass(*mclass);
    quiet.stop();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->getReferenceCount(), 3); // two callers and the cache
    EXPECT_EQ(package->getFromInstanciatedClasses("4Node@1"), first);
    first->Delete();
    second->Delete();

    MM_Class* unknown = classWithId("7Unknown@2", "7Unknown");
    EXPECT_EQ(package->NewInstanceFromMetaClass(*unknown), nullptr);
    EXPECT_EQ(package->getFromInstanciatedClasses("7Unknown@2"), nullptr);

    package->removeFromInstanciatedClasses("4Node@1");
    EXPECT_EQ(package->getFromInstanciatedClasses("4Node@1"), nullptr);
    unknown->Delete();
    mclass->Delete();
    package->Delete();
}

TEST_F(MM_PackageTest, ACacheEntryIsReplacedAndReleased) {
    NodeFactory* package = NodeFactory::New();
    Node* a = Node::New();
    Node* b = Node::New();
    package->addToInstanciatedClasses("id", a);
    package->addToInstanciatedClasses("id", b);
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(b->getReferenceCount(), 2);
    package->resetInstanciatedClasses();
    EXPECT_EQ(b->getReferenceCount(), 1);
    a->Delete();
    b->Delete();
    package->Delete();
}

TEST_F(MM_PackageTest, TextForm) {
    NodeFactory* package = NodeFactory::New();
    EXPECT_EQ(package->toString(), package->getIdentityString() + " Root:\n");
    MM_Class* mclass = classWithId("a");
    package->setRootMetaClass(mclass);
    EXPECT_EQ(package->toString(),
              package->getIdentityString() + " Root:a\n" + mclass->toString() + "\n");
    mclass->Delete();
    package->Delete();
}

// A package described by a document of its own: its classes come back stored under their ids
// and belonging to it, so its back-link count matches the references its classes hold.
TEST_F(MM_PackageTest, PackageLoadedFromADocumentLivesWhileReferenced) {
    MM_ClassFactory* saved = MM_ClassFactory::New();
    for (const char* id : {"a", "b"}) {
        MM_Class* mclass = classWithId(id);
        mclass->addAttributeToMetaFields("mLabel", std::string(id));
        saved->addToMetaClasses(mclass);
        mclass->Delete();
    }
    NodeFactory* writer = NodeFactory::New();
    MM_Class* root = MM_Class::New(*saved);
    writer->setRootMetaClass(root);
    saved->saveToMetaClass(*root);
    root->Delete();

    // The saved classes carry their own "mMetaPackage" link; drop it in one of them, as a
    // document written by another hand might.
    COM_Array<MM_Class>* described = COM_Array<MM_Class>::New();
    writer->getMetaClasses(*described);
    for (unsigned long i = 0; i < described->size(); ++i)
        if (MM_Field* link = (*described)[i].getFromMetaFields("mMetaPackage")) {
            (*described)[i].removeFromMetaFields(link);
            break;
        }
    described->Delete();

    MM_Object* object = writer->NewInstanceFromMetaClass(*writer->getRootMetaClass());
    MM_Package* loaded = dynamic_cast<MM_Package*>(object);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getMetaClasses().size(), 2u);
    for (const char* id : {"a", "b"}) {
        ASSERT_NE(loaded->getFromMetaClasses(id), nullptr);
        EXPECT_EQ(loaded->getFromMetaClasses(id)->getMetaPackage(), loaded);
    }
    loaded->addReference(nullptr); // an outside holder besides the caller and the cache
    object->Delete();
    writer->resetInstanciatedClasses();
    ASSERT_EQ(loaded->getReferenceCount(), 3); // the outside holder and the two classes
    EXPECT_EQ(loaded->getFromMetaClasses("a")->getId(), "a");
    loaded->Delete();
    writer->Delete();
    saved->Delete();
}

TEST_F(MM_PackageTest, NestingBeyondTheBoundYieldsNull) {
    // Each node loads the next while it loads itself, one level deeper each time; a document
    // chaining more nodes than the bound stops at it instead of exhausting the stack.
    NodeFactory* package = NodeFactory::New();
    const unsigned chain = MM_Package::MAX_INSTANCIATION_DEPTH + 10;
    auto id = [](unsigned i) { return "4Node@" + std::to_string(i); };
    for (unsigned i = 0; i < chain; ++i) {
        MM_Class* mclass = classWithId(id(i));
        if (i + 1 < chain)
            mclass->addAttributeToMetaFields("mNext", id(i + 1));
        package->addToMetaClasses(mclass);
        mclass->Delete();
    }
    StdoutCapture capture;
    capture.start();
    MM_Object* first = package->NewInstanceFromMetaClass(*package->getFromMetaClasses(id(0)));
    const std::string output = capture.stop();
    ASSERT_NE(first, nullptr);
    unsigned length = 0;
    for (const Node* node = dynamic_cast<Node*>(first); node != nullptr; node = node->mNext)
        ++length;
    EXPECT_EQ(length, MM_Package::MAX_INSTANCIATION_DEPTH);
    const std::string cut = id(MM_Package::MAX_INSTANCIATION_DEPTH);
    EXPECT_NE(output.find("impossible to create an instance of " + cut + " from class 4Node.\n"),
              std::string::npos);
    first->Delete();
    package->Delete();
}

} // namespace
