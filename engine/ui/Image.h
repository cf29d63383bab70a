#pragma once
// A UI picture: a sprite (or a plain colour rectangle when there is none) drawn into the
// object's rectangle, tinted by its colour.
//
// The kind of drawing is the field "imageType" in data:
//   Simple   the sprite stretched over the rectangle (or fitted inside it with preserveAspect)
//   Sliced   nine-slice: the sprite's border keeps its size, edges and centre stretch
//   Filled   a part of the sprite shown by fillAmount (0..1): horizontal (origin 0 left, 1 right),
//            vertical (0 bottom, 1 top) or radial 360 (origin 0 bottom, 1 right, 2 top, 3 left;
//            clockwise or not), as progress bars and round timers are made
//
// The sprite drawn is, in order: the state sprite a button sets while pressed or disabled, the
// override sprite game code sets, the sprite. Sprite pixels count as canvas units at 100 pixels
// per unit, so SetNativeSize gives a 100 pixels per unit picture its pixel size.

#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    ENG_CLASS(Image)

public:
    static constexpr float REFERENCE_PIXELS_PER_UNIT = 100;

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    /// Sets the sprite by name ("emoji:🪙", "image:ui/card.png"); false when unknown.
    bool SetSprite(std::string_view name);
    const SpritePtr& overrideSprite() const { return override_; }
    void SetOverrideSprite(SpritePtr sprite) { override_ = std::move(sprite); }
    /// Set by a button's sprite-swap transition; nullptr in the normal state.
    void SetStateSprite(SpritePtr sprite) { state_ = std::move(sprite); }
    /// The sprite drawn now.
    const SpritePtr& activeSprite() const { return state_ ? state_ : (override_ ? override_ : sprite_); }

    /// Sizes the object's RectTransform to the sprite's own size.
    void SetNativeSize();
    /// The sprite's size in canvas units (zero without a sprite).
    Vec2 NativeSize() const;

    void DrawUI(UIDrawContext& context) const override;
    static void Bind(ClassBuilder<Image>& b);

private:
    void DrawSliced(UIDrawContext& ctx, const Sprite& s, Vec2 min, Vec2 max, const Color& c) const;
    void DrawFilled(UIDrawContext& ctx, const Sprite* s, Vec2 min, Vec2 max, const Color& c) const;

    SpritePtr sprite_, override_, state_;
};

/// Texture coordinates of a point of a sprite given as fractions (0..1, from the lower left)
/// of its rectangle; the whole texture when there is no sprite.
Vec2 SpriteUv(const Sprite* sprite, Vec2 fraction);

}  // namespace eng::ui
