// Hot paths of the core, each measured side by side with its baseline in the same run:
// - a frame of 2,000 objects whose one component adds the frame time to a float and moves its
//   object 0.001 along x, against a bare loop doing the same through virtual calls on 2,000
//   heap objects and their heap transforms (the aim: "ratio" at most 2); and that loop keeping
//   the engine's rules for a transform write (parent check, no-op check, revision) against it;
// - a frame of 2,000 objects going round circles (CircularMotion) against a bare loop of
//   hand-written circle movers;
// - a frame with 200 idle objects (a component without frame hooks) and 2,000 idle static
//   colliders, against the frame of an empty world with the same systems (the aim: at most 1.5);
// and routines and handle lookups on their own.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/CircularMotion.h"

using namespace eng;

namespace {
using Clock = std::chrono::steady_clock;
constexpr double FRAME = 1.0 / 60;

struct Mover : Component {
    float elapsed = 0;
    void Update() override {
        elapsed += Time::deltaTime();
        Vec3 p = transform()->position();
        p.x += 0.001f;
        transform()->SetPosition(p);
    }
};

// The bare loop's objects: what the engine's frame does for Mover, by hand.
struct BareTransform {
    Vec3 position;
};
struct BareBehaviour {
    virtual ~BareBehaviour() = default;
    virtual void Update(float dt) = 0;
};
struct BareMover final : BareBehaviour {
    float elapsed = 0;
    BareTransform* transform = nullptr;
    void Update(float dt) override {
        elapsed += dt;
        transform->position.x += 0.001f;
    }
};

// The same bare loop keeping the engine's rules for a transform write: the frame time read from
// where the hooks read it, the world position through a parent check, no write (and no revision)
// when the value is unchanged, and a revision stamped from one counter. What it costs over the
// plain bare loop is the price of those rules; what the engine costs over it is the frame's.
struct RuledTransform {
    RuledTransform* parent = nullptr;
    uint64_t revision = 0;
    Vec3 position;
};
uint64_t ruledRevision = 0;
struct RuledBehaviour {
    virtual ~RuledBehaviour() = default;
    virtual void Update() = 0;
};
struct RuledMover final : RuledBehaviour {
    float elapsed = 0;
    RuledTransform* transform = nullptr;
    void Update() override {
        elapsed += Time::deltaTime();
        if (transform->parent) return;  // the engine converts to the parent's space here
        Vec3 p = transform->position;
        p.x += 0.001f;
        if (p != transform->position) transform->position = p, transform->revision = ++ruledRevision;
    }
};

struct Idle : Component {
    int value = 0;
};

struct Ticker : Component {
    int ticks = 0;
    Routine Loop() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

// Runs a and b alternately and reports their mean times and a's over b's. Which of them goes
// first swaps every iteration: the second of two short calls runs measurably slower or faster.
template <class A, class B>
void SideBySide(benchmark::State& state, A a, B b, const char* aName, const char* bName) {
    Clock::duration ta{}, tb{};
    bool aFirst = true;
    auto timed = [](auto& fn, Clock::duration& total) {
        auto t0 = Clock::now();
        fn();
        total += Clock::now() - t0;
    };
    for (auto _ : state) {
        if (aFirst) {
            timed(a, ta);
            timed(b, tb);
        } else {
            timed(b, tb);
            timed(a, ta);
        }
        aFirst = !aFirst;
    }
    double n = static_cast<double>(state.iterations());
    state.counters[aName] = std::chrono::duration<double, std::micro>(ta).count() / n;
    state.counters[bName] = std::chrono::duration<double, std::micro>(tb).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(ta) / std::chrono::duration<double>(tb);
}
// 2,000 bare movers on heap blocks of their own, each pointing at its own heap transform.
template <class T, class M, class B>
struct BareObjects {
    std::vector<std::unique_ptr<T>> transforms;
    std::vector<std::unique_ptr<B>> objects;
    BareObjects() {
        for (int i = 0; i < 2000; ++i) {
            transforms.push_back(std::make_unique<T>());
            auto m = std::make_unique<M>();
            m->transform = transforms.back().get();
            objects.push_back(std::move(m));
        }
    }
};

void AddMovers(World& world) {
    for (int i = 0; i < 2000; ++i) world.CreateObject("o" + std::to_string(i))->AddComponent<Mover>();
    world.Frame(FRAME);
}

// The world's frame against the bare objects' updates, side by side.
template <class Bare>
void FrameVsBareLoop(benchmark::State& state, World& world, Bare& bare) {
    SideBySide(
        state, [&] { world.Frame(FRAME); },
        [&] {
            for (auto& o : bare.objects) o->Update(static_cast<float>(FRAME));
            benchmark::ClobberMemory();
        },
        "engine_us", "bare_us");
}
}  // namespace

static void BM_Frame2000MovingObjectsVsBareLoop(benchmark::State& state) {
    Time::Reset();
    World world;
    AddMovers(world);
    BareObjects<BareTransform, BareMover, BareBehaviour> bare;
    FrameVsBareLoop(state, world, bare);
}
BENCHMARK(BM_Frame2000MovingObjectsVsBareLoop)->MinTime(1.0);

// 2,000 objects going round circles (the peers' objects scene): the engine's CircularMotion in a
// whole frame against a bare loop of virtual calls that place each heap object on its circle from
// the angle's cosine and sine, as a plain hand-written mover does.
struct BareCircler final : BareBehaviour {
    float angle = 0;
    BareTransform* transform = nullptr;
    void Update(float dt) override {
        float a = angle * DEG2RAD;
        transform->position = {std::cos(a), std::sin(a), 0};
        angle = std::fmod(angle + 90 * dt, 360.0f);
    }
};

static void BM_Frame2000CirclingObjectsVsBareLoop(benchmark::State& state) {
    Time::Reset();
    World world;
    for (int i = 0; i < 2000; ++i) {
        auto* m = world.CreateObject("c" + std::to_string(i))->AddComponent<CircularMotion>();
        m->phase = static_cast<float>(i);
    }
    world.Frame(FRAME);
    BareObjects<BareTransform, BareCircler, BareBehaviour> bare;
    FrameVsBareLoop(state, world, bare);
}
BENCHMARK(BM_Frame2000CirclingObjectsVsBareLoop)->MinTime(1.0);

static void BM_RuledBareLoopVsBareLoop(benchmark::State& state) {
    Time::Reset();
    Time::BeginFrame(FRAME);
    BareObjects<RuledTransform, RuledMover, RuledBehaviour> ruled;
    BareObjects<BareTransform, BareMover, BareBehaviour> bare;
    SideBySide(
        state,
        [&] {
            for (auto& o : ruled.objects) o->Update();
            benchmark::ClobberMemory();
        },
        [&] {
            for (auto& o : bare.objects) o->Update(static_cast<float>(FRAME));
            benchmark::ClobberMemory();
        },
        "ruled_us", "bare_us");
}
BENCHMARK(BM_RuledBareLoopVsBareLoop)->MinTime(1.0);

static void BM_FrameIdleObjectsAndCollidersVsEmptyWorld(benchmark::State& state) {
    Time::Reset();
    World empty;
    PhysicsSystem::Of(&empty);
    World idle;
    PhysicsSystem::Of(&idle);
    for (int i = 0; i < 200; ++i) idle.CreateObject("idle")->AddComponent<Idle>();
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = idle.CreateObject("wall");
        o->transform()->SetPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
        o->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    }
    for (int i = 0; i < 3; ++i) idle.Frame(FRAME), empty.Frame(FRAME);
    SideBySide(
        state, [&] { idle.Frame(FRAME); }, [&] { empty.Frame(FRAME); }, "idle_us", "empty_us");
}
BENCHMARK(BM_FrameIdleObjectsAndCollidersVsEmptyWorld)->MinTime(1.0);

static void BM_Resume1000RoutinesPerFrame(benchmark::State& state) {
    Time::Reset();
    World world;
    for (int i = 0; i < 1000; ++i) {
        auto* t = world.CreateObject("r")->AddComponent<Ticker>();
        t->StartRoutine(t->Loop());
    }
    for (auto _ : state) world.Frame(FRAME);
}
BENCHMARK(BM_Resume1000RoutinesPerFrame);

static void BM_HandleDereference(benchmark::State& state) {
    World world;
    std::vector<Ref<Idle>> refs;
    for (int i = 0; i < 1024; ++i) refs.emplace_back(world.CreateObject("h")->AddComponent<Idle>());
    size_t i = 0;
    for (auto _ : state) {
        Idle* s = refs[i++ & 1023].Get();
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_HandleDereference);
