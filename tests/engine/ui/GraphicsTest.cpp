// What images and texts draw: fills, canvas group alpha, native size, inline icons and best fit.

#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace eng;
using test::At;

namespace {

// Exercises how images and texts turn their settings into pixels and sizes. The tests in the
// fixture build a single object on its canvas, change its public fields, and then either draw the
// screen and sample pixels or ask the object for its sprite, fitted size or measure. Red samples
// at offsets from the screen centre with y up, while the picture's rows run down, so it subtracts
// dy. It also needs a low green value, because the white background is just as strong in red. The
// icon tests call a static function and need no world.
class GraphicsTest : public test::UIFixture {
protected:
    // A red 400 x 400 unit image (200 x 200 pixels) in the middle of the white screen.
    ui::Image* Square() {
        auto* image = Ui("Square", {0, 0}, {400, 400})->AddComponent<ui::Image>();
        image->color = {1, 0, 0, 1};
        return image;
    }
    // Whether the screen pixel at an offset (y up) from the centre is red.
    static bool Red(const eng::Image& picture, int dx, int dy) {
        test::Rgba p = At(picture, 270 + dx, 480 - dy);
        return p.r > 200 && p.g < 60;
    }
};

// The square reaches 100 pixels from the centre each way, so every sampled offset lies inside it
// and a miss means unfilled, not outside. For the radial cases, 0.35 of a turn is 126 degrees:
// clockwise from the top, (50, 50) is at 45 and (80, -10) at about 97, both shown, while (10, -80)
// is at about 173 and hidden.
TEST_F(GraphicsTest, FilledImagesShowTheirShareFromTheOrigin) {
    ui::Image* image = Square();
    image->type = ui::ImageType::Filled;
    struct Case {
        ui::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        std::vector<std::pair<int, int>> shown, hidden;  // offsets from the centre
    } cases[] = {
        {ui::FillMethod::Horizontal, 0, true, 0.5f, {{-50, 0}}, {{50, 0}}},
        {ui::FillMethod::Horizontal, 1, true, 0.25f, {{80, 0}}, {{20, 0}, {-50, 0}}},
        {ui::FillMethod::Vertical, 0, true, 0.5f, {{0, -50}}, {{0, 50}}},
        {ui::FillMethod::Vertical, 1, true, 0.5f, {{0, 50}}, {{0, -50}}},
        // From the top, clockwise, a bit over a third: the upper right, not the lower right.
        {ui::FillMethod::Radial360, 2, true, 0.35f, {{50, 50}, {80, -10}}, {{-50, 50}, {-50, -50}, {10, -80}}},
        {ui::FillMethod::Radial360, 2, false, 0.35f, {{-50, 50}}, {{50, 50}}},
        {ui::FillMethod::Radial360, 0, true, 0.75f, {{-50, -50}, {-50, 50}, {50, 50}}, {{50, -50}}},
        {ui::FillMethod::Radial360, 0, true, 0, {}, {{-50, -50}, {50, 50}}},
        {ui::FillMethod::Radial360, 0, true, 1, {{-50, -50}, {50, 50}, {50, -50}, {-90, 90}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                          << " amount " << c.amount << (c.clockwise ? " cw" : " ccw"));
        // One image serves all the cases, so each sets all four fill fields and nothing carries
        // over from the case before.
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        auto picture = Draw();
        for (auto [x, y] : c.shown) EXPECT_TRUE(Red(*picture, x, y)) << x << ", " << y;
        for (auto [x, y] : c.hidden) EXPECT_FALSE(Red(*picture, x, y)) << x << ", " << y;
    }
}

TEST_F(GraphicsTest, CanvasGroupsMultiplyTheirAlphaDownTheTree) {
    ui::Image* image = Square();
    canvas->gameObject()->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
    image->gameObject()->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
    // The two alphas give 0.5 * 0.5 = 0.25, so green falls to 255 * 0.75 = 191. Red stays at 255,
    // since both the square and the background have it in full.
    test::Rgba p = At(*Draw(), 270, 480);
    EXPECT_NEAR(p.g, 191, 3);  // a quarter of red over white
    EXPECT_NEAR(p.r, 255, 3);
}

TEST_F(GraphicsTest, NativeSizeAndOverrideSprite) {
    ui::Image* image = Square();
    image->SetSprite("image:ui/card.png");  // 160 pixels at 100 per unit
    // The native size comes from the sprite, so the test stops here if the picture did not load.
    ASSERT_TRUE(image->sprite());
    image->SetNativeSize();
    EXPECT_EQ(image->gameObject()->GetComponent<ui::RectTransform>()->sizeDelta, (Vec2{160, 160}));
    SpritePtr star = SpriteLibrary::Get("shape:star");
    // Three sprites can compete: the state sprite comes before the override, and the override
    // before the image's own. Clearing the state sprite with null must uncover the override again,
    // not the card.
    image->SetOverrideSprite(star);
    EXPECT_EQ(image->activeSprite(), star);
    image->SetStateSprite(SpriteLibrary::Get("shape:ring"));
    EXPECT_NE(image->activeSprite(), star) << "a button's state wins while it lasts";
    image->SetStateSprite(nullptr);
    EXPECT_EQ(image->activeSprite(), star);
}

// Only a complete tag with a known index is replaced. An unknown index, a non-number, a missing
// closing bracket and other tags stay in the text exactly as written.
TEST(TextIconsTest, SpriteTagsBecomeTheirIcons) {
    const std::pair<const char*, const char*> cases[] = {
        {"30 <sprite=0>", "30 🪙"},
        {"<sprite=0><sprite=0>", "🪙🪙"},
        {"You only need 5 <sprite=0>!", "You only need 5 🪙!"},
        {"<sprite=7> unknown", "<sprite=7> unknown"},
        {"<sprite=x>", "<sprite=x>"},
        {"<sprite=0", "<sprite=0"},
        {"a <b> c", "a <b> c"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(ui::Text::ExpandIcons(in), out) << in;
}

TEST_F(GraphicsTest, BestFitShrinksALongTextIntoItsRectangleWithinTheLimits) {
    auto* text = Ui("Label", {0, 0}, {300, 80})->AddComponent<ui::Text>();
    text->bestFit = true;
    text->minSize = 12;
    text->maxSize = 60;
    // Without wrapping the caption stays on one line, so the width of 300 is what limits its size.
    text->horizontalOverflow = ui::HorizontalOverflow::Overflow;
    text->text = "Hi";
    Frame();
    EXPECT_EQ(text->FittedSize(), 60) << "a short text takes the largest size";
    text->text = "A much longer caption than fits";
    // No frame runs between the new text and this call, so the fit has to follow the current text
    // and not a size kept from the last frame.
    float fitted = text->FittedSize();
    EXPECT_LT(fitted, 60);
    EXPECT_GE(fitted, 12);
    EXPECT_LE(text->Measure(fitted).x, 300.5f);
    // One size larger must be too wide; without this check, a fit that always fell back to the
    // minimum would pass.
    EXPECT_GT(text->Measure(fitted + 1).x, 300) << "the largest size that fits";
    text->text = std::string(200, 'W');
    EXPECT_EQ(text->FittedSize(), 12) << "never below the minimum";
}

// The larger-text step grows a text only as far as its box holds it, and never shrinks one.
TEST_F(GraphicsTest, ASizeStepGrowsTextsOnlyAsFarAsTheirBoxHoldsThem) {
    // The bounds are inclusive. A step of 1.2 on 44 gives 52.8, or 52 in whole sizes, which is why
    // the first case accepts 52 to 52.8.
    struct Case {
        const char* text;
        float boxWidth;
        bool wraps;
        float atLeast, atMost;
    };
    for (Case c : {Case{"Hi", 400, false, 52, 52.8f},     // room to spare: the full step (whole sizes)
                   Case{"Settings", 200, false, 44, 52},  // part of the step
                   Case{"A caption far too long for this box", 200, false, 44, 44},  // already overflows: as authored
                   Case{"Two short lines of body text here", 500, true, 44, 52.8f}}) {
        SCOPED_TRACE(c.text);
        auto* text = Ui("Label", {0, 0}, {c.boxWidth, 140})->AddComponent<ui::Text>();
        text->fontSize = 44;
        text->horizontalOverflow = c.wraps ? ui::HorizontalOverflow::Wrap : ui::HorizontalOverflow::Overflow;
        text->text = c.text;
        Frame();
        ui::Text::SetSizeStep(1.2f);
        float size = text->FittedSize();
        // The step is static and shared by all texts, so it goes back to 1 before anything is
        // checked; left at 1.2 it would change the sizes in later cases and tests.
        ui::Text::SetSizeStep(1);
        EXPECT_GE(size, c.atLeast);
        EXPECT_LE(size, c.atMost + 0.01f);
        // A text still at 44 may overflow its box as authored, as the long caption does, so only a
        // text that grew has to fit. The half unit allows for rounding.
        if (size > 44) {
            eng::Vec2 m = text->Measure(size);
            EXPECT_LE(m.x, c.boxWidth + 0.5f);
            EXPECT_LE(m.y, 140.5f);
        }
        EXPECT_EQ(text->FittedSize(), 44) << "back to the authored size";
    }
}

TEST_F(GraphicsTest, TextIsDrawnWhereItsAlignmentSaysAndFadesWithItsColour) {
    // 1000 x 400 units: pixels 20..520 across and 380..580 down.
    auto* text = Ui("Label", {0, 0}, {1000, 400})->AddComponent<ui::Text>();
    text->text = "HH";
    text->fontSize = 80;
    text->color = {0, 0, 0, 1};
    // Whether any pixel of a box (image pixels, y down) is dark.
    auto inkIn = [](const eng::Image& picture, int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(picture, x, y).r < 100) return true;
        return false;
    };
    // The two boxes are 100 x 60 pixels in opposite corners of the label. At 80 units the letters
    // are about 40 pixels high, so they fit in one corner and leave the other empty.
    text->alignment = ui::TextAnchor::UpperLeft;
    auto picture = Draw();
    EXPECT_TRUE(inkIn(*picture, 20, 380, 120, 440));
    EXPECT_FALSE(inkIn(*picture, 420, 520, 520, 580));
    text->alignment = ui::TextAnchor::LowerRight;
    picture = Draw();
    EXPECT_FALSE(inkIn(*picture, 20, 380, 120, 440));
    EXPECT_TRUE(inkIn(*picture, 420, 520, 520, 580));
    // Samples the corner that had ink a moment ago, so an empty result comes from the alpha and
    // not from the alignment.
    text->color.a = 0;
    EXPECT_FALSE(inkIn(*Draw(), 420, 520, 520, 580));
}

}  // namespace
