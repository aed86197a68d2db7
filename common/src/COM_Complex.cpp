// Text form of complex numbers: the two parts of COM_Real in parentheses.
#include "COM_Complex.h"

#include "COM_Real.h"

std::string COM_Complex::toString(const std::complex<double>& r, std::uint32_t s, std::uint32_t p) {
    return "(" + COM_Real::toString(r.real(), s, p) + "," + COM_Real::toString(r.imag(), s, p) +
           ")";
}

std::complex<double> COM_Complex::parseComplex(const std::string& num) {
    const std::size_t open = num.find('(');
    const std::size_t comma = num.find(',');
    const std::size_t close = num.find(')');
    // A missing "(" or "," starts its part at the beginning of the text; a missing "," or ")"
    // ends it at the end. A delimiter found before the part begins ends nothing.
    auto part = [&num](std::size_t begin, std::size_t end) {
        if (end == std::string::npos || end < begin)
            end = num.size();
        return num.substr(begin, end - begin);
    };
    const std::size_t realBegin = open == std::string::npos ? 0 : open + 1;
    const std::size_t imagBegin = comma == std::string::npos ? 0 : comma + 1;
    return {COM_Real::parseReal(part(realBegin, comma)),
            COM_Real::parseReal(part(imagBegin, close))};
}
