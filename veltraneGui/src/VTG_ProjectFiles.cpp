// VTG_ProjectFiles: name rules, folder identity and the plot-window list lines.
#include "VTG_ProjectFiles.h"

#include "COM_Integer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
const std::string PLOTTER_PREFIX = "plotter_window_saving_";
const std::string PLOTTER_SUFFIX = ".xml";

QString resolvedFolder(const std::string& folder) {
    // The toolkit's file-name encoding, as every file name of the program goes.
    const std::string name = folder.empty() ? "." : folder;
    const QFileInfo info(QFile::decodeName(QByteArray(name.data(), qsizetype(name.size()))));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

int clamp(long value, int low, int high) {
    return int(std::clamp<long>(value, low, high));
}

// A decimal integer token, whole: "12x" is not one.
bool readInteger(std::istream& in, long& value) {
    std::string token;
    if (!(in >> token))
        return false;
    std::size_t i = token[0] == '-' || token[0] == '+' ? 1 : 0;
    // Nine digits at most: the value then fits the 32-bit reader whatever it is.
    if (i == token.size() || token.size() - i > 9)
        return false;
    for (std::size_t k = i; k < token.size(); ++k)
        if (token[k] < '0' || token[k] > '9')
            return false;
    value = COM_Integer::parseInt(token);
    return true;
}
} // namespace

bool VTG_ProjectFiles::isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool VTG_ProjectFiles::isPlotterFileName(const std::string& name) {
    if (name.size() <= PLOTTER_PREFIX.size() + PLOTTER_SUFFIX.size() ||
        name.compare(0, PLOTTER_PREFIX.size(), PLOTTER_PREFIX) != 0 ||
        name.compare(name.size() - PLOTTER_SUFFIX.size(), PLOTTER_SUFFIX.size(), PLOTTER_SUFFIX) !=
            0)
        return false;
    const std::string digits = name.substr(
        PLOTTER_PREFIX.size(), name.size() - PLOTTER_PREFIX.size() - PLOTTER_SUFFIX.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string VTG_ProjectFiles::plotterFileName(unsigned long id) {
    return PLOTTER_PREFIX + std::to_string(id) + PLOTTER_SUFFIX;
}

bool VTG_ProjectFiles::isSameFolder(const std::string& first, const std::string& second) {
    return resolvedFolder(first) == resolvedFolder(second);
}

std::string VTG_ProjectFiles::plotterListLine(const PlotterPlace& place) {
    return place.name + " " + COM_Integer::toString(std::int32_t(place.x)) + " " +
           COM_Integer::toString(std::int32_t(place.y)) + " " +
           COM_Integer::toString(std::int32_t(place.width)) + " " +
           COM_Integer::toString(std::int32_t(place.height)) + "\n";
}

std::vector<VTG_ProjectFiles::PlotterPlace> VTG_ProjectFiles::readPlotterList(std::istream& in) {
    std::vector<PlotterPlace> places;
    for (;;) {
        std::string name;
        long x = 0, y = 0, width = 0, height = 0;
        if (!(in >> name) || !readInteger(in, x) || !readInteger(in, y) ||
            !readInteger(in, width) || !readInteger(in, height))
            break;
        if (!isPlotterFileName(name)) {
            std::printf("the plot window list names no plot file: %s is skipped.\n", name.c_str());
            continue;
        }
        places.push_back({name, clamp(x, -MAX_EXTENT, MAX_EXTENT),
                          clamp(y, -MAX_EXTENT, MAX_EXTENT), clamp(width, 1, MAX_EXTENT),
                          clamp(height, 1, MAX_EXTENT)});
    }
    return places;
}
