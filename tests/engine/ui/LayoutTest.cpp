// Rect layout against the canvas at the three phone shapes the game meets: where anchors, pivots,
// sizes and positions put a rectangle on the screen.

#include <gtest/gtest.h>

#include "tests/engine/ui/UIFixture.h"

using namespace eng;

namespace {

struct LayoutCase {
    const char* name;
    int width, height;  // screen pixels
    float match;        // canvas matchWidthOrHeight
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec2 screenMin, screenMax;  // expected corners in screen pixels (y up)
};

// 540 wide screens matched to the width show 1080 canvas units: half a pixel each.
const LayoutCase CASES[] = {
    {"centred 9:16", 540, 960, 0, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455}, {320, 505}},
    {"centred 9:20",
     540,
     1200,
     0,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {220, 575},
     {320, 625}},
    {"centred 3:4", 540, 720, 0, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 335}, {320, 385}},
    {"top bar 9:16", 540, 960, 0, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160}, {0, 880}, {540, 960}},
    {"top bar 9:20", 540, 1200, 0, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160}, {0, 1120}, {540, 1200}},
    {"top bar 3:4", 540, 720, 0, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160}, {0, 640}, {540, 720}},
    {"corner with margin 9:16", 540, 960, 0, {1, 0}, {1, 0}, {1, 0}, {-48, 48}, {200, 200}, {416, 24}, {516, 124}},
    {"corner with margin 9:20", 540, 1200, 0, {1, 0}, {1, 0}, {1, 0}, {-48, 48}, {200, 200}, {416, 24}, {516, 124}},
    {"corner with margin 3:4", 540, 720, 0, {1, 0}, {1, 0}, {1, 0}, {-48, 48}, {200, 200}, {416, 24}, {516, 124}},
    {"proportional 9:16",
     540,
     960,
     0,
     {0.1f, 0.25f},
     {0.9f, 0.75f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {54, 240},
     {486, 720}},
    {"proportional 9:20",
     540,
     1200,
     0,
     {0.1f, 0.25f},
     {0.9f, 0.75f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {54, 300},
     {486, 900}},
    {"proportional 3:4",
     540,
     720,
     0,
     {0.1f, 0.25f},
     {0.9f, 0.75f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {54, 180},
     {486, 540}},
    {"stretch with insets, pivot low left",
     540,
     960,
     0,
     {0, 0},
     {1, 1},
     {0, 0},
     {20, 40},
     {-40, -80},
     {10, 20},
     {530, 940}},
    // Matched to the height a 9:20 screen shows 1920 units across 1200 pixels (0.625 each) ...
    {"centred 9:20 by height",
     540,
     1200,
     1,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {207.5f, 568.75f},
     {332.5f, 631.25f}},
    // ... and halfway the scale is the geometric mean of 0.5 (width) and 0.375 (height).
    {"top right 3:4 half match",
     540,
     720,
     0.5f,
     {1, 1},
     {1, 1},
     {1, 1},
     {0, 0},
     {200, 100},
     {540 - 200 * 0.4330127f, 720 - 100 * 0.4330127f},
     {540, 720}},
};

class LayoutTest : public test::UIFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    void SetUp() override {}
};

TEST_P(LayoutTest, PlacesTheRectangleOnTheScreen) {
    const LayoutCase& c = GetParam();
    MakeUI(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    GameObject* o = Ui("Box", c.position, c.size, nullptr, c.anchorMin, c.anchorMax);
    auto* rt = o->GetComponent<ui::RectTransform>();
    rt->pivot = c.pivot;
    canvas->Layout(c.width, c.height);
    Vec2 corners[4];
    rt->GetScreenCorners(corners);
    EXPECT_NEAR(corners[0].x, c.screenMin.x, 0.01f);
    EXPECT_NEAR(corners[0].y, c.screenMin.y, 0.01f);
    EXPECT_NEAR(corners[2].x, c.screenMax.x, 0.01f);
    EXPECT_NEAR(corners[2].y, c.screenMax.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutTest, ::testing::ValuesIn(CASES), [](const auto& param) {
    std::string name = param.param.name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

class NestedLayoutTest : public test::UIFixture {};

TEST_F(NestedLayoutTest, ChildrenFollowTheParentsRectangleTurnAndScale) {
    GameObject* panel = Ui("Panel", {0, 0}, {400, 200});
    GameObject* child = Ui("Child", {0, 0}, {0, 0}, panel, {0.5f, 0}, {1, 1});  // the right half
    panel->transform()->SetLocalScale({2, 2, 1});
    canvas->Layout(540, 960);
    Vec2 c[4];
    child->GetComponent<ui::RectTransform>()->GetScreenCorners(c);
    // The panel is 400 x 200 units doubled: 400 x 200 pixels round the centre (270, 480).
    EXPECT_NEAR(c[0].x, 270, 0.01f);
    EXPECT_NEAR(c[2].x, 470, 0.01f);
    EXPECT_NEAR(c[0].y, 380, 0.01f);
    EXPECT_NEAR(c[2].y, 580, 0.01f);

    panel->transform()->SetLocalScale({1, 1, 1});
    panel->transform()->SetLocalEulerAngles({0, 0, 90});  // the right half turns to the top
    canvas->Layout(540, 960);
    child->GetComponent<ui::RectTransform>()->GetScreenCorners(c);
    EXPECT_NEAR(c[0].x, 320, 0.01f);
    EXPECT_NEAR(c[0].y, 480, 0.01f);
    EXPECT_NEAR(c[2].x, 220, 0.01f);
    EXPECT_NEAR(c[2].y, 580, 0.01f);
}

TEST_F(NestedLayoutTest, OffsetsMoveOneEdgeAndKeepTheOther) {
    GameObject* o = Ui("Bar", {0, 0}, {0, 0}, nullptr, {0, 0}, {1, 1});
    auto* rt = o->GetComponent<ui::RectTransform>();
    rt->SetOffsetMin({48, 100});
    rt->SetOffsetMax({-48, -200});
    EXPECT_EQ(rt->offsetMin(), (Vec2{48, 100}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-48, -200}));
    canvas->Layout(540, 960);
    Vec2 c[4];
    rt->GetScreenCorners(c);
    EXPECT_NEAR(c[0].x, 24, 0.01f);
    EXPECT_NEAR(c[0].y, 50, 0.01f);
    EXPECT_NEAR(c[2].x, 516, 0.01f);
    EXPECT_NEAR(c[2].y, 860, 0.01f);
}

// A world point's place on the canvas, from its centre: the fixture's camera shows 2.8125 units
// either side of the centre across 1080 canvas units, and one unit is 96 pixels, 192 canvas units.
TEST_F(NestedLayoutTest, WorldPointsMapToCanvasUnitsFromTheCentre) {
    EXPECT_EQ(canvas->WorldToCanvas({0, 0, 0}), (Vec2{0, 0}));
    Vec2 right = canvas->WorldToCanvas({2.8125f, -1, 0});
    EXPECT_NEAR(right.x, 540, 0.01f);
    EXPECT_NEAR(right.y, -192, 0.01f);
}

}  // namespace
