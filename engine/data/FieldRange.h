#pragma once
// The valid range of a field's numbers, declared next to the field in Bind:
//
//     b.Field("radius", &CircleCollider2D::radius, eng::Range(0.001, 1e4))
//      .Field("points", &PolygonCollider2D::points, eng::Range(-1e6, 1e6).AtMost(4096));
//
// The loader checks every value read from content against it (each number of a vector, each
// entry of a list, and the list's length), reports a value outside it with the allowed range, and
// keeps the field's default. Numbers are always finite, declared range or not.

#include <cstddef>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    size_t maxCount = std::numeric_limits<size_t>::max();  ///< the longest list taken

    /// The same range, for lists of at most count entries.
    constexpr FieldRange AtMost(size_t count) const {
        FieldRange r = *this;
        r.maxCount = count;
        return r;
    }
    bool Contains(double v) const { return v >= min && v <= max; }
    /// "from 0 to 10000", "of 0 or more".
    std::string Describe() const;
};

/// Numbers from min to max.
constexpr FieldRange Range(double min, double max) {
    return FieldRange{min, max};
}
/// Numbers of min or more.
constexpr FieldRange AtLeast(double min) {
    return FieldRange{min};
}
/// Any numbers, in lists of at most count entries.
constexpr FieldRange MaxCount(size_t count) {
    return FieldRange{}.AtMost(count);
}

// Every number a value holds, for range checks. Types of other areas add their own overload
// beside their codec (found by argument-dependent lookup).
template <class V, class F>
requires std::is_arithmetic_v<V> &&(!std::is_same_v<V, bool>)void ForEachNumber(const V& v, F&& f) {
    f(static_cast<double>(v));
}
template <class F>
void ForEachNumber(const Vec2& v, F&& f) {
    f(v.x);
    f(v.y);
}
template <class F>
void ForEachNumber(const Vec3& v, F&& f) {
    f(v.x);
    f(v.y);
    f(v.z);
}
template <class E, class F>
void ForEachNumber(const std::vector<E>& list, F&& f) {
    for (const E& e : list) {
        if constexpr (requires { ForEachNumber(e, f); }) ForEachNumber(e, f);
    }
}

/// Coordinates, offsets and sizes in world units: far past any scene, well inside what floats and
/// the physics engine handle.
inline constexpr double MAX_COORDINATE = 1e6;
constexpr FieldRange Coordinates() {
    return Range(-MAX_COORDINATE, MAX_COORDINATE);
}
/// Sizes, radii, widths and distances in world units.
constexpr FieldRange Extent() {
    return Range(0, MAX_COORDINATE);
}

template <class V>
constexpr bool HAS_NUMBERS = requires(const V& v) {
    ForEachNumber(v, [](double) {});
};

}  // namespace eng
