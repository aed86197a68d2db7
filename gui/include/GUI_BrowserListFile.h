// GUI_BrowserListFile: the reader of the help browser's history and bookmark files, each one
// list of strings as the toolkit's data stream writes it. The files come from outside, so the
// reader trusts no count or length it finds in them. No toolkit code: the fuzz target links it
// alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GUI_BrowserListFile {
public:
    GUI_BrowserListFile() = delete;

    /// Reads bytes laid out as a big-endian 32-bit count N followed by N records, each a
    /// big-endian 32-bit byte length L (0xFFFFFFFF: a null string, read as "") and L bytes of
    /// big-endian UTF-16 text. strings receives the texts as UTF-8, in file order. A count that
    /// the bytes cannot hold, an odd length or one past the end stops the reading: strings keeps
    /// what was read before, problem tells what was wrong and the result is false. Bytes after
    /// the N records are ignored.
    static bool parse(const std::string& bytes, std::vector<std::string>& strings,
                      std::string& problem);

    /// Largest history or bookmark file read, in bytes: thousands of long paths. A larger
    /// file is refused whole.
    static constexpr std::uint64_t MAX_FILE_SIZE = std::uint64_t(8) << 20;

    /// Reads the file fileName with parse and keeps at most its last limit strings (limit 0:
    /// all). A missing file gives no string and no message; one that is not a regular file, is
    /// larger than MAX_FILE_SIZE, is unreadable or damaged gives a line on standard output and
    /// the strings read before the damage (none for a file refused whole).
    static std::vector<std::string> read(const std::string& fileName, std::size_t limit);

    /// UTF-16 code units as UTF-8; an unpaired surrogate becomes U+FFFD.
    static std::string utf16ToUtf8(const std::vector<char16_t>& units);
};
