/*
 * Draws a sprite into a camera's list as one quad, or up to nine when sliced. Draw first drops
 * what is transparent or out of view, then picks the masks that act on its sort key, cuts the
 * local rectangle into cells and adds a quad for each cell that has an area. LocalRect supplies
 * the rectangle for both WorldBounds and Draw, so a change to the sizing rules belongs there.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/render/RenderFields.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {
namespace {
bool MaskActsOn(const MaskShape& mask, const SortKey& key) {
    if (!mask.customRange) return true;
    return SortKey::Before(mask.back, key) && !SortKey::Before(mask.front, key);
}
}  // namespace

// A name that fails also clears the sprite held before, after which LocalRect is empty and Draw
// returns at once.
bool SpriteRenderer::SetSprite(std::string_view name) {
    sprite_ = SpriteLibrary::Get(name);
    return sprite_ != nullptr;
}

void SpriteRenderer::LocalRect(Vec2& min, Vec2& max) const {
    if (!sprite_) {
        min = max = {};
        return;
    }
    if (drawMode == SpriteDrawMode::Sliced) {
        // Sliced sprites keep the pivot's place within the requested size.
        Vec2 p = sprite_->pivot();
        // With pivot (0.5, 0) and size (4, 2) the rectangle runs from (-2, 0) to (2, 2), whatever
        // the sprite's own size.
        min = {-p.x * size.x, -p.y * size.y};
        max = min + size;
    } else {
        min = sprite_->min();
        max = sprite_->max();
    }
}

void SpriteRenderer::WorldBounds(Vec2& min, Vec2& max) const {
    Vec2 a, b;
    LocalRect(a, b);
    Affine2 m = transform()->LocalToWorld();
    // Two opposite corners are not enough under rotation: for a centred unit square turned by 45
    // degrees, a and b end up on one vertical line, and only the other two corners give the box
    // its width.
    Vec2 c[4] = {m.Apply(a), m.Apply({b.x, a.y}), m.Apply(b), m.Apply({a.x, b.y})};
    min = max = c[0];
    for (Vec2 p : c) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
}

void SpriteRenderer::Draw(DrawContext& ctx) const {
    if (!sprite_ || color.a <= 0) return;
    Vec2 bmin, bmax;
    WorldBounds(bmin, bmax);
    // The comparisons are strict, so a box that just touches the edge of the view is still drawn.
    if (bmax.x < ctx.viewMin.x || bmin.x > ctx.viewMax.x || bmax.y < ctx.viewMin.y || bmin.y > ctx.viewMax.y) return;

    SortKey key = sortKey();
    std::vector<const MaskShape*> masks;
    if (maskInteraction != SpriteMaskInteraction::None) {
        for (const MaskShape& m : ctx.masks)
            if (MaskActsOn(m, key)) masks.push_back(&m);
        // With no mask acting on this key, nothing counts as inside and the sprite vanishes.
        // VisibleOutsideMask goes on and draws it whole.
        if (masks.empty() && maskInteraction == SpriteMaskInteraction::VisibleInsideMask) return;
    }

    const Sprite& s = *sprite_;
    Affine2 world = transform()->LocalToWorld();
    Vec2 min, max;
    LocalRect(min, max);
    // Cuts in local space and in texture pixels: one cell for simple mode, up to 3 x 3 when sliced.
    std::vector<float> xs{min.x, max.x}, ys{min.y, max.y};
    const SDL_Rect& r = s.rect();
    std::vector<float> us{static_cast<float>(r.x), static_cast<float>(r.x + r.w)};
    std::vector<float> vs{static_cast<float>(r.y + r.h), static_cast<float>(r.y)};  // bottom row first
    if (drawMode == SpriteDrawMode::Sliced && s.border().Any()) {
        const SpriteBorder& b = s.border();
        float ppu = s.pixelsPerUnit();
        // Borders shrink together when the size is smaller than both borders.
        float sx = std::min(1.0f, (max.x - min.x) * ppu / std::max(1e-6f, b.left + b.right));
        // Each axis shrinks by itself. Borders of 64 and 64 pixels at 128 pixels per unit need one
        // unit; a height of 0.5 gives sy 0.5, so each takes 0.25 and the middle row is left empty.
        // The 1e-6 avoids a division by zero when both borders are 0.
        float sy = std::min(1.0f, (max.y - min.y) * ppu / std::max(1e-6f, b.bottom + b.top));
        xs = {min.x, min.x + b.left * sx / ppu, max.x - b.right * sx / ppu, max.x};
        ys = {min.y, min.y + b.bottom * sy / ppu, max.y - b.top * sy / ppu, max.y};
        // The texture cuts keep the full border width even when sx or sy is below 1, so the
        // corners are squeezed and not cropped.
        us = {us[0], us[0] + b.left, us[1] - b.right, us[1]};
        // vs runs from the bottom row up to the top one, against the image's row order, so the
        // bottom border is subtracted and the top one added.
        vs = {vs[0], vs[0] - b.bottom, vs[1] + b.top, vs[1]};
    }
    float iw = 1.0f / s.image()->width(), ih = 1.0f / s.image()->height();
    ctx.list.Begin(key, s.image());
    if (!masks.empty()) {
        ctx.list.SetMask(maskInteraction == SpriteMaskInteraction::VisibleInsideMask ? MaskMode::Inside
                                                                                     : MaskMode::Outside);
        for (const MaskShape* m : masks) ctx.list.AddMaskQuad(m->image, m->corners);
    }
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            // An unset border gives two equal cuts, and shrunken borders can meet in the middle;
            // such cells have no area.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            DrawVertex q[4];
            // Corners go bottom left, bottom right, top right, top left, which is
            // counter-clockwise with y up.
            const size_t cx[4] = {i, i + 1, i + 1, i}, cy[4] = {j, j, j + 1, j + 1};
            for (int k = 0; k < 4; ++k) {
                Vec2 local{xs[cx[k]], ys[cy[k]]};
                // Flipping mirrors the picture around the pivot, as a negative scale would.
                Vec2 uvPixel{us[cx[k]], vs[cy[k]]};
                // Only the position is mirrored. Each corner keeps its texture coordinates, so the
                // borders move across with the picture.
                if (flipX) local.x = -local.x;
                if (flipY) local.y = -local.y;
                q[k] = {world.Apply(local), color, {uvPixel.x * iw, uvPixel.y * ih}};
            }
            // Both flips together are a half turn and keep the winding. After one flip the swaps
            // give the order 1, 0, 3, 2, which walks the quad the other way round.
            if (flipX != flipY) {
                // Keep the winding counter-clockwise after a single mirror.
                std::swap(q[0], q[1]);
                std::swap(q[2], q[3]);
            }
            ctx.list.AddQuad(q);
        }
    }
}

void SpriteRenderer::Bind(ClassBuilder<SpriteRenderer>& b) {
    Enums::Register<SpriteDrawMode>("SpriteDrawMode",
                                    {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}});
    Enums::Register<SpriteMaskInteraction>("SpriteMaskInteraction",
                                           {{"None", SpriteMaskInteraction::None},
                                            {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
                                            {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}});
    // The sprite is a property and not a field because data carries an AssetRef while the renderer
    // holds a shared pointer; the two functions convert between them.
    b.Base<Renderer>()
        .Property(
            "sprite", [](const SpriteRenderer& r) { return SpriteAsset(r.sprite()); },
            [](SpriteRenderer& r, AssetRef<Sprite> a) { r.SetSprite(FromAsset(a)); })
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size, Extent())
        .Field("maskInteraction", &SpriteRenderer::maskInteraction);
}

}  // namespace eng
