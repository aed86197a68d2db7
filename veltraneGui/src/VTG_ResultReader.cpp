// VTG_ResultReader: the scanner of result files and the readers of the probe list, the times,
// and the field and density records.
#include "VTG_ResultReader.h"

#include "VT_ResultFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace {
// A chunk of a file read at once; a token longer than this cannot be a number of a result
// file, and one that does not fit is refused.
constexpr std::size_t CHUNK = 1 << 16;

// The numbers the engine writes ("%7.6e": seven significant digits, a two- or three-digit
// exponent) read exactly by one multiplication or division: a mantissa below 2^53 and a power
// of ten up to 1e22 are both exact doubles, so the one rounding gives the correctly rounded
// value, the one from_chars gives. False when word is not of that simple kind.
bool parseSimpleReal(const char* p, const char* last, double& value) {
    static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = p != last && *p == '-';
    if (negative)
        ++p;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; p != last; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (++digits > 15)
                return false;
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
            decimals += point ? 1 : 0;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    int exponent = 0;
    if (p != last) {
        if (*p != 'e' && *p != 'E')
            return false;
        ++p;
        const bool down = p != last && *p == '-';
        if (p != last && (*p == '-' || *p == '+'))
            ++p;
        if (p == last || last - p > 3)
            return false;
        for (; p != last; ++p) {
            if (*p < '0' || *p > '9')
                return false;
            exponent = exponent * 10 + (*p - '0');
        }
        exponent = down ? -exponent : exponent;
    }
    exponent -= decimals;
    if (exponent < -22 || exponent > 22)
        return false;
    const double m = static_cast<double>(mantissa);
    value = exponent < 0 ? m / POWERS[-exponent] : m * POWERS[exponent];
    value = negative ? -value : value;
    return true;
}

// The whole of word as a finite real in the C form (from_chars ignores the locale).
bool parseReal(std::string_view word, double& value) {
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    if (parseSimpleReal(first, last, value))
        return true;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    return error == std::errc() && end == last && std::isfinite(value);
}

bool parseInteger(std::string_view word, long long& value) {
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

VTG_ResultReader::Damage damage(const VTG_ResultReader::Scanner& in, const char* reason) {
    VTG_ResultReader::Damage d;
    d.line = in.line();
    d.reason = reason;
    return d;
}
} // namespace

// ---------------------------------------------------------------- scanner

VTG_ResultReader::Scanner::Scanner(std::string_view text)
    : mNext(text.data()), mEnd(text.data() + text.size()) {}

VTG_ResultReader::Scanner::Scanner(std::FILE* file) : mFile(file), mFileEnded(file == nullptr) {
    mBuffer.resize(CHUNK);
    mNext = mEnd = mBuffer.data();
}

bool VTG_ResultReader::Scanner::refill() {
    if (mFileEnded)
        return false;
    // Keep what is left of the current token at the start of the buffer.
    const std::size_t kept = static_cast<std::size_t>(mEnd - mNext);
    if (kept >= mBuffer.size())
        return false;
    std::memmove(mBuffer.data(), mNext, kept);
    const std::size_t got = std::fread(mBuffer.data() + kept, 1, mBuffer.size() - kept, mFile);
    if (got < mBuffer.size() - kept)
        mFileEnded = true;
    mNext = mBuffer.data();
    mEnd = mBuffer.data() + kept + got;
    return got > 0;
}

bool VTG_ResultReader::Scanner::token(std::string_view& word, bool& atEnd) {
    for (;;) {
        while (mNext != mEnd && isBlank(*mNext)) {
            if (*mNext == '\n')
                ++mLine;
            ++mNext;
        }
        if (mNext != mEnd || !refill())
            break;
    }
    if (mNext == mEnd)
        return false;
    const char* p = mNext;
    for (;;) {
        while (p != mEnd && !isBlank(*p))
            ++p;
        if (p != mEnd || mFileEnded)
            break;
        // The token runs to the end of the chunk: bring the rest of it in.
        const std::ptrdiff_t read = p - mNext;
        if (!refill()) {
            if (!mFileEnded) {
                // Longer than a chunk: no number is; hand it out cut, as a damaged token.
                word = std::string_view(mNext, static_cast<std::size_t>(mEnd - mNext));
                mNext = mEnd;
                atEnd = false;
                return true;
            }
            p = mEnd;
            break;
        }
        p = mNext + read;
    }
    word = std::string_view(mNext, static_cast<std::size_t>(p - mNext));
    mNext = p;
    // A token that reaches the end of the buffer reaches the end of the file: the loop above
    // brought the rest of the file in otherwise.
    atEnd = p == mEnd;
    return true;
}

VTG_ResultReader::Scanner::Read VTG_ResultReader::Scanner::next(std::string_view& word) {
    bool atEnd = false;
    if (!token(word, atEnd))
        return END;
    return atEnd ? LAST_VALUE : VALUE;
}

VTG_ResultReader::Scanner::Read VTG_ResultReader::Scanner::real(double& value) {
    std::string_view word;
    const Read read = next(word);
    return read == END || parseReal(word, value) ? read : FAILED;
}

VTG_ResultReader::Scanner::Read VTG_ResultReader::Scanner::integer(long long& value) {
    std::string_view word;
    const Read read = next(word);
    return read == END || parseInteger(word, value) ? read : FAILED;
}

// ---------------------------------------------------------------- probe list

namespace {
// A size of a probe line: refused when negative, capped at what a run writes.
bool readSize(VTG_ResultReader::Scanner& in, unsigned long cap, std::optional<unsigned long>& size,
              VTG_ResultReader::Damage& found, bool& ended) {
    long long value = 0;
    const auto read = in.integer(value);
    if (read == VTG_ResultReader::Scanner::END) {
        ended = true;
        return true;
    }
    if (read == VTG_ResultReader::Scanner::FAILED) {
        found = damage(in, VTG_ResultReader::NOT_A_NUMBER);
        return false;
    }
    if (value < 0) {
        found = damage(in, VTG_ResultReader::NEGATIVE_SIZE);
        return false;
    }
    if (static_cast<unsigned long long>(value) > cap) {
        if (!found.isDamaged())
            found = damage(in, VTG_ResultReader::SIZE_TOO_LARGE);
        value = static_cast<long long>(cap);
    }
    size = static_cast<unsigned long>(value);
    return true;
}

// The coordinates of "(x,y,z)": the first and last characters dropped, pieces between commas,
// empty ones skipped, three at most.
bool readPosition(std::string_view word, std::vector<double>& position) {
    position.clear();
    if (word.size() < 2)
        return true;
    word = word.substr(1, word.size() - 2);
    while (!word.empty() && position.size() < 3) {
        const std::size_t comma = word.find(',');
        const std::string_view piece = word.substr(0, comma);
        word = comma == std::string_view::npos ? std::string_view() : word.substr(comma + 1);
        if (piece.empty())
            continue;
        double value = 0.0;
        if (!parseReal(piece, value))
            return false;
        position.push_back(value);
    }
    return true;
}

// What a captor made from the record will hold: B selection matrices of N x N, the sizes of a
// new captor where the line gave none.
void capSelection(VTG_ResultReader::CaptorRecord& captor, VTG_ResultReader::Damage& found,
                  unsigned long line) {
    const unsigned long n = captor.rhoSize.value_or(1);
    const unsigned long b = captor.blochEquationsNumber.value_or(1);
    const unsigned long perEquation = std::max<unsigned long>(1, n * n);
    if (b <= VTG_ResultReader::MAX_SELECTION_ELEMENTS / perEquation)
        return;
    captor.blochEquationsNumber = VTG_ResultReader::MAX_SELECTION_ELEMENTS / perEquation;
    if (!found.isDamaged()) {
        found.line = line;
        found.reason = VTG_ResultReader::SIZE_TOO_LARGE;
    }
}
} // namespace

VTG_ResultReader::Damage VTG_ResultReader::readCaptors(Scanner& in,
                                                       std::vector<CaptorRecord>& captors) {
    using Record = VT_ResultFiles::CaptorWords;
    captors.clear();
    Damage found;
    // Each captor with the location compared when it was placed, sorted stably at the end:
    // the same order as inserting each before the first one of a strictly greater location.
    std::vector<std::pair<long long, CaptorRecord>> listed;
    std::optional<CaptorRecord> current;
    long long lastLocation = 0;
    const auto place = [&] {
        if (current) {
            capSelection(*current, found, in.line());
            listed.emplace_back(lastLocation, std::move(*current));
            current.reset();
        }
    };

    std::string_view word;
    bool atEnd = false;
    bool ended = false;
    bool sound = true;
    while (sound && !ended && in.token(word, atEnd)) {
        if (word == Record::HEAD) {
            place();
            if (listed.size() >= MAX_CAPTORS) {
                found = damage(in, TOO_MANY_CAPTORS);
                listed.clear();
                return found;
            }
            current.emplace();
        } else if (word == Record::LOCATION) {
            long long value = 0;
            const auto read = in.integer(value);
            if (read == Scanner::END)
                break;
            if (read == Scanner::FAILED || value > std::numeric_limits<std::int32_t>::max()) {
                found = damage(in, NOT_A_NUMBER);
                sound = false;
            } else if (value < 0) {
                found = damage(in, NEGATIVE_SIZE);
                sound = false;
            } else {
                lastLocation = value;
                if (current)
                    current->location = static_cast<unsigned long>(value);
            }
        } else if (word == Record::REL_POSITION) {
            double value = 0.0;
            const auto read = in.real(value);
            if (read == Scanner::END)
                break;
            if (read == Scanner::FAILED) {
                found = damage(in, NOT_A_NUMBER);
                sound = false;
            } else if (current) {
                current->relativePosition = value;
            }
        } else if (word == Record::POSITION) {
            if (!in.token(word, atEnd))
                break;
            std::vector<double> position;
            if (!readPosition(word, position)) {
                found = damage(in, NOT_A_NUMBER);
                sound = false;
            } else if (current) {
                current->position = std::move(position);
            }
        } else if (word == Record::RHO_SIZE || word == Record::BLOCH_EQUATIONS ||
                   word == Record::E_DIMENSION) {
            std::optional<unsigned long> size;
            const unsigned long cap = word == Record::RHO_SIZE      ? MAX_RHO_SIZE
                                      : word == Record::E_DIMENSION ? MAX_E_DIMENSION
                                                                    : MAX_BLOCH_EQUATIONS;
            // The word's text goes with the next read: which size it announces is kept first.
            const bool rhoSize = word == Record::RHO_SIZE;
            const bool eDimension = word == Record::E_DIMENSION;
            sound = readSize(in, cap, size, found, ended);
            if (sound && size && current)
                (rhoSize      ? current->rhoSize
                 : eDimension ? current->eDimension
                              : current->blochEquationsNumber) = size;
        }
    }
    place();

    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    captors.reserve(listed.size());
    for (auto& entry : listed)
        captors.push_back(std::move(entry.second));
    return found;
}

std::string VTG_ResultReader::captorNumber(unsigned long i, unsigned long count) {
    const std::string digits = std::to_string(count);
    std::string number = std::to_string(i + 1);
    if (number.size() < digits.size())
        number.insert(0, digits.size() - number.size(), '0');
    return number;
}

// ---------------------------------------------------------------- records

namespace {
// Whether a read of a whole value ends the records: at the end of the file (a value that ends
// it included), or at a value that is not a number, which is the damage found.
bool ends(VTG_ResultReader::Scanner::Read read, const VTG_ResultReader::Scanner& in,
          VTG_ResultReader::Damage& found) {
    if (read == VTG_ResultReader::Scanner::FAILED)
        found = damage(in, VTG_ResultReader::NOT_A_NUMBER);
    return read != VTG_ResultReader::Scanner::VALUE;
}
} // namespace

VTG_ResultReader::Damage VTG_ResultReader::readTimes(Scanner& in, std::vector<double>& times) {
    Damage found;
    double value[3];
    for (;;) {
        for (double& v : value)
            if (ends(in.real(v), in, found))
                return found;
        times.push_back(value[2]);
    }
}

VTG_ResultReader::Damage VTG_ResultReader::readField(Scanner& in, unsigned long eDimension,
                                                     std::vector<std::vector<double>>& components,
                                                     double& largest) {
    components.resize(eDimension);
    Damage found;
    double value = 0.0;
    for (;;) {
        if (ends(in.real(value), in, found))
            return found;
        for (unsigned long c = 0; c < eDimension; ++c) {
            if (ends(in.real(value), in, found))
                return found;
            components[c].push_back(value);
            largest = std::max(largest, std::fabs(value));
        }
    }
}

VTG_ResultReader::Damage VTG_ResultReader::readDensity(Scanner& in, unsigned long rhoSize,
                                                       const std::vector<unsigned long>& elements,
                                                       std::vector<std::vector<double>>& values) {
    values.resize(elements.size());
    // Which element of the matrix goes to which curve, in matrix order; elements outside the
    // matrix are never met and keep 0.0.
    const unsigned long size = rhoSize * rhoSize;
    std::vector<std::pair<unsigned long, std::size_t>> wanted;
    for (std::size_t e = 0; e < elements.size(); ++e)
        if (elements[e] < size)
            wanted.emplace_back(elements[e], e);
    std::sort(wanted.begin(), wanted.end());

    Damage found;
    double value = 0.0;
    long long iterations = 0;
    for (;;) {
        if (ends(in.real(value), in, found) || ends(in.integer(iterations), in, found))
            return found;
        // The record counts from here, whole or cut short.
        for (auto& curve : values)
            curve.push_back(0.0);
        std::size_t next = 0;
        for (unsigned long m = 0; m < size; ++m) {
            const Scanner::Read read = in.real(value);
            if (read == Scanner::FAILED)
                return damage(in, NOT_A_NUMBER);
            if (read == Scanner::END)
                return {};
            for (; next < wanted.size() && wanted[next].first == m; ++next)
                values[wanted[next].second].back() = value;
            if (read == Scanner::LAST_VALUE)
                return {};
        }
    }
}
