#pragma once
// Doubles to and from text, the same on every standard library: the shortest text that reads back
// as the same double, and a reader that takes the whole text or fails. Where the library has no
// floating-point std::to_chars/std::from_chars (libc++ 13 on the web) the C functions stand in.

#include <string>

namespace eng {

/// The shortest text that reads back as v ("0.1", "1e+300"); "inf", "-inf", "nan" for those.
std::string FormatDouble(double v);
/// Reads all of [first, last) as a double (decimal syntax, no spaces). False when there is nothing
/// to read, text is left over, or the value is out of a double's range.
bool ParseDouble(const char* first, const char* last, double& out);

namespace detail {
// The C-library forms, compiled everywhere so they are tested everywhere.
std::string FormatDoubleC(double v);
bool ParseDoubleC(const char* first, const char* last, double& out);
}  // namespace detail

}  // namespace eng
