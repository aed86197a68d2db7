// The trace helpers of the engine's base object.
#include "VT_Object.h"

#include <charconv>
#include <cstdio>

void VT_Object::print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

std::string VT_Object::toTraceString(double x) {
    // to_chars with a precision is defined as printf in the "C" locale, so a decimal-comma
    // locale cannot change the trace.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}
