#pragma once
// A sprite: a region of a shared image, a pivot, a scale (pixels per world unit) and optional
// nine-slice borders. Local sprite space has its origin at the pivot, x right and y up, in world
// units. Sprites are immutable once made and shared through std::shared_ptr<const Sprite>; the
// outline and edge points used by masks and particle emission are computed on first use.

#include <SDL.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace eng {

/// Nine-slice borders in pixels of the sprite's image.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Sprite {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    /// The whole image, pivot at the centre.
    explicit Sprite(std::shared_ptr<Image> image, float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);
    /// A region of the image (pixels, y down), with a pivot in [0, 1] from the region's bottom left.
    Sprite(std::shared_ptr<Image> image, SDL_Rect rect, Vec2 pivot, float pixelsPerUnit, SpriteBorder border = {});

    const std::shared_ptr<Image>& image() const { return image_; }
    const SDL_Rect& rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& border() const { return border_; }
    /// The name it was loaded by ("emoji:🍎"), empty for sprites made in code.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// Size in world units.
    Vec2 size() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }
    /// Bottom-left and top-right corners in local sprite space.
    Vec2 min() const { return {-pivot_.x * size().x, -pivot_.y * size().y}; }
    Vec2 max() const { return min() + size(); }
    /// Texture coordinates in [0, 1] of the image for a local sprite-space point.
    Vec2 UvOf(Vec2 local) const;

    /// Points on the border of the opaque area in local sprite space (shape emission).
    const std::vector<Vec2>& EdgePoints() const;

private:
    void ComputeShape() const;

    std::shared_ptr<Image> image_;
    SDL_Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_;
    SpriteBorder border_;
    std::string name_;
    mutable std::once_flag shapeOnce_;
    mutable std::vector<Vec2> edgePoints_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
