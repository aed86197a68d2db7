// A file is read only when it is a regular file within its limit, and reading stops at its end.
#include "COM_InputFile.h"
#include "HostileFile.h"
#include "TempDir.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <istream>
#include <string>

namespace {

// Checks that a file is judged by its kind and size before any content is handed out, and that
// accepted files arrive complete. Refused files give a status, no content and no stream. An
// accepted file can be read as a stream buffer, in one call or through a C stream, and each way
// gets a fresh object.
TEST(InputFileTest, HostileFilesAreRefusedWithoutBeingRead) {
    const struct {
        HostileFile::Kind kind;
        COM_InputFile::Status status;
    } cases[] = {{HostileFile::FIFO, COM_InputFile::NOT_REGULAR},
                 {HostileFile::ENDLESS_DEVICE, COM_InputFile::NOT_REGULAR},
                 {HostileFile::HUGE_SPARSE, COM_InputFile::TOO_LARGE},
                 {HostileFile::FOLDER, COM_InputFile::NOT_REGULAR}};
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(HostileFile::name(c.kind));
        const std::string name = dir.file("hostile");
        // The 2048 passed here is twice the limit of 1024 used below, so the sparse file must be
        // refused for its size.
        ASSERT_TRUE(HostileFile::make(c.kind, name, 2048));
        // A FIFO without a writer would block here if it were opened for a plain read.
        COM_InputFile file(name, 1024);
        EXPECT_EQ(file.getStatus(), c.status);
        EXPECT_FALSE(file.isOpen());
        std::string content;
        file.readAll(content);
        EXPECT_EQ(content, "");
        EXPECT_EQ(file.takeFile(), nullptr);
        // The next case creates its file under the same name, so the path must be free again.
        std::filesystem::remove_all(name);
    }
}

// Only the size refusal mentions the limit. The text is built from the arguments alone, so "a.xml"
// need not exist.
TEST(InputFileTest, RefusalNamesTheFileTheReasonAndTheLimit) {
    EXPECT_EQ(COM_InputFile::refusal("a.xml", COM_InputFile::TOO_LARGE, 1024),
              "a.xml can not be read: the file is larger than its size limit of 1024 bytes");
    EXPECT_EQ(COM_InputFile::refusal("a.xml", COM_InputFile::NOT_REGULAR, 1024),
              "a.xml can not be read: it is not a regular file");
    COM_InputFile missing("/nonexistent/a.xml", 1024);
    EXPECT_EQ(missing.getStatus(), COM_InputFile::MISSING);
}

TEST(InputFileTest, RegularFileIsReadToItsEndThroughEachInterface) {
    TempDir dir;
    const std::string text(100000, 'x');
    TempDir::write(dir.file("a"), text + "end");
    {
        // Exactly at the limit is still read.
        COM_InputFile file(dir.file("a"), text.size() + 3);
        ASSERT_TRUE(file.isOpen());
        EXPECT_EQ(file.getSize(), text.size() + 3);
        std::istream in(&file);
        std::string word;
        in >> word;
        // The text has no white space, so one extraction takes all 100003 characters and stops
        // only at the end of the file, which sets eof.
        EXPECT_EQ(word, text + "end");
        EXPECT_TRUE(in.eof());
    }
    {
        COM_InputFile file(dir.file("a"), 1 << 20);
        // readAll() appends, so what the string already held must stay in front.
        std::string content = "<";
        file.readAll(content);
        EXPECT_EQ(content, "<" + text + "end");
    }
    {
        COM_InputFile file(dir.file("a"), 1 << 20);
        // The caller takes over the stream and has to close it.
        std::FILE* stream = file.takeFile();
        ASSERT_NE(stream, nullptr);
        // The buffer is 7 bytes longer than the file, so fread() asks for more than there is and
        // its count shows where the file ends.
        std::string content(text.size() + 10, '\0');
        content.resize(std::fread(content.data(), 1, content.size(), stream));
        std::fclose(stream);
        EXPECT_EQ(content, text + "end");
    }
    TempDir::write(dir.file("b"), text);
    COM_InputFile tooLarge(dir.file("b"), text.size() - 1);
    EXPECT_EQ(tooLarge.getStatus(), COM_InputFile::TOO_LARGE);
}

} // namespace
