// The start of the game as a player sees it, in one process: the loader scene until the main scene
// has replaced it, every frame drawn (a window draws them all) on a 540 x 960 offscreen device.
// Each iteration starts cold: clips, fonts, pictures and text pictures are forgotten first (the
// sound store on disk is not: that is what a second start finds).
// - BM_FirstFrame: from the cold caches through loading the loader scene to its first drawn
//   frame (the rest of a launch, the process and the libraries, is the same for every build).
// - BM_LoaderToMainScene: every frame of the loader; "longest_ms" is its longest frame (the aim:
//   50 on the desktop), "load_ms" what the frames cost beyond an idle loader frame each (the work
//   of loading the main scene), "frames" how many it took.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "bench/GameSetUp.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/store/Prefs.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double FRAME = 1.0 / 60;
constexpr int LIMIT = 60 * 30;  // frames: the loader hands over within 30 s

void SetUpOnce() {
    bench::SetUpGameOnce();
    static bool done = [] {
        eng::Audio::OpenDefault();
        // The sound store of a start after the first (the program keeps it in its preference folder).
        eng::ClipCache::SetFolder((std::filesystem::temp_directory_path() / "eureka-bench-clips").string());
        return true;
    }();
    (void)done;
}

struct Start {
    std::unique_ptr<eng::World> world;
    eng::RenderSystem* render = nullptr;
    double Frame() {
        auto t0 = Clock::now();
        eng::Input::NewFrame();
        world->Frame(FRAME);
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
};

// A cold start up to the loader's first frame; returns its milliseconds.
double OpenLoader(Start& s) {
    eng::AudioClips::Clear();
    eng::TextLayout::ClearCache();
    eng::SpriteLibrary::Clear();
    eng::FontLibrary::Shutdown();
    auto t0 = Clock::now();
    eng::Prefs::UseMemory();
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Input::SetScreenSize(540, 960);
    eng::Random::Seed(1);
    s.world = std::make_unique<eng::World>();
    std::string error;
    s.render = eng::RenderSystem::Install(*s.world, eng::RenderDevice::CreateOffscreen(540, 960, error));
    eng::PhysicsSystem::Of(s.world.get());
    eng::AudioSystem::Of(s.world.get());
    eng::SceneManager::LoadScene("loader", s.world.get());
    s.Frame();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_FirstFrame(benchmark::State& state) {
    SetUpOnce();
    for (auto _ : state) {
        Start s;
        state.SetIterationTime(OpenLoader(s) / 1000);
    }
}
BENCHMARK(BM_FirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoaderToMainScene(benchmark::State& state) {
    SetUpOnce();
    std::vector<double> longest, load, counts;
    for (auto _ : state) {
        Start s;
        OpenLoader(s);
        std::vector<double> frames;
        while (eng::SceneManager::CurrentScene() != "main" && static_cast<int>(frames.size()) < LIMIT)
            frames.push_back(s.Frame());
        if (eng::SceneManager::CurrentScene() != "main") {
            state.SkipWithError("the loader did not hand over to the main scene");
            return;
        }
        frames.push_back(s.Frame());  // the main scene's first frame
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        double idle = sorted[sorted.size() / 2], total = 0, extra = 0;
        for (double f : frames) total += f, extra += std::max(0.0, f - idle);
        longest.push_back(sorted.back());
        load.push_back(extra);
        counts.push_back(static_cast<double>(frames.size()));
        state.SetIterationTime(total / 1000);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    state.counters["longest_ms"] = median(longest);
    state.counters["load_ms"] = median(load);
    state.counters["frames"] = median(counts);
}
BENCHMARK(BM_LoaderToMainScene)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
