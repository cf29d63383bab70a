// Drawing one frame offscreen (the software renderer of headless runs): 300 sprites (emoji and
// shapes, a third of them rotated), two lines, a trail behind a moving object and a particle
// system holding about 200 particles, at the phone sizes 540 x 960 and 1080 x 1920; and the
// batching of sprites that share a page.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/CircularMotion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace eng;

namespace {
const char* const SPRITES[] = {"emoji:🍎",         "emoji:🔑",    "emoji:⭐",    "emoji:💡",        "shape:circle",
                               "shape:roundrect", "shape:star", "shape:rect", "shape:triangle", "shape:ring"};

void BuildScene(World& world) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    for (int i = 0; i < 300; ++i) {
        GameObject* o = world.CreateObject("sprite " + std::to_string(i));
        o->transform()->SetLocalPosition({Random::Range(-2.6f, 2.6f), Random::Range(-4.6f, 4.6f), 0});
        o->transform()->SetLocalScale({0.6f, 0.6f, 1});
        if (i % 3 == 0) o->transform()->SetLocalEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(SPRITES[i % 10]);
        sr->sortingOrder = i % 7;
        sr->color = {1, Random::Range(0.5f, 1.0f), 1, 1};
    }
    for (int l = 0; l < 2; ++l) {
        auto* line = world.CreateObject("line")->AddComponent<LineRenderer>();
        std::vector<Vec3> points;
        for (int k = 0; k < 24; ++k)
            points.push_back({-2.5f + 5.0f * k / 23.0f, (l ? 2.0f : -2.0f) + (k % 2 ? 0.3f : -0.3f)});
        line->SetPositions(points);
        line->startWidth = 0.12f;
        line->endWidth = 0.05f;
        line->numCornerVertices = l;  // one mitred, one with round joints
        line->sortingOrder = 10;
    }
    GameObject* mover = world.CreateObject("mover");
    mover->AddComponent<CircularMotion>()->radius = {2, 3};
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.05f;
    GameObject* fx = world.CreateObject("particles");
    fx->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 3;
    ps->startLifetime = 1;
    ps->rateOverTime = 200;
    ps->maxParticles = 200;
    ps->startSize = {0.1f, 0.3f};
    ps->startSpeed = {0.5f, 2};
    ps->gravityModifier = 0.2f;
    fx->SetActive(true);
}

void BM_RenderFrame(benchmark::State& state) {
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Time::Reset();
    Input::Reset();
    Random::Seed(1);
    World world;
    std::string error;
    auto device = RenderDevice::CreateOffscreen(width, height, error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* render = RenderSystem::Install(world, std::move(device));
    BuildScene(world);
    for (int i = 0; i < 90; ++i) world.Frame(1.0 / 60);  // particles reach their steady count
    for (auto _ : state) world.Frame(1.0 / 60);
    state.counters["commands"] = static_cast<double>(render->lastCommandCount());
    state.counters["calls"] = render->device().drawCalls();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace

// 300 sprites from three emoji and two shapes, interleaved in drawing order, at 540 x 960: the
// frame with every picture on its own image, and the same scene with the pictures on a shared
// page, frame by frame in turns in one run (renderers of every world draw, so the two sets live
// in one world and take turns being active). "calls" are the batches a frame hands to the renderer.
namespace {
const char* const MIXED[] = {"emoji:🍎", "shape:circle", "emoji:🔑", "shape:star", "emoji:⭐"};

GameObject* SpriteSet(World& world, bool packed) {
    SpriteLibrary::Clear();
    AtlasPages::SetEnabled(packed);
    GameObject* root = world.CreateObject(packed ? "packed" : "alone");
    for (int i = 0; i < 300; ++i) {
        GameObject* o = world.CreateObject("sprite", root);
        o->transform()->SetLocalPosition({Random::Range(-2.6f, 2.6f), Random::Range(-4.6f, 4.6f), 0});
        o->transform()->SetLocalScale({0.64f, 0.64f, 1});  // about 64 x 64 pixels on this screen
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(MIXED[i % 5]);
        sr->color = {1, Random::Range(0.5f, 1.0f), 1, 1};
    }
    AtlasPages::SetEnabled(true);
    return root;
}

void BM_SpritesBatchedVsOneImageEach(benchmark::State& state) {
    Time::Reset();
    Input::Reset();
    Random::Seed(1);
    World world;
    std::string error;
    auto device = RenderDevice::CreateOffscreen(540, 960, error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* render = RenderSystem::Install(world, std::move(device));
    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject* sets[2] = {SpriteSet(world, false), SpriteSet(world, true)};
    using Clock = std::chrono::steady_clock;
    Clock::duration time[2]{};
    int calls[2] = {0, 0};
    auto frame = [&](int which) {
        sets[which]->SetActive(true);
        sets[1 - which]->SetActive(false);
        auto t0 = Clock::now();
        world.Frame(1.0 / 60);
        time[which] += Clock::now() - t0;
        calls[which] = render->device().drawCalls();
    };
    for (int i = 0; i < 4; ++i) frame(i % 2);
    time[0] = time[1] = {};
    for (auto _ : state) {
        frame(0);
        frame(1);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["alone_calls"] = calls[0];
    state.counters["packed_calls"] = calls[1];
    state.counters["alone_ms"] = std::chrono::duration<double, std::milli>(time[0]).count() / n;
    state.counters["packed_ms"] = std::chrono::duration<double, std::milli>(time[1]).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(time[1]) / std::chrono::duration<double>(time[0]);
    SpriteLibrary::Clear();
}
BENCHMARK(BM_SpritesBatchedVsOneImageEach)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace
