// Render state belongs to its world: two worlds alive at once each draw only their own renderers
// through their own cameras and masks, and each frame's code finds its own world's main camera.

#include <gtest/gtest.h>

#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/Recorder.h"

namespace {

using WorldRenderTest = test::RenderFixture;

eng::SpriteRenderer* Square(eng::World& world, const char* name, eng::Color color, eng::Vec3 at) {
    eng::GameObject* o = world.CreateObject(name);
    o->transform()->SetLocalPosition(at);
    auto* r = o->AddComponent<eng::SpriteRenderer>();
    r->SetSprite("shape:rect");
    r->color = color;
    return r;
}

TEST_F(WorldRenderTest, EachWorldDrawsOnlyItsOwnRenderersCamerasAndMasks) {
    // World A (the fixture's): white sky, a red square at the centre that hides inside masks.
    auto* red = Square(*world, "red", {1, 0, 0, 1}, {0, 0, 0});
    red->maskInteraction = eng::SpriteMaskInteraction::VisibleOutsideMask;

    // World B, newer and so the current one: black sky, a blue square to the right, a mask over
    // the centre.
    eng::World other;
    std::string error;
    auto device = eng::RenderDevice::CreateOffscreen(180, 320, error);
    ASSERT_TRUE(device) << error;
    eng::RenderSystem* otherRender = eng::RenderSystem::Install(other, std::move(device));
    eng::GameObject* cam = other.CreateObject("Other Camera");
    cam->SetTag("MainCamera");
    auto* otherCamera = cam->AddComponent<eng::Camera>();
    otherCamera->backgroundColor = {0, 0, 0, 1};
    Square(other, "blue", {0, 0, 1, 1}, {1.5f, 0, 0});
    eng::GameObject* maskObject = other.CreateObject("mask");
    maskObject->AddComponent<eng::SpriteMask>()->SetSprite("shape:rect");

    EXPECT_EQ(render->renderers().size(), 1u);
    EXPECT_EQ(otherRender->renderers().size(), 1u);
    EXPECT_EQ(render->masks().size(), 0u);
    EXPECT_EQ(eng::Camera::main(world.get()), camera);
    EXPECT_EQ(eng::Camera::main(), otherCamera);

    // While A runs its frame, A is the world its code talks to.
    eng::Camera* seenInFrame = nullptr;
    test::Journal journal;
    eng::GameObject* probe = world->CreateObject("probe");
    test::Record(probe, journal)->onUpdate = [&](test::Recorder&) { seenInFrame = eng::Camera::main(); };
    auto a = Draw();
    world->DestroyImmediate(probe);  // before the journal it writes to goes
    EXPECT_EQ(seenInFrame, camera);
    EXPECT_EQ(eng::World::Current(), &other);

    other.Frame(1.0 / 60);
    auto b = otherRender->Capture();
    // Centre, right (where B's blue square is) and a corner, in each picture.
    struct Probe {
        int x, y;
        test::Rgba inA, inB;
    } probes[] = {{90, 160, {255, 0, 0, 255}, {0, 0, 0, 255}},
                  {90 + 48, 160, {255, 255, 255, 255}, {0, 0, 255, 255}},
                  {5, 5, {255, 255, 255, 255}, {0, 0, 0, 255}}};
    for (const Probe& p : probes) {
        test::Rgba pa = test::At(*a, p.x, p.y), pb = test::At(*b, p.x, p.y);
        EXPECT_EQ(std::make_tuple(pa.r, pa.g, pa.b), std::make_tuple(p.inA.r, p.inA.g, p.inA.b)) << p.x << "," << p.y;
        EXPECT_EQ(std::make_tuple(pb.r, pb.g, pb.b), std::make_tuple(p.inB.r, p.inB.g, p.inB.b)) << p.x << "," << p.y;
    }
}

TEST_F(WorldRenderTest, AWorldWithoutADeviceListsItsRenderersAndDrawsNothing) {
    // The first renderer installs the render system; a program gives it a device later, if ever.
    auto lone = std::make_unique<eng::World>();
    Square(*lone, "square", {1, 0, 0, 1}, {});
    eng::RenderSystem* s = lone->GetSystem<eng::RenderSystem>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->hasDevice());
    EXPECT_EQ(s->renderers().size(), 1u);
    s->RenderFrame();  // draws nothing, and does not fail
    EXPECT_EQ(s->Capture(), nullptr);
    EXPECT_FALSE(s->Screenshot("unused.png"));
    std::string error;
    eng::RenderSystem* same = eng::RenderSystem::Install(*lone, eng::RenderDevice::CreateOffscreen(180, 320, error));
    EXPECT_EQ(same, s);
    EXPECT_EQ(same->renderers().size(), 1u);
}

}  // namespace
