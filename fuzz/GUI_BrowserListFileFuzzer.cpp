// Fuzz target of the help browser's history and bookmark file reader: any bytes give a list of
// valid UTF-8 strings, never more than the count the bytes announce, and a reader that fails
// says why; reading the strings back from their own encoding gives the same list.
//   GUI_BrowserListFileFuzzer fuzz/corpus/GUI_BrowserListFileFuzzer
#include "GUI_BrowserListFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
bool validUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

void appendBigEndian32(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

/// The strings as UTF-16 records again, each code point from its UTF-8 form.
std::string encode(const std::vector<std::string>& strings) {
    std::string bytes;
    appendBigEndian32(bytes, static_cast<std::uint32_t>(strings.size()));
    for (const std::string& text : strings) {
        std::vector<char16_t> units;
        std::size_t i = 0;
        while (i < text.size()) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            std::uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
            for (std::size_t k = 1; k < length; ++k)
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            i += length;
            if (code >= 0x10000) {
                units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
                units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
            } else {
                units.push_back(static_cast<char16_t>(code));
            }
        }
        appendBigEndian32(bytes, static_cast<std::uint32_t>(units.size() * 2));
        for (char16_t unit : units) {
            bytes += static_cast<char>(unit >> 8);
            bytes += static_cast<char>(unit & 0xFF);
        }
    }
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> strings;
    std::string problem;
    const bool whole = GUI_BrowserListFile::parse(bytes, strings, problem);
    if (whole != problem.empty())
        std::abort();
    // Each string read took at least its four length bytes.
    if (strings.size() > size / 4)
        std::abort();
    for (const std::string& text : strings)
        if (!validUtf8(text))
            std::abort();
    std::vector<std::string> again;
    if (!GUI_BrowserListFile::parse(encode(strings), again, problem) || again != strings)
        std::abort();
    return 0;
}
