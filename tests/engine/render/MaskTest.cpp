// Sprite masks: inside, outside, no interaction, a custom sorting range, and a concave (ring)
// mask that clips by its alpha, not by its outline.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

class MaskTest : public test::RenderFixture {
protected:
    // A 4 x 4 red square behind a circular mask of diameter 2 at the centre.
    void SetUp() override {
        RenderFixture::SetUp();
        square = Make("square")->AddComponent<eng::SpriteRenderer>();
        square->SetSprite("shape:rect");
        square->color = {1, 0, 0, 1};
        square->transform()->SetLocalScale({4, 4, 1});
        mask = Make("mask")->AddComponent<eng::SpriteMask>();
        mask->SetSprite("shape:circle");
        mask->transform()->SetLocalScale({2, 2, 1});
    }
    // Whether the centre (inside the circle) and the square's lower right corner (outside it) are red.
    std::pair<bool, bool> Red() {
        auto image = Draw();
        return {test::At(*image, 90, 160).g == 0, test::At(*image, 90 + 55, 160 + 55).g == 0};
    }
    eng::SpriteRenderer* square = nullptr;
    eng::SpriteMask* mask = nullptr;
};

TEST_F(MaskTest, InteractionDecidesWhichSideShows) {
    struct Case {
        eng::SpriteMaskInteraction interaction;
        bool centre, corner;
    } cases[] = {{eng::SpriteMaskInteraction::None, true, true},
                 {eng::SpriteMaskInteraction::VisibleInsideMask, true, false},
                 {eng::SpriteMaskInteraction::VisibleOutsideMask, false, true}};
    for (const Case& c : cases) {
        square->maskInteraction = c.interaction;
        auto [centre, corner] = Red();
        EXPECT_EQ(centre, c.centre) << static_cast<int>(c.interaction);
        EXPECT_EQ(corner, c.corner) << static_cast<int>(c.interaction);
    }
    // The mask moves with its object.
    square->maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
    mask->transform()->SetLocalPosition({1.7f, -1.7f, 0});  // over the corner
    auto [centre, corner] = Red();
    EXPECT_FALSE(centre);
    EXPECT_TRUE(corner);
    // Without any mask in view, "inside" shows nothing.
    mask->SetEnabled(false);
    auto [c2, k2] = Red();
    EXPECT_FALSE(c2 || k2);
}

TEST_F(MaskTest, CustomRangeLimitsWhichRenderersAreClipped) {
    square->maskInteraction = eng::SpriteMaskInteraction::VisibleOutsideMask;
    mask->isCustomRangeActive = true;
    mask->backSortingOrder = 0;
    mask->frontSortingOrder = 5;
    struct Case {
        int order;
        bool clipped;
    } cases[] = {{0, false}, {1, true}, {5, true}, {6, false}};  // back exclusive, front inclusive
    for (const Case& c : cases) {
        square->sortingOrder = c.order;
        auto [centre, corner] = Red();
        EXPECT_EQ(centre, !c.clipped) << c.order;
        EXPECT_TRUE(corner) << c.order;
    }
}

TEST_F(MaskTest, ARingMaskClipsByItsAlphaNotItsOutline) {
    // The ring's band runs from 1.125 to 1.5 units from its centre (36 to 48 pixels here); its
    // hole is transparent, though it lies inside the ring's outline.
    mask->SetSprite("shape:ring");
    mask->transform()->SetLocalScale({3, 3, 1});
    struct Case {
        eng::SpriteMaskInteraction interaction;
        bool hole, band, beyond;
    } cases[] = {{eng::SpriteMaskInteraction::VisibleInsideMask, false, true, false},
                 {eng::SpriteMaskInteraction::VisibleOutsideMask, true, false, true}};
    for (const Case& c : cases) {
        square->maskInteraction = c.interaction;
        auto image = Draw();
        auto red = [&](int dx, int dy) {
            test::Rgba p = test::At(*image, 90 + dx, 160 + dy);
            return p.r > 200 && p.g < 60;
        };
        auto white = [&](int dx, int dy) { return test::At(*image, 90 + dx, 160 + dy).g > 200; };
        for (auto [dx, dy] : {std::pair{0, 0}, {20, -20}, {-25, 0}}) {
            EXPECT_EQ(red(dx, dy), c.hole) << dx << "," << dy;
            EXPECT_EQ(white(dx, dy), !c.hole) << dx << "," << dy;
        }
        for (auto [dx, dy] : {std::pair{42, 0}, {0, -42}, {-30, 30}}) EXPECT_EQ(red(dx, dy), c.band) << dx << "," << dy;
        for (auto [dx, dy] : {std::pair{56, 0}, {-60, -60}}) EXPECT_EQ(red(dx, dy), c.beyond) << dx << "," << dy;
    }
    if (const char* dir = std::getenv("EUREKA_TEST_PICTURES")) {
        square->maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
        Draw()->SavePng(std::string(dir) + "/ring-mask.png");
    }
}

}  // namespace
