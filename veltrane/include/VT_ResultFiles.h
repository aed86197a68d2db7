// VT_ResultFiles: the per-step result files of one writer of a run (the field system, or one
// Bloch equation), one file per probe vertex, open from the start of the run to its end.
#pragma once

#include "COM_Array.h"

#include <cstdio>
#include <string>
#include <vector>

class GEO_Vertex;

class VT_ResultFiles {
public:
    VT_ResultFiles() = default;
    ~VT_ResultFiles() { close(); }
    VT_ResultFiles(const VT_ResultFiles&) = delete;
    VT_ResultFiles& operator=(const VT_ResultFiles&) = delete;

    /// Opens (replacing) prefix + the location number + ".res" for each vertex, in array order,
    /// after closing any file still open. False when one cannot be created: the line "FATAL
    /// ERROR: Problem of creation of file " and its name on standard output, and every file
    /// closed again.
    bool open(const std::string& prefix, const COM_Array<GEO_Vertex>* vertices);
    /// Appends text to file i; false when there is no such open file.
    bool write(unsigned long i, const std::string& text);
    /// Closes every file. False when one of them could not be written or closed completely.
    bool close();
    /// Number of open files.
    unsigned long size() const { return mFiles.size(); }

private:
    std::vector<std::FILE*> mFiles;
};
