/*
 * Lists a mask with its world's render system while it is enabled, and describes it as a textured
 * quad with a sorting range. OnEnable adds it and keeps the system pointer; OnDisable or the
 * destructor takes it out again through that pointer. Shape works from the transform, sprite and
 * range as they are at the call, so changing them needs no new registration.
 */
#include "engine/render/SpriteMask.h"

#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/render/RenderFields.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {

void SpriteMask::OnEnable() {
    system_ = RenderSystem::Of(world());
    system_->Add(this);
}
void SpriteMask::OnDisable() {
    if (system_) system_->Remove(this);
    // Cleared so that the destructor does not remove the mask a second time; the destructor still
    // does so when the mask is destroyed while listed.
    system_ = nullptr;
}
SpriteMask::~SpriteMask() {
    if (system_) system_->Remove(this);
}

bool SpriteMask::SetSprite(std::string_view name) {
    // A name that gives no sprite clears the one set before, and Shape then returns false.
    sprite_ = SpriteLibrary::Get(name);
    return sprite_ != nullptr;
}

bool SpriteMask::Shape(MaskShape& out) const {
    if (!sprite_) return false;
    Affine2 m = transform()->LocalToWorld();
    Vec2 lo = sprite_->min(), hi = sprite_->max();
    // Counter-clockwise from the bottom left, with y up.
    const Vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    out.image = sprite_->image();
    for (int k = 0; k < 4; ++k) out.corners[k] = {m.Apply(local[k]), Color{1, 1, 1, 1}, sprite_->UvOf(local[k])};
    out.customRange = isCustomRangeActive;
    // Ranges compare by layer and order only: the extreme depth and creation make the bounds
    // include every renderer of the front order and none of the back order.
    constexpr float FAR = std::numeric_limits<float>::max();
    out.back = {SortingLayers::IndexOf(backSortingLayer), backSortingOrder, -FAR, UINT64_MAX};
    out.front = {SortingLayers::IndexOf(frontSortingLayer), frontSortingOrder, -FAR, UINT64_MAX};
    return true;
}

void SpriteMask::Bind(ClassBuilder<SpriteMask>& b) {
    b.Property(
         "sprite", [](const SpriteMask& m) { return SpriteAsset(m.sprite()); },
         [](SpriteMask& m, AssetRef<Sprite> a) { m.SetSprite(FromAsset(a)); })
        .Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive)
        .Field("frontSortingLayer", &SpriteMask::frontSortingLayer)
        .Field("frontSortingOrder", &SpriteMask::frontSortingOrder, Range(-32768, 32767))
        .Field("backSortingLayer", &SpriteMask::backSortingLayer)
        .Field("backSortingOrder", &SpriteMask::backSortingOrder, Range(-32768, 32767));
}

}  // namespace eng
