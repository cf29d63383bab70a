// Randomised mutations of real data files fed to the loader: whatever the bytes, a load ends in
// a tree or in error messages, in a bounded amount of work, and leaves no object behind. The
// sanitizer build turns any memory fault or leak on these paths into a failure.

#include <gtest/gtest.h>

#include <random>

#include "engine/core/Files.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDump.h"
#include "tests/engine/data/DataFixture.h"

using namespace eng;

namespace {

// One starting text for the mutations. The name goes to the job as the file name, and the kind
// decides how a finished tree is attached.
struct Seed {
    std::string name;
    std::string text;
    LoadJob::Kind kind;
};

// The committed content, plus a file that uses every feature in case the content is still small.
std::vector<Seed> Seeds() {
    std::vector<Seed> seeds;
    for (const std::string& rel : Resources::ContentFiles(Resources::ContentDir())) {
        bool scene = rel.rfind("scenes/", 0) == 0;
        bool object = rel.rfind("levels/", 0) == 0 || rel.rfind("prefabs/", 0) == 0 || rel.rfind("panels/", 0) == 0;
        if (!scene && !object) continue;
        std::string text;
        if (ReadFile(Resources::ContentDir() + "/" + rel, text))
            seeds.push_back({rel, text, scene ? LoadJob::Kind::Scene : LoadJob::Kind::Object});
    }
    // These two inline seeds are added whatever the folder holds, so the test has at least one
    // object and one scene to work on.
    seeds.push_back({"every feature",
                     R"({"name": "Root", "tag": "Player", "layer": "IsSet", "rotation": [1, 2, 3],
      "components": [{"type": "AllFields", "count": 3, "tint": "#FF8000", "mode": "Hard", "lay": ["UI", 13],
        "object": "@Door", "target": "@Door/Knob", "peer": "@Door:BaseThing", "sprite": "key",
        "onSet": [{"target": "@Door", "call": "SetActive", "arg": true}, {"target": "@", "call": "Show", "arg": "@Door"},
                  {"target": "@", "component": "AllFields", "call": "Follow", "arg": "@Door:BaseThing"}],
        "ids": [1, 2], "points": ["@Door", "@"], "flags": [true], "steps": [[{"target": "@", "call": "Ping"}]]}],
      "children": [{"name": "Door", "active": false, "components": [{"type": "BaseThing", "enabled": false}],
                    "children": [{"name": "Knob", "components": [{"type": "Counter", "hits": 2}]}]}]})",
                     LoadJob::Kind::Object});
    seeds.push_back({"scene",
                     R"({"roots": [{"name": "A", "keepOnSceneLoad": true, "children": [{"name": "B"}]},
      {"name": "C", "components": [{"type": "AllFields", "object": "@A/B"}]}]})",
                     LoadJob::Kind::Scene});
    return seeds;
}

const char* const TOKENS[] = {"{",
                              "}",
                              "[",
                              "]",
                              ",",
                              ":",
                              "\"",
                              "@",
                              "/",
                              "null",
                              "true",
                              "1e309",
                              "-1",
                              "\"use\": \"prefabs/x\"",
                              "\"@Door:Nope\"",
                              "\"children\": [",
                              "\"type\": \"AllFields\"",
                              "// c\n",
                              "/*",
                              "\\u0000",
                              "\xff",
                              "0.5",
                              "\"components\": [{}]",
                              "\"@\""};

// Works on bytes and need not leave valid JSON. The text is taken by value, so the seed stays
// intact while one to four edits build on each other.
std::string Mutate(std::string text, std::mt19937& rng) {
    // Gives an index from 0 to n - 1. For n == 0 it returns 0 without a draw, as n - 1 would wrap
    // round to the largest size_t.
    auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
    int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits; ++e) {
        // One past the last byte is a legal position for erase and insert, so an edit can also
        // land at the very end, or in an emptied text.
        size_t at = pick(text.size() + 1);
        switch (pick(5)) {
            case 0:  // flip a byte
                // The XOR mask is 1 to 255 and cannot be 0, so the chosen byte does change. The
                // clamp pulls a position at the end back onto the last byte.
                if (!text.empty()) text[std::min(at, text.size() - 1)] ^= static_cast<char>(1 + pick(255));
                break;
            case 1:  // cut a range
                text.erase(at, pick(40));
                break;
            case 2:  // repeat a range (nesting, duplicate keys)
                text.insert(at, text.substr(pick(text.size() + 1), pick(80)));
                break;
            default:  // drop in a token that means something to the reader
                text.insert(at, TOKENS[pick(std::size(TOKENS))]);
                break;
        }
    }
    return text;
}

// Swaps one value of a parsed file for a value of another kind, so the field readers (not only
// the parser) see every wrong type.
std::string MutateValue(const std::string& text, std::mt19937& rng) {
    // The last two arguments turn exceptions off and let comments through. A text that does not
    // parse comes back discarded and is handed on unchanged.
    Json doc = Json::parse(text, nullptr, false, true);
    if (doc.is_discarded()) return text;
    // A walk with its own stack collects a pointer to each value, the root first. The pointers
    // stay valid because nothing in the document changes until the single replacement below.
    std::vector<Json*> values;
    std::vector<Json*> stack = {&doc};
    while (!stack.empty()) {
        Json* j = stack.back();
        stack.pop_back();
        values.push_back(j);
        if (j->is_structured())
            for (auto& child : *j) stack.push_back(&child);
    }
    static const Json REPLACEMENTS[] = {nullptr,
                                        true,
                                        -7,
                                        2.5,
                                        "three",
                                        "@",
                                        "@Nowhere/x",
                                        "@:Nope",
                                        "#GGHHII",
                                        Json::array(),
                                        Json::array({1, "a", nullptr}),
                                        Json::object(),
                                        Json::object({{"type", "Counter"}}),
                                        Json::array({Json::object({{"target", "@"}})})};
    Json* target = values[std::uniform_int_distribution<size_t>(0, values.size() - 1)(rng)];
    if (target == &doc) return text;
    *target = REPLACEMENTS[std::uniform_int_distribution<size_t>(0, std::size(REPLACEMENTS) - 1)(rng)];
    return doc.dump();
}

using LoaderFuzzTest = test::DataTest;

TEST_F(LoaderFuzzTest, MutatedFilesEndInATreeOrAnErrorAndLeaveNothingBehind) {
    std::vector<Seed> seeds = Seeds();
    ASSERT_GE(seeds.size(), 2u);
    // A fixed seed repeats the same mutations from run to run, given the same content and standard
    // library, so a failure can be reproduced.
    std::mt19937 rng(20261222);
    log::SetEcho(false);
    log::SetCapture([](std::string_view, bool) {});  // the faults are expected; keep the output short
    size_t baseline = 0;
    int trees = 0, failures = 0;
    for (int i = 0; i < 3000; ++i) {
        const Seed& seed = seeds[i % seeds.size()];
        std::string text = i % 3 == 2 ? MutateValue(seed.text, rng) : Mutate(seed.text, rng);
        {
            // The inner block ends the job's life before the objects are counted, so a tree it
            // still owns is given up by then.
            LoadJob job = LoadJob::FromText(text, seed.name, seed.kind);
            // Taken once, before the first Step, so later rounds are measured against the same
            // number and slow leaks add up instead of being absorbed.
            if (i == 0) baseline = ObjectTable::LiveCount() + 2;  // the template holder stays
            int steps = 0;
            while (!job.Step(97)) ASSERT_LT(++steps, 100000) << "no end in sight for:\n" << text;
            ASSERT_TRUE(job.hasTree() || !job.errors().empty()) << text;
            for (const LoadError& e : job.errors()) ASSERT_FALSE(e.reason.empty());
            if (!job.hasTree()) {
                ++failures;
                // This skips the count below. The baseline is fixed, so an object left by a failed
                // load still shows at the next round that gets a tree.
                continue;
            }
            ++trees;
            // Run what a loaded tree goes through: activation, a frame, a dump, a clone.
            if (seed.kind == LoadJob::Kind::Object) {
                GameObject* root = job.AttachTo(nullptr);
                world.Frame(1.0 / 60);
                SceneDump::Dump(root);
                Instantiate(root, nullptr);
            } else {
                for (GameObject* r : job.AttachScene()) world.Destroy(r);
            }
        }
        // Removes what the round attached, the clone included, and spares the holder that the
        // baseline allows for.
        for (auto& r : world.roots())
            if (r->name() != "[Templates]") world.Destroy(r.get());
        world.FlushDestroyQueue();
        ASSERT_LE(ObjectTable::LiveCount(), baseline) << "objects left behind after:\n" << text;
    }
    log::SetCapture(nullptr);
    log::SetEcho(true);
    // Both outcomes must be common among the 3000 rounds; otherwise the mutations would be too
    // harsh or too mild to exercise both paths.
    EXPECT_GT(trees, 100);
    EXPECT_GT(failures, 100);
}

}  // namespace
