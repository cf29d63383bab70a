#include "engine/render/TextRenderer.h"

#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderFields.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {
namespace {
constexpr float UNITS_PER_FONT_PIXEL = 0.01f;  // fontSize counts pixels of a 100 pixels per unit picture
}  // namespace

TextStyle TextRenderer::StyleAt(float pixelsPerUnit) const {
    TextStyle s;
    s.font = font;
    // Drawn at the screen's own size, one picture pixel to one screen pixel, so letters stay sharp.
    s.pixelSize = std::max(4, static_cast<int>(std::lround(fontSize * UNITS_PER_FONT_PIXEL * pixelsPerUnit)));
    float pixelsPerFontPixel = static_cast<float>(s.pixelSize) / std::max(1e-3f, fontSize);  // for the outline
    s.color = color;
    s.align = alignment;
    s.maxWidth = maxWidth > 0 ? static_cast<int>(std::lround(maxWidth * pixelsPerUnit)) : 0;
    s.lineSpacing = lineSpacing;
    s.outline = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * pixelsPerFontPixel))) : 0;
    s.outlineColor = outlineColor;
    return s;
}

void TextRenderer::Draw(DrawContext& ctx) const {
    if (text.empty() || color.a <= 0 || fontSize <= 0) return;
    Affine2 m = transform()->LocalToWorld();
    float scale = std::sqrt(std::fabs(m.Determinant()));
    if (scale <= 0) return;
    float density = ctx.pixelsPerUnit * scale;  // screen pixels per local unit
    TextStyle style = StyleAt(density);
    auto image = TextLayout::Render(style, text);
    if (!image) return;
    // One picture pixel is one screen pixel.
    float unit = 1.0f / density;
    Vec2 size{image->width() * unit, image->height() * unit};
    Vec2 min{-anchor.x * size.x, -anchor.y * size.y}, max = min + size;
    Vec2 corners[4] = {m.Apply(min), m.Apply({max.x, min.y}), m.Apply(max), m.Apply({min.x, max.y})};
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0) {
        // Upright text starts on a whole pixel: a picture drawn 1:1 between pixels would blur.
        const Affine2& view = ctx.list.view();
        Vec2 topLeft = view.Apply(corners[3]);
        Vec2 snapped{std::round(topLeft.x), std::round(topLeft.y)};
        Affine2 back = view.Inverse();
        Vec2 shift = back.ApplyVector(snapped - topLeft);
        for (Vec2& c : corners) c += shift;
    }
    Color tint{1, 1, 1, color.a};  // the ink colour is in the picture; emoji keep theirs
    DrawVertex q[4] = {
        {corners[0], tint, {0, 1}}, {corners[1], tint, {1, 1}}, {corners[2], tint, {1, 0}}, {corners[3], tint, {0, 0}}};
    ctx.list.Begin(sortKey(), image);
    ctx.list.AddQuad(q);
}

void TextRenderer::Bind(ClassBuilder<TextRenderer>& b) {
    Enums::Register<TextAlign>("TextAlign",
                               {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    b.Base<Renderer>()
        .Field("text", &TextRenderer::text)
        .Property(
            "font",
            [](const TextRenderer& t) {
                return AssetRef<FontFace>("font:" + t.font, std::make_shared<FontFace>(FontFace{t.font}));
            },
            [](TextRenderer& t, AssetRef<FontFace> f) { t.font = f ? f->name : std::string(FontLibrary::DEFAULT); })
        .Field("fontSize", &TextRenderer::fontSize, Range(0, 2000))
        .Field("color", &TextRenderer::color)
        .Field("alignment", &TextRenderer::alignment)
        .Field("anchor", &TextRenderer::anchor, Range(-1e3, 1e3))
        .Field("maxWidth", &TextRenderer::maxWidth, Extent())
        .Field("lineSpacing", &TextRenderer::lineSpacing, Range(0, 100))
        .Field("outline", &TextRenderer::outline, Range(0, 100))
        .Field("outlineColor", &TextRenderer::outlineColor);
}

}  // namespace eng
