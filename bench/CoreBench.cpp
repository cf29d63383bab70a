// Hot paths of the core: a frame of many updating components, many routines, handle lookups.

#include <benchmark/benchmark.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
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
}  // namespace

static void BM_FrameWith2000UpdatingObjects(benchmark::State& state) {
    Time::Reset();
    World world;
    for (int i = 0; i < 2000; ++i) world.CreateObject("o" + std::to_string(i))->AddComponent<Spinner>();
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
}
BENCHMARK(BM_FrameWith2000UpdatingObjects);

static void BM_Resume1000RoutinesPerFrame(benchmark::State& state) {
    Time::Reset();
    World world;
    for (int i = 0; i < 1000; ++i) {
        auto* t = world.CreateObject("r")->AddComponent<Ticker>();
        t->StartRoutine(t->Loop());
    }
    for (auto _ : state) world.Frame(1.0 / 60);
}
BENCHMARK(BM_Resume1000RoutinesPerFrame);

static void BM_HandleDereference(benchmark::State& state) {
    World world;
    std::vector<Ref<Spinner>> refs;
    for (int i = 0; i < 1024; ++i) refs.emplace_back(world.CreateObject("h")->AddComponent<Spinner>());
    size_t i = 0;
    for (auto _ : state) {
        Spinner* s = refs[i++ & 1023].Get();
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_HandleDereference);
