// Cameras: the letterboxed game area, screen and world conversion on the four phone and tablet
// shapes, depth order, clearing and culling.

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using eng::Vec2;

struct Aspect {
    const char* name;
    int width, height;  // a screen of that shape
};

class CameraAspectTest : public test::RenderFixture, public ::testing::WithParamInterface<Aspect> {};

TEST_P(CameraAspectTest, CornersAndCentreMapBothWays) {
    const Aspect& a = GetParam();
    MakeWorld(a.width, a.height);
    ASSERT_EQ(eng::Input::screenWidth(), a.width);
    ASSERT_EQ(eng::Input::screenHeight(), a.height);
    camera->transform()->SetLocalPosition({1.5f, -2, -10});
    float halfW = 5.0f * a.width / a.height;
    EXPECT_NEAR(camera->HalfWidth(), halfW, 1e-4f);

    struct Point {
        Vec2 screen, world;
    } points[] = {{{0, 0}, {1.5f - halfW, -7}},
                  {{static_cast<float>(a.width), static_cast<float>(a.height)}, {1.5f + halfW, 3}},
                  {{a.width / 2.0f, a.height / 2.0f}, {1.5f, -2}},
                  {{0, static_cast<float>(a.height)}, {1.5f - halfW, 3}}};
    for (const Point& p : points) {
        Vec2 w = camera->ScreenToWorldPoint(p.screen);
        EXPECT_NEAR(w.x, p.world.x, 1e-3f) << a.name;
        EXPECT_NEAR(w.y, p.world.y, 1e-3f) << a.name;
        Vec2 s = camera->WorldToScreenPoint(p.world);
        EXPECT_NEAR(s.x, p.screen.x, 1e-2f) << a.name;
        EXPECT_NEAR(s.y, p.screen.y, 1e-2f) << a.name;
    }
    eng::Input::PointerDown({0, static_cast<float>(a.height)});
    EXPECT_NEAR(camera->PointerWorldPoint().y, 3, 1e-3f);

    // What is drawn agrees with the conversion: a dot at a world point lands on its screen pixel.
    Vec2 target{1.5f + halfW * 0.5f, -2 + 2.5f};
    auto* dot = Make("dot", {target.x, target.y, 0})->AddComponent<eng::SpriteRenderer>();
    dot->SetSprite("shape:rect");
    dot->color = {1, 0, 0, 1};
    dot->transform()->SetLocalScale({0.2f, 0.2f, 1});
    auto image = Draw();
    Vec2 s = camera->WorldToScreenPoint(target);
    test::Rgba px = test::At(*image, static_cast<int>(s.x), a.height - 1 - static_cast<int>(s.y));
    EXPECT_EQ(px.r, 255);
    EXPECT_EQ(px.g, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraAspectTest,
                         ::testing::Values(Aspect{"9:16", 540, 960}, Aspect{"9:19", 540, 1140},
                                           Aspect{"9:20", 540, 1200}, Aspect{"3:4", 720, 960}),
                         [](const auto& p) { return std::string("Aspect") + std::to_string(p.index); });

TEST(GameAreaTest, KeepsPortraitShapeWithBars) {
    struct Case {
        int w, h;
        SDL_Rect area;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},       // 9:16 fills the window
        {900, 1200, {0, 0, 900, 1200}},     // 3:4, the widest shape, fills it too
        {1920, 1080, {555, 0, 810, 1080}},  // landscape: bars left and right
        {400, 1200, {0, 155, 400, 889}},    // taller than 9:20: bars above and below
    };
    for (const Case& c : cases) {
        SDL_Rect r = eng::RenderDevice::GameAreaFor(c.w, c.h);
        EXPECT_EQ(r.x, c.area.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.area.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.w, c.area.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.area.h) << c.w << "x" << c.h;
    }
}

using CameraTest = test::RenderFixture;

TEST_F(CameraTest, LetterboxedOffscreenDrawsOnlyInsideTheGameArea) {
    MakeWorld(400, 200);  // landscape: a 150 x 200 game area in the middle
    EXPECT_EQ(eng::Input::screenWidth(), 150);
    camera->backgroundColor = {0, 1, 0, 1};
    auto image = Draw();
    EXPECT_EQ(image->width(), 150);
    EXPECT_EQ(test::At(*image, 0, 0).g, 255);
}

TEST_F(CameraTest, CamerasDrawInDepthOrderAndCullByLayer) {
    // The main camera sees layer 0 only; an overlay camera at higher depth draws layer 8 over it
    // without clearing.
    camera->cullingMask = 1u << 0;
    auto* overlay = Make("Overlay Camera")->AddComponent<eng::Camera>();
    overlay->depth = 1;
    overlay->clearFlags = eng::Camera::ClearFlags::Nothing;
    overlay->cullingMask = 1u << 8;

    auto* back = Make("back")->AddComponent<eng::SpriteRenderer>();
    back->SetSprite("shape:rect");
    back->color = {1, 0, 0, 1};
    back->sortingOrder = 100;  // a high order cannot lift it above a later camera
    back->transform()->SetLocalScale({4, 4, 1});
    eng::GameObject* frontObject = Make("front");
    frontObject->SetLayer(8);
    auto* front = frontObject->AddComponent<eng::SpriteRenderer>();
    front->SetSprite("shape:rect");
    front->color = {0, 0, 1, 1};

    auto image = Draw();
    test::Rgba mid = test::At(*image, 90, 160), edge = test::At(*image, 90 + 50, 160);
    EXPECT_EQ(mid.b, 255);   // the overlay camera's square
    EXPECT_EQ(edge.r, 255);  // the main camera's larger square around it
    overlay->cullingMask = 0;
    image = Draw();
    EXPECT_EQ(test::At(*image, 90, 160).r, 255);  // layer 8 is seen by no camera now
}

}  // namespace
