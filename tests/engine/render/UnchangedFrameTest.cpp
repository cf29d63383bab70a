// A frame whose lists draw what the frame on show drew is not drawn again: its picture must be the
// one a full draw gives, and any change a player could see must draw.

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/ImageCompare.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// Checks that a frame which would look like the one on show is skipped, and that the skip never
// leaves a stale picture. SetUp builds a small scene of two sprites and a text and draws it once,
// so each test starts with a frame on show to compare with. From there a test calls Frames, asks
// drewLastFrame whether that frame was drawn, and where pictures matter compares Capture with the
// result of a direct RenderFrame, which draws in full.
class UnchangedFrameTest : public test::RenderFixture {
protected:
    eng::SpriteRenderer* apple = nullptr;
    eng::SpriteRenderer* painted = nullptr;
    // Kept here as well as in the sprite, so a test can write pixels into a picture already on
    // show.
    std::shared_ptr<eng::Image> pixels = std::make_shared<eng::Image>(8, 8);
    eng::TextRenderer* text = nullptr;

    void SetUp() override {
        RenderFixture::SetUp();
        apple = Make("apple", {-1, 2, 0})->AddComponent<eng::SpriteRenderer>();
        apple->SetSprite("emoji:🍎");
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) pixels->SetPixel(x, y, 0xFF2040C0u);
        painted = Make("painted", {1, -1, 0})->AddComponent<eng::SpriteRenderer>();
        painted->SetSprite(std::make_shared<eng::Sprite>(pixels, 8.0f));
        text = Make("clock", {0, -3, 0})->AddComponent<eng::TextRenderer>();
        text->text = "12:30";
        text->color = {0, 0, 0, 1};
        Frames(1);
        ASSERT_TRUE(render->drewLastFrame());
    }
};

TEST_F(UnchangedFrameTest, AnUnchangedFrameIsNotDrawnAndLooksAsADrawnOne) {
    Frames(1);
    EXPECT_FALSE(render->drewLastFrame());
    auto skipped = render->Capture();
    render->RenderFrame();  // drawn whole
    ASSERT_TRUE(render->drewLastFrame());
    auto drawn = render->Capture();
    EXPECT_EQ(eng::ImageCompare::Compare(*skipped, *drawn, 0).differingPixels, 0);
    // Asked for, or with drawing turned back on, the next frame draws even unchanged.
    render->Redraw();
    Frames(1);
    EXPECT_TRUE(render->drewLastFrame());
    render->SetDrawing(false);
    Frames(1);
    EXPECT_FALSE(render->drewLastFrame());
    render->SetDrawing(true);
    Frames(1);
    EXPECT_TRUE(render->drewLastFrame());
    // Turning drawing back on forces one draw, not a lasting one: the frame after it is skipped
    // again.
    Frames(1);
    EXPECT_FALSE(render->drewLastFrame());
}

TEST_F(UnchangedFrameTest, EveryVisibleChangeDraws) {
    struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"a move by a hundredth of a unit",
         [&] {
             // At 32 pixels per unit (320 high, camera size 5) this is 0.32 of a pixel, so even a
             // move below one pixel must count.
             apple->transform()->SetPosition({-0.99f, 2, 0});
         }},
        {"a tint",
         [&] {
             apple->color = {1, 1, 1, 0.5f};
         }},
        {"another text of the same length", [&] { text->text = "12:31"; }},
        {"pixels written into a picture", [&] { pixels->SetPixel(3, 3, 0xFFFFFFFFu), pixels->Touch(); }},
        {"another sprite", [&] { painted->SetSprite("shape:circle"); }},
        {"the camera's background",
         [&] {
             camera->backgroundColor = {0.9f, 0.9f, 1, 1};
         }},
        {"the camera's view", [&] { camera->orthographicSize = 5.5f; }},
        {"a renderer turned off", [&] { apple->SetEnabled(false); }},
        {"a new object",
         [&] {
             Make("pear", {2, 2, 0})->AddComponent<eng::SpriteRenderer>()->SetSprite("emoji:🍐");
         }},
    };
    // The changes pile up on one scene, so order matters: the apple is moved and tinted before it
    // is turned off.
    for (const Change& c : changes) {
        c.make();
        Frames(1);
        EXPECT_TRUE(render->drewLastFrame()) << c.what;
        auto shown = render->Capture();
        render->RenderFrame();
        EXPECT_EQ(eng::ImageCompare::Compare(*shown, *render->Capture(), 0).differingPixels, 0) << c.what;
        // Also settles the scene, so the next change alone can cause the next draw.
        Frames(1);
        EXPECT_FALSE(render->drewLastFrame()) << c.what << ", then nothing more";
    }
}

TEST_F(UnchangedFrameTest, CamerasDrawingIntoATargetAlwaysDraw) {
    eng::GameObject* o = Make("viewer", {50, 0, -10});
    auto* viewer = o->AddComponent<eng::Camera>();
    viewer->targetTexture = eng::SpriteLibrary::Get("target:idle@32x32");
    // The first frame would draw anyway for the new camera; the second has no change, so only the
    // target can make it draw.
    Frames(2);
    EXPECT_TRUE(render->drewLastFrame());
}

}  // namespace
