// The frame cost of the main mode's levels while their solutions play: one frame is the world's
// update, physics and render step (drawing off) plus building every camera's draw list, without
// handing it to a device. Each level is played three times from its set-up to its win, frame by
// frame (BM_LevelSolution/N: the median and 99th percentile of its frames, in microseconds); then the
// level with the dearest median frame is played five more times (BM_DearestLevelSolution), its
// figures taken over all the frames of those plays.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/LevelRuns.h"
#include "bench/GameSetUp.h"
#include "engine/render/RenderSystem.h"

namespace {

using Clock = std::chrono::steady_clock;
// The main mode's levels in the content, 1 up to the first number missing.
int CountLevels() {
    int n = 0;
    while (std::filesystem::exists(eng::Resources::TemplateFile("ReverOroz/Level " + std::to_string(n + 1)))) ++n;
    return n;
}
const int LEVELS = CountLevels();
constexpr int64_t LIMIT = 60 * 60;  // frames: a solution wins within 60 s

// Frame costs in microseconds of one play of the level's solution, set-up to win; empty when the
// level does not come up or its solution does not win.
std::vector<double> PlaySolution(int level) {
    bench::SetUpGameOnce();
    app::LevelId id{game::GameMode::ReverOroz, level};
    std::string error;
    auto solution = app::LoadSolution(id, error);
    app::LevelPlay play;
    if (!solution || !play.Open(id, 540, 960, 1, &solution->script)) return {};
    eng::RenderSystem* render = eng::RenderSystem::Of(&play.world());
    std::vector<double> frames;
    frames.reserve(1024);
    size_t commands = 0;
    while (play.watch().framesSinceSetUp() < LIMIT) {
        auto start = Clock::now();
        play.Step();
        commands += render->CollectDrawLists();
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (play.watch().state() == app::LevelWatch::State::Won) return frames;
        if (play.watch().state() == app::LevelWatch::State::Lost || play.watch().setUpNow()) break;
    }
    benchmark::DoNotOptimize(commands);
    return {};
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

double Seconds(const std::vector<double>& frames) {
    double total = 0;
    for (double f : frames) total += f;
    return total / 1e6;
}

void Report(benchmark::State& state, const std::vector<double>& frames, int level) {
    state.counters["level"] = level;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_us"] = Percentile(frames, 0.5);
    state.counters["p99_us"] = Percentile(frames, 0.99);
}

std::map<int, double> medians;  // the survey: level -> median frame (us)

void BM_LevelSolution(benchmark::State& state) {
    int level = static_cast<int>(state.range(0));
    std::vector<double> all;
    for (auto _ : state) {
        std::vector<double> frames = PlaySolution(level);
        if (frames.empty()) {
            state.SkipWithError("the level did not come up, or its solution did not win");
            return;
        }
        all.insert(all.end(), frames.begin(), frames.end());
        state.SetIterationTime(Seconds(frames));
    }
    Report(state, all, level);
    medians[level] = Percentile(all, 0.5);
}
// Three plays a level, so one disturbed play does not name the dearest level.
BENCHMARK(BM_LevelSolution)->DenseRange(1, LEVELS)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DearestLevelSolution(benchmark::State& state) {
    if (medians.size() < static_cast<size_t>(LEVELS))  // the survey was filtered out: run it here
        for (int n = 1; n <= LEVELS; ++n)
            if (!medians.count(n)) medians[n] = Percentile(PlaySolution(n), 0.5);
    int dearest =
        std::max_element(medians.begin(), medians.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    std::vector<double> all;
    for (auto _ : state) {
        std::vector<double> frames = PlaySolution(dearest);
        all.insert(all.end(), frames.begin(), frames.end());
        state.SetIterationTime(Seconds(frames));
    }
    Report(state, all, dearest);
}
BENCHMARK(BM_DearestLevelSolution)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
