/*
 * Turns an image's active sprite, rectangle and fill settings into quads or triangles. DrawUI
 * settles the rectangle, then passes it to DrawSliced or DrawFilled or draws a single quad itself.
 * Each path starts its draw command before adding vertices, and positions stay in the frame's
 * local units until toScreen is applied. The canvas's walk must have set the frame first, since
 * both the rectangle and the group alpha come from it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/data/FieldRange.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

// Fractions count upwards while texture rows count downwards, hence 1 - f.y. For a 32 x 32
// rectangle at (64, 0) in a 128 x 128 texture, the lower left maps to (0.5, 0.25) and the upper
// right to (0.75, 0).
Vec2 SpriteUv(const Sprite* s, Vec2 f) {
    if (!s || !s->image()) return f;
    const SDL_Rect& r = s->rect();
    return {(r.x + f.x * r.w) / static_cast<float>(s->image()->width()),
            (r.y + (1 - f.y) * r.h) / static_cast<float>(s->image()->height())};
}

bool Image::SetSprite(std::string_view name) {
    // The result is stored even when null, so a failed lookup also drops the previous sprite.
    sprite_ = SpriteLibrary::Get(name);
    return sprite_ != nullptr;
}

Vec2 Image::NativeSize() const {
    const SpritePtr& s = activeSprite();
    if (!s) return {};
    // A 64 x 32 sprite at 50 pixels per unit has k = 2 and measures 128 x 64 canvas units.
    float k = REFERENCE_PIXELS_PER_UNIT / s->pixelsPerUnit();
    return {s->rect().w * k, s->rect().h * k};
}

void Image::SetNativeSize() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt || !activeSprite()) return;
    // Only the size grows with the sprite: the anchors collapse to the middle of their box.
    Vec2 box = frame().placed ? frame().size() - rt->sizeDelta : Vec2{};  // the anchor box's size
    // sizeDelta is added to the anchor box, so the box is taken off first: a 300 wide box and a
    // 100 wide sprite need -200. Before the first pass the box counts as zero, which suits anchors
    // that coincide.
    rt->sizeDelta = NativeSize() - box;
}

void Image::DrawUI(UIDrawContext& ctx) const {
    const UIFrame& f = frame();
    Color c = DrawColor();
    const Sprite* s = activeSprite().get();
    Vec2 min = f.min, max = f.max;
    if (preserveAspect && s && s->rect().w > 0 && s->rect().h > 0 && type != ImageType::Sliced) {
        // The largest rectangle of the sprite's shape inside the object's, centred.
        float aspect = static_cast<float>(s->rect().w) / s->rect().h;
        Vec2 size = max - min, centre = (min + max) * 0.5f;
        // A square sprite in a 200 x 100 rectangle is limited by the height and becomes 100 x 100.
        // The small floor avoids dividing by a zero height.
        Vec2 fit =
            size.x / std::max(1e-6f, size.y) > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
        min = centre - fit * 0.5f;
        max = centre + fit * 0.5f;
    }
    // Returns before a command is started, so an empty or inverted rectangle adds nothing to the
    // list.
    if (max.x <= min.x || max.y <= min.y) return;
    switch (type) {
        case ImageType::Sliced:
            if (s && s->border().Any()) {
                DrawSliced(ctx, *s, min, max, c);
                return;
            }
            // Without a sprite or a border there is nothing to slice, so the plain quad below is
            // drawn.
            break;
        case ImageType::Filled: DrawFilled(ctx, s, min, max, c); return;
        case ImageType::Simple: break;
    }
    ctx.Begin(s ? s->image() : nullptr);
    Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    Vec2 uv[4] = {SpriteUv(s, {0, 0}), SpriteUv(s, {1, 0}), SpriteUv(s, {1, 1}), SpriteUv(s, {0, 1})};
    AddLocalQuad(ctx, f.toScreen, corners, uv, c);
}

void Image::DrawSliced(UIDrawContext& ctx, const Sprite& s, Vec2 min, Vec2 max, const Color& c) const {
    const SpriteBorder& b = s.border();
    float k = REFERENCE_PIXELS_PER_UNIT / s.pixelsPerUnit();  // canvas units per sprite pixel
    // Borders shrink together when the rectangle is smaller than both of them.
    float sx = std::min(1.0f, (max.x - min.x) / std::max(1e-6f, (b.left + b.right) * k));
    // Borders of 20 and 20 units in a height of 30 give 0.75, so each becomes 15 and the middle
    // row vanishes.
    float sy = std::min(1.0f, (max.y - min.y) / std::max(1e-6f, (b.bottom + b.top) * k));
    float xs[4] = {min.x, min.x + b.left * k * sx, max.x - b.right * k * sx, max.x};
    float ys[4] = {min.y, min.y + b.bottom * k * sy, max.y - b.top * k * sy, max.y};
    float w = static_cast<float>(s.rect().w), h = static_cast<float>(s.rect().h);
    // The texture cuts ignore sx and sy, so shrunken borders squeeze their artwork instead of
    // cropping it.
    float fu[4] = {0, b.left / w, 1 - b.right / w, 1};
    float fv[4] = {0, b.bottom / h, 1 - b.top / h, 1};
    ctx.Begin(s.image());
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips cells with no area, left by a zero border or a collapsed middle.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            Vec2 corners[4] = {{xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
            Vec2 uv[4] = {SpriteUv(&s, {fu[i], fv[j]}), SpriteUv(&s, {fu[i + 1], fv[j]}),
                          SpriteUv(&s, {fu[i + 1], fv[j + 1]}), SpriteUv(&s, {fu[i], fv[j + 1]})};
            AddLocalQuad(ctx, frame().toScreen, corners, uv, c);
        }
    }
}

void Image::DrawFilled(UIDrawContext& ctx, const Sprite* s, Vec2 min, Vec2 max, const Color& c) const {
    float amount = Clamp01(fillAmount);
    if (amount <= 0) return;
    Vec2 size = max - min;
    // One fraction sets both the position and the texture point, so a partial fill uncovers the
    // sprite without squashing it.
    auto point = [&](Vec2 fraction) {
        return DrawVertex{frame().toScreen.Apply(min + Vec2{size.x * fraction.x, size.y * fraction.y}), c,
                          SpriteUv(s, fraction)};
    };
    ctx.Begin(s ? s->image() : nullptr);
    if (fillMethod != FillMethod::Radial360) {
        // A band of the rectangle, from the origin's side.
        Vec2 lo{0, 0}, hi{1, 1};
        bool horizontal = fillMethod == FillMethod::Horizontal;
        float& from = horizontal ? lo.x : lo.y;
        float& to = horizontal ? hi.x : hi.y;
        // With an amount of 0.25, origin 1 keeps 0.75 to 1; other origin values keep 0 to 0.25.
        if (fillOrigin == 1)
            from = 1 - amount;
        else
            to = amount;
        DrawVertex q[4] = {point(lo), point({hi.x, lo.y}), point(hi), point({lo.x, hi.y})};
        ctx.list.AddQuad(q);
        return;
    }
    // Radial: a fan from the centre along the border, from the origin's direction, cut where the
    // sweep ends. Between two corners the border is straight, so each fan triangle stays inside.
    constexpr float TAU = 6.28318530718f;
    static constexpr float START[4] = {-TAU / 4, 0, TAU / 4, TAU / 2};  // bottom, right, top, left
    // The field is public and can hold values outside the table, so the index is clamped.
    float start = START[std::clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * TAU;
    float hw = 0.5f, hh = 0.5f;
    // The border point of the unit square (fractions) in a direction.
    auto border = [&](float angle) {
        // Extends the direction until it meets the nearer side: angle 0 gives t = 0.5 and the
        // point (1, 0.5). A nearly zero component gets a huge distance so the other side wins.
        // Angles are measured in fractions, so corners stay at 45 degrees even in a wide
        // rectangle.
        float cx = std::cos(angle), cy = std::sin(angle);
        float t = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e9f,
                           std::fabs(cy) > 1e-6f ? hh / std::fabs(cy) : 1e9f);
        return Vec2{0.5f + cx * t, 0.5f + cy * t};
    };
    std::vector<float> steps{0};
    // Adding two turns keeps the fmod argument positive in both directions. A clockwise half sweep
    // from the bottom meets the lower left corner at 45 degrees and the upper left at 135, so the
    // steps are 0, 45, 135 and 180: three triangles.
    for (float corner : {TAU / 8, 3 * TAU / 8, 5 * TAU / 8, 7 * TAU / 8}) {
        // How far along the sweep this corner comes.
        float along = std::fmod((corner - start) * dir + 2 * TAU, TAU);
        if (along > 0 && along < sweep) steps.push_back(along);
    }
    steps.push_back(sweep);
    // Corners were added by angle, not by distance along the sweep, and the fan must visit them in
    // sweep order.
    std::sort(steps.begin(), steps.end());
    int centre = ctx.list.AddVertex(point({0.5f, 0.5f}));
    int previous = ctx.list.AddVertex(point(border(start)));
    for (size_t i = 1; i < steps.size(); ++i) {
        int next = ctx.list.AddVertex(point(border(start + dir * steps[i])));
        ctx.list.AddTriangle(centre, previous, next);
        previous = next;
    }
}

void Image::Bind(ClassBuilder<Image>& b) {
    Enums::Register<ImageType>(
        "ImageType", {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    Enums::Register<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                               {"Vertical", FillMethod::Vertical},
                                               {"Radial360", FillMethod::Radial360}});
    // The sprite property reads only the base sprite, so a temporary override or state sprite is
    // not reported as the image's own.
    b.Base<Graphic>()
        .Property(
            "sprite", [](const Image& i) { return SpriteAsset(i.sprite()); },
            [](Image& i, AssetRef<Sprite> a) { i.SetSprite(FromAsset(a)); })
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin, Range(0, 3))
        .Field("fillAmount", &Image::fillAmount, Range(0, 1))
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace eng::ui
