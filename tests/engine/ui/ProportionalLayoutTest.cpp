// Proportional layout: rectangles in percent of the parent, squared up on tall screens, and text
// sized by the screen's height, as a screen authored in data uses them.

#include <gtest/gtest.h>

#include "engine/classes/EngineClasses.h"
#include "engine/data/LoadJob.h"
#include "engine/ui/ProportionalLayout.h"
#include "tests/engine/ui/UIFixture.h"

using namespace eng;

namespace {

struct AnchorCase {
    const char* name;
    ui::PercentRect rect;
    float screenRatio;  // 0: not scaled
    Vec2 min, max;
};

const AnchorCase ANCHOR_CASES[] = {
    {"the whole parent by default", {}, 0, {0, 0}, {1, 1}},
    {"a box in percent", {10, 20, 80, 50}, 0, {0.1f, 0.2f}, {0.9f, 0.7f}},
    // 9:16: the height becomes 56.25 and the box drops by a quarter of it (14.0625).
    {"squared on 9:16", {0, 50, 100, 100}, 0.5625f, {0, 0.359375f}, {1, 0.921875f}},
    // 9:20: 45 high, 11.25 lower.
    {"squared on 9:20", {10, 40, 80, 80}, 0.45f, {0.1f, 0.31f}, {0.9f, 0.67f}},
};

TEST(PercentAnchors, FromTheRectangleAndTheScreensShape) {
    for (const AnchorCase& c : ANCHOR_CASES) {
        Vec2 min, max;
        ui::PercentAnchors(c.rect, c.screenRatio, min, max);
        EXPECT_NEAR(min.x, c.min.x, 1e-5f) << c.name;
        EXPECT_NEAR(min.y, c.min.y, 1e-5f) << c.name;
        EXPECT_NEAR(max.x, c.max.x, 1e-5f) << c.name;
        EXPECT_NEAR(max.y, c.max.y, 1e-5f) << c.name;
    }
}

class ProportionalLayoutTest : public test::UIFixture {
protected:
    GameObject* Load(const char* text) {
        RegisterEngineClasses();
        auto job = LoadJob::FromText(text, "inline.json", LoadJob::Kind::Object);
        job.RunToEnd();
        EXPECT_TRUE(job.errors().empty()) << JoinErrors(job.errors());
        return job.AttachTo(canvas->gameObject());
    }
};

// A panel squared up over the top half of a 540 x 960 screen and a title at 5% of its height;
// a taller screen of the same width moves the panel and keeps the text at 5% of the new height.
TEST_F(ProportionalLayoutTest, ScreensFollowTheShapeOfTheScreen) {
    GameObject* root = Load(R"({ "name": "Panel", "components": [
        { "type": "RectTransform", "sizeDelta": [0, 0] },
        { "type": "UICanvasScale", "screenRatioScale": true, "rect": [0, 50, 100, 100] } ],
      "children": [ { "name": "Title", "components": [
        { "type": "RectTransform", "sizeDelta": [0, 0] },
        { "type": "Text", "text": "Title" },
        { "type": "UITextScale", "ratio": 5, "rect": [10, 80, 80, 20] } ] } ] })");
    ASSERT_TRUE(root);
    auto* panel = root->GetComponent<ui::RectTransform>();
    auto* title = root->Find("Title")->GetComponent<ui::Text>();
    Frame();
    canvas->Layout(540, 960);
    Vec2 corners[4];
    panel->GetScreenCorners(corners);
    EXPECT_NEAR(corners[0].y, 0.359375f * 960, 0.01f);
    EXPECT_NEAR(corners[2].y, 0.921875f * 960, 0.01f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 540, 0.01f);
    EXPECT_EQ(title->fontSize, 96);  // 5% of the 1920 canvas units a width-matched 9:16 screen shows

    Input::SetScreenSize(540, 1200);
    Frame();
    canvas->Layout(540, 1200);
    panel->GetScreenCorners(corners);
    EXPECT_NEAR(corners[2].y - corners[0].y, 0.45f * 1200, 0.01f) << "as high as the screen is wide";
    EXPECT_EQ(title->fontSize, 120);  // 5% of 2400 units

    canvas->matchWidthOrHeight = 1;  // matched to the height, the canvas is 1920 units high again
    Frame();
    EXPECT_EQ(title->fontSize, 96);
    auto* titleRect = root->Find("Title")->GetComponent<ui::RectTransform>();
    EXPECT_EQ(titleRect->anchorMin, (Vec2{0.1f, 0.8f}));
    EXPECT_EQ(titleRect->anchorMax, (Vec2{0.9f, 1.0f}));
}

TEST_F(ProportionalLayoutTest, ARectangleIsFourNumbers) {
    RegisterEngineClasses();
    auto job = LoadJob::FromText(R"({ "components": [ { "type": "UICanvasScale", "rect": [10, 20, 30] } ] })",
                                 "bad.json", LoadJob::Kind::Object);
    job.RunToEnd();
    ASSERT_EQ(job.errors().size(), 1u);
    EXPECT_NE(JoinErrors(job.errors()).find("[x, y, width, height]"), std::string::npos) << JoinErrors(job.errors());
}

}  // namespace
