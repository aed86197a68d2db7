// GUI_BrowserListFile: bounds-checked reading of a data-stream list of strings.
#include "GUI_BrowserListFile.h"

#include "COM_InputFile.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace {
// A list is a big-endian count, then for each string a four-byte length in bytes followed by that
// much UTF-16. This value in the length field marks a null string: no text follows it, and parse
// keeps it as an empty string so the later ones hold their positions.
constexpr std::uint32_t NULL_STRING = 0xFFFFFFFFu;
constexpr std::size_t LENGTH_BYTES = 4;

// The caller must have checked that four bytes remain at this position. The cast to unsigned char
// stops a byte of 0x80 or more from being sign-extended over the higher ones; 00 00 01 02 gives
// 258.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < LENGTH_BYTES; ++k)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

// Writes one to four bytes by the size of the code: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82
// AC.
void appendUtf8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}
} // namespace

std::string GUI_BrowserListFile::utf16ToUtf8(const std::vector<char16_t>& units) {
    constexpr std::uint32_t REPLACEMENT = 0xFFFD;
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::uint32_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            // A high and a low surrogate join into one code: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600. The low unit is used up here, hence the extra step of the index.
            appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            // A surrogate without its partner has no UTF-8 form. It alone is replaced; the unit
            // after it is still converted by itself.
            appendUtf8(text, REPLACEMENT);
        } else {
            appendUtf8(text, unit);
        }
    }
    return text;
}

// Returns false at the first damaged record with the reason in problem, while strings keeps what
// was decoded before it. Bytes after the last announced record are ignored.
bool GUI_BrowserListFile::parse(const std::string& bytes, std::vector<std::string>& strings,
                                std::string& problem) {
    strings.clear();
    problem.clear();
    if (bytes.size() < LENGTH_BYTES) {
        problem = "the count of strings is cut short";
        return false;
    }
    const std::uint32_t count = bigEndian32(bytes, 0);
    std::size_t at = LENGTH_BYTES;
    // Every record takes at least its length field: a count beyond that is no list at all.
    if (count > (bytes.size() - at) / LENGTH_BYTES) {
        problem = "it announces " + std::to_string(count) + " strings, more than its " +
                  std::to_string(bytes.size()) + " bytes can hold";
        return false;
    }
    for (std::uint32_t n = 0; n < count; ++n) {
        const std::string where =
            "string " + std::to_string(n + 1) + " at byte " + std::to_string(at);
        // The position never passes the end of the bytes, so this unsigned subtraction can't wrap
        // round.
        if (bytes.size() - at < LENGTH_BYTES) {
            problem = where + " has no length";
            return false;
        }
        const std::uint32_t length = bigEndian32(bytes, at);
        at += LENGTH_BYTES;
        // This test must precede the one for odd lengths, because the null marker is itself an odd
        // number.
        if (length == NULL_STRING) {
            strings.emplace_back();
            continue;
        }
        if (length % 2 != 0) {
            problem = where + " has an odd length " + std::to_string(length);
            return false;
        }
        // Comparing with the bytes left avoids an overflowing sum, and doing it here keeps a false
        // length from sizing the buffer below.
        if (length > bytes.size() - at) {
            problem = where + " claims " + std::to_string(length) + " bytes, only " +
                      std::to_string(bytes.size() - at) + " are left";
            return false;
        }
        std::vector<char16_t> units(length / 2);
        for (std::size_t k = 0; k < units.size(); ++k)
            units[k] = static_cast<char16_t>((static_cast<unsigned char>(bytes[at + 2 * k]) << 8) |
                                             static_cast<unsigned char>(bytes[at + 2 * k + 1]));
        at += length;
        strings.push_back(utf16ToUtf8(units));
    }
    return true;
}

// A missing or refused file gives an empty list, a damaged one the strings ahead of the damage. A
// limit of 0 means no limit.
std::vector<std::string> GUI_BrowserListFile::read(const std::string& fileName, std::size_t limit) {
    std::vector<std::string> strings;
    std::error_code error;
    if (!std::filesystem::exists(fileName, error))
        return strings;
    COM_InputFile file(fileName, MAX_FILE_SIZE);
    if (!file.isOpen()) {
        std::printf("%s \n",
                    COM_InputFile::refusal(fileName, file.getStatus(), MAX_FILE_SIZE).c_str());
        return strings;
    }
    std::string content;
    file.readAll(content);
    std::string problem;
    if (!parse(content, strings, problem))
        std::printf("%s is damaged: %s; %zu strings kept \n", fileName.c_str(), problem.c_str(),
                    strings.size());
    // The end of the list is what stays: 12 strings with a limit of 10 lose the first two.
    if (limit != 0 && strings.size() > limit)
        strings.erase(strings.begin(), strings.end() - static_cast<std::ptrdiff_t>(limit));
    return strings;
}
