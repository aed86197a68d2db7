// VT_ResultFiles: the per-step result files of one writer of a run (the field system, or one
// Bloch equation), one file per probe vertex, open from the start of the run to its end.
#pragma once

#include "COM_Array.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class GEO_Vertex;

class VT_ResultFiles {
public:
    // The names of a run's result files in its saving folder; the plot window reads them by
    // these names.
    /// One line per probe, in the layout of CaptorWords.
    static constexpr const char* CAPTORS_FILE = "captors.res";
    /// The levels' frequencies of each Bloch equation.
    static constexpr const char* LEVELS_FILE = "level_Frequencies.res";
    /// The time, the Rabi frequency and their quotient of each recorded step.
    static constexpr const char* TIMES_FILE = "tps.res";
    /// The field at a probe: E_FILE + location + RESULT_EXT.
    static constexpr const char* E_FILE = "E_at_";
    /// The density of Bloch equation b at a probe: RHO_FILE + b + "_at_" + location +
    /// RESULT_EXT.
    static constexpr const char* RHO_FILE = "Rho_Bloch";
    static constexpr const char* RESULT_EXT = ".res";
    /// The wildcard that every result file's name matches: the program clears, copies and
    /// looks for a run's results by it.
    static std::string resultsPattern() { return std::string("*") + RESULT_EXT; }

    /// The words of a probe's line in CAPTORS_FILE, each followed by its value: "captors
    /// Location: L RelPosition: r Position: (x,y,z) RhoSize: N BlochEquationsNumber: B EDim: d".
    struct CaptorWords {
        static constexpr const char* HEAD = "captors";
        static constexpr const char* LOCATION = "Location:";
        static constexpr const char* REL_POSITION = "RelPosition:";
        static constexpr const char* POSITION = "Position:";
        static constexpr const char* RHO_SIZE = "RhoSize:";
        static constexpr const char* BLOCH_EQUATIONS = "BlochEquationsNumber:";
        static constexpr const char* E_DIMENSION = "EDim:";
    };

    /// The start of the names of the density files of Bloch equation b, before the location.
    static std::string densityPrefix(unsigned long b);
    /// The field file at the probe of this location.
    static std::string fieldFileName(unsigned long location);
    /// The density file of Bloch equation b at the probe of this location.
    static std::string densityFileName(unsigned long b, unsigned long location);
    // The records of the per-step files, as the C formats "%7.6e" and "%i" write them.
    /// Appends the field record of one step to text: the dimensionless time t, then the
    /// components (V/m), " \t " after each of them.
    static void appendFieldRecord(std::string& text, double t, const double* values,
                                  unsigned long count);
    /// Appends the density record of one step to text: the time t, the iteration count, then
    /// the real parts of the elements, " \t " after each of them.
    static void appendDensityRecord(std::string& text, double t, std::int32_t iterations,
                                    const double* values, unsigned long count);
    /// Appends the line of TIMES_FILE of one step to text: the time t, the Rabi frequency
    /// (rad/s) and their quotient (s).
    static void appendTimeRecord(std::string& text, double t, double rabiFrequency);
    /// Opens (replacing) the file of this name for writing; null when it cannot be created.
    static std::FILE* create(const std::string& name);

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
