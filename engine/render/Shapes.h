#pragma once
// Generated shape pictures for "shape:<name>" sprites: white, anti-aliased from a signed distance,
// so a renderer's colour tints them. They are drawn at 256 pixels per world unit, which stays
// crisp where a 1080 x 1920 screen shows 192 pixels per unit (camera size 5).

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace eng::shapes {

constexpr float PIXELS_PER_UNIT = 256.0f;

/// The sprite of a named shape (circle, rect, roundrect, triangle, ring, star, capsule, fade), or
/// nullptr for an unknown name. Each call makes a new sprite; SpriteLibrary caches them.
SpritePtr Make(std::string_view name);
/// The names Make knows, for messages.
const std::vector<std::string_view>& Names();

}  // namespace eng::shapes
