// Sounds at start-up:
// - BM_SynthThroughput: the synthesiser on a recipe with every costly part (a pitch slide, vibrato,
//   a melody of sines, filtered noise), in samples per microsecond;
// - BM_LoadEveryContentSound: what a start pays for its sounds, every content sound loaded by name
//   into an empty library; with the sound store on disk warm, so a clip is read, not rendered.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/data/JsonDocument.h"

using namespace eng;

namespace {

const char* const RECIPE = R"({ "duration": 2, "seed": 3, "voices": [
    { "wave": "sine", "frequency": 300, "slideTo": 900, "vibrato": { "depth": 0.5, "rate": 6 } },
    { "wave": "sine", "notes": "C5 E5:2 - G5 C6", "step": 0.125, "repeat": true },
    { "wave": "noise", "frequency": 3000, "lowpass": 2500, "volume": 0.3 } ] })";

void BM_SynthThroughput(benchmark::State& state) {
    std::string error;
    auto doc = JsonDocument::Parse(RECIPE, error);
    std::vector<LoadError> errors;
    auto recipe = SoundRecipe::Read(doc->root(), "bench.json", errors);
    size_t samples = 0;
    for (auto _ : state) {
        auto clip = Synth::Render(*recipe, "bench");
        samples += clip->samples().size();
        benchmark::DoNotOptimize(clip);
    }
    state.counters["samples_per_us"] =
        benchmark::Counter(static_cast<double>(samples) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthThroughput)->Unit(benchmark::kMillisecond);

void BM_LoadEveryContentSound(benchmark::State& state) {
    ClipCache::SetFolder((std::filesystem::temp_directory_path() / "eureka-bench-clips").string());
    auto names = AudioClips::Names();
    std::string error;
    for (const std::string& name : names) AudioClips::Get(name, error);  // the store is warm
    for (auto _ : state) {
        AudioClips::Clear();
        for (const std::string& name : names) benchmark::DoNotOptimize(AudioClips::Get(name, error));
    }
    AudioClips::Clear();
    ClipCache::SetFolder("");
    state.counters["sounds"] = static_cast<double>(names.size());
    state.counters["us_per_sound"] = benchmark::Counter(
        static_cast<double>(names.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadEveryContentSound)->Unit(benchmark::kMillisecond);

}  // namespace
