// Opening, writing and closing the per-step result files of one writer.
#include "VT_ResultFiles.h"

#include "COM_Integer.h"
#include "COM_String.h"
#include "GEO_Vertex.h"
#include "VT_Object.h"

#include <memory>

std::string VT_ResultFiles::densityPrefix(unsigned long b) {
    return RHO_FILE + std::to_string(b) + "_at_";
}

std::string VT_ResultFiles::fieldFileName(unsigned long location) {
    return E_FILE + std::to_string(location) + RESULT_EXT;
}

std::string VT_ResultFiles::densityFileName(unsigned long b, unsigned long location) {
    return densityPrefix(b) + std::to_string(location) + RESULT_EXT;
}

std::FILE* VT_ResultFiles::create(const std::string& name) {
    const std::unique_ptr<char[]> path(COM_String::stringToCharArray(name));
    return std::fopen(path.get(), "w");
}

bool VT_ResultFiles::open(const std::string& prefix, const COM_Array<GEO_Vertex>* vertices) {
    close();
    const unsigned long n = vertices != nullptr ? vertices->size() : 0;
    mFiles.reserve(n);
    for (unsigned long i = 0; i < n; ++i) {
        const GEO_Vertex* vertex = vertices->get(i);
        const std::string name =
            prefix + COM_Integer::toString(vertex != nullptr ? vertex->getLocationNumber() : 0) +
            RESULT_EXT;
        std::FILE* file = create(name);
        if (file == nullptr) {
            VT_Object::printReason("FATAL ERROR: Problem of creation of file " + name + "\n",
                                   {VT_RunReason::RESULT_FILE, {VT_RunReason::value(name)}});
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
    std::fwrite(text.data(), 1, text.size(), mFiles[i]);
    return true;
}

bool VT_ResultFiles::close() {
    bool ok = true;
    for (std::FILE* file : mFiles) {
        // A write that failed during the run shows here, so the run cannot report success.
        const bool written = std::ferror(file) == 0;
        ok = std::fclose(file) == 0 && written && ok;
    }
    mFiles.clear();
    mFiles.shrink_to_fit();
    return ok;
}
