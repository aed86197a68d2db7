// GUI2D_PlotText: label bytes with numeric character references, and curve colours.
#include "GUI2D_PlotText.h"

#include <QList>

#include <cstddef>

namespace {
/// When text holds "&#N;" at i with N a code point, its value and length; otherwise 0.
std::size_t referenceAt(const std::string& text, std::size_t i, char32_t& code) {
    // The callers keep i inside the text, since compare would throw past its end. A lone "&" as
    // last byte is compared as one character, so it differs from "&#" and stays plain.
    if (text.compare(i, 2, "&#") != 0)
        return 0;
    std::size_t j = i + 2;
    unsigned long value = 0;
    const std::size_t first = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
        value = value * 10 + static_cast<unsigned long>(text[j] - '0');
        // Testing after each digit keeps value small enough that the next multiplication cannot
        // overflow, however many digits follow. "&#1114112;" is refused at its last digit.
        if (value > 0x10FFFF)
            return 0;
        ++j;
    }
    if (j == first || j >= text.size() || text[j] != ';' || value == 0)
        return 0;
    code = static_cast<char32_t>(value);
    // The length covers the whole reference: for "&#960;" at i = 0, j stops at 5 on the semicolon
    // and 6 is returned.
    return j + 1 - i;
}

/// A whole number between blanks, in 0 to 255.
bool component(const std::string& token, int& value) {
    std::size_t i = token.find_first_not_of(" \t");
    const std::size_t end = token.find_last_not_of(" \t");
    if (i == std::string::npos)
        return false;
    // One leading plus sign is skipped. A "+" with nothing after it leaves i beyond end and is
    // refused below.
    if (token[i] == '+')
        ++i;
    if (i > end)
        return false;
    int v = 0;
    for (; i <= end; ++i) {
        if (token[i] < '0' || token[i] > '9')
            return false;
        v = v * 10 + (token[i] - '0');
        if (v > 255)
            return false;
    }
    value = v;
    return true;
}
} // namespace

std::string GUI2D_PlotText::labelToFile(const QString& label) {
    const QList<uint> codes = label.toUcs4();
    // The label as Latin-1 bytes alone decides which "&" would read back as a reference.
    std::string latin;
    latin.reserve(static_cast<std::size_t>(codes.size()));
    // Each code point gives exactly one byte, so an index in latin is also an index in codes. The
    // "?" put for a code above 255 is no digit, so no reference can run across it.
    for (const uint code : codes)
        latin += code < 256 ? static_cast<char>(static_cast<unsigned char>(code)) : '?';
    std::string text;
    text.reserve(latin.size());
    char32_t named = 0;
    for (std::size_t i = 0; i < latin.size(); ++i) {
        // A typed "&#65;" is written "&#38;#65;", which reads back as the typed text and not as
        // "A". An "&" that starts no reference, as in "a & b", is written unchanged.
        const uint code = codes[static_cast<qsizetype>(i)];
        if (code >= 256)
            text += "&#" + std::to_string(static_cast<unsigned long>(code)) + ";";
        else if (code == '&' && referenceAt(latin, i, named) != 0)
            text += "&#38;";
        else
            text += latin[i];
    }
    return text;
}

QString GUI2D_PlotText::labelFromFile(const std::string& text) {
    QString label;
    label.reserve(static_cast<qsizetype>(text.size()));
    char32_t code = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = referenceAt(text, i, code)) {
            label += QString::fromUcs4(&code, 1);
            // Skipping the whole reference means a decoded "&" is never examined again as the
            // start of another one.
            i += length;
        } else {
            // Going through unsigned char keeps bytes from 128 up positive where char is signed:
            // byte 0xE9 becomes U+00E9.
            label += QChar(static_cast<unsigned char>(text[i]));
            ++i;
        }
    }
    return label;
}

bool GUI2D_PlotText::parseCurveColor(const std::string& text, int& red, int& green, int& blue) {
    const std::size_t bracket = text.find('[');
    if (bracket == std::string::npos)
        return false;
    // A missing "]" is tolerated: the rest of the text is then taken as the components.
    const std::size_t close = text.find(']', bracket);
    const std::string inside = text.substr(
        bracket + 1, close == std::string::npos ? std::string::npos : close - bracket - 1);
    const std::size_t c1 = inside.find(',');
    // A missing first comma is passed on as npos, so the next test refuses too few commas as well
    // as a third one.
    const std::size_t c2 = c1 == std::string::npos ? c1 : inside.find(',', c1 + 1);
    if (c2 == std::string::npos || inside.find(',', c2 + 1) != std::string::npos)
        return false;
    // The components are parsed into locals, so red, green and blue keep their former values when
    // any of the three is refused.
    int r = 0, g = 0, b = 0;
    if (!component(inside.substr(0, c1), r) || !component(inside.substr(c1 + 1, c2 - c1 - 1), g) ||
        !component(inside.substr(c2 + 1), b))
        return false;
    red = r;
    green = g;
    blue = b;
    return true;
}
