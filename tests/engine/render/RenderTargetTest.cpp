// Render targets: a camera drawing into one that a sprite shows on screen, and code drawing into
// one (erasing with a blend mode) and reading its pixels back.

#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using RenderTargetTest = test::RenderFixture;

TEST_F(RenderTargetTest, ACameraDrawsIntoATargetThatASpriteShows) {
    // Far to the side, a camera of size 1 looks at a green square of one unit on a blue ground.
    const char* name = "target:view@64x64";
    auto* viewer = Make("Viewer", {100, 0, -10})->AddComponent<eng::Camera>();
    viewer->orthographicSize = 1;
    viewer->backgroundColor = {0, 0, 1, 1};
    viewer->targetTexture = eng::SpriteLibrary::Get(name);
    ASSERT_TRUE(viewer->targetTexture);
    auto* square = Make("Square", {100, 0, 0})->AddComponent<eng::SpriteRenderer>();
    square->SetSprite("shape:rect");
    square->color = {0, 1, 0, 1};
    // On screen, the target's picture: 64 pixels at 100 a unit, scaled by 3 (61 screen pixels).
    auto* screen = Make("Screen")->AddComponent<eng::SpriteRenderer>();
    screen->SetSprite(name);
    screen->transform()->SetLocalScale({3, 3, 1});

    EXPECT_EQ(eng::Camera::main(), camera) << "a camera drawing into a target is not the main camera";
    auto image = Draw();
    test::Rgba centre = test::At(*image, 90, 160), edge = test::At(*image, 90 + 26, 160);
    EXPECT_TRUE(centre.g > 200 && centre.b < 50) << centre.r << " " << centre.g << " " << centre.b;
    EXPECT_TRUE(edge.b > 200 && edge.g < 50) << edge.r << " " << edge.g << " " << edge.b;
    EXPECT_GT(test::At(*image, 90 + 40, 160).r, 200) << "beyond the sprite: the main camera's white";

    // The target's aspect is its own: a wide target sees more sideways than the screen.
    viewer->targetTexture = eng::SpriteLibrary::Get("target:wide@200x50");
    EXPECT_FLOAT_EQ(viewer->aspect(), 4.0f);
    EXPECT_FLOAT_EQ(viewer->PixelsPerUnit(), 25.0f);
}

TEST_F(RenderTargetTest, CodeDrawsIntoATargetErasesWithABlendModeAndReadsItBack) {
    auto target = eng::Image::RenderTarget(40, 20);
    eng::RenderDevice& device = render->device();
    eng::DrawList list;
    auto quad = [&](float x0, float x1, eng::Color c, SDL_BlendMode blend) {
        list.Begin({}, nullptr, blend);
        eng::DrawVertex q[4] = {{{x0, 0}, c, {}}, {{x1, 0}, c, {}}, {{x1, 20}, c, {}}, {{x0, 20}, c, {}}};
        list.AddQuad(q);
    };
    eng::Color red{1, 0, 0, 1};
    quad(0, 40, red, SDL_BLENDMODE_BLEND);
    quad(0, 10, {0, 0, 0, 0}, SDL_BLENDMODE_NONE);  // an eraser: writes transparency
    eng::Color clear{0, 0, 0, 0};
    device.DrawInto(target, list, &clear);
    ASSERT_TRUE(device.ReadTarget(target));
    EXPECT_EQ(target->Alpha(5, 10), 0);
    EXPECT_EQ(target->Pixel(25, 10), 0xFFFF0000u);

    // Pixels written here go up to the device's target on the next use.
    target->SetPixel(25, 10, 0xFF00FF00u);
    target->Touch();
    list.Clear();
    device.DrawInto(target, list);
    ASSERT_TRUE(device.ReadTarget(target));
    EXPECT_EQ(target->Pixel(25, 10), 0xFF00FF00u);
    EXPECT_EQ(target->Pixel(30, 10), 0xFFFF0000u);
}

}  // namespace
