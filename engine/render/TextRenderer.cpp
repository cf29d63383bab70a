#include "engine/render/TextRenderer.h"

#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/render/RenderFields.h"
#include "engine/render/FontLibrary.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {
namespace {
constexpr float UNITS_PER_FONT_PIXEL = 0.01f;  // fontSize counts pixels of a 100 pixels per unit picture

// Sizes are rounded to steps of about 6 %, so a zoom redraws a text a few times, not every frame.
int QuantisedSize(float pixels) {
    if (pixels <= 16) return std::max(4, static_cast<int>(std::lround(pixels)));
    float step = std::pow(1.06f, std::round(std::log(pixels) / std::log(1.06f)));
    return static_cast<int>(std::lround(step));
}
}  // namespace

TextStyle TextRenderer::StyleAt(float pixelsPerUnit) const {
    TextStyle s;
    s.font = font;
    s.pixelSize = QuantisedSize(fontSize * UNITS_PER_FONT_PIXEL * pixelsPerUnit);
    float pixelsPerFontPixel = static_cast<float>(s.pixelSize) / std::max(1e-3f, fontSize);
    s.color = color;
    s.align = alignment;
    s.maxWidth = maxWidth > 0 ? static_cast<int>(std::lround(maxWidth * pixelsPerUnit)) : 0;
    s.lineSpacing = lineSpacing;
    s.outline = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline / UNITS_PER_FONT_PIXEL * pixelsPerFontPixel)))
                            : 0;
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
    // One picture pixel in local units, from the size actually drawn (it was rounded).
    float unit = fontSize * UNITS_PER_FONT_PIXEL / static_cast<float>(style.pixelSize);
    Vec2 size{image->width() * unit, image->height() * unit};
    Vec2 min{-anchor.x * size.x, -anchor.y * size.y}, max = min + size;
    Color tint{1, 1, 1, color.a};  // the ink colour is in the picture; emoji keep theirs
    DrawVertex q[4] = {{m.Apply(min), tint, {0, 1}},
                       {m.Apply({max.x, min.y}), tint, {1, 1}},
                       {m.Apply(max), tint, {1, 0}},
                       {m.Apply({min.x, max.y}), tint, {0, 0}}};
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
        .Field("fontSize", &TextRenderer::fontSize)
        .Field("color", &TextRenderer::color)
        .Field("alignment", &TextRenderer::alignment)
        .Field("anchor", &TextRenderer::anchor)
        .Field("maxWidth", &TextRenderer::maxWidth)
        .Field("lineSpacing", &TextRenderer::lineSpacing)
        .Field("outline", &TextRenderer::outline)
        .Field("outlineColor", &TextRenderer::outlineColor);
}

}  // namespace eng
