/*
 * Words a range for error messages, treating an infinite bound as absent: a min of 0 with an
 * infinite max reads "of 0 or more".
 */
#include "engine/data/FieldRange.h"

#include <cmath>
#include <cstdio>

namespace eng {
namespace {
std::string Shown(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

std::string FieldRange::Describe() const {
    bool low = std::isfinite(min), high = std::isfinite(max);
    if (low && high) return "from " + Shown(min) + " to " + Shown(max);
    if (low) return "of " + Shown(min) + " or more";
    if (high) return "of " + Shown(max) + " or less";
    return "of any size";
}

}  // namespace eng
