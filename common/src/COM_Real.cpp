// Real <-> text conversions of COM_Real and its small numeric routines. Formatting and
// reading run in the "C" locale for the calling thread only, so a process whose locale
// writes a decimal comma still writes and reads documents with a point.
#include "COM_Real.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

/// Switches the calling thread to the "C" locale for one scope.
class CLocaleScope {
public:
    CLocaleScope() {
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
        if (cLocale != locale_t{})
            mPrevious = uselocale(cLocale);
    }
    ~CLocaleScope() {
        if (mPrevious != locale_t{})
            uselocale(mPrevious);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t mPrevious{};
};

constexpr double EPSILON = 1e-12;
constexpr double PI = 3.141592653589793;

} // namespace

std::string COM_Real::toString(double r, std::uint32_t n, std::uint32_t m) {
    // Sign, digit, point, 91 digits and a five-character exponent make 99 characters.
    const int width = static_cast<int>(std::min<std::uint32_t>(n, 99));
    const int precision = static_cast<int>(std::min<std::uint32_t>(m, 91));
    char buffer[100];
    // to_chars writes what "%.*e" writes in the "C" locale, without the locale switch that
    // made this the cost of every result record; infinities and NaNs keep the C library's text.
    if (std::isfinite(r)) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, r,
                                          std::chars_format::scientific, precision);
        if (result.ec == std::errc()) {
            const auto length = static_cast<int>(result.ptr - buffer);
            std::string text;
            text.reserve(static_cast<std::size_t>(std::max(width, length)));
            text.append(static_cast<std::size_t>(std::max(0, width - length)), ' ');
            text.append(buffer, result.ptr);
            return text;
        }
    }
    CLocaleScope scope;
    const int length = std::snprintf(buffer, sizeof buffer, "%*.*e", width, precision, r);
    return length > 0 ? std::string(buffer) : std::string();
}

std::string COM_Real::toString(double x, double eps) {
    return toString(eps * std::floor(x / eps), 8, 6);
}

double COM_Real::parseReal(const std::string& num) {
    std::string text = num;
    for (char& c : text) {
        if (c == 'D')
            c = 'E';
        else if (c == 'd')
            c = 'e';
    }
    CLocaleScope scope;
    return std::strtod(text.c_str(), nullptr);
}

std::optional<double> COM_Real::parseWholeReal(const std::string& text) {
    const char* const blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::nullopt;
    std::string number = text.substr(first, text.find_last_not_of(blanks) + 1 - first);
    for (char& c : number) {
        if (c == 'D')
            c = 'E';
        else if (c == 'd')
            c = 'e';
    }
    // from_chars reads the C form in every locale, but not a leading '+'.
    const std::size_t start = number.size() > 1 && number[0] == '+' && number[1] != '-' ? 1 : 0;
    const char* const end = number.data() + number.size();
    double x = 0.0;
    const auto [stop, error] = std::from_chars(number.data() + start, end, x);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return x;
}

void COM_Real::shellSort(double* a, int N) {
    if (a == nullptr || N < 2)
        return;
    int h = 1;
    while (h <= N)
        h = 3 * h + 1;
    do {
        h /= 3;
        if (h >= N)
            continue;
        for (int i = h; i < N; ++i) {
            const double v = a[i];
            int j = i;
            while (j >= h && a[j - h] > v) {
                a[j] = a[j - h];
                j -= h;
            }
            a[j] = v;
        }
    } while (h > 1);
}

void COM_Real::solveEq2(double a, double b, double c, double* x, std::uint32_t& n) {
    if (a == 0.0) {
        // A cubic or quadratic whose leading terms vanish (a straight spline segment) still
        // has its linear root; the quadratic formula would give 0/0 and an infinity instead.
        n = 0;
        if (b != 0.0)
            x[n++] = -c / b;
        return;
    }
    const double disc = b * b - 4.0 * a * c;
    if (disc < -EPSILON) {
        n = 0;
    } else if (std::fabs(disc) < EPSILON) {
        x[0] = -b / (2.0 * a);
        n = 1;
    } else {
        const double root = std::sqrt(disc);
        x[0] = (-b + root) / (2.0 * a);
        x[1] = -(b + root) / (2.0 * a);
        n = 2;
    }
}

void COM_Real::solveEq3(double a, double b, double c, double d, double* x, std::uint32_t& n) {
    if (std::fabs(a) < EPSILON) {
        solveEq2(b, c, d, x, n);
        return;
    }
    n = 0;
    // Depressed cubic t^3 + p*t + q = 0 with x = t + s.
    const double s = -b / (3.0 * a);
    double p = c / a - b * b / (3.0 * a * a);
    double q = b * b * b / (13.5 * a * a * a) + d / a - b * c / (3.0 * a * a);
    if (std::fabs(p) < EPSILON)
        p = 0.0;
    if (std::fabs(q) < EPSILON)
        q = 0.0;
    double delta = q * q / 4.0 + p * p * p / 27.0;
    // With p > 0 the discriminant is positive by construction, however small, and there is
    // one real root. Rounding it to 0 would send the case to the trigonometric form, whose
    // square roots of negative numbers give three NaN instead of that root.
    if (p <= 0.0 && std::fabs(delta) < EPSILON)
        delta = 0.0;

    if (delta > 0.0) {
        const double u = -q / 2.0 + std::sqrt(delta);
        const double v = -q / 2.0 - std::sqrt(delta);
        x[0] = s + sgn(u) * std::pow(std::fabs(u), 1.0 / 3.0) +
               sgn(v) * std::pow(std::fabs(v), 1.0 / 3.0);
        n = 1;
    } else if (p != 0.0) {
        const double r = std::sqrt(-p / 3.0);
        // Rounding can carry the cosine of a double root just past 1, where acos is NaN.
        const double cosAlpha = std::clamp(-q / (2.0 * std::sqrt(-p * p * p / 27.0)), -1.0, 1.0);
        const double alpha = std::acos(cosAlpha);
        for (int k = 0; k < 3; ++k)
            x[k] = s + 2.0 * r * std::cos((alpha + 2.0 * k * PI) / 3.0);
        n = 3;
    } else {
        x[0] = s; // triple root
        n = 1;
    }
}

int COM_Real::sgn(double x) {
    if (x == 0.0)
        return 0;
    return x > 0.0 ? 1 : -1;
}

double COM_Real::surround(double x) {
    return sgn(x) * std::floor(std::fabs(x) / EPSILON + 0.5) * EPSILON;
}
