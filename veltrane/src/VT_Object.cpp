// The trace helpers of the engine's base object and its record of the values refused while read.
#include "VT_Object.h"

#include "COM_Real.h"
#include "MM_Class.h"
#include "MM_Field.h"

#include <charconv>
#include <cstdio>
#include <system_error>
#include <vector>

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

void VT_Object::explainLastTrace(const VT_RunReason& reason) {
    lastReason = reason;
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

namespace {
/// text without the blanks around it.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}
} // namespace

std::optional<unsigned long> VT_Object::countIn(const std::string& text, unsigned long low,
                                                unsigned long high) {
    const std::string number = trimmed(text);
    if (number.empty())
        return std::nullopt;
    const char* begin = number.data() + (number[0] == '+' ? 1 : 0);
    const char* end = number.data() + number.size();
    unsigned long n = 0;
    const auto [stop, error] = std::from_chars(begin, end, n);
    if (error != std::errc() || stop != end || begin == end || *begin == '-' || n < low || n > high)
        return std::nullopt;
    return n;
}

std::string VT_Object::toTraceString(double x) {
    // to_chars with a precision is defined as printf in the "C" locale, so a decimal-comma
    // locale cannot change the trace.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

void VT_Object::refuseIn(std::vector<RefusedSetting>& refused, const RefusedSetting& setting) {
    acceptIn(refused, setting.name);
    refused.push_back(setting);
}

void VT_Object::acceptIn(std::vector<RefusedSetting>& refused, const std::string& name) {
    std::erase_if(refused, [&name](const RefusedSetting& s) { return s.name == name; });
}

namespace {
/// The text of the first value of field, or nothing: a missing field prints the "no attribute"
/// line, a field without value is silent.
std::optional<std::string> firstText(const MM_Class& mclass, const std::string& field) {
    const MM_Field* stored = mclass.getFromMetaFields(field);
    if (stored == nullptr) {
        VT_Object::print("no attribute " + field + " stored in class " + mclass.getName() + ".\n");
        return std::nullopt;
    }
    if (stored->getCardinality() == 0)
        return std::nullopt;
    return stored->getValueText(0);
}
} // namespace

std::optional<unsigned long> VT_Object::readCount(const MM_Class& mclass, const std::string& field,
                                                  const std::string& setting, unsigned long low,
                                                  unsigned long high,
                                                  std::vector<RefusedSetting>& refused) {
    const std::optional<std::string> text = firstText(mclass, field);
    if (!text)
        return std::nullopt;
    if (const std::optional<unsigned long> n = countIn(*text, low, high)) {
        acceptIn(refused, setting);
        return n;
    }
    const std::vector<std::string> bounds = {std::to_string(low), std::to_string(high)};
    print(setting + " " + *text + " refused: " + VT_RunReason::compose(WHOLE_EXPECTED, bounds) +
          " is expected.\n");
    refuseIn(refused, {setting, *text, RANGE_EXPECTED, bounds});
    return std::nullopt;
}

std::optional<double> VT_Object::readReal(const MM_Class& mclass, const std::string& field,
                                          const std::string& setting, bool percent,
                                          std::vector<RefusedSetting>& refused) {
    const std::optional<std::string> text = firstText(mclass, field);
    if (!text)
        return std::nullopt;
    const std::optional<double> x = COM_Real::parseWholeReal(*text);
    if (x && (!percent || (*x >= 0.0 && *x <= 100.0))) {
        acceptIn(refused, setting);
        return x;
    }
    const std::string expected = percent ? PERCENT_EXPECTED : NUMBER_EXPECTED;
    print(setting + " " + *text + " refused: " + expected + " is expected.\n");
    refuseIn(refused, {setting, *text, expected});
    return std::nullopt;
}
