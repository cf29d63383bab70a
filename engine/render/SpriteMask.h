#pragma once
// A sprite mask: an invisible sprite that clips sprite renderers whose mask interaction asks for
// it (drawn only inside, or only outside). The mask is the sprite's alpha under the object's
// transform, pixel by pixel, so rings, keyholes and clouds clip as they look. With a custom
// range it acts only on renderers whose sort key lies after (back layer, back order) and up to
// (front layer, front order).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

template <class T>
class ClassBuilder;
class RenderSystem;

class SpriteMask : public Component {
    ENG_CLASS(SpriteMask)

public:
    bool isCustomRangeActive = false;
    std::string frontSortingLayer = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayer = "Default";
    int backSortingOrder = 0;

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    bool SetSprite(std::string_view name);

    /// The mask's world picture and range; false when it has no sprite.
    bool Shape(MaskShape& out) const;

    void OnEnable() override;
    void OnDisable() override;
    ~SpriteMask() override;
    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<SpriteMask>& b);

private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;  ///< where this mask is listed while enabled
    SpritePtr sprite_;
};

}  // namespace eng
