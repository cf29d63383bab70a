#include "engine/core/NumberText.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace eng {

namespace detail {
std::string FormatDoubleC(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    // The first precision that reads back exactly is the shortest form; 17 digits always do.
    char buf[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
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
