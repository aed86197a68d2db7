// Opening, writing and closing the per-step result files of one writer.
#include "VT_ResultFiles.h"

#include "COM_Integer.h"
#include "GEO_Vertex.h"
#include "VT_LoaderWriter.h"
#include "VT_Object.h"

bool VT_ResultFiles::open(const std::string& prefix, const COM_Array<GEO_Vertex>* vertices) {
    close();
    const unsigned long n = vertices != nullptr ? vertices->size() : 0;
    mFiles.reserve(n);
    for (unsigned long i = 0; i < n; ++i) {
        const GEO_Vertex* vertex = vertices->get(i);
        const std::string name =
            prefix + COM_Integer::toString(vertex != nullptr ? vertex->getLocationNumber() : 0) +
            ".res";
        std::FILE* file = std::fopen(VT_LoaderWriter::stringToCharArray(name).get(), "w");
        if (file == nullptr) {
            VT_Object::print("FATAL ERROR: Problem of creation of file " + name + "\n");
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
