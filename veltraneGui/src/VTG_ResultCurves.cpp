// VTG_ResultCurves: reading the result files of the chosen probes into named, coloured curves.
#include "VTG_ResultCurves.h"

#include "COM_InputFile.h"
#include "VT_ResultFiles.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
// Builds the plot of the chosen probes by reading the times file first, then each probe's field
// file and one density file per Bloch equation with chosen elements. Each read goes through
// readFile, which opens the file, hands a scanner to the given reader and gathers damages in the
// shared Plot, so one bad file does not stop the others. Curves are appended probe by probe, with
// names and colours computed from their indices alone.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads folder + name with read, when the file opens; a damage is listed under the name.
template <class Read>
void readFile(const std::string& folder, const std::string& name, VTG_ResultCurves::Plot& plot,
              Read&& read) {
    // The two strings are joined as they are, so a non-empty folder must already end with its
    // separator.
    COM_InputFile input(folder + name, VTG_ResultReader::MAX_RESULT_FILE_SIZE);
    const File file(input.takeFile());
    if (!file) {
        // A FIFO, a device or a huge file is refused before it is read; a missing one is
        // only missing.
        if (input.getStatus() != COM_InputFile::MISSING)
            plot.damages.push_back({name, {0, COM_InputFile::reason(input.getStatus())}});
        return;
    }
    // The scanner only borrows the FILE pointer; file owns it and closes it on return, after the
    // last read.
    VTG_ResultReader::Scanner in(file.get());
    const VTG_ResultReader::Damage damage = read(in);
    // Values read before the damage stay in the plot, so a file cut by a bad token still gives the
    // start of its curves.
    if (damage.isDamaged())
        plot.damages.push_back({name, damage});
}
} // namespace

void VTG_ResultCurves::fieldColor(unsigned long kc, unsigned long n, int& red, int& green,
                                  int& blue) {
    // Runs from red to blue as kc goes from 0 towards 3n. With n = 2 and kc = 3, part is 127.5,
    // and truncation gives red 127 and blue 127.
    const double part =
        n > 0 ? 255.0 * static_cast<double>(kc) / (3.0 * static_cast<double>(n)) : 0.0;
    red = static_cast<int>(255.0 - part);
    green = 0;
    blue = static_cast<int>(part);
}

void VTG_ResultCurves::densityColor(unsigned long k, unsigned long l, unsigned long N,
                                    unsigned long b, unsigned long B, unsigned long i,
                                    unsigned long n, int& red, int& green, int& blue) {
    // Maps part / whole to 1..254 while part is below whole, and gives 1 when whole is zero. For k
    // = l = 1 and N = 2, red is 1 + int(63.5) = 64.
    const auto share = [](double part, double whole) {
        return whole > 0.0 ? 1 + static_cast<int>(254.0 * part / whole) : 1;
    };
    red = share(static_cast<double>(k) * static_cast<double>(l),
                static_cast<double>(N) * static_cast<double>(N));
    green = share(static_cast<double>(b), static_cast<double>(B));
    blue = share(static_cast<double>(i), static_cast<double>(n));
}

std::string VTG_ResultCurves::fieldName(const std::string& component, const Words& words,
                                        unsigned long i) {
    return component + " " + words.atCaptor + " " + std::to_string(i + 1);
}

std::string VTG_ResultCurves::densityName(unsigned long b, unsigned long k, unsigned long l,
                                          const Words& words, unsigned long i) {
    // The equation and matrix indices are shown from 0 but the captor from 1: b = 0, k = 1, l = 0,
    // i = 2 gives "Bloch Eq:0 Rho[1][0]", the word, then 3.
    return "Bloch Eq:" + std::to_string(b) + " Rho[" + std::to_string(k) + "][" +
           std::to_string(l) + "] " + words.atCaptor + " " + std::to_string(i + 1);
}

void VTG_ResultCurves::build(const std::string& folder, const std::vector<Choice>& captors,
                             const Words& words, Plot& plot) {
    plot = Plot();
    // Times must come first: density curves below take their length from plot.times.
    readFile(folder, VT_ResultFiles::TIMES_FILE, plot, [&](VTG_ResultReader::Scanner& in) {
        return VTG_ResultReader::readTimes(in, plot.times);
    });

    const unsigned long n = captors.size();
    unsigned long kc = 0;
    const std::string* componentNames[3] = {&words.ex, &words.ey, &words.ez};
    std::vector<std::vector<double>> components;
    std::vector<unsigned long> elements;
    std::vector<std::vector<double>> values;
    for (unsigned long i = 0; i < n; ++i) {
        const Choice& captor = captors[i];
        if (captor.show[0] || captor.show[1] || captor.show[2]) {
            if (plot.yLabel.empty())
                plot.yLabel = words.eFields;
            int red = 0, green = 0, blue = 0;
            // Called once per captor, so its components share one colour.
            fieldColor(kc, n, red, green, blue);
            const unsigned long dimension =
                std::min(captor.eDimension, VTG_ResultReader::MAX_E_DIMENSION);
            // Starts afresh for each captor, because readField appends and the previous vectors
            // may have been moved from.
            components.assign(dimension, {});
            readFile(folder, VT_ResultFiles::fieldFileName(captor.location), plot,
                     [&](VTG_ResultReader::Scanner& in) {
                         // The maximum carries over from captor to captor and covers components
                         // that are read but not shown.
                         return VTG_ResultReader::readField(in, dimension, components,
                                                            plot.largest);
                     });
            for (unsigned long c = 0; c < 3; ++c) {
                if (captor.show[c]) {
                    Curve curve;
                    curve.name = fieldName(*componentNames[c], words, i);
                    // With fewer than three dimensions, a chosen component beyond them still gets
                    // a named curve, with no values.
                    if (c < components.size())
                        curve.y = std::move(components[c]);
                    curve.red = red;
                    curve.green = green;
                    curve.blue = blue;
                    plot.curves.push_back(std::move(curve));
                    // Density curves of one captor come before the field curves of the next, so
                    // this is a count, not the index where density curves start.
                    ++plot.fieldCurves;
                }
                // Hidden components advance the colour too, but a captor showing no field does
                // not.
                ++kc;
            }
        }

        const unsigned long B = captor.blochEquations;
        const unsigned long N = captor.rhoSize;
        for (unsigned long b = 0; b < B; ++b) {
            elements.clear();
            for (unsigned long k = 0; k < N; ++k)
                for (unsigned long l = 0; l < N; ++l)
                    if (captor.isRho(b, k, l))
                        elements.push_back(k * N + l);
            if (elements.empty())
                continue;
            // Appends the density label once, which relies on words.rhoFields containing "Rho"
            // itself.
            if (plot.yLabel.find("Rho") == std::string::npos)
                plot.yLabel += " " + words.rhoFields;
            // readDensity appends to what it is given, so values of the previous equation would
            // otherwise lead these curves.
            values.clear();
            readFile(folder, VT_ResultFiles::densityFileName(b, captor.location), plot,
                     [&](VTG_ResultReader::Scanner& in) {
                         return VTG_ResultReader::readDensity(in, N, elements, values);
                     });
            for (std::size_t e = 0; e < elements.size(); ++e) {
                Curve curve;
                // Undoes k * N + l: with N = 3, element 5 is row 1, column 2. N is not zero here,
                // since an element was chosen.
                const unsigned long k = elements[e] / N;
                const unsigned long l = elements[e] % N;
                curve.name = densityName(b, k, l, words, i);
                // One value per time, 0.0 beyond the records of the file.
                curve.y.assign(plot.times.size(), 0.0);
                // If the file could not be opened, values is empty and the curve stays at zero;
                // records beyond the last time are dropped.
                if (e < values.size())
                    std::copy_n(values[e].begin(), std::min(values[e].size(), curve.y.size()),
                                curve.y.begin());
                densityColor(k, l, N, b, B, i, n, curve.red, curve.green, curve.blue);
                plot.curves.push_back(std::move(curve));
            }
        }
    }
}
