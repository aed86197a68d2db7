// GUI2D_Graduation: step exponent, graduation values, dimension exponent and label texts.
#include "GUI2D_Graduation.h"

#include "COM_Integer.h"
#include "COM_Real.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {
const double LOG10_5 = std::log10(5.0);
const double LOG10_20 = std::log10(20.0);
} // namespace

int GUI2D_Graduation::unitExponent(double extent) {
    if (!(extent > 0.0) || !std::isfinite(extent))
        return 0;
    const double l = std::log10(extent);
    // log10 of a positive finite double lies within [-324, 309]: the conversion is safe.
    int e = static_cast<int>(std::floor(l));
    if (l - e < LOG10_5)
        --e;
    if (l - e > LOG10_20)
        ++e;
    return e;
}

std::vector<double> GUI2D_Graduation::values(double min, double max, int exponent) {
    std::vector<double> out;
    values(min, max, exponent, out);
    return out;
}

void GUI2D_Graduation::values(double min, double max, int exponent, std::vector<double>& out) {
    out.clear();
    const double u = powerOfTen(exponent);
    if (!std::isfinite(min) || !std::isfinite(max) || !(u > 0.0) || !std::isfinite(u))
        return;
    // Multiples are counted in doubles: far from the origin k0 exceeds every integer type.
    const double k0 = std::floor(min / u - 1.0);
    const double k1 = std::floor(1.0 + max / u);
    const double count = k1 - k0;
    if (!std::isfinite(k0) || !std::isfinite(count))
        return;
    // Below min lie at most two multiples on a sound view; the bound on the walk keeps a view
    // whose multiples cannot be told apart from running on.
    const int maxSteps = static_cast<int>(MAX_VALUES) + 4;
    bool first = true;
    double previous = 0.0;
    for (int i = 0; i < maxSteps && i <= count; ++i) {
        const double v = (k0 + i) * u;
        if (v < min)
            continue;
        if (v > max)
            break;
        if (!first && !(v > previous))
            break;
        out.push_back(v);
        previous = v;
        first = false;
        if (out.size() >= MAX_VALUES)
            break;
    }
}

int GUI2D_Graduation::dimensionExponent(double extent) {
    if (!(extent > 0.0) || !std::isfinite(extent))
        return 0;
    return static_cast<int>(std::floor(std::log10(extent)));
}

double GUI2D_Graduation::powerOfTen(int exponent) {
    if (exponent >= 0)
        return std::pow(10.0, exponent);
    // 1 / 10^|e| is exact where 10^|e| is, and keeps 1e-6 from reading 9.99...e-07.
    return 1.0 / std::pow(10.0, -static_cast<double>(exponent));
}

std::string GUI2D_Graduation::label(double value, bool isInteger, unsigned digits) {
    if (isInteger)
        return truncatedInteger(value);
    return COM_Real::toString(value, digits + 1, digits);
}

std::string GUI2D_Graduation::truncatedInteger(double value) {
    const double t = std::trunc(value);
    if (!std::isfinite(t))
        return COM_Real::toString(t, 0, 0);
    if (t >= std::numeric_limits<std::int32_t>::min() &&
        t <= std::numeric_limits<std::int32_t>::max())
        return COM_Integer::toString(static_cast<std::int32_t>(t));
    // Integer text does not follow the locale; beyond 64 bits the exponent form says it.
    if (std::fabs(t) < 9.0e18)
        return std::to_string(static_cast<long long>(t));
    return COM_Real::toString(t, 0, 0);
}
