#pragma once
// A set of physics layers as a bit mask, the type of every "layer mask" field. Files write it as
// a number, one layer name, or a list of names and numbers; dumps write the names.

#include <cstdint>

namespace eng {

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t mask) : value(mask) {}
    constexpr operator uint32_t() const { return value; }
    /// True when the layer's bit is set; layers outside 0..31 are never contained.
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace eng
