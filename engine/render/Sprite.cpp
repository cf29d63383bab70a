/*
 * Converts between a sprite's local space, in world units with y up, and its image's pixels, whose
 * rows run down. UvOf goes from a local point to texture coordinates, while ComputeShape turns
 * opaque border pixels into local points. EdgePoints runs that scan once per sprite and hands out
 * the stored result.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace eng {
namespace {
constexpr uint8_t OPAQUE_ALPHA = 128;  // what counts as inside for shape emission

}  // namespace

Sprite::Sprite(std::shared_ptr<Image> image, float pixelsPerUnit)
    : Sprite(image, SDL_Rect{0, 0, image->width(), image->height()}, {0.5f, 0.5f}, pixelsPerUnit) {}

Sprite::Sprite(std::shared_ptr<Image> image, SDL_Rect rect, Vec2 pivot, float pixelsPerUnit, SpriteBorder border)
    : image_(std::move(image)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : DEFAULT_PIXELS_PER_UNIT),
      border_(border) {}

Vec2 Sprite::UvOf(Vec2 local) const {
    // Local y grows upwards, image rows downwards.
    float px = (local.x - min().x) * pixelsPerUnit_;
    float py = (local.y - min().y) * pixelsPerUnit_;
    // For a region at y 10 with height 20, the bottom edge has py 0 and lands on row 30, the top
    // edge on row 10.
    return {(rect_.x + px) / image_->width(), (rect_.y + rect_.h - py) / image_->height()};
}

const std::vector<Vec2>& Sprite::EdgePoints() const {
    std::call_once(shapeOnce_, [this] { ComputeShape(); });
    return edgePoints_;
}

void Sprite::ComputeShape() const {
    auto inside = [this](int x, int y) {
        // Outside the region counts as clear, so opaque pixels on its rim are edges even where the
        // image goes on.
        if (x < 0 || y < 0 || x >= rect_.w || y >= rect_.h) return false;
        return image_->Alpha(rect_.x + x, rect_.y + y) >= OPAQUE_ALPHA;
    };
    auto toLocal = [this](float x, float y) {
        return Vec2{min().x + x / pixelsPerUnit_, min().y + (rect_.h - y) / pixelsPerUnit_};
    };
    for (int y = 0; y < rect_.h; ++y) {
        for (int x = 0; x < rect_.w; ++x) {
            if (!inside(x, y)) continue;
            bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (!edge) continue;
            edgePoints_.push_back(toLocal(x + 0.5f, y + 0.5f));
        }
    }
}

}  // namespace eng
