// Tests of MM_ClassFactory: making objects by class name and the three document operations,
// including a save that fails part-way.
#include "MM_ClassFactory.h"
#include "LeakCheckedTest.h"
#include "StdoutCapture.h"
#include "TempDir.h"
#include "TestObjects.h"

#include <csignal>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixture for the factory tests. GoogleTest builds a new fixture object for each test, so each has
// its own TempDir object and names such as model.xml can be reused.
class MM_ClassFactoryTest : public LeakCheckedTest {
protected:
    TempDir dir;
};

TEST_F(MM_ClassFactoryTest, MakesTheMetaModelClassesByName) {
    // The names carry their length in front, as GCC and Clang write type names: "8MM_Class" is 8
    // characters long. A name in another case without that prefix, an empty name and MM_Package
    // give null.
    const struct {
        const char* name;
        const char* made; // type name of the new object, or null
    } cases[] = {
        {"8MM_Class", "MM_Class"}, {"15MM_ClassFactory", "MM_ClassFactory"},
        {"8MM_Field", "MM_Field"}, {"8MM_Value", "MM_Value"},
        {"10MM_Package", nullptr}, {"", nullptr},
        {"mm_class", nullptr},
    };
    MM_ClassFactory* factory = MM_ClassFactory::New();
    COM_Array<MM_Object>* none = COM_Array<MM_Object>::New();
    for (const auto& c : cases) {
        MM_Object* object = factory->NewInstance(c.name, *none);
        // A null result ends the pass here, because the steps below call methods on the object and
        // then Delete it.
        if (c.made == nullptr) {
            EXPECT_EQ(object, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(object, nullptr) << c.name;
        // The two name forms differ: the last entry of getTypes is the bare "MM_Class", while
        // getClassName returns the prefixed "8MM_Class" that NewInstance accepts.
        EXPECT_EQ(object->getTypes().back(), c.made) << c.name;
        EXPECT_EQ(object->getClassName(), c.name);
        object->Delete();
    }
    none->Delete();
    factory->Delete();
}

TEST_F(MM_ClassFactoryTest, SavedGraphLoadsBackEqualWithSharingKept) {
    Node* root = Node::New();
    Node* shared = Node::New();
    Leaf* stray = Leaf::New(); // not a Node: skipped when the array is read back
    // Quotes and a closing tag inside the text would end the value early if the writer copied them
    // as plain markup.
    root->mLabel = "root \"quoted\" </MM_VALUE>";
    root->mReal = -1.25e-7;
    // The value is above 2147483647, so a path through a signed 32-bit integer would not bring it
    // back.
    root->mCount = 4000000000u;
    root->mFlag = true;
    root->mByte = 200;
    root->mReals = {0.1, 12.3456789};
    root->mComplexes = {{1.0, -2.0}};
    root->mTexts = {{"English", "Open"}, {"French", "Ouvrir"}};
    // The same object is reached by a pointer, an array element and a map entry, so the load must
    // resolve all three to one new object.
    root->setNext(shared);
    root->mChildren->add(shared);
    root->mNamed->put("again", shared);
    shared->mLabel = "shared";
    shared->setNext(root); // a cycle back to the root

    NodeFactory* factory = NodeFactory::New();
    ASSERT_EQ(factory->save(dir.file("graph.xml"), *root), 0);
    // One class for root and one for shared: neither the repeated references nor the cycle adds
    // another.
    EXPECT_EQ(factory->getMetaClasses().size(), 2u);
    factory->Delete();

    // A second factory does the load, so the result can come only from the file and not from state
    // kept by the save.
    factory = NodeFactory::New();
    StdoutCapture capture;
    capture.start();
    MM_Object* object = factory->load(dir.file("graph.xml"));
    EXPECT_EQ(capture.stop(), "");
    Node* loaded = dynamic_cast<Node*>(object);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->mLabel, root->mLabel);
    EXPECT_DOUBLE_EQ(loaded->mReal, -1.25e-7);
    EXPECT_EQ(loaded->mCount, 4000000000u);
    EXPECT_TRUE(loaded->mFlag);
    EXPECT_EQ(loaded->mByte, 200);
    ASSERT_EQ(loaded->mReals.size(), 2u);
    // Array elements come back with seven significant digits: 12.3456789 was saved and 12.34568 is
    // read.
    EXPECT_DOUBLE_EQ(loaded->mReals[1], 12.34568);
    EXPECT_EQ(loaded->mComplexes, root->mComplexes);
    EXPECT_EQ(loaded->mTexts, root->mTexts);
    Node* loadedShared = loaded->mNext;
    ASSERT_NE(loadedShared, nullptr);
    EXPECT_EQ(loadedShared->mLabel, "shared");
    EXPECT_EQ(loadedShared->mNext, loaded);
    EXPECT_EQ(loaded->mChildren->get(0), loadedShared);
    EXPECT_EQ(loaded->mNamed->get("again"), loadedShared);

    // Cut the loaded cycle before the references are given up; counted objects that hold each
    // other would never be freed. The original pair needs the same step below.
    loadedShared->setNext(nullptr);
    object->Delete();
    factory->Delete();
    shared->setNext(nullptr);
    shared->Delete();
    stray->Delete();
    root->Delete();
}

TEST_F(MM_ClassFactoryTest, SavingTwiceWritesTheSameFile) {
    Node* node = Node::New();
    node->mLabel = "x";
    MM_ClassFactory* factory = NodeFactory::New();
    ASSERT_EQ(factory->save(dir.file("a.xml"), node), 0);
    // The same factory is used again, so anything left over from the first save would show as a
    // difference between the files.
    ASSERT_EQ(factory->save(dir.file("b.xml"), node), 0);
    EXPECT_EQ(TempDir::read(dir.file("a.xml")), TempDir::read(dir.file("b.xml")));
    EXPECT_EQ(factory->save(dir.file("c.xml"), static_cast<const MM_Object*>(nullptr)), -1);
    factory->Delete();
    node->Delete();
}

TEST_F(MM_ClassFactoryTest, LoadIntoAnObjectOnlyFromADocumentOfItsClass) {
    Node* saved = Node::New();
    saved->mLabel = "from file";
    MM_ClassFactory* factory = NodeFactory::New();
    ASSERT_EQ(factory->save(dir.file("node.xml"), *saved), 0);
    Leaf* leaf = Leaf::New();
    leaf->mWeight = 2.0;
    ASSERT_EQ(factory->save(dir.file("leaf.xml"), *leaf), 0);

    Node* target = Node::New();
    // This form of load fills the given object and returns that same object.
    EXPECT_EQ(factory->load(dir.file("node.xml"), *target), target);
    EXPECT_EQ(target->mLabel, "from file");
    target->mLabel = "mine";
    // The document's root is a Leaf and the target a Node: the target is returned untouched. The
    // return value therefore does not tell whether anything was read.
    EXPECT_EQ(factory->load(dir.file("leaf.xml"), *target), target);
    EXPECT_EQ(target->mLabel, "mine");

    StdoutCapture capture;
    capture.start();
    // A missing file prints one message per call. Loading into an object still returns the object,
    // while the form that makes one returns null.
    EXPECT_EQ(factory->load(dir.file("missing.xml"), *target), target);
    EXPECT_EQ(factory->load(dir.file("missing.xml")), nullptr);
    EXPECT_EQ(capture.stop(), "ERROR:" + dir.file("missing.xml") + " can not be opened !! \n" +
                                  "ERROR:" + dir.file("missing.xml") + " can not be opened !! \n");
    EXPECT_EQ(target->mLabel, "mine");

    target->Delete();
    leaf->Delete();
    saved->Delete();
    factory->Delete();
}

// Writing the new document fails part-way (the file size limit stands in for a full disk):
// the old document must still be there, whole, and no temporary file be left behind.
TEST_F(MM_ClassFactoryTest, FailedSaveKeepsThePreviousFile) {
    Node* node = Node::New();
    // Even at one character per number, 2000 values exceed the 1024-byte limit set below, so the
    // write cannot complete.
    node->mReals.assign(2000, 1.0);
    MM_ClassFactory* factory = NodeFactory::New();
    const std::string file = dir.file("model.xml");
    TempDir::write(file, "previous document");

    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Copying the old limits keeps the hard limit as it was; only the soft limit is lowered, so
    // the process may raise it again afterwards.
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    StdoutCapture capture;
    capture.start();
    const int result = factory->save(file, *node);
    const std::string output = capture.stop();
    // Limit and handler are put back before the first check, so that neither later writes nor the
    // second save run under the small limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, -1);
    EXPECT_EQ(output, "ERROR:" + file + " can not be created !! \n");
    EXPECT_EQ(TempDir::read(file), "previous document");
    int entries = 0;
    if (DIR* folder = opendir(dir.path().c_str())) {
        // The entries "." and ".." are left out, while a longer hidden name such as ".model.tmp"
        // is counted as a leftover file.
        while (const dirent* entry = readdir(folder))
            if (entry->d_name[0] != '.' || std::string(entry->d_name).size() > 2)
                ++entries;
        closedir(folder);
    }
    // The one entry is model.xml itself. If the folder could not be opened, the count stays 0 and
    // this check fails too.
    EXPECT_EQ(entries, 1);

    // The same factory must work again after a failed save, now that the limit is lifted.
    EXPECT_EQ(factory->save(file, *node), 0);
    EXPECT_GT(TempDir::read(file).size(), 2000u);
    factory->Delete();
    node->Delete();
}

TEST_F(MM_ClassFactoryTest, ReplacedFileKeepsItsPermissionsAndLinks) {
    Node* node = Node::New();
    MM_ClassFactory* factory = NodeFactory::New();
    const std::string file = dir.file("model.xml");
    TempDir::write(file, "old");
    // Under the common umask 022 a newly created file would get 0644, so finding 0640 afterwards
    // shows that the old mode was carried over.
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    const std::string link = dir.file("link.xml");
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);

    ASSERT_EQ(factory->save(link, *node), 0);
    struct stat status {};
    // lstat examines the link itself, where stat would follow it. The save must write through the
    // link and not replace it with a plain file.
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // The twelve characters are a newline, "<" and the ten letters of MM_PACKAGE: the document
    // begins with an empty line.
    EXPECT_EQ(TempDir::read(file).substr(0, 12), "\n<MM_PACKAGE");
    factory->Delete();
    node->Delete();
}

TEST_F(MM_ClassFactoryTest, AFactoryIsReusableAndFreesWhatItLoaded) {
    Node* node = Node::New();
    NodeFactory* factory = NodeFactory::New();
    ASSERT_EQ(factory->save(dir.file("n.xml"), *node), 0);
    for (int i = 0; i < 2; ++i) {
        MM_Object* loaded = factory->load(dir.file("n.xml"));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->getReferenceCount(), 2); // the caller and the cache
        // This gives up only the caller's reference; the factory's cache still holds the object.
        loaded->Delete();
        // The count is 1 after the second pass as well, so the class from the first load has left
        // the factory instead of adding up to 2.
        EXPECT_EQ(factory->getInverseAgregatedObjectsCount(), 1u);
    }
    factory->Delete();
    node->Delete();
}

} // namespace
