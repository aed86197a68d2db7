// Fuzz target of the reader of a project's plot-window list: whatever the bytes, every record
// it gives back names a plot file inside the project folder, with a size of at least 1 and
// places and sizes within the clamp.
//   VTG_PlotterListFuzzer fuzz/corpus/VTG_PlotterListFuzzer
#include "VTG_ProjectFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const int max = VTG_ProjectFiles::MAX_EXTENT;
    for (const VTG_ProjectFiles::PlotterPlace& place : VTG_ProjectFiles::readPlotterList(in)) {
        if (!VTG_ProjectFiles::isPlotterFileName(place.name) ||
            !VTG_ProjectFiles::isPlainFileName(place.name))
            std::abort();
        if (place.width < 1 || place.width > max || place.height < 1 || place.height > max ||
            place.x < -max || place.x > max || place.y < -max || place.y > max)
            std::abort();
    }
    return 0;
}
