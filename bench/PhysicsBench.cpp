// The cost the engine adds around Box2D, each scene built twice (through the engine's components,
// and on bare Box2D with the same bodies) and stepped side by side in one run:
//
// - 300 awake circles (r 0.2, density 1, friction 0.2) in a 10 m box whose floor and walls are
//   1 m thick, gravity 9.81, 8 velocity and 3 position iterations, 600 steps. "ratio" is the
//   engine's physics step over the bare step (the aim: at most 1.05); "frame_ratio" a whole
//   engine frame of one fixed step over the same bare step.
// - N boxes spawned at one point, each with a component that counts its collisions, for their
//   first steps (every box touches every other: 2,000 boxes make two million contacts, and even
//   bare Box2D takes seconds a step); bare Box2D counts the same begins with a contact listener.
//   The aim: at most 1.3.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

using namespace eng;

namespace {
using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d, int64_t count) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(count ? count : 1);
}

constexpr float GRAVITY = 9.81f;
constexpr float FRICTION = 0.2f;
constexpr float ANGULAR_DRAG = 0.05f;  // the engine's default, given to the bare bodies too

// The container: a floor and two walls, 1 m thick, around a 10 x 10 m inside.
struct Wall {
    Vec2 center, size;
};
constexpr Wall WALLS[] = {{{0, -0.5f}, {12, 1}}, {{-5.5f, 5}, {1, 10}}, {{5.5f, 5}, {1, 10}}};

void ResetSettings() {
    Time::Reset();
    PhysicsSettings& s = PhysicsSettings::Get();
    s.Reset();
    s.gravity = {0, -GRAVITY};
    s.velocityIterations = 8;
    s.positionIterations = 3;
    s.Touch();
}

void BareWalls(b2World& world) {
    for (const Wall& w : WALLS) {
        b2BodyDef def;
        def.position = {w.center.x, w.center.y};
        b2PolygonShape box;
        box.SetAsBox(w.size.x / 2, w.size.y / 2);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = FRICTION;
        world.CreateBody(&def)->CreateFixture(&fd);
    }
}

void EngineWalls(World& world) {
    for (const Wall& w : WALLS) {
        GameObject* o = world.CreateObject("Wall");
        o->transform()->SetPosition({w.center.x, w.center.y, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(w.size);
        box->SetFriction(FRICTION);
    }
}

b2Body* BareBody(b2World& world, Vec2 at, const b2Shape& shape) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {at.x, at.y};
    def.angularDamping = ANGULAR_DRAG;
    def.allowSleep = false;
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = FRICTION;
    fd.density = 1;
    body->CreateFixture(&fd);
    return body;
}

Rigidbody2D* EngineBody(World& world, Vec2 at) {
    GameObject* o = world.CreateObject("Body");
    o->transform()->SetPosition({at.x, at.y, 0});
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    rb->SetUseAutoMass(true);
    return rb;
}

// ---------------------------------------------------------------- 300 circles

constexpr int CIRCLES = 300;
constexpr float RADIUS = 0.2f;
constexpr int STEPS = 600;

Vec2 CircleStart(int i) {
    return {-4.5f + (i % 20) * 0.47f + (i / 20 % 2) * 0.1f, 0.5f + (i / 20) * 0.45f};
}

struct CircleScenes {
    World engine;
    b2World bare{b2Vec2(0, -GRAVITY)};
    CircleScenes() {
        ResetSettings();
        PhysicsSystem::Of(&engine);
        EngineWalls(engine);
        BareWalls(bare);
        b2CircleShape circle;
        circle.m_radius = RADIUS;
        for (int i = 0; i < CIRCLES; ++i) {
            Rigidbody2D* rb = EngineBody(engine, CircleStart(i));
            auto* c = rb->gameObject()->AddComponent<CircleCollider2D>();
            c->SetRadius(RADIUS);
            c->SetFriction(FRICTION);
            BareBody(bare, CircleStart(i), circle);
        }
    }
};
}  // namespace

static void BM_CirclesEngineVsBareBox2D(benchmark::State& state) {
    Clock::duration stepTime{}, frameTime{}, bareTime{};
    int64_t steps = 0, frames = 0, bareSteps = 0;
    int contacts = 0;
    for (auto _ : state) {
        auto s = std::make_unique<CircleScenes>();
        // Alternate the engine's two paths so both see the same pile.
        for (int i = 0; i < STEPS; ++i) {
            auto t0 = Clock::now();
            if (i % 2 == 0) {
                s->engine.GetSystem<PhysicsSystem>()->Step(Time::FIXED_DELTA);
            } else {
                s->engine.Frame(Time::FIXED_DELTA);
            }
            auto t1 = Clock::now();
            s->bare.Step(Time::FIXED_DELTA, 8, 3);
            auto t2 = Clock::now();
            (i % 2 == 0 ? stepTime : frameTime) += t1 - t0;
            (i % 2 == 0 ? steps : frames)++;
            bareTime += t2 - t1;
            bareSteps++;
        }
        contacts = s->bare.GetContactCount();
    }
    double bare = Micros(bareTime, bareSteps);
    state.counters["engine_us"] = Micros(stepTime, steps);
    state.counters["frame_us"] = Micros(frameTime, frames);
    state.counters["bare_us"] = bare;
    state.counters["ratio"] = Micros(stepTime, steps) / bare;
    state.counters["frame_ratio"] = Micros(frameTime, frames) / bare;
    state.counters["contacts"] = contacts;
}
BENCHMARK(BM_CirclesEngineVsBareBox2D)->Unit(benchmark::kMillisecond)->Iterations(4);

// ---------------------------------------------------------------- boxes at one point

namespace {
struct HitCounter : Component {
    int hits = 0;
    void OnCollisionEnter2D(const Collision2D&) override { hits++; }
};

struct BareCounter final : b2ContactListener {
    int hits = 0;
    void BeginContact(b2Contact* c) override {  // each box of the pair is told
        hits += (c->GetFixtureA()->GetBody()->GetType() == b2_dynamicBody) +
                (c->GetFixtureB()->GetBody()->GetType() == b2_dynamicBody);
    }
};

constexpr float BOX_HALF = 0.25f;
constexpr Vec2 SPAWN{0, 5};
}  // namespace

static void BM_BoxesAtOnePointEngineVsBareBox2D(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int steps = static_cast<int>(state.range(1));
    Clock::duration engineTime{}, bareTime{};
    int64_t engineHits = 0, bareHits = 0;
    for (auto _ : state) {
        ResetSettings();
        auto engine = std::make_unique<World>();
        PhysicsSystem::Of(engine.get());
        EngineWalls(*engine);
        auto bare = std::make_unique<b2World>(b2Vec2(0, -GRAVITY));
        BareCounter listener;
        bare->SetContactListener(&listener);
        BareWalls(*bare);
        b2PolygonShape box;
        box.SetAsBox(BOX_HALF, BOX_HALF);
        std::vector<HitCounter*> counters;
        for (int i = 0; i < count; ++i) {
            Rigidbody2D* rb = EngineBody(*engine, SPAWN);
            auto* c = rb->gameObject()->AddComponent<BoxCollider2D>();
            c->SetSize({BOX_HALF * 2, BOX_HALF * 2});
            c->SetFriction(FRICTION);
            counters.push_back(rb->gameObject()->AddComponent<HitCounter>());
            BareBody(*bare, SPAWN, box);
        }
        for (int i = 0; i < steps; ++i) {
            auto t0 = Clock::now();
            engine->Frame(Time::FIXED_DELTA);
            auto t1 = Clock::now();
            bare->Step(Time::FIXED_DELTA, 8, 3);
            auto t2 = Clock::now();
            engineTime += t1 - t0;
            bareTime += t2 - t1;
        }
        for (HitCounter* c : counters) engineHits += c->hits;
        bareHits += listener.hits;
    }
    double frames = static_cast<double>(state.iterations()) * steps;
    state.counters["engine_ms"] = std::chrono::duration<double, std::milli>(engineTime).count() / frames;
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bareTime).count() / frames;
    state.counters["ratio"] = std::chrono::duration<double>(engineTime) / std::chrono::duration<double>(bareTime);
    state.counters["hits_per_bare_hit"] =
        static_cast<double>(engineHits) / static_cast<double>(bareHits ? bareHits : 1);
}
BENCHMARK(BM_BoxesAtOnePointEngineVsBareBox2D)
    ->Args({600, 10})
    ->Args({2000, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
