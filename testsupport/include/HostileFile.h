// Files that a reader must refuse without reading them: a FIFO (opening it for reading would
// wait for a writer), a link to an endless device, a sparse file above a size limit, and a
// folder. Each is made under a given name, for a table of cases over every reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class HostileFile {
public:
    enum Kind { FIFO, ENDLESS_DEVICE, HUGE_SPARSE, FOLDER };

    /// Every kind, in the order above.
    static std::vector<Kind> kinds();
    /// "fifo", "endless device", "huge sparse file" or "folder": a case's name in a failure.
    static const char* name(Kind kind);
    /// Makes fileName a file of that kind; a huge sparse file has size bytes, none of them
    /// written. False when the system could not make it.
    static bool make(Kind kind, const std::string& fileName,
                     std::uint64_t size = std::uint64_t(20) << 30);
};
