#pragma once
// Draws a sprite at its object's transform: tinted by a colour (alpha included), flipped on x or
// y, in simple mode (the sprite's own size times the scale) or sliced mode (nine-slice: corners
// keep their size, edges and centre stretch to `size`). With a mask interaction it is clipped
// to the sprite masks in view: drawn only inside them, or only outside them.

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

template <class T>
class ClassBuilder;

enum class SpriteDrawMode { Simple, Sliced };
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Renderer {
    ENG_CLASS(SpriteRenderer)

public:
    Color color = Color::White();
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};  ///< world size in sliced mode
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    /// Sets the sprite by name ("emoji:🍎", "shape:circle", "image:..."); false when unknown.
    bool SetSprite(std::string_view name);

    /// The corners of the drawn rectangle in local space (before the transform).
    void LocalRect(Vec2& min, Vec2& max) const;
    /// The world axis-aligned bounds of what is drawn.
    void WorldBounds(Vec2& min, Vec2& max) const;

    void Draw(DrawContext& context) const override;
    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<SpriteRenderer>& b);

private:
    SpritePtr sprite_;
};

}  // namespace eng
