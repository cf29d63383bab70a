#include "engine/core/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace eng {

namespace detail {
std::string FormatDoubleC(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back exactly (17 always do), then, like the library
    // form, the shorter of the fixed and the exponent spelling of them, fixed on a tie.
    char scientific[40];
    int digits = 1;
    for (; digits < 17; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, v);
        if (std::strtod(scientific, nullptr) == v) break;
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, v);
    int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    char fixed[400];  // a double's fixed form has at most 309 integer digits
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), v);
    return std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
}

bool ParseDoubleC(const char* first, const char* last, double& out) {
    if (first == last) return false;
    std::string text(first, last);  // strtod needs the terminating zero
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return false;
    if (errno == ERANGE && std::isinf(d)) return false;  // underflow to zero or a subnormal reads fine
    out = d;
    return true;
}
}  // namespace detail

#if defined(__cpp_lib_to_chars)
std::string FormatDouble(double v) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool ParseDouble(const char* first, const char* last, double& out) {
    double d = 0;
    auto r = std::from_chars(first, last, d);
    if (r.ec != std::errc() || r.ptr != last) return false;
    out = d;
    return true;
}
#else
std::string FormatDouble(double v) {
    return detail::FormatDoubleC(v);
}

bool ParseDouble(const char* first, const char* last, double& out) {
    return detail::ParseDoubleC(first, last, out);
}
#endif

}  // namespace eng
