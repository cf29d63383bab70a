#pragma once
// A picture that can be rubbed away: on creation it takes a copy of its SpriteRenderer's picture
// (simple or sliced, at `resolution` pixels a world unit) as a sprite of its own, whose pixels
// a stamp clears. It reports how many of its pixels are still opaque, and how many were at the
// start, so a level can tell how much is left.
//
//     ErasableSprite::StampAll(world, centre, {0.6f, 1.2f}, angle, 1, layerMask);

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

template <class T>
class ClassBuilder;
class Image;
class SpriteRenderer;
class World;

class ErasableSprite : public Component {
    ENG_CLASS(ErasableSprite)

public:
    float resolution = 40;  ///< pixels a world unit of the copy

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Clears what a rectangle covers: centred at `centre` (world), `size` wide and high, turned
    /// by `angle` degrees; `hardness` 1 clears fully, less takes that share of each pixel's alpha.
    /// Returns the pixels that stopped being opaque.
    int Stamp(Vec2 centre, Vec2 size, float angle, float hardness);
    /// Stamps every enabled erasable sprite of the world whose object is on one of the layers.
    static int StampAll(const World* world, Vec2 centre, Vec2 size, float angle, float hardness, uint32_t layerMask);

    int opaquePixels() const { return opaque_; }
    int initialOpaquePixels() const { return initial_; }
    /// The share of the start's opaque pixels still opaque (1 before any stamp; 0 for an empty picture).
    float FractionLeft() const { return initial_ > 0 ? static_cast<float>(opaque_) / initial_ : 0; }

    static constexpr uint8_t OPAQUE_ALPHA = 16;  ///< alpha from which a pixel counts as opaque
    static void Bind(ClassBuilder<ErasableSprite>& b);

private:
    void MakeCopy();
    SpriteRenderer* renderer_ = nullptr;
    std::shared_ptr<Image> image_;
    Vec2 min_, max_;  ///< the copy's local rectangle
    int opaque_ = 0, initial_ = 0;
    bool listed_ = false;
};

}  // namespace eng
