// The trace helpers of the engine's base object.
#include "VT_Object.h"

#include <charconv>
#include <cstdio>

namespace {
// The engine runs on one thread. A reason is printed by one call, sometimes over a few lines
// (the iteration, then the vertex that did not converge).
std::string lastTrace;
// The translatable form of lastTrace, when it has one.
VT_RunReason lastReason;
} // namespace

void VT_Object::print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (text.find_first_not_of(" \t\r\n") != std::string::npos) {
        lastTrace = text;
        lastReason = VT_RunReason();
    }
}

void VT_Object::printReason(const std::string& line, const VT_RunReason& reason) {
    print(line);
    lastReason = reason;
}

std::string VT_Object::getLastTrace() {
    return lastTrace;
}

VT_RunReason VT_Object::getLastReason() {
    return lastReason;
}

double VT_Object::limited(double value, double lower, double upper) {
    if (!(value >= lower))
        return lower;
    if (value > upper)
        return upper;
    return value;
}

double VT_Object::nonNegative(double value) {
    return value >= 0 ? value : 0.0;
}

std::string VT_Object::toTraceString(double x) {
    // to_chars with a precision is defined as printf in the "C" locale, so a decimal-comma
    // locale cannot change the trace.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}
