// Fuzz target of the result-file readers: whatever the bytes, each reader ends, read from memory
// and in chunks from a file alike, and what the probe list gives back stays within the sizes a
// run can write, so that no captor asks for a huge selection.
//   VTG_ResultReaderFuzzer -dict=fuzz/VTG_ResultReaderFuzzer.dict
//   fuzz/corpus/VTG_ResultReaderFuzzer
#include "VTG_ResultReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace {
using R = VTG_ResultReader;

void checkCaptors(const std::vector<R::CaptorRecord>& captors) {
    for (const R::CaptorRecord& c : captors) {
        const unsigned long n = c.rhoSize.value_or(1);
        const unsigned long b = c.blochEquationsNumber.value_or(1);
        if (n > R::MAX_RHO_SIZE || b > R::MAX_BLOCH_EQUATIONS ||
            c.eDimension.value_or(1) > R::MAX_E_DIMENSION || c.position.size() > 3 ||
            b * std::max<unsigned long>(1, n * n) > R::MAX_SELECTION_ELEMENTS)
            std::abort();
    }
}

// Every reader on one scanner made by make(), the density with the size of the first byte.
template <class Make> void readAll(Make&& make, unsigned long rhoSize) {
    std::vector<R::CaptorRecord> captors;
    {
        auto in = make();
        R::readCaptors(*in, captors);
    }
    checkCaptors(captors);
    std::vector<double> times;
    R::readTimes(*make(), times);
    std::vector<std::vector<double>> components;
    double largest = -1.0;
    R::readField(*make(), 3, components, largest);
    std::vector<std::vector<double>> values;
    R::readDensity(*make(), rhoSize, {0, 1, rhoSize * rhoSize - 1, rhoSize * rhoSize + 5}, values);
    for (const auto& v : values)
        if (v.size() != values.front().size())
            std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const unsigned long rhoSize = size > 0 ? data[0] % 5 : 2;
    readAll([&] { return std::make_unique<R::Scanner>(text); }, rhoSize);

    // The same bytes through a file, read in chunks.
    std::vector<std::FILE*> files;
    readAll(
        [&] {
            std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
            if (file == nullptr)
                std::abort();
            files.push_back(file);
            return std::make_unique<R::Scanner>(file);
        },
        rhoSize);
    for (std::FILE* file : files)
        std::fclose(file);
    return 0;
}
