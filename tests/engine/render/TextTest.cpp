// Text: a string cut into font runs, colour emoji and Chinese glyphs with real ink, wrapping and
// alignment, world text drawn sharp at the screen's density.

#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using eng::TextLayout;
using eng::TextStyle;
using Runs = std::vector<std::pair<std::string, bool>>;

TEST(TextRunsTest, SplitsByFontAndKeepsEmojiSequencesWhole) {
    struct Case {
        const char* text;
        Runs runs;
    } cases[] = {
        {"Level 12", {{"Level 12", false}}},
        {"載入中", {{"載入中", false}}},
        {"Hi 🍎!", {{"Hi ", false}, {"🍎", true}, {"!", false}}},
        {"👨‍👩‍👧 family", {{"👨‍👩‍👧", true}, {" family", false}}},  // joined sequence
        {"❤️x", {{"❤️", true}, {"x", false}}},                                      // heart with VS16
        {"👍🏽ok", {{"👍🏽", true}, {"ok", false}}},                                // skin tone
        {"1️⃣2", {{"1️⃣", true}, {"2", false}}},  // keycap, then a plain digit
        {"🇯🇵🇫🇷", {{"🇯🇵🇫🇷", true}}},                       // two flags, one run
        {"表情🙂表情", {{"表情", false}, {"🙂", true}, {"表情", false}}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::SplitRuns(c.text), c.runs) << c.text;
}

// Counts pixels that are clearly coloured (far from grey) and clearly inked.
struct Ink {
    int coloured = 0, inked = 0;
};
Ink Inspect(const eng::Image& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            test::Rgba p = test::At(image, x, y);
            if (p.a < 200) continue;
            ++ink.inked;
            int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
            if (hi - lo > 80) ++ink.coloured;
        }
    }
    return ink;
}

TEST(TextPictureTest, EmojiComeOutInColourAndChineseWithInk) {
    TextStyle style;
    style.pixelSize = 48;
    style.color = {0.169f, 0.176f, 0.259f, 1};  // ink: dark and nearly grey
    auto chinese = TextLayout::Render(style, "載入中");
    ASSERT_TRUE(chinese);
    Ink c = Inspect(*chinese);
    EXPECT_GT(c.inked, 300) << "the Chinese glyphs have no ink";
    EXPECT_EQ(c.coloured, 0);

    auto emoji = TextLayout::Render(style, "🍎🔑");
    ASSERT_TRUE(emoji);
    Ink e = Inspect(*emoji);
    EXPECT_GT(e.coloured, 500) << "emoji lost their colour";
    // Scaled to the text: about as tall as a line of 48 px text, not the 128 px strike.
    EXPECT_LT(emoji->height(), 80);
    EXPECT_GT(emoji->width(), emoji->height());
}

TEST(TextLayoutTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    TextStyle style;
    style.pixelSize = 40;
    int oneLineW = 0, oneLineH = 0;
    TextLayout::Measure(style, "the quick brown fox jumps", oneLineW, oneLineH);
    style.maxWidth = oneLineW / 2;
    auto lines = TextLayout::Layout(style, "the quick brown fox jumps");
    ASSERT_GE(lines.size(), 2u);
    for (const auto& l : lines) {
        EXPECT_LE(l.width, style.maxWidth);
        ASSERT_FALSE(l.runs.empty());
        EXPECT_NE(l.runs.front().text.front(), ' ') << "a wrapped line starts with a blank";
        EXPECT_NE(l.runs.back().text.back(), ' ') << "a wrapped line ends with a blank";
    }
    // Chinese has no spaces: it breaks between characters.
    int w = 0, h = 0;
    TextLayout::Measure(style, "載", w, h);
    style.maxWidth = w * 3;
    auto cjk = TextLayout::Layout(style, "載入中載入中載入中");
    EXPECT_EQ(cjk.size(), 3u);
    // An explicit newline always breaks, and a longer block is taller.
    style.maxWidth = 0;
    int w2 = 0, h2 = 0;
    TextLayout::Measure(style, "a\nb", w2, h2);
    EXPECT_GT(h2, oneLineH);
}

// Whatever the text and its size, the picture stays within its bound: a text too tall loses its
// last lines, a line too wide is cut, a font too large is drawn smaller; what is cut ends in "…".
TEST(TextLayoutTest, TextsTooLargeForAPictureAreCutWithAnEllipsis) {
    std::string words;
    for (int i = 0; i < 20000; ++i) words += "word ";
    struct Case {
        const char* what;
        std::string text;
        int pixelSize, maxWidth;
        bool cut;
    } cases[] = {
        {"many wrapped words", words, 44, 800, true},
        {"one long line", words, 44, 0, true},
        {"one word of a million letters", std::string(1'000'000, 'x'), 44, 800, true},
        {"a font size of a hundred thousand", "Aa", 100000, 0, false},
        {"a text that fits", "word word", 44, 0, false},
    };
    const std::string ellipsis = "\u2026";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextStyle style;
        style.pixelSize = c.pixelSize;
        style.maxWidth = c.maxWidth;
        int w = 0, h = 0;
        TextLayout::Measure(style, c.text, w, h);
        EXPECT_GT(w, 0);
        EXPECT_LE(w, TextLayout::MAX_PICTURE_SIDE);
        EXPECT_LE(h, TextLayout::MAX_PICTURE_SIDE);
        auto lines = TextLayout::Layout(style, c.text);
        ASSERT_FALSE(lines.empty());
        ASSERT_FALSE(lines.back().runs.empty());
        const std::string& end = lines.back().runs.back().text;
        EXPECT_EQ(end.size() >= ellipsis.size() && end.ends_with(ellipsis), c.cut) << end.substr(0, 40);
        for (const eng::TextLine& line : lines) EXPECT_LE(line.width, TextLayout::MAX_PICTURE_SIDE);
    }
    TextStyle wide;
    wide.pixelSize = 44;
    auto picture = TextLayout::Render(wide, words);
    ASSERT_TRUE(picture);
    EXPECT_LE(picture->width(), TextLayout::MAX_PICTURE_SIDE);
}

TEST(TextLayoutTest, AlignmentPlacesShortLinesInTheBlock) {
    TextStyle style;
    style.pixelSize = 40;
    auto inkColumns = [](const eng::Image& image, int row0, int row1, int& first, int& last) {
        first = image.width();
        last = -1;
        for (int y = row0; y < row1; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (test::At(image, x, y).a > 128) first = std::min(first, x), last = std::max(last, x);
    };
    for (auto align : {eng::TextAlign::Left, eng::TextAlign::Center, eng::TextAlign::Right}) {
        style.align = align;
        auto image = TextLayout::Render(style, "wide first line\nhi");
        ASSERT_TRUE(image);
        int first = 0, last = 0;
        int secondLineTop = static_cast<int>(style.pixelSize * style.lineSpacing);
        inkColumns(*image, secondLineTop, image->height(), first, last);
        int leftGap = first, rightGap = image->width() - 1 - last;
        switch (align) {
            case eng::TextAlign::Left: EXPECT_LT(leftGap, 6); break;
            case eng::TextAlign::Right: EXPECT_LT(rightGap, 6); break;
            case eng::TextAlign::Center: EXPECT_NEAR(leftGap, rightGap, 6); break;
        }
    }
}

TEST(TextLayoutTest, OutlineSurroundsTheInk) {
    TextStyle style;
    style.pixelSize = 40;
    style.color = {1, 1, 1, 1};
    style.outline = 3;
    style.outlineColor = {0, 0, 0, 1};
    auto image = TextLayout::Render(style, "O");
    ASSERT_TRUE(image);
    // Across the middle row: dark outline, then white ink, then dark again, then the hole.
    int y = image->height() / 2;
    std::string pattern;
    for (int x = 0; x < image->width(); ++x) {
        test::Rgba p = test::At(*image, x, y);
        char c = p.a < 128 ? '.' : (p.r > 200 ? 'W' : (p.r < 60 ? 'K' : '~'));
        if (c != '~' && (pattern.empty() || pattern.back() != c)) pattern += c;  // '~': edge blending
    }
    EXPECT_NE(pattern.find("KWK"), std::string::npos) << pattern;
}

using WorldTextTest = test::RenderFixture;

TEST_F(WorldTextTest, DrawsAtTheScreenDensity) {
    // 1080 x 1920 with camera size 5: 192 pixels per unit, so fontSize 48 renders at about 92 px.
    auto* text = Make("text")->AddComponent<eng::TextRenderer>();
    text->fontSize = 48;
    EXPECT_NEAR(text->StyleAt(192).pixelSize, 92, 5);
    EXPECT_NEAR(text->StyleAt(96).pixelSize, 46, 3);
    text->text = "表情";
    text->color = {0, 0, 0, 1};
    auto image = Draw();
    // Centred on the origin, the middle of the 180 x 320 picture.
    int inked = 0;
    for (int y = 140; y < 180; ++y)
        for (int x = 50; x < 130; ++x)
            if (test::At(*image, x, y).r < 100) ++inked;
    EXPECT_GT(inked, 50);
}

}  // namespace
