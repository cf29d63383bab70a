// The preferences store's hot paths: a durable write to the file (each one a committed, synced
// transaction) and a read from the in-memory view. Write latency is reported as median and p99 of
// the individual writes, since a mean hides the slow syncs that a player would feel.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

using namespace eng;

namespace {
// A private folder for the benchmark's database, removed afterwards.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "eureka-bench-store-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string(".");
    }
    ~BenchFolder() {
        std::error_code ec;
        if (path != ".") std::filesystem::remove_all(path, ec);
    }
};

// The keys a level win touches, so the table holds realistic names.
std::string KeyFor(int i) {
    return "Stats_" + std::to_string(i % 300) + "_ReverOroz";
}
}  // namespace

static void BM_PrefsSetIntOnFile(benchmark::State& state) {
    log::SetEcho(false);
    BenchFolder folder;
    if (!Prefs::Open(folder.path + "/prefs.db")) {
        state.SkipWithError("could not open the store");
        return;
    }
    std::vector<double> micros;
    micros.reserve(state.max_iterations);
    int i = 0;
    for (auto _ : state) {
        const std::string key = KeyFor(i);
        auto start = std::chrono::steady_clock::now();
        bool stored = Prefs::SetInt(key, i);
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(stored);
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++i;
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    Prefs::Close();
    log::SetEcho(true);
}
BENCHMARK(BM_PrefsSetIntOnFile)->Unit(benchmark::kMicrosecond)->Iterations(2000);

static void BM_PrefsGetIntFromCache(benchmark::State& state) {
    log::SetEcho(false);
    BenchFolder folder;
    if (!Prefs::Open(folder.path + "/prefs.db")) {
        state.SkipWithError("could not open the store");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < 300; ++i) {
        keys.push_back(KeyFor(i));
        Prefs::SetInt(keys.back(), i);
    }
    size_t i = 0;
    for (auto _ : state) {
        int v = Prefs::GetInt(keys[i++ % keys.size()], -1);
        benchmark::DoNotOptimize(v);
    }
    Prefs::Close();
    log::SetEcho(true);
}
BENCHMARK(BM_PrefsGetIntFromCache);
