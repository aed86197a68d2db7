// VTG_ResultReader: the readers of the result files that a run leaves in the project folder (the
// probe list "captors.res", the times "tps.res", and the field and density records of each
// probe), without any window. Numbers are read through one locale-independent path, a file is
// read in chunks and nothing is allocated per value; a damaged file ends the reading where the
// damage starts and says where and why.
#pragma once

#include "VT_Bloch.h"
#include "VT_Milieu.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VTG_ResultReader {
public:
    /// Largest density-matrix size, field dimension and number of Bloch equations a probe line
    /// may announce: the engine runs no more levels, records no more field components, and
    /// holds no more files open at once. Larger values are capped (and the file reported).
    static constexpr unsigned long MAX_RHO_SIZE = VT_Bloch::MAX_LEVELS_NUMBER;
    static constexpr unsigned long MAX_E_DIMENSION = 3;
    static constexpr unsigned long MAX_BLOCH_EQUATIONS = 1UL << 20;
    /// Largest number of density-matrix elements that the selection of one probe may cover
    /// (Bloch equations times size squared): what a run can hold at a single vertex is far
    /// below it. Bloch equations beyond it are dropped (and the file reported).
    static constexpr unsigned long MAX_SELECTION_ELEMENTS = 4000000;

    /// Why a file was not read to its end: where the reading stopped (line from 1) and an
    /// English key for the reason, translated where it is shown; empty while the file is sound.
    struct Damage {
        unsigned long line = 0;
        std::string reason;
        bool isDamaged() const { return !reason.empty(); }
    };
    static constexpr const char* NOT_A_NUMBER = "a value is not a number";
    static constexpr const char* NEGATIVE_SIZE = "a size is negative";
    static constexpr const char* SIZE_TOO_LARGE = "a size is larger than a run writes";
    static constexpr const char* TOO_MANY_CAPTORS = "the list holds more probes than a run records";

    /// Most probes a list may hold: what a run records. A longer list is refused whole.
    static constexpr unsigned long MAX_CAPTORS = VT_Milieu::MAX_PROBES_NUMBER;
    /// Largest probe list and largest other result file read, in bytes: a list of the most
    /// probes takes a few megabytes; a record file of a run of a billion steps fits. A larger
    /// file is refused whole.
    static constexpr std::uint64_t MAX_CAPTORS_FILE_SIZE = std::uint64_t(16) << 20;
    static constexpr std::uint64_t MAX_RESULT_FILE_SIZE = std::uint64_t(64) << 30;

    /// One line of the probe list; a field that the line did not carry keeps its sizing
    /// untouched in the captor made from it.
    struct CaptorRecord {
        unsigned long location = 0;
        double relativePosition = 0.0;
        /// One to three coordinates; empty when the line gave none.
        std::vector<double> position;
        std::optional<unsigned long> rhoSize;
        std::optional<unsigned long> blochEquationsNumber;
        std::optional<unsigned long> eDimension;
    };

    /// Blank-separated tokens, numbers read whole ("12x" is no number) and finite, in the C
    /// form whatever the locale. Reads a file in chunks, or a text held in memory.
    class Scanner {
    public:
        enum Read {
            VALUE,      ///< a value followed by white space
            LAST_VALUE, ///< a value that ends the file: the read hit the end of the file
            END,        ///< nothing left but white space
            FAILED      ///< a token that is not a number of the kind asked
        };
        /// Reads text, which must outlive the scanner.
        explicit Scanner(std::string_view text);
        explicit Scanner(std::string&& text) = delete;
        explicit Scanner(std::FILE* file);
        Scanner(const Scanner&) = delete;
        Scanner& operator=(const Scanner&) = delete;

        /// The next token; false at the end. The view lives until the next call.
        bool token(std::string_view& word, bool& atEnd);
        Read real(double& value);
        Read integer(long long& value);
        /// Line (from 1) of the last token read.
        unsigned long line() const { return mLine; }

    private:
        /// The next token: END, or VALUE / LAST_VALUE by whether it ends the file.
        Read next(std::string_view& word);
        bool refill();
        static bool isBlank(char c) {
            return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
        }

        std::FILE* mFile = nullptr;
        std::vector<char> mBuffer;
        const char* mNext = nullptr;
        const char* mEnd = nullptr;
        bool mFileEnded = true;
        unsigned long mLine = 1;
    };

    /// The probe list, sorted by location, ties in file order; the location compared is the
    /// last "Location:" read, 0 before any. Values before the first "captors" are dropped,
    /// unknown tokens skipped. A list of more than MAX_CAPTORS probes gives none. Returns the
    /// damage that ended the reading, if any.
    static Damage readCaptors(Scanner& in, std::vector<CaptorRecord>& captors);

    /// The third value of each record of three: the time of the run in seconds. A record whose
    /// last value ends the file is not kept (the engine ends each record with a line feed).
    static Damage readTimes(Scanner& in, std::vector<double>& times);

    /// Field records: a time, then eDimension components appended to components[c] (the
    /// vector is resized to eDimension); largest is raised to every |value| read.
    static Damage readField(Scanner& in, unsigned long eDimension,
                            std::vector<std::vector<double>>& components, double& largest);

    /// Density records: a time, an iteration count, then the rhoSize x rhoSize matrix row by
    /// row. Only the elements listed in `elements` (row-major indices) are kept:
    /// values[e] gets one value per record, 0.0 where a record was cut short by the end of the
    /// file, which still counts as a record.
    static Damage readDensity(Scanner& in, unsigned long rhoSize,
                              const std::vector<unsigned long>& elements,
                              std::vector<std::vector<double>>& values);

    /// i + 1 in decimal, padded on the left with "0" to the number of digits of count.
    static std::string captorNumber(unsigned long i, unsigned long count);
};
