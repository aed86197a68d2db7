// The plain output sink: values as text on standard output.
#include "COM_Out.h"

#include "COM_Integer.h"
#include "COM_Real.h"

#include <charconv>
#include <cstdio>

// Each numeric overload turns its value into text and hands it to the string overload, which
// writes by length, so an embedded NUL does not end the output.
void COM_Out::print(std::int32_t i) {
    print(COM_Integer::toString(i));
}

void COM_Out::print(std::uint32_t i) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
    print(std::string(digits, end));
}

void COM_Out::print(double x) {
    print(COM_Real::toString(x));
}

void COM_Out::print(const std::string& s) {
    std::fwrite(s.data(), 1, s.size(), stdout);
}
