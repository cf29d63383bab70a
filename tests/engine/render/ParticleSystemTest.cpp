// Particle systems: timing (duration, loop, delay, bursts, rate), the shapes particles are born
// in, play/stop/clear across child systems, and repeatable pictures with a fixed seed.

#include <gtest/gtest.h>

#include "engine/render/ImageCompare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using eng::ParticleSystem;

// Checks particle systems by stepping them through known times, then counting particles, reading
// their positions or comparing captured pixels. MakeSystem fixes the random seed, so a run can be
// repeated. Tests of exact timing turn playOnAwake off and call Play, Emit and Simulate
// themselves, while others let world frames do the stepping. In the picture tests one unit covers
// 32 pixels.
class ParticleTest : public test::RenderFixture {
protected:
    // Configured before its object becomes active, as a loaded file would be.
    ParticleSystem* MakeSystem(const std::string& name = "ps", eng::GameObject* parent = nullptr,
                               bool playOnAwake = true) {
        eng::GameObject* o = world->CreateObject(name, parent);
        // The object stays inactive while the component is added, so the system cannot awake
        // before its seed and playOnAwake are set.
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 11;
        ps->playOnAwake = playOnAwake;
        o->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleTest, RateBurstsAndDurationWithoutLoop) {
    ParticleSystem* ps = MakeSystem("ps", nullptr, false);
    ps->loop = false;
    ps->duration = 1;
    ps->rateOverTime = 30;
    // Ten seconds outlast the emission, so no particle dies early and the counts below are pure
    // births.
    ps->startLifetime = 10;
    ps->bursts = {{0, 5, 1, 0.1f}, {0.5f, 7, 2, 0.25f}};  // 5 at once; 7 at 0.5 s and at 0.75 s
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5) << "a burst at time 0 fires on Play";
    for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 60);  // half a second
    // The rate gives 30 x 0.5 = 15, the burst at 0 gives 5 and the one at 0.5 s gives 7, in all
    // 27. The burst due right at the end of these steps has to be included.
    EXPECT_EQ(ps->particleCount(), 5 + 15 + 7);
    for (int i = 0; i < 40; ++i) ps->Simulate(1.0f / 60);  // past the end
    // The 70 steps reach about 1.17 s, but emission ends at 1 s: 30 by rate, 5, and 7 twice make
    // 49.
    EXPECT_EQ(ps->particleCount(), 5 + 30 + 14);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying()) << "playing until the last particle dies";
    ps->Simulate(10);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleTest, LoopingRepeatsBurstsAndDelayHoldsEmission) {
    ParticleSystem* ps = MakeSystem("ps", nullptr, false);
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->startLifetime = 100;
    ps->startDelay = 0.25f;
    ps->bursts = {{0.1f, 3}};
    ps->Play();
    ps->Simulate(0.3f);  // 0.25 of delay, 0.05 into the cycle
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 3);
    // At 1.15 s into the cycles, bursts have fired at 0.1, 0.6 and 1.1 s. The delay counts once;
    // repeated in each cycle it would leave 6 particles.
    ps->Simulate(1.0f);  // two more cycles
    EXPECT_EQ(ps->particleCount(), 9);
    EXPECT_TRUE(ps->IsEmitting());
    ps->maxParticles = 10;
    // Nine are alive, so just one of the five fits under the limit of 10.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 10) << "never more than maxParticles";
}

TEST_F(ParticleTest, ShapesBornWhereTheyShouldBe) {
    ParticleSystem* ps = MakeSystem("ps", nullptr, false);
    // Without speed or a Simulate call, particles stay where they were born, so position gives the
    // birth place.
    ps->startSpeed = 0;
    ps->startLifetime = 10;
    struct Case {
        eng::ParticleShape shape;
        bool (*ok)(eng::Vec2);
    } cases[] = {
        {eng::ParticleShape::Point, [](eng::Vec2 p) { return p.Length() < 1e-5f; }},
        {eng::ParticleShape::Circle, [](eng::Vec2 p) { return p.Length() <= 2.0f + 1e-4f; }},
        {eng::ParticleShape::Box, [](eng::Vec2 p) { return std::fabs(p.x) <= 1.5f && std::fabs(p.y) <= 0.5f; }},
    };
    ps->radius = 2;
    ps->boxSize = {3, 1};
    for (const Case& c : cases) {
        // Circle particles left over would fail the box check.
        ps->Clear();
        ps->shape = c.shape;
        ps->Emit(200);
        for (const auto& p : ps->particles()) ASSERT_TRUE(c.ok(p.position)) << static_cast<int>(c.shape);
    }
    // On the rim only, and moving outwards.
    ps->Clear();
    ps->shape = eng::ParticleShape::Circle;
    ps->emitFromEdge = true;
    ps->startSpeed = 1;
    ps->Emit(50);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.position.Length(), 2.0f, 1e-3f);
        EXPECT_GT(eng::Vec2::Dot(p.position, p.velocity), 0);
    }
    // From a sprite's outline: a circle of diameter 3 placed at (4, 0), seen from the system.
    auto* sr = Make("target", {4, 0, 0})->AddComponent<eng::SpriteRenderer>();
    sr->SetSprite("shape:circle");
    sr->transform()->SetLocalScale({3, 3, 1});
    ps->Clear();
    ps->shape = eng::ParticleShape::Sprite;
    ps->shapeSprite = sr;
    ps->Emit(50);
    // The system sits at the origin; subtracting the sprite's place leaves the distance to its
    // centre, 3 / 2 = 1.5.
    for (const auto& p : ps->particles()) EXPECT_NEAR((p.position - eng::Vec2{4, 0}).Length(), 1.5f, 0.05f);
}

TEST_F(ParticleTest, LocalAndWorldSpaceFollowTheObjectDifferently) {
    for (auto space : {eng::SimulationSpace::Local, eng::SimulationSpace::World}) {
        ParticleSystem* ps = MakeSystem("ps", nullptr, false);
        ps->shape = eng::ParticleShape::Point;
        ps->startSpeed = 0;
        ps->startLifetime = 10;
        ps->simulationSpace = space;
        ps->gravityModifier = 1;
        // Emitted before the object moves: born afterwards, the particle would be seen at x = 5 in
        // both spaces.
        ps->Emit(1);
        ps->transform()->SetLocalPosition({5, 0, 0});
        // One whole step that updates velocity before position gives y = -9.81; the exact fall
        // would be -4.905.
        ps->Simulate(1);
        eng::Vec2 p = ps->particles()[0].position;
        eng::Vec2 seen = space == eng::SimulationSpace::Local ? ps->transform()->TransformPoint(p) : p;
        // Gravity pulls 9.81 units/s^2 down in both; world particles stay behind when the object moves.
        EXPECT_NEAR(seen.y, -9.81f, 1e-3f);
        EXPECT_NEAR(seen.x, space == eng::SimulationSpace::Local ? 5 : 0, 1e-4f);
        world->DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleTest, PlayStopAndClearReachChildSystems) {
    ParticleSystem* parent = MakeSystem("parent", nullptr, false);
    ParticleSystem* child = MakeSystem("child", parent->gameObject(), false);
    for (ParticleSystem* s : {parent, child}) {
        s->startLifetime = 5;
        s->rateOverTime = 60;
    }
    world->Frame(1.0 / 60);
    EXPECT_FALSE(parent->IsAlive());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    for (int i = 0; i < 10; ++i) world->Frame(1.0 / 60);
    EXPECT_GT(child->particleCount(), 0);
    // Ten frames at 60 a second leave about ten particles far younger than 5 s, which keep the
    // system alive once emission stops.
    parent->Stop();
    EXPECT_FALSE(child->IsEmitting());
    EXPECT_TRUE(parent->IsAlive()) << "stopped systems play out their particles";
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(parent->IsAlive());
    // Stop without children leaves the child running.
    parent->Play();
    parent->Stop(false);
    EXPECT_TRUE(child->IsEmitting());
}

TEST_F(ParticleTest, ColourAndSizeChangeOverTheLifetime) {
    ParticleSystem* ps = MakeSystem("ps", nullptr, false);
    ps->shape = eng::ParticleShape::Point;
    ps->startSpeed = 0;
    ps->startLifetime = 1;
    ps->startSize = 4;  // 128 pixels on the fixture's screen
    ps->startColor = eng::Color{0, 0, 0, 1};
    ps->sprite = eng::SpriteLibrary::Get("shape:rect");
    ps->colorOverLifetime = true;
    ps->colorEnd = {1, 1, 1, 0};
    ps->sizeOverLifetime = true;
    ps->sizeStart = 1;
    ps->sizeEnd = 0;
    ps->Emit(1);
    // The size is now 2 units, 64 pixels, so the square ends 32 from the centre: 45 lies beyond
    // it, yet inside the 64 of the start size. Black at half alpha over white gives about 128; one
    // more frame of ageing in Draw would make it about 132, within the margin.
    ps->Simulate(0.5f);  // half its life: half the size, half the alpha
    auto image = Draw();
    test::Rgba centre = test::At(*image, 90, 160), outside = test::At(*image, 90 + 45, 160);
    EXPECT_NEAR(centre.r, 128, 12);
    EXPECT_EQ(outside.r, 255) << "beyond half the start size";
}

TEST_F(ParticleTest, FixedSeedGivesTheSamePictureTwice) {
    // MakeWorld replaces the world and resets the clock, so both runs begin alike. The system
    // starts by itself, and 45 frames cover 0.75 s.
    auto run = [this] {
        MakeWorld(180, 320);
        ParticleSystem* ps = MakeSystem();
        ps->startSize = {0.1f, 0.5f};
        ps->startSpeed = {0.5f, 3};
        ps->startLifetime = {0.5f, 1.5f};
        ps->startRotation = {0, 90};
        ps->startColor = eng::ColorRange{eng::Color{1, 0.2f, 0.2f, 1}, eng::Color{0.2f, 0.4f, 1, 1}};
        ps->rateOverTime = 120;
        ps->sprite = nullptr;
        ps->colorOverLifetime = true;
        ps->colorEnd = {1, 1, 1, 0};
        Frames(45);
        return render->Capture();
    };
    auto first = run();
    eng::Random::Seed(999);  // the game's own random source must not matter with a fixed seed
    auto second = run();
    auto diff = eng::ImageCompare::Compare(*first, *second, 0);
    EXPECT_EQ(diff.differingPixels, 0) << diff.Describe(0);
    // And the picture is not empty: many pixels differ from the white background.
    auto blank = std::make_shared<eng::Image>(first->width(), first->height());
    SDL_FillRect(blank->surface(), nullptr, 0xFFFFFFFFu);
    EXPECT_GT(eng::ImageCompare::Compare(*first, *blank, 10).differingPixels, 500);
}

}  // namespace
