#pragma once
// Text into pictures. The text font has no emoji and the font library has no fallback of its
// own, so a string is cut into clusters (an emoji with its variation selector, skin tone, keycap
// or joiner sequence stays one cluster), each cluster is given to the text font or the emoji font,
// and neighbouring clusters of one font make a run. Runs are measured, wrapped at spaces and
// between Chinese characters, aligned, drawn (emoji scaled to the text's ascent and set on its
// baseline) and put together into one image. Finished pictures are cached by text and style.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string font = "default";                    ///< a FontLibrary name
    int pixelSize = 44;                              ///< the font's em size in pixels
    Color color = Color{0.169f, 0.176f, 0.259f, 1};  ///< ink; only r, g, b are baked into the picture
    TextAlign align = TextAlign::Left;
    int maxWidth = 0;           ///< wrap lines longer than this many pixels; 0 keeps lines whole
    float lineSpacing = 1.25f;  ///< distance between baselines, in font sizes
    int outline = 0;            ///< outline thickness in pixels, 0 for none
    Color outlineColor = Color::Black();
};

/// One run of one font in a laid-out line.
struct TextRun {
    std::string text;
    bool emoji = false;
    int x = 0, width = 0;  ///< position in the line and advance, in pixels
};

struct TextLine {
    std::vector<TextRun> runs;
    int width = 0;
};

class TextLayout {
public:
    /// A text picture's longest side; a text that would be larger is cut with an ellipsis.
    static constexpr int MAX_PICTURE_SIDE = 4096;
    /// The largest font size drawn, in pixels; larger sizes are drawn at this one.
    static constexpr int MAX_PIXEL_SIZE = 512;
    /// The longest text laid out, in bytes of UTF-8; the rest is cut with an ellipsis.
    static constexpr size_t MAX_TEXT_BYTES = 64 * 1024;

    /// Splits, measures and wraps; no drawing.
    static std::vector<TextLine> Layout(const TextStyle& style, std::string_view text);
    /// Width and height in pixels of the drawn picture.
    static void Measure(const TextStyle& style, std::string_view text, int& width, int& height);
    /// The drawn picture (cached; nullptr for an empty text or no usable font).
    static std::shared_ptr<Image> Render(const TextStyle& style, std::string_view text);
    /// Cut into font runs without wrapping: (text, isEmoji) pairs, for tests and tools.
    static std::vector<std::pair<std::string, bool>> SplitRuns(std::string_view text);
    /// Forgets cached pictures.
    static void ClearCache();
    static size_t cacheSize();
};

}  // namespace eng
