// Integer <-> text conversions of COM_Integer. Written by hand rather than through the
// C library so that no locale can change the digits a file receives or gives back.
#include "COM_Integer.h"

#include <cstdint>
#include <limits>

namespace {

constexpr char DIGITS[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// The blanks the C library skips before a number in the "C" locale.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

char* COM_Integer::ltoa(std::int32_t val, char* buf, int base) {
    if (base < 2 || base > 36) {
        *buf = '\0';
        return buf;
    }
    // The magnitude is taken in unsigned arithmetic so that -2^31 gives 2147483648.
    std::uint32_t magnitude = static_cast<std::uint32_t>(val);
    if (val < 0) {
        *buf++ = '-';
        magnitude = 0u - magnitude;
    }
    char reversed[32];
    int count = 0;
    do {
        reversed[count++] = DIGITS[magnitude % static_cast<std::uint32_t>(base)];
        magnitude /= static_cast<std::uint32_t>(base);
    } while (magnitude > 0);
    while (count > 0)
        *buf++ = reversed[--count];
    *buf = '\0';
    return buf;
}

std::string COM_Integer::toString(std::int32_t i) {
    char buffer[LTOA_BUFFER_SIZE];
    ltoa(i, buffer, 10);
    return buffer;
}

std::string COM_Integer::toString(int n, std::int32_t i) {
    std::string text = toString(i);
    if (n > 0 && text.size() < static_cast<std::size_t>(n))
        text.insert(0, static_cast<std::size_t>(n) - text.size(), '0');
    return text;
}

std::string COM_Integer::toHexString(std::int32_t i) {
    char buffer[LTOA_BUFFER_SIZE];
    ltoa(i, buffer, 16);
    return buffer;
}

std::string COM_Integer::toBinString(std::int32_t i) {
    char buffer[LTOA_BUFFER_SIZE];
    ltoa(i, buffer, 2);
    return buffer;
}

std::int32_t COM_Integer::parseInt(const std::string& name) {
    // Same reading as strtoll in base 10, including its saturation at the 64-bit limits;
    // the text ends at an embedded NUL as it would for the C library.
    std::size_t pos = 0;
    while (pos < name.size() && isBlank(name[pos]))
        ++pos;
    bool negative = false;
    if (pos < name.size() && (name[pos] == '+' || name[pos] == '-')) {
        negative = name[pos] == '-';
        ++pos;
    }
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    std::uint64_t magnitude = 0;
    bool saturated = false;
    for (; pos < name.size() && name[pos] >= '0' && name[pos] <= '9'; ++pos) {
        const std::uint64_t digit = static_cast<std::uint64_t>(name[pos] - '0');
        if (saturated || magnitude > (limit - digit) / 10) {
            saturated = true;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    const std::uint64_t value64 = saturated ? limit : magnitude;
    const std::uint64_t bits = negative ? 0u - value64 : value64;
    // Keeping the low 32 bits is what lets unsigned values written as negative texts
    // (and texts above 2^31) read back to the same 32-bit pattern.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

std::uint32_t COM_Integer::turnIntoPBase(const std::string& str, std::uint32_t p) {
    std::uint32_t value = 0;
    std::uint32_t weight = 1;
    for (auto it = str.rbegin(); it != str.rend(); ++it) {
        const unsigned char c = static_cast<unsigned char>(*it);
        const std::uint32_t digit = c > '9' ? c - 55u : c - 48u;
        value += digit * weight;
        weight *= p;
    }
    return value;
}
