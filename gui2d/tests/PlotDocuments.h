// Plot files that the format allows and no window writes, made by editing the file of a window
// of one curve: many curves naming one stored vector, and one curve listed many times. The
// plot file tests and the plot file benchmark read them.
#pragma once

#include <string>
#include <utility>

namespace PlotDocuments {

/// The curve list entry of the document's one curve ("\t\t\t<MM_VALUE>id</MM_VALUE>\n") is
/// replaced by list; false when the document has no such entry.
inline bool replaceCurveEntry(std::string& text, const std::string& id, const std::string& list) {
    const std::string entry = "\t\t\t<MM_VALUE>" + id + "</MM_VALUE>\n";
    const std::size_t at = text.find(entry);
    if (at == std::string::npos)
        return false;
    text.replace(at, entry.size(), list);
    return true;
}

/// The identity of the document's first curve class; empty when there is none.
inline std::string curveId(const std::string& oneCurve) {
    const std::string classStart = "\t<MM_CLASS mId=\"";
    const std::size_t begin = oneCurve.find(classStart + "11GUI2D_Curve@");
    if (begin == std::string::npos)
        return {};
    const std::size_t idStart = begin + classStart.size();
    return oneCurve.substr(idStart, oneCurve.find('"', idStart) - idStart);
}

/// A plot file of `curves` curves whose x and y all name one stored vector, written from a
/// one-curve window, its curve class copied under new identities; empty when oneCurve is not
/// such a file.
inline std::string sharedVectorDocument(const std::string& oneCurve, int curves) {
    // Plain searches: the document is megabytes long.
    const std::string classStart = "\t<MM_CLASS mId=\"";
    const std::size_t begin = oneCurve.find(classStart + "11GUI2D_Curve@");
    const std::size_t end = oneCurve.find("</MM_CLASS>\n", begin);
    if (begin == std::string::npos || end == std::string::npos)
        return {};
    std::string block = oneCurve.substr(begin, end + 12 - begin);
    const std::size_t idStart = classStart.size();
    const std::string id = block.substr(idStart, block.find('"', idStart) - idStart);
    const auto valueOf = [&block](const std::string& field) -> std::pair<std::size_t, std::string> {
        const std::size_t at = block.find("<MM_VALUE>", block.find("mName=\"" + field + "\""));
        const std::size_t from = at + 10;
        return {from, block.substr(from, block.find('<', from) - from)};
    };
    const auto [xAt, x] = valueOf("mX");
    const auto [yAt, y] = valueOf("mY");
    block.replace(yAt, y.size(), x);
    std::string blocks;
    std::string list;
    for (int k = 0; k < curves; ++k) {
        const std::string copy = id + "_" + std::to_string(k);
        std::string b = block;
        b.replace(idStart, id.size(), copy);
        blocks += b;
        list += "\t\t\t<MM_VALUE>" + copy + "</MM_VALUE>\n";
    }
    std::string text = oneCurve;
    text.replace(begin, end + 12 - begin, blocks);
    // The y vector no curve names any more goes.
    const std::size_t yBegin = text.find(classStart + y + "\"");
    if (yBegin == std::string::npos)
        return {};
    text.erase(yBegin, text.find("</MM_CLASS>\n", yBegin) + 12 - yBegin);
    return replaceCurveEntry(text, id, list) ? text : std::string();
}

/// The file of a one-curve window with its curve listed `times` times; empty when oneCurve
/// is not such a file.
inline std::string repeatedCurveDocument(const std::string& oneCurve, int times) {
    const std::string id = curveId(oneCurve);
    if (id.empty())
        return {};
    std::string list;
    for (int k = 0; k < times; ++k)
        list += "\t\t\t<MM_VALUE>" + id + "</MM_VALUE>\n";
    std::string text = oneCurve;
    return replaceCurveEntry(text, id, list) ? text : std::string();
}

} // namespace PlotDocuments
