/*
 * Lays out a string and draws it as one textured quad. DrawUI gets the size from FittedSize, which
 * may search with Measure, then has TextLayout render a picture at screen density and aligns it in
 * the frame. Measuring and drawing both go through StyleAt and ExpandIcons, so a fit is judged
 * with the font, wrapping and icons that are drawn. The icon table and the size step are shared by
 * all texts, while each text keeps its last fitted size in fit_.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/data/FieldRange.h"
#include "engine/data/Localization.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderFields.h"

namespace eng::ui {
namespace {
std::map<int, std::string>& Icons() {
    static std::map<int, std::string> icons{{0, "🪙"}};
    return icons;
}

// Fit and layout are computed at the reference size: one picture pixel per canvas unit.
constexpr float LAYOUT_DENSITY = 1;
}  // namespace

std::string Text::ExpandIcons(std::string_view text) {
    constexpr std::string_view OPEN = "<sprite=";
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t at = text.find(OPEN, i);
        if (at == std::string_view::npos) break;
        size_t close = text.find('>', at + OPEN.size());
        // A tag that is never closed gives empty digits and so counts as plain text.
        std::string_view digits = close == std::string_view::npos
                                      ? std::string_view{}
                                      : text.substr(at + OPEN.size(), close - at - OPEN.size());
        // At most three digits reach std::stoi, so it can neither throw nor overflow:
        // "<sprite=12>" is looked up, "<sprite=1234>" stays as text.
        bool number = !digits.empty() && digits.size() < 4 &&
                      std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        auto icon = number ? Icons().find(std::stoi(std::string(digits))) : Icons().end();
        if (icon == Icons().end()) {  // not a known icon tag: the text stays as written
            // Copies only through the "<" and searches on right behind it, so a good tag inside a
            // bad one is still found: "<sprite=<sprite=0>" becomes "<sprite=" and the icon.
            out.append(text.substr(i, at + 1 - i));
            i = at + 1;
            continue;
        }
        out.append(text.substr(i, at - i));
        out += icon->second;
        i = close + 1;
    }
    // The rest after the last tag, or the whole text when there was none.
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

void Text::SetIcon(int index, std::string emoji) {
    Icons()[index] = std::move(emoji);
}

std::string Text::FontName() const {
    if (!font.empty()) return font;
    std::string language = Localization::DefaultFont();
    return language.empty() ? std::string(FontLibrary::DEFAULT) : language;
}

TextStyle Text::StyleAt(float size, float pixelsPerUnit) const {
    TextStyle s;
    s.font = FontName();
    // Never below one pixel, however small the scale; size 44 at 0.5 pixels per unit gives 22.
    s.pixelSize = std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
    s.color = DrawColor();
    s.color.a = 1;  // alpha is the quad's, so a fade reuses one picture
    s.align = TextAlign::Left;
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 5 % 3 = 2
    // and, in DrawUI, row 5 / 3 = 1.
    int column = static_cast<int>(alignment) % 3;
    if (column == 1) s.align = TextAlign::Center;
    if (column == 2) s.align = TextAlign::Right;
    // Rounded down so that a line stays within the box: 100.6 units at density 2 is 201.2 pixels,
    // cut to 201.
    if (horizontalOverflow == HorizontalOverflow::Wrap)
        s.maxWidth = std::max(1, static_cast<int>(std::floor(frame().size().x * pixelsPerUnit)));
    s.lineSpacing = lineSpacing;
    // A thin outline keeps at least one pixel, where 0.3 would round to none; zero or less turns
    // it off.
    s.outline = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * pixelsPerUnit))) : 0;
    s.outlineColor = outlineColor;
    return s;
}

Vec2 Text::Measure(float size) const {
    int w = 0, h = 0;
    // At density 1 the measured pixels are canvas units, so the fitted size does not depend on the
    // window's scale.
    TextLayout::Measure(StyleAt(size, LAYOUT_DENSITY), ExpandIcons(text), w, h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

namespace {
float sizeStep = 1;
}  // namespace

void Text::SetSizeStep(float step) {
    // The step can only enlarge, at most to double. It is part of the key of fit_, so texts pick
    // up a change at their next FittedSize.
    sizeStep = std::clamp(step, 1.0f, 2.0f);
}
float Text::SizeStep() {
    return sizeStep;
}

float Text::FittedSize() const {
    // With nothing to search, the authored size returns without measuring or touching the cache.
    if (!bestFit && sizeStep == 1) return fontSize;
    Vec2 room = frame().size();
    if (fit_.text == text && fit_.room == room && fit_.min == minSize && fit_.max == maxSize && fit_.step == sizeStep &&
        fit_.font == FontName())
        return fit_.size;
    float size = bestFit ? Fit(room, minSize, maxSize) : fontSize;
    if (sizeStep > 1) {
        // Larger only where the larger size still fits: a text that already overflows its box
        // keeps its size, so no layout breaks.
        auto fits = [&](float at) {
            Vec2 m = Measure(at);
            return m.x <= room.x + 0.5f && m.y <= room.y + 0.5f;
        };
        // For size 44 and step 1.5 this searches 44 to 66. Fit returns its lower bound even when
        // that is too large, and rounds it up: from 44.5 it starts at 45, which may not fit, hence
        // the second check.
        if (fits(size))
            if (float larger = Fit(room, size, size * sizeStep); larger > size && fits(larger)) size = larger;
    }
    fit_ = {text, room, minSize, maxSize, sizeStep, FontName(), size};
    return size;
}

float Text::Fit(Vec2 room, float min, float max) const {
    // The bounds round inwards to whole sizes: 10.4 to 20.7 searches 11 to 20. A max below min
    // leaves just the lower bound.
    int lo = static_cast<int>(std::ceil(std::max(1.0f, min))), hi = static_cast<int>(std::floor(std::max(min, max)));
    auto fits = [&](int size) {
        Vec2 m = Measure(static_cast<float>(size));
        // Half a unit of tolerance, as the measured size is whole and the room may not be: 101
        // passes in 100.6.
        return m.x <= room.x + 0.5f && m.y <= room.y + 0.5f;
    };
    if (hi <= lo || !fits(lo)) return static_cast<float>(lo);
    // The largest size that fits: sizes that fit form a prefix of [lo, hi].
    while (lo < hi) {
        // Rounds up so the range shrinks each time: with lo 10 and hi 11, rounding down would give
        // 10 again and loop forever.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

void Text::DrawUI(UIDrawContext& ctx) const {
    if (text.empty()) return;
    const UIFrame& f = frame();
    // Screen pixels per local unit: the canvas scale times every scale between.
    float density = std::sqrt(std::fabs(f.toScreen.Determinant()));
    // Sizes are divided by the density below, so an object scaled to nothing must stop here. A
    // scale of 2 both ways has determinant 4 and density 2.
    if (density <= 1e-4f) return;
    TextStyle style = StyleAt(FittedSize(), density);
    std::string shown = ExpandIcons(text);
    auto picture = TextLayout::Render(style, shown);
    if (!picture) return;
    // Back from pixels to local units, in which the frame's rectangle is given.
    Vec2 size{picture->width() / density, picture->height() / density};
    float visible = 1;  // the share of the picture's height drawn
    if (verticalOverflow == VerticalOverflow::Truncate && size.y > f.size().y) {
        // A picture 120 high in a box of 90 keeps 0.75 of its height, and the bottom quarter is
        // cut off.
        visible = std::max(0.0f, f.size().y / size.y);
        size.y = f.size().y;
    }
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    Vec2 room = f.size();
    // Shares out the spare width: with room 300 and picture 100, x moves by 0, 100 or 200. A wider
    // picture makes the spare negative, so centred text runs over both sides equally.
    float x = f.min.x + (room.x - size.x) * (column * 0.5f);
    float y = f.max.y - size.y - (room.y - size.y) * (row * 0.5f);  // rows count from the top
    // Only without rotation, skew or flip do the picture's pixels line up with the screen's.
    if (std::fabs(f.toScreen.b) < 1e-6f && std::fabs(f.toScreen.c) < 1e-6f && f.toScreen.a > 0 && f.toScreen.d > 0) {
        // Upright text starts on a whole pixel: a picture drawn 1:1 between pixels would blur.
        Vec2 topLeft = f.toScreen.Apply({x, y + size.y});
        Vec2 snapped{std::round(topLeft.x), std::round(topLeft.y)};
        // The shift is in pixels, so it is divided by the scale: 10.3 snaps to 10, which at scale
        // 2 moves x by -0.15 units.
        x += (snapped.x - topLeft.x) / f.toScreen.a;
        y += (snapped.y - topLeft.y) / f.toScreen.d;
    }
    Color tint{1, 1, 1, DrawColor().a};  // the ink is in the picture; emoji keep their colours
    Vec2 corners[4] = {{x, y}, {x + size.x, y}, {x + size.x, y + size.y}, {x, y + size.y}};
    // Matches the corners, which start at the lower left. v runs down the picture, so the lower
    // corners take visible and the upper ones 0.
    Vec2 uv[4] = {{0, visible}, {1, visible}, {1, 0}, {0, 0}};
    ctx.Begin(picture);
    AddLocalQuad(ctx, f.toScreen, corners, uv, tint);
}

void Text::Bind(ClassBuilder<Text>& b) {
    Enums::Register<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                               {"UpperCenter", TextAnchor::UpperCenter},
                                               {"UpperRight", TextAnchor::UpperRight},
                                               {"MiddleLeft", TextAnchor::MiddleLeft},
                                               {"MiddleCenter", TextAnchor::MiddleCenter},
                                               {"MiddleRight", TextAnchor::MiddleRight},
                                               {"LowerLeft", TextAnchor::LowerLeft},
                                               {"LowerCenter", TextAnchor::LowerCenter},
                                               {"LowerRight", TextAnchor::LowerRight}});
    Enums::Register<HorizontalOverflow>(
        "HorizontalOverflow", {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
    Enums::Register<VerticalOverflow>(
        "VerticalOverflow", {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}});
    constexpr FieldRange SIZE = Range(0, 1000);
    b.Base<Graphic>()
        .Field("text", &Text::text)
        .Property(
            "font",
            [](const Text& t) {
                // An empty name is an empty reference in both directions, which keeps "use the
                // language's font" through a read and a write.
                if (t.font.empty()) return AssetRef<FontFace>();
                return AssetRef<FontFace>("font:" + t.font, std::make_shared<FontFace>(FontFace{t.font}));
            },
            [](Text& t, AssetRef<FontFace> f) { t.font = f ? f->name : std::string(); })
        .Field("fontSize", &Text::fontSize, SIZE)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize, SIZE)
        .Field("maxSize", &Text::maxSize, SIZE)
        .Field("lineSpacing", &Text::lineSpacing, Range(0, 10))
        .Field("outline", &Text::outline, Range(0, 100))
        .Field("outlineColor", &Text::outlineColor);
}

}  // namespace eng::ui
