// The cost the engine adds around Box2D: 300 dynamic circles settled in a box, stepped through
// the engine's physics (sync, step, pose write-back, contact notifications to every component)
// and, in the same run, the same world built and stepped on bare Box2D. "ratio" is engine
// physics time over bare time (the aim: at most 1.3); "frame_ratio" puts a whole engine frame
// (with the update passes over the 600 components) over the same bare step.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

using namespace eng;

namespace {
constexpr int COUNT = 300;
constexpr float RADIUS = 0.2f;
constexpr float HALF = 5;  // the box is 10 x 10 units
const Vec2 WALLS[] = {{-HALF, HALF * 2}, {-HALF, 0}, {HALF, 0}, {HALF, HALF * 2}};

Vec2 Start(int i) {
    return {-HALF + 0.5f + (i % 20) * 0.45f, 0.5f + (i / 20) * 0.45f + (i % 3) * 0.05f};
}

// Everything the engine sets by default, so both worlds hold the same bodies.
void BuildBare(b2World& world) {
    b2BodyDef ground;
    b2Body* walls = world.CreateBody(&ground);
    for (int i = 0; i < 3; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided({WALLS[i].x, WALLS[i].y}, {WALLS[i + 1].x, WALLS[i + 1].y});
        b2FixtureDef fd;
        fd.shape = &edge;
        fd.friction = 0.4f;
        walls->CreateFixture(&fd);
    }
    for (int i = 0; i < COUNT; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {Start(i).x, Start(i).y};
        def.angularDamping = 0.05f;
        def.allowSleep = false;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = RADIUS;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.friction = 0.4f;
        fd.density = 1.0f / (b2_pi * RADIUS * RADIUS);  // 1 kg, like the engine's default mass
        body->CreateFixture(&fd);
    }
}

void BuildEngine(World& world) {
    PhysicsSystem::Of(&world);
    GameObject* box = world.CreateObject("Box");
    box->AddComponent<EdgeCollider2D>()->SetPoints({WALLS[0], WALLS[1], WALLS[2], WALLS[3]});
    for (int i = 0; i < COUNT; ++i) {
        GameObject* o = world.CreateObject("Circle");
        o->transform()->SetPosition({Start(i).x, Start(i).y, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
        o->AddComponent<CircleCollider2D>()->SetRadius(RADIUS);
    }
}

struct Worlds {
    World engine;
    b2World bare{b2Vec2(0, -10)};
    Worlds() {
        Time::Reset();
        PhysicsSettings::Get().Reset();
        PhysicsSettings::Get().gravity = {0, -10};
        PhysicsSettings::Get().Touch();
        BuildEngine(engine);
        BuildBare(bare);
        // Settle the pile so the measured steps carry its resting contacts.
        for (int i = 0; i < 150; ++i) StepEngine(), StepBare();
    }
    void StepEngine() { engine.Frame(Time::FIXED_DELTA); }
    void StepPhysics() { engine.GetSystem<PhysicsSystem>()->Step(Time::FIXED_DELTA); }
    void StepBare() { bare.Step(Time::FIXED_DELTA, 8, 3); }
};
}  // namespace

static void BM_CirclesEngineVsBareBox2D(benchmark::State& state) {
    Worlds w;
    using Clock = std::chrono::steady_clock;
    Clock::duration physicsTime{}, frameTime{}, bareTime{};
    int64_t n = 0;
    for (auto _ : state) {
        // Alternate the two engine paths so both see the same pile.
        auto t0 = Clock::now();
        if (n % 2 == 0) {
            w.StepPhysics();
        } else {
            w.StepEngine();
        }
        auto t1 = Clock::now();
        w.StepBare();
        auto t2 = Clock::now();
        (n % 2 == 0 ? physicsTime : frameTime) += t1 - t0;
        bareTime += t2 - t1;
        ++n;
    }
    auto us = [](Clock::duration d, int64_t count) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(count ? count : 1);
    };
    double bare = us(bareTime, n);
    state.counters["engine_us"] = us(physicsTime, (n + 1) / 2);
    state.counters["frame_us"] = us(frameTime, n / 2);
    state.counters["bare_us"] = bare;
    state.counters["ratio"] = us(physicsTime, (n + 1) / 2) / bare;
    state.counters["frame_ratio"] = us(frameTime, n / 2) / bare;
    state.counters["contacts"] = w.bare.GetContactCount();
}
BENCHMARK(BM_CirclesEngineVsBareBox2D)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
