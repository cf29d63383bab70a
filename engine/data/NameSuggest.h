#pragma once
// "Did you mean" for load errors: the known name nearest to a misspelt one, by edit distance.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Names (and candidates) longer than this get no suggestion.
inline constexpr size_t MAX_SUGGESTED_LENGTH = 256;

/// The candidate nearest to name, or "" when none is close enough to be a plausible typo.
std::string NearestName(std::string_view name, const std::vector<std::string>& candidates);
/// "; did you mean \"X\"?" for the nearest candidate, or "" when there is none.
std::string SuggestName(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace eng
