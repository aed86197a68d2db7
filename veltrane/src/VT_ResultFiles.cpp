// Opening, writing and closing the per-step result files of one writer.
#include "VT_ResultFiles.h"

#include "COM_Integer.h"
#include "COM_Real.h"
#include "COM_String.h"
#include "GEO_Vertex.h"
#include "VT_Object.h"

#include <memory>

// Builds the names and text lines of the result files and owns the C streams they go to. open
// creates one file per vertex, in array order, and write sends text already formatted to the file
// of a given index. close ends them all and tells whether they were written completely.
std::string VT_ResultFiles::densityPrefix(unsigned long b) {
    return RHO_FILE + std::to_string(b) + "_at_";
}

std::string VT_ResultFiles::fieldFileName(unsigned long location) {
    return E_FILE + std::to_string(location) + RESULT_EXT;
}

std::string VT_ResultFiles::densityFileName(unsigned long b, unsigned long location) {
    return densityPrefix(b) + std::to_string(location) + RESULT_EXT;
}

// Appends to text, so several records can gather in one string before a write. The separator
// follows each value, the last one included.
void VT_ResultFiles::appendFieldRecord(std::string& text, double t, const double* values,
                                       unsigned long count) {
    text += COM_Real::toString(t, 7, 6);
    text += ' ';
    for (unsigned long c = 0; c < count; ++c) {
        text += COM_Real::toString(values[c], 7, 6);
        text += " \t ";
    }
    text += '\n';
}

void VT_ResultFiles::appendDensityRecord(std::string& text, double t, std::int32_t iterations,
                                         const double* values, unsigned long count) {
    text += COM_Real::toString(t, 7, 6);
    text += ' ';
    text += COM_Integer::toString(iterations);
    text += ' ';
    for (unsigned long k = 0; k < count; ++k) {
        text += COM_Real::toString(values[k], 7, 6);
        text += " \t ";
    }
    text += '\n';
}

void VT_ResultFiles::appendTimeRecord(std::string& text, double t, double rabiFrequency) {
    text += COM_Real::toString(t, 7, 6);
    text += ' ';
    text += COM_Real::toString(rabiFrequency, 7, 6);
    text += ' ';
    // For t = 6 and rabiFrequency = 2 this column holds 3.
    text += COM_Real::toString(t / rabiFrequency, 7, 6);
    text += " \n";
}

std::FILE* VT_ResultFiles::create(const std::string& name) {
    const std::unique_ptr<char[]> path(COM_String::stringToCharArray(name));
    // Mode "w" empties an existing file of that name.
    return std::fopen(path.get(), "w");
}

bool VT_ResultFiles::open(const std::string& prefix, const COM_Array<GEO_Vertex>* vertices) {
    close();
    const unsigned long n = vertices != nullptr ? vertices->size() : 0;
    // With the room reserved, push_back below cannot fail to allocate and lose a stream just
    // opened.
    mFiles.reserve(n);
    for (unsigned long i = 0; i < n; ++i) {
        const GEO_Vertex* vertex = vertices->get(i);
        // A null vertex still gets a file, under location 0, so that file i stays the file of
        // vertex i.
        const std::string name =
            prefix + COM_Integer::toString(vertex != nullptr ? vertex->getLocationNumber() : 0) +
            RESULT_EXT;
        std::FILE* file = create(name);
        if (file == nullptr) {
            VT_Object::printReason("FATAL ERROR: Problem of creation of file " + name + "\n",
                                   {VT_RunReason::RESULT_FILE, {VT_RunReason::value(name)}});
            // Closes the files opened before the failing one, so a failed open leaves no stream
            // held and write returns false for every index.
            close();
            return false;
        }
        mFiles.push_back(file);
    }
    return true;
}

bool VT_ResultFiles::write(unsigned long i, const std::string& text) {
    if (i >= mFiles.size())
        return false;
    // A short write is kept in the stream's error flag, which close reads.
    std::fwrite(text.data(), 1, text.size(), mFiles[i]);
    return true;
}

bool VT_ResultFiles::close() {
    bool ok = true;
    for (std::FILE* file : mFiles) {
        // A write that failed during the run shows here, so the run cannot report success.
        const bool written = std::ferror(file) == 0;
        // fclose stands first in the condition so that it runs for every file, even after an
        // earlier one failed.
        ok = std::fclose(file) == 0 && written && ok;
    }
    mFiles.clear();
    mFiles.shrink_to_fit();
    return ok;
}
