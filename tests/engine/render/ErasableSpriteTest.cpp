// A picture rubbed away: the copy looks like the original, a stamp clears what it covers (turned
// and on scaled objects too), the opaque count follows, and StampAll keeps to its layers.

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/render/ErasableSprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using eng::Vec2;

struct ErasableTest : test::RenderFixture {
    eng::ErasableSprite* MakeCover(const std::string& name, Vec2 at, Vec2 scale, float angle = 0,
                                   const char* sprite = "shape:rect") {
        eng::GameObject* o = Make(name, {at.x, at.y, 0});
        o->transform()->SetLocalScale({scale.x, scale.y, 1});
        o->transform()->SetLocalEulerAngles({0, 0, angle});
        auto* sr = o->AddComponent<eng::SpriteRenderer>();
        sr->SetSprite(std::string_view(sprite));
        sr->color = {0, 0, 0, 1};
        return o->AddComponent<eng::ErasableSprite>();
    }
    /// Is the screen dark at the world point (the cover still there)?
    static bool Dark(const eng::Image& image, Vec2 world) {
        int x = static_cast<int>((world.x / 5.625f + 0.5f) * image.width());  // the camera shows 5.625 x 10
        int y = static_cast<int>((0.5f - world.y / 10) * image.height());
        return (image.Pixel(x, y) & 0xFF) < 128;
    }
};

TEST_F(ErasableTest, AStampClearsWhatItCoversAndTheCountFollows) {
    eng::ErasableSprite* cover = MakeCover("Cover", {0, 0}, {2, 1});
    Frames(1);
    int start = cover->initialOpaquePixels();
    EXPECT_EQ(cover->opaquePixels(), start);
    EXPECT_EQ(start, 80 * 80) << "square pixels, 40 a world unit along the longer scaled axis";
    auto before = Draw();
    EXPECT_TRUE(Dark(*before, {-0.5f, 0}));
    EXPECT_TRUE(Dark(*before, {0.5f, 0}));
    EXPECT_FALSE(Dark(*before, {1.3f, 0})) << "the copy covers no more than the original";

    int cleared = cover->Stamp({0.5f, 0}, {1, 2}, 0, 1);  // the right half
    EXPECT_NEAR(cover->FractionLeft(), 0.5f, 0.03f);
    EXPECT_EQ(cover->opaquePixels(), start - cleared);
    auto after = Draw();
    EXPECT_TRUE(Dark(*after, {-0.5f, 0}));
    EXPECT_FALSE(Dark(*after, {0.5f, 0}));
    EXPECT_EQ(cover->Stamp({0.5f, 0}, {1, 2}, 0, 1), 0) << "nothing left there to clear";
    cover->Stamp({-0.5f, 0}, {1, 2}, 0, 0.5f);  // half hardness: faded, not cleared
    EXPECT_NEAR(cover->FractionLeft(), 0.5f, 0.03f);
}

TEST_F(ErasableTest, ATurnedStampOnATurnedCoverClearsTheRightStrip) {
    // The cover is turned a quarter: its long side runs up. A stamp turned with it clears a band across.
    eng::ErasableSprite* cover = MakeCover("Cover", {0, 0}, {2, 0.5f}, 90);
    Frames(1);
    cover->Stamp({0, 0.5f}, {0.5f, 0.4f}, 0, 1);
    EXPECT_NEAR(cover->FractionLeft(), 0.8f, 0.04f);
    cover->Stamp({0, -0.5f}, {0.4f, 0.5f}, 90, 1);
    EXPECT_NEAR(cover->FractionLeft(), 0.6f, 0.04f);
}

TEST_F(ErasableTest, StampAllKeepsToItsLayersAndEnabledCovers) {
    int fog = eng::Layers::NameToLayer("Fog");
    ASSERT_GE(fog, 0);
    eng::ErasableSprite* onFog = MakeCover("OnFog", {0, 0}, {1, 1});
    onFog->gameObject()->SetLayer(fog);
    eng::ErasableSprite* other = MakeCover("Other", {0, 0}, {1, 1});
    eng::ErasableSprite* off = MakeCover("Off", {0, 0}, {1, 1});
    off->gameObject()->SetLayer(fog);
    Frames(1);
    off->gameObject()->SetActive(false);
    eng::ErasableSprite::StampAll(world.get(), {0, 0}, {3, 3}, 0, 1, 1u << fog);
    EXPECT_EQ(onFog->opaquePixels(), 0);
    EXPECT_EQ(other->FractionLeft(), 1);
    EXPECT_EQ(off->FractionLeft(), 1);
}

}  // namespace
