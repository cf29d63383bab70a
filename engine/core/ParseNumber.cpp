/*
 * Reads a number in two stages: LooksDecimal checks the shape of the whole string, then strtoll or
 * strtod converts it and the result is held against the caller's range. The check has to come
 * first, since the C functions alone would skip leading blanks, stop at the first odd character
 * and, for decimals, take hex, "inf" and "nan".
 */
#include "engine/core/ParseNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace eng {
namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits with an optional sign; for decimals also a fraction and an exponent.
bool LooksDecimal(std::string_view t, bool allowFraction) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    if (allowFraction && i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    }
    // Digits on both sides of the point count together: "5." and ".5" pass, "." and "-" do not.
    if (digits == 0) return false;
    if (allowFraction && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        size_t exponent = 0;
        while (i < t.size() && IsDigit(t[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == t.size();
}

// A stream prints six significant digits by default, so a bound of 1234567 shows as 1.23457e+06.
std::string Shown(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max, std::string& why) {
    std::string s(text);
    auto refuse = [&] {
        why = "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got \"" + s +
              "\"";
        return std::nullopt;
    };
    if (!LooksDecimal(s, false)) return refuse();
    // strtoll sets errno on overflow but never clears it; an ERANGE left from earlier would refuse
    // a good number.
    errno = 0;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v < min || v > max) return refuse();
    return static_cast<int64_t>(v);
}

std::optional<double> ParseDecimal(std::string_view text, double min, double max, std::string& why) {
    std::string s(text);
    auto refuse = [&] {
        why = "expected a number from " + Shown(min) + " to " + Shown(max) + ", got \"" + s + "\"";
        return std::nullopt;
    };
    if (!LooksDecimal(s, true)) return refuse();
    double v = std::strtod(s.c_str(), nullptr);
    // An overflow such as "1e999" comes back infinite and is refused here.
    if (!std::isfinite(v) || v < min || v > max) return refuse();
    return v;
}

}  // namespace eng
