#include "engine/data/NameSuggest.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {
// Levenshtein distance, case-insensitive so that "spriterenderer" finds "SpriteRenderer".
size_t Distance(std::string_view a, std::string_view b) {
    // One row is enough: before pass i, row[j] is the cost of turning the first i - 1 characters
    // of a into the first j of b.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}
}  // namespace

std::string NearestName(std::string_view name, const std::vector<std::string>& candidates) {
    // The distance costs the product of the lengths for every candidate: a name longer than any
    // real one is not a typo of one, and gets no suggestion.
    if (name.size() > MAX_SUGGESTED_LENGTH) return {};
    std::string best;
    size_t bestDistance = SIZE_MAX;
    for (const std::string& c : candidates) {
        if (c.size() > MAX_SUGGESTED_LENGTH) continue;
        size_t gap = c.size() > name.size() ? c.size() - name.size() : name.size() - c.size();
        if (gap >= bestDistance) continue;  // cannot be nearer than the best so far
        size_t d = Distance(name, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    // Past a third of the length a "suggestion" is just noise.
    size_t limit = std::max<size_t>(2, std::max(name.size(), best.size()) / 3);
    return bestDistance <= limit ? best : std::string();
}

std::string SuggestName(std::string_view name, const std::vector<std::string>& candidates) {
    std::string nearest = NearestName(name, candidates);
    return nearest.empty() ? std::string() : "; did you mean \"" + nearest + "\"?";
}

}  // namespace eng
