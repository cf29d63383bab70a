/*
 * Replaces a renderer's sprite with a private copy and lowers the alpha of that copy's pixels
 * where a rectangle is stamped. Awake makes the copy once, resampling the source into square
 * pixels over the renderer's local rectangle. Stamp then maps between world, local and pixel
 * coordinates through that same rectangle, min_ to max_. Enabled components sit in one list shared
 * by all worlds, which StampAll filters by world and layer. The opaque count is taken while
 * copying and lowered by each stamp, so reading it never scans the picture.
 */
#include "engine/render/ErasableSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/FieldRange.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

namespace {
std::vector<ErasableSprite*>& Live() {
    static std::vector<ErasableSprite*> live;
    return live;
}

// The source pixel column (or row) for a local coordinate of a sprite drawn over [lo, hi]:
// stretched in simple mode, nine-sliced when the sprite has borders.
float SourceCoord(float v, float lo, float hi, float start, float length, float borderLo, float borderHi, float ppu,
                  bool sliced) {
    // Without borders the position maps linearly: halfway between lo and hi gives the middle of
    // the source.
    if (!sliced || borderLo + borderHi <= 0) return start + (v - lo) / std::max(hi - lo, 1e-6f) * length;
    // Borders keep their pixel size unless the drawn length is too short for both, when they
    // shrink together. With ppu 10, borders of 10 and 10 over a length of 1 get scale 0.5.
    float scale = std::min(1.0f, (hi - lo) * ppu / std::max(1e-6f, borderLo + borderHi));
    float a = lo + borderLo * scale / ppu, b = hi - borderHi * scale / ppu;
    if (v < a) return start + (v - lo) * ppu / scale;
    if (v > b) return start + length - (hi - v) * ppu / scale;
    // The middle part stretches over what the borders leave. For a 30 pixel source with borders of
    // 10, ppu 10, drawn over 0..5, v 0.5 gives 5, v 2.5 gives 15 and v 4.5 gives 25.
    float t = b > a ? (v - a) / (b - a) : 0;
    return start + borderLo + t * (length - borderLo - borderHi);
}
}  // namespace

void ErasableSprite::Awake() {
    MakeCopy();
}

void ErasableSprite::MakeCopy() {
    renderer_ = gameObject()->GetComponent<SpriteRenderer>();
    // On this path image_ stays null and both counts stay 0, so Stamp does nothing and
    // FractionLeft gives 0.
    if (!renderer_ || !renderer_->sprite()) {
        LogError(gameObject()->name() + ": ErasableSprite needs a SpriteRenderer with a sprite");
        return;
    }
    // This refers to the sprite the renderer holds now, so everything needed from it is read
    // before SetSprite replaces it.
    const Sprite& source = *renderer_->sprite();
    renderer_->LocalRect(min_, max_);
    // Square pixels of `resolution` a world unit along the longer scaled axis, at most 1024 a side.
    Vec3 scale = transform()->lossyScale();
    Vec2 extent = max_ - min_;
    // With resolution 40, a scale of 2 and an extent of 3 by 1, ppu is 80 and the copy 240 by 80.
    // An extent of 20 would need 1600 pixels, so ppu drops to 51.2.
    float ppu = resolution * std::max(std::fabs(scale.x), std::fabs(scale.y));
    ppu = std::min({ppu, 1024 / std::max(extent.x, 1e-6f), 1024 / std::max(extent.y, 1e-6f)});
    // The small subtraction stops float noise from adding a column: 240.0002 still gives 240.
    int w = std::max(1, static_cast<int>(std::ceil(extent.x * ppu - 1e-3f)));
    int h = std::max(1, static_cast<int>(std::ceil(extent.y * ppu - 1e-3f)));
    Vec2 drawnMax = min_ + Vec2{w / ppu, h / ppu};  // whole pixels: the copy may reach a hair further
    Vec2 sourceMin = min_, sourceMax = max_;
    max_ = drawnMax;
    image_ = std::make_shared<Image>(w, h);
    const SDL_Rect& r = source.rect();
    const SpriteBorder& border = source.border();
    bool sliced = renderer_->drawMode == SpriteDrawMode::Sliced;
    float sourcePpu = source.pixelsPerUnit();
    const Image& from = *source.image();
    opaque_ = 0;
    for (int y = 0; y < h; ++y) {
        // Samples at pixel centres. The last row or column may lie past the source because of the
        // rounding up, so it is held to the source's edge.
        float ly = std::min(max_.y - (y + 0.5f) / ppu, sourceMax.y);  // image rows run down
        float sy = SourceCoord(ly, sourceMin.y, sourceMax.y, 0, static_cast<float>(r.h), border.bottom, border.top,
                               sourcePpu, sliced);
        // sy counts up from the bottom while rows count down: in a rectangle 32 high, sy 0.4 reads
        // its last row.
        int py = r.y + r.h - 1 - std::clamp(static_cast<int>(sy), 0, r.h - 1);
        for (int x = 0; x < w; ++x) {
            float lx = std::min(min_.x + (x + 0.5f) / ppu, sourceMax.x);
            float sx = SourceCoord(lx, sourceMin.x, sourceMax.x, 0, static_cast<float>(r.w), border.left, border.right,
                                   sourcePpu, sliced);
            uint32_t argb = from.Pixel(r.x + std::clamp(static_cast<int>(sx), 0, r.w - 1), py);
            image_->SetPixel(x, y, argb);
            if ((argb >> 24) >= OPAQUE_ALPHA) ++opaque_;
        }
    }
    image_->Touch();
    // The pivot keeps the picture where it was.
    auto copy = std::make_shared<Sprite>(image_, SDL_Rect{0, 0, w, h},
                                         Vec2{-min_.x / (max_.x - min_.x), -min_.y / (max_.y - min_.y)}, ppu);
    renderer_->SetSprite(copy);
    // The slicing is already drawn into the copy, so the renderer must now only stretch it.
    renderer_->drawMode = SpriteDrawMode::Simple;
    initial_ = opaque_;
}

void ErasableSprite::OnEnable() {
    if (!listed_) Live().push_back(this), listed_ = true;
}

// The list holds raw pointers, so a component has to leave it before it is destroyed. listed_
// makes the second call from OnDestroy harmless.
void ErasableSprite::OnDisable() {
    if (listed_) std::erase(Live(), this), listed_ = false;
}

void ErasableSprite::OnDestroy() {
    OnDisable();
}

int ErasableSprite::Stamp(Vec2 centre, Vec2 size, float angle, float hardness) {
    if (!image_ || hardness <= 0) return 0;
    Affine2 toWorld = transform()->LocalToWorld();
    Affine2 toLocal = toWorld.Inverse();
    float r = angle * DEG2RAD, cs = std::cos(r), sn = std::sin(r);
    Vec2 ax{cs, sn}, ay{-sn, cs};
    Vec2 half = size * 0.5f;
    int w = image_->width(), h = image_->height();
    auto toPixel = [&](Vec2 world) {
        Vec2 l = toLocal.Apply(world);
        return Vec2{(l.x - min_.x) / (max_.x - min_.x) * w, (max_.y - l.y) / (max_.y - min_.y) * h};
    };
    // The pixel box around the four turned corners limits the scan; the exact test is made for
    // each pixel below.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            Vec2 p = toPixel(centre + ax * (half.x * sx) + ay * (half.y * sy));
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    // A stamp wholly off the picture leaves a first index above the last, so the loops do not run.
    int px0 = std::max(0, static_cast<int>(std::floor(x0))), px1 = std::min(w - 1, static_cast<int>(std::ceil(x1)));
    int py0 = std::max(0, static_cast<int>(std::floor(y0))), py1 = std::min(h - 1, static_cast<int>(std::ceil(y1)));
    int cleared = 0;
    float keep = 1 - std::min(hardness, 1.0f);
    for (int y = py0; y <= py1; ++y)
        for (int x = px0; x <= px1; ++x) {
            uint32_t argb = image_->Pixel(x, y);
            uint8_t alpha = static_cast<uint8_t>(argb >> 24);
            if (alpha == 0) continue;
            Vec2 local{min_.x + (x + 0.5f) * (max_.x - min_.x) / w, max_.y - (y + 0.5f) * (max_.y - min_.y) / h};
            Vec2 d = toWorld.Apply(local) - centre;
            // The pixel centre's offset is projected on the stamp's own axes in world space, so
            // the object's rotation and scale are accounted for.
            if (std::fabs(d.x * ax.x + d.y * ax.y) > half.x || std::fabs(d.x * ay.x + d.y * ay.y) > half.y) continue;
            // Partial stamps multiply. At hardness 0.5 an alpha of 200 goes to 100, 50, 25 and 12,
            // and only the fourth stamp counts the pixel as cleared.
            uint8_t left = static_cast<uint8_t>(alpha * keep);
            image_->SetPixel(x, y, (argb & 0x00FFFFFFu) | (static_cast<uint32_t>(left) << 24));
            // Only the crossing of the threshold counts, so no pixel is subtracted from opaque_
            // twice.
            if (alpha >= OPAQUE_ALPHA && left < OPAQUE_ALPHA) ++cleared;
        }
    if (px0 <= px1 && py0 <= py1) image_->Touch();
    opaque_ -= cleared;
    return cleared;
}

int ErasableSprite::StampAll(const World* world, Vec2 centre, Vec2 size, float angle, float hardness,
                             uint32_t layerMask) {
    int cleared = 0;
    std::vector<ErasableSprite*> live = Live();  // a stamp never adds or removes one, but be safe
    for (ErasableSprite* e : live) {
        if (e->gameObject()->world() != world || !e->isActiveAndEnabled()) continue;
        int layer = e->gameObject()->layer();
        // The range check comes first because shifting a 32-bit value by 32 or more, or by a
        // negative amount, is undefined. A mask of 5 selects layers 0 and 2.
        if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) continue;
        cleared += e->Stamp(centre, size, angle, hardness);
    }
    return cleared;
}

void ErasableSprite::Bind(ClassBuilder<ErasableSprite>& b) {
    // MakeCopy reads this only during Awake, so a value set later does not change the existing
    // copy.
    b.Field("resolution", &ErasableSprite::resolution, Range(4, 200));
}

}  // namespace eng
