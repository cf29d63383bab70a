// Loading and cloning a level-sized template: 300 objects with three configured components each
// (plain fields, references and an action list), as a level play does on every retry.

#include <benchmark/benchmark.h>

#include "engine/classes/EngineClasses.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/LoadJob.h"
#include "engine/data/Registry.h"

using namespace eng;

namespace {
// Times four routes over one generated JSON template: text through to attached objects, attaching
// from a document parsed beforehand, cloning a subtree already in a world, and parsing alone. The
// three component types exist to give the loader plain fields, references and action lists to
// fill, and their bound names have to agree with the keys that LevelText writes. The routes that
// build objects first register the classes, reset the clock and create a world, then destroy each
// result off the clock.
struct Mover : Component {
    float speed = 0;
    Vec2 dir;
    bool loop = false;
    int id = 0;
    static void Bind(ClassBuilder<Mover>& b) {
        b.Field("speed", &Mover::speed).Field("dir", &Mover::dir).Field("loop", &Mover::loop).Field("id", &Mover::id);
    }
};
struct Linker : Component {
    Ref<Transform> target;
    Ref<GameObject> other;
    std::vector<int> ids;
    Color tint;
    static void Bind(ClassBuilder<Linker>& b) {
        b.Field("target", &Linker::target)
            .Field("other", &Linker::other)
            .Field("ids", &Linker::ids)
            .Field("tint", &Linker::tint);
    }
};
struct Trigger : Component {
    ActionList onHit;
    std::string label;
    // Empty on purpose of binding: the template's action lists name it as a call target, so it
    // needs a bound name but no work.
    void Hit() {}
    static void Bind(ClassBuilder<Trigger>& b) {
        b.Field("onHit", &Trigger::onHit).Field("label", &Trigger::label).Method("Hit", &Trigger::Hit);
    }
};

// 30 groups of 9 children under one root: 300 objects in all.
std::string LevelText() {
    std::string groups;
    for (int g = 0; g < 30; ++g) {
        std::string children;
        for (int c = 0; c < 9; ++c) {
            // Child names repeat in every group, so a reference needs the group too: g = 4, c = 7
            // gives "@g4/o7", the child's own path.
            std::string name = "o" + std::to_string(c);
            // The comma goes before every element except the first, which keeps the array valid
            // JSON without trimming a trailing one.
            children += std::string(c ? "," : "") + R"({"name": ")" + name + R"(", "position": [1, 2],
              "components": [
                {"type": "Mover", "speed": 1.5, "dir": [0, 1], "loop": true, "id": )" +
                        std::to_string(c) + R"(},
                {"type": "Linker", "target": "@g)" +
                        std::to_string(g) + R"(", "other": "@g0/o0", "ids": [1, 2, 3], "tint": "#FF8000"},
                {"type": "Trigger", "label": "x", "onHit": [{"target": "@g)" +
                        std::to_string(g) + "/" + name +
                        R"(", "call": "Hit"}, {"target": "@", "call": "SetActive", "arg": true}]}]})";
        }
        groups += std::string(g ? "," : "") + R"({"name": "g)" + std::to_string(g) + R"(", "components": [
            {"type": "Mover"}, {"type": "Linker", "other": "@"}, {"type": "Trigger"}], "children": [)" +
                  children + "]}";
    }
    return R"({"name": "Level", "components": [{"type": "Mover"}, {"type": "Linker"}, {"type": "Trigger"}],
               "children": [)" +
           groups + "]}";
}

// The library may call a benchmark function several times while settling its iteration count, so
// these registrations repeat within one process.
void Register() {
    RegisterEngineClasses();
    Registry::Register<Mover>("Mover");
    Registry::Register<Linker>("Linker");
    Registry::Register<Trigger>("Trigger");
}
}  // namespace

static void BM_LoadAndInstantiate300ObjectTemplate(benchmark::State& state) {
    Register();
    Time::Reset();
    World world;
    std::string text = LevelText();
    GameObject* parent = world.CreateObject("Play");
    for (auto _ : state) {
        // The job is built from text inside the loop, so parsing counts towards the time;
        // generating the text does not.
        LoadJob job = LoadJob::FromText(text, "bench.json", LoadJob::Kind::Object);
        job.RunToEnd();
        GameObject* root = job.AttachTo(parent);
        state.PauseTiming();
        if (!job.errors().empty()) state.SkipWithError(job.errors()[0].Text().c_str());
        // Without this the world would gain a whole level per iteration, and later iterations
        // would run in a fuller world than earlier ones.
        world.DestroyImmediate(root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAndInstantiate300ObjectTemplate)->Unit(benchmark::kMillisecond);

static void BM_Instantiate300ObjectTemplateFromParsedFile(benchmark::State& state) {
    Register();
    Time::Reset();
    World world;
    std::vector<LoadError> errors;
    // Parsed once before the loop; every iteration builds its job from this same document.
    auto doc = LoadJob::Parse(LevelText(), "bench.json", errors);
    GameObject* parent = world.CreateObject("Play");
    for (auto _ : state) {
        LoadJob job = LoadJob::FromDocument(doc, "bench.json", LoadJob::Kind::Object);
        GameObject* root = job.AttachTo(parent);
        state.PauseTiming();
        world.DestroyImmediate(root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate300ObjectTemplateFromParsedFile)->Unit(benchmark::kMillisecond);

static void BM_Clone300ObjectLiveSubtree(benchmark::State& state) {
    Register();
    Time::Reset();
    World world;
    LoadJob job = LoadJob::FromText(LevelText(), "bench.json", LoadJob::Kind::Object);
    // The original stays outside "Play", where the copies go, so destroying a copy leaves the
    // source for the next iteration.
    GameObject* original = job.AttachTo(nullptr);
    world.Frame(1.0 / 60);  // a live subtree that has run
    GameObject* parent = world.CreateObject("Play");
    for (auto _ : state) {
        GameObject* copy = Instantiate(original, parent);
        state.PauseTiming();
        world.DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Clone300ObjectLiveSubtree)->Unit(benchmark::kMillisecond);

static void BM_Parse300ObjectTemplate(benchmark::State& state) {
    std::string text = LevelText();
    for (auto _ : state) {
        // A fresh list per iteration keeps errors from piling up across parses.
        std::vector<LoadError> errors;
        benchmark::DoNotOptimize(LoadJob::Parse(text, "bench.json", errors));
    }
    // Total bytes over all iterations, from which the library derives a rate: 100 iterations of a
    // 50,000-byte text count as 5,000,000 bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Parse300ObjectTemplate)->Unit(benchmark::kMillisecond);
