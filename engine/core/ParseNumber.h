#pragma once
// Strict reading of numbers typed by people: the command line, input scripts. The whole text must
// be the number, written in decimal (no hex, no "inf" or "nan", no leading blanks or trailing
// characters), finite, and inside the caller's range; anything else is refused with a reason.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// A whole decimal number in [min, max], or nothing with why set to a reason such as
/// "expected a whole number from 1 to 1000, got \"x\"".
std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max, std::string& why);
/// A finite decimal number ("12", "-0.5", "2e3") in [min, max], or nothing with why set.
std::optional<double> ParseDecimal(std::string_view text, double min, double max, std::string& why);

}  // namespace eng
