// Lines and trails: where the band is drawn, widths and colours along it, loops, local space,
// and trail points that follow the object and fall away with time.

#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using LineTest = test::RenderFixture;

// Screen pixel of a world point on the 180 x 320 fixture (32 pixels per unit).
std::pair<int, int> Pixel(float x, float y) {
    return {90 + static_cast<int>(x * 32), 160 - static_cast<int>(y * 32)};
}

bool Dark(const eng::Image& image, float x, float y) {
    auto [px, py] = Pixel(x, y);
    return test::At(image, px, py).r < 128;
}

TEST_F(LineTest, BandFollowsThePointsWithWidthAndColourAlongIt) {
    auto* line = Make("line")->AddComponent<eng::LineRenderer>();
    line->SetPositions({{-2, 0}, {2, 0}, {2, 3}});
    line->startWidth = 0.5f;
    line->endWidth = 0.1f;
    line->startColor = {0, 0, 0, 1};
    line->endColor = {0, 0, 1, 1};
    auto image = Draw();
    EXPECT_TRUE(Dark(*image, -1.9f, 0.2f)) << "wide at the start";
    EXPECT_FALSE(Dark(*image, 0, 2));
    EXPECT_TRUE(Dark(*image, 2, 1.5f)) << "the joint turns up";
    EXPECT_FALSE(Dark(*image, 2.2f, 2.9f)) << "narrow at the end";
    auto [ex, ey] = Pixel(2, 2.9f);
    EXPECT_GT(test::At(*image, ex, ey).b, 200) << "end colour";

    line->loop = true;  // closes from (2, 3) back to (-2, 0)
    image = Draw();
    EXPECT_TRUE(Dark(*image, 0, 1.5f));

    line->loop = false;
    line->useWorldSpace = false;  // points move with the object
    line->transform()->SetLocalPosition({0, -2, 0});
    image = Draw();
    EXPECT_TRUE(Dark(*image, -1.9f, -1.8f));
    EXPECT_FALSE(Dark(*image, -1.9f, 0.2f));
}

TEST_F(LineTest, RoundCornersAndCapsFillBeyondTheEnds) {
    auto* line = Make("line")->AddComponent<eng::LineRenderer>();
    line->SetPositions({{-1, 0}, {1, 0}});
    line->startWidth = line->endWidth = 1;
    line->startColor = line->endColor = {0, 0, 0, 1};
    auto flat = Draw();
    line->numCapVertices = 4;
    auto round = Draw();
    EXPECT_FALSE(Dark(*flat, 1.3f, 0));
    EXPECT_TRUE(Dark(*round, 1.3f, 0));
    EXPECT_FALSE(Dark(*round, 1.45f, 0.45f)) << "the cap is round, not square";
}

TEST_F(LineTest, TrailRecordsMovementAndForgetsOldPoints) {
    eng::GameObject* mover = Make("mover");
    auto* trail = mover->AddComponent<eng::TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    trail->startWidth = 0.4f;
    trail->endWidth = 0.4f;
    trail->startColor = trail->endColor = {0, 0, 0, 1};
    for (int i = 0; i < 20; ++i) {
        mover->transform()->SetLocalPosition({-2 + 0.15f * static_cast<float>(i), 0, 0});
        Frames(1);
    }
    EXPECT_GE(trail->positionCount(), 19);
    auto image = render->Capture();
    EXPECT_TRUE(Dark(*image, -1.5f, 0));
    // Standing still: no new points, and after the trail's time the old ones are gone.
    Frames(40);
    EXPECT_LE(trail->positionCount(), 1);
    image = Draw();
    EXPECT_FALSE(Dark(*image, -1.5f, 0));
    // Small moves under the minimum distance add nothing.
    trail->Clear();
    for (int i = 0; i < 5; ++i) {
        mover->transform()->SetLocalPosition({0.01f * static_cast<float>(i), 0, 0});
        Frames(1);
    }
    EXPECT_EQ(trail->positionCount(), 1);
}

}  // namespace
