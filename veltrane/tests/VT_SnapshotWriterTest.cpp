// The parameter snapshot written by a copy of the process: the document is the one written in
// place, with the values the problem had when it was started, the objects made afterwards are
// numbered as if it had been written in place, and a document that can not be written says so.
#include "ProblemTest.h"

#include "VT_LoaderWriter.h"
#include "VT_SnapshotWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

class SnapshotWriterTest : public ProblemTest {
protected:
    /// text with every identity number from first on written as its distance from first.
    static std::string fromNumber(const std::string& text, std::uint32_t first) {
        static const std::regex id("@([0-9]+)");
        std::string out;
        auto last = text.cbegin();
        for (std::sregex_iterator it(text.begin(), text.end(), id), end; it != end; ++it) {
            const unsigned long n = std::stoul((*it)[1].str());
            out.append(last, (*it)[0].first);
            out += n >= first ? "@+" + std::to_string(n - first) : (*it)[0].str();
            last = (*it)[0].second;
        }
        out.append(last, text.cend());
        return out;
    }
    /// The document's lines with each class block as one entry, in sorted order: a document
    /// lists its classes in the text order of their identities, which renumbering changes.
    static std::vector<std::string> classes(const std::string& document) {
        std::vector<std::string> blocks;
        std::istringstream in(document);
        std::string line;
        std::string block;
        while (std::getline(in, line)) {
            block += line + "\n";
            // A class ends with its closing tag; the package's own lines stand alone.
            if (line == "\t</MM_CLASS>" || line.rfind('\t', 0) != 0) {
                blocks.push_back(block);
                block.clear();
            }
        }
        blocks.push_back(block);
        std::sort(blocks.begin(), blocks.end());
        return blocks;
    }
};

TEST_F(SnapshotWriterTest, TheCopyWritesTheDocumentOfTheProblemAsStartedAndNumbersLikeInPlace) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_P_METHOD, 2);
    captured([&] {
        ASSERT_TRUE(problem->getMilieu()->create());
        ASSERT_EQ(problem->initialize(), 0);
    });

    const std::uint32_t beforeCopy = COM_Object::getObjectsNumber();
    bool written = false;
    captured([&] {
        VT_SnapshotWriter snapshot;
        snapshot.start(*problem, mFolder.file("copy.xml"));
        // The run goes on meanwhile: the copy keeps the problem as it was.
        problem->setMaxTimeStepsNumber(7);
        written = snapshot.finish();
    });
    EXPECT_TRUE(written);
    problem->setMaxTimeStepsNumber(2);

    const std::uint32_t inPlace = COM_Object::getObjectsNumber();
    VT_LoaderWriter* writer = VT_LoaderWriter::New();
    writer->setProblem(*problem);
    captured([&] { EXPECT_TRUE(writer->save(mFolder.file("place.xml"))); });
    writer->Delete();
    const std::uint32_t after = COM_Object::getObjectsNumber();

    EXPECT_GT(inPlace - beforeCopy, 0u);
    EXPECT_EQ(inPlace - beforeCopy, after - inPlace);
    const std::string copy = TempDir::read(mFolder.file("copy.xml"));
    ASSERT_NE(copy.find("MM_PACKAGE"), std::string::npos);
    EXPECT_EQ(classes(fromNumber(copy, beforeCopy)),
              classes(fromNumber(TempDir::read(mFolder.file("place.xml")), inPlace)));
    problem->Delete();
}

// The run looks between steps whether the copy is still at work; looking does not collect it,
// so finish still learns how it ended, failed or not.
TEST_F(SnapshotWriterTest, TheCopySeenToHaveEndedIsStillCollectedWithItsOutcome) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_P_METHOD, 2);
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "written" : "not written");
        const std::string file = mFolder.file(writable ? "copy.xml" : "no such folder/copy.xml");
        bool sawEnd = false;
        bool written = !writable;
        captured([&] {
            ASSERT_TRUE(problem->getMilieu()->create());
            VT_SnapshotWriter snapshot;
            EXPECT_FALSE(snapshot.writing()) << "nothing started";
            snapshot.start(*problem, file);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (snapshot.writing() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawEnd = !snapshot.writing();
            written = snapshot.finish();
            EXPECT_FALSE(snapshot.writing()) << "collected";
        });
        EXPECT_TRUE(sawEnd);
        EXPECT_EQ(written, writable);
        EXPECT_EQ(std::filesystem::exists(file), writable);
    }
    problem->Delete();
}

TEST_F(SnapshotWriterTest, ADocumentThatCanNotBeWrittenFailsWithItsLineOnce) {
    VT_1DProblem* problem = smallProblem(VT_Problem::CN_P_METHOD, 2);
    const std::string file = mFolder.file("no such folder/copy.xml");
    bool written = true;
    const std::string output = captured([&] {
        ASSERT_TRUE(problem->getMilieu()->create());
        VT_SnapshotWriter snapshot;
        snapshot.start(*problem, file);
        written = snapshot.finish();
        // Asked again, the answer stands.
        EXPECT_FALSE(snapshot.finish());
    });
    EXPECT_FALSE(written);
    const std::string line = "ERROR:" + file + " can not be created";
    const std::size_t at = output.find(line);
    EXPECT_NE(at, std::string::npos) << output;
    EXPECT_EQ(output.find(line, at + 1), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(file));
    problem->Delete();
}

} // namespace
