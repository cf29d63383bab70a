#pragma once
// A UI text: drawn in the object's rectangle in the font of the current language (or a named
// font), at a size in canvas units, aligned in nine ways, wrapped at the rectangle's width or
// left to run over it, and with best fit the largest size from minSize to maxSize that fits.
// "<sprite=N>" in the text is drawn as inline icon N; icon 0 is the coin.
//
// Pictures are drawn at the screen's own pixel size, so text stays sharp on every screen.

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

class Text : public Graphic {
    ENG_CLASS(Text)

public:
    Text() { color = Color{0.169f, 0.176f, 0.259f, 1}; }  // ink

    std::string text;
    std::string font;  ///< a FontLibrary name; empty for the current language's font
    float fontSize = 44;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    bool bestFit = false;
    float minSize = 10, maxSize = 72;
    float lineSpacing = 1.25f;
    float outline = 0;  ///< canvas units
    Color outlineColor = Color::Black();

    /// The text with inline icons put in ("<sprite=0>" becomes the coin).
    static std::string ExpandIcons(std::string_view text);
    /// Names inline icon index (an emoji); 0 is the coin 🪙 unless renamed.
    static void SetIcon(int index, std::string emoji);

    /// Draws every text up to step times its size, as far as its box still holds it (the
    /// player's larger text); 1 draws the authored sizes.
    static void SetSizeStep(float step);
    static float SizeStep();

    /// The font used now (the language's default font when font is empty).
    std::string FontName() const;
    /// The size drawn, in canvas units: fontSize, or with best fit the size that fits; with a
    /// size step, the largest size up to step times that which fits where that one fitted.
    float FittedSize() const;
    /// Width and height in canvas units of the text at a size, wrapped as it would be drawn.
    Vec2 Measure(float size) const;

    void DrawUI(UIDrawContext& context) const override;
    static void Bind(ClassBuilder<Text>& b);

private:
    TextStyle StyleAt(float size, float pixelsPerUnit) const;
    /// The largest whole size in [min, max] that fits room; min when none does.
    float Fit(Vec2 room, float min, float max) const;

    struct FitCache {
        std::string text;
        Vec2 room;
        float min = 0, max = 0, step = 1;
        std::string font;
        float size = 0;
    };
    mutable FitCache fit_;  // best fit measures several sizes; keep the answer while nothing changed
};

}  // namespace eng::ui
