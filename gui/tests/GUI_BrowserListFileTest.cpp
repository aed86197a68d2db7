// Tests of the reader of the help browser's history and bookmark files: lists written by the
// toolkit's own data stream read back whole, the history's limit, null strings, and damaged
// files read up to the first broken record with a line on standard output.
#include "GUI_BrowserListFile.h"

#include "HostileFile.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
// The toolkit's own writer is the reference for the layout the reader expects.
std::string streamed(const QStringList& list) {
    // The stream puts a big-endian 32-bit count first, then for each string its length in bytes
    // and its UTF-16 text. It writes straight into bytes, so nothing has to be flushed before the
    // copy.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << list;
    return bytes.toStdString();
}

// The highest byte comes first: k = 0 shifts by 24 and k = 3 by 0, so 25 becomes 00 00 00 19.
std::string be32(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int k = 0; k < 4; ++k)
        bytes[static_cast<std::size_t>(k)] = static_cast<char>((value >> (24 - 8 * k)) & 0xFF);
    return bytes;
}

QStringList numbered(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("page%1.html").arg(i);
    return list;
}

// The range is half open: numberedTexts(5, 25) gives page5.html to page24.html, twenty texts.
std::vector<std::string> numberedTexts(int from, int to) {
    std::vector<std::string> texts;
    for (int i = from; i < to; ++i)
        texts.push_back("page" + std::to_string(i) + ".html");
    return texts;
}

TEST(BrowserListFile, ReadsWhatTheToolkitWrites) {
    const QString surrogatePair = QString::fromUtf8("\xF0\x9F\x93\x96"); // an emoji
    // In the stream a null string carries the length marker 0xFFFFFFFF and an empty one the length
    // 0, yet both must come back as an empty text.
    const QStringList list{QStringLiteral("doc/index.html"), QString(), QStringLiteral(""),
                           QString::fromUtf8("r\xC3\xA9sum\xC3\xA9.html"),
                           QString::fromUtf8("\xCE\xA9-") + surrogatePair};
    std::vector<std::string> strings;
    std::string problem;
    EXPECT_TRUE(GUI_BrowserListFile::parse(streamed(list), strings, problem)) << problem;
    const std::vector<std::string> expected{"doc/index.html", "", "", "r\xC3\xA9sum\xC3\xA9.html",
                                            "\xCE\xA9-\xF0\x9F\x93\x96"};
    EXPECT_EQ(strings, expected);
    EXPECT_TRUE(problem.empty());
}

TEST(BrowserListFile, UnpairedSurrogateBecomesReplacementCharacter) {
    // The literal is split before the b, because b is a hexadecimal digit and would be drawn into
    // the escape \xBD.
    EXPECT_EQ(GUI_BrowserListFile::utf16ToUtf8({u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD"
                                                                                "b");
    EXPECT_EQ(GUI_BrowserListFile::utf16ToUtf8({char16_t(0xDC00)}), "\xEF\xBF\xBD");
}

TEST(BrowserListFile, DamagedInputKeepsWhatCameBefore) {
    // Two whole records, "ab" and "c", of 4 + 4 and 4 + 2 bytes. The explicit sizes keep the zero
    // bytes, at which a plain literal would end.
    const std::string two = be32(4) + std::string("\0a\0b", 4) + be32(2) + std::string("\0c", 2);
    // Twenty-five strings need at least 100 bytes for their lengths alone, but 8 follow the count.
    // The odd-length row borrows the first 8 bytes of two, which are the record "ab". 0xFFFFFFF0
    // is even and is not the null marker, so it has to fail as a length.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> kept;
        const char* problem; // part of the message
    } cases[] = {
        {"empty file", "", {}, "cut short"},
        {"header cut short", std::string("\0\0", 2), {}, "cut short"},
        {"count beyond the bytes", be32(25) + be32(0) + be32(0), {}, "announces 25 strings"},
        {"huge count", be32(0xFFFFFFFEu), {}, "announces"},
        {"odd length", be32(2) + two.substr(0, 8) + be32(3) + "abc", {"ab"}, "odd length 3"},
        {"length past the end",
         be32(3) + two + be32(40) + std::string(8, 'x'),
         {"ab", "c"},
         "claims 40 bytes"},
        {"record without its length",
         be32(3) + two + std::string("\0\0", 2),
         {"ab", "c"},
         "has no length"},
        {"huge even length", be32(1) + be32(0xFFFFFFF0u), {}, "claims"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old element shows that parse replaces the list it is given, even when it fails on
        // the first bytes.
        std::vector<std::string> strings{"left over"};
        std::string problem;
        EXPECT_FALSE(GUI_BrowserListFile::parse(c.bytes, strings, problem));
        EXPECT_EQ(strings, c.kept);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST(BrowserListFile, BytesAfterTheLastRecordAreIgnored) {
    std::vector<std::string> strings;
    std::string problem;
    // The count of 2 ends the reading, not the end of the bytes.
    EXPECT_TRUE(GUI_BrowserListFile::parse(streamed(numbered(2)) + "trailing", strings, problem));
    EXPECT_EQ(strings, numberedTexts(0, 2));
}

TEST(BrowserListFile, FileReadingKeepsTheLastStringsAndReportsDamage) {
    TempDir dir;
    TempDir::write(dir.file("history25"), streamed(numbered(25)));
    TempDir::write(dir.file("history20"), streamed(numbered(20)));
    // Each record takes 4 + 20 bytes, so with the count the first one ends at byte 28. The cut at
    // 40 leaves the second its length and 8 of its 20 text bytes, hence one string kept.
    TempDir::write(dir.file("damaged"), streamed(numbered(3)).substr(0, 40));

    StdoutCapture capture;
    capture.start();
    EXPECT_EQ(GUI_BrowserListFile::read(dir.file("history25"), 20), numberedTexts(5, 25));
    // A limit of 0 means no limit, while 20 drops the oldest five of the same file.
    EXPECT_EQ(GUI_BrowserListFile::read(dir.file("history25"), 0), numberedTexts(0, 25));
    EXPECT_EQ(GUI_BrowserListFile::read(dir.file("history20"), 20), numberedTexts(0, 20));
    EXPECT_TRUE(GUI_BrowserListFile::read(dir.file("missing"), 20).empty());
    // A missing file gives an empty list and, like the whole files read before it, prints nothing.
    EXPECT_EQ(capture.stop(), "");

    capture.start();
    EXPECT_EQ(GUI_BrowserListFile::read(dir.file("damaged"), 20), numberedTexts(0, 1));
    const std::string line = capture.stop();
    EXPECT_NE(line.find(dir.file("damaged") + " is damaged"), std::string::npos) << line;
    EXPECT_NE(line.find("1 strings kept"), std::string::npos) << line;
}

TEST(BrowserListFile, HostileFileIsRefusedWholeWithALine) {
    TempDir dir;
    for (const HostileFile::Kind kind : HostileFile::kinds()) {
        SCOPED_TRACE(HostileFile::name(kind));
        const std::string name = dir.file(".bookmarks");
        // The size handed over is one byte above the reader's MAX_FILE_SIZE.
        ASSERT_TRUE(HostileFile::make(kind, name, GUI_BrowserListFile::MAX_FILE_SIZE + 1));
        StdoutCapture capture;
        capture.start();
        EXPECT_TRUE(GUI_BrowserListFile::read(name, 0).empty());
        const std::string line = capture.stop();
        EXPECT_NE(line.find(name + " can not be read"), std::string::npos) << line;
        // The next kind is made under the same name, so this one has to go first. remove_all takes
        // a directory as well as a plain file.
        std::filesystem::remove_all(name);
    }
}
} // namespace
