// Eight levels from a fresh record, headless through the screens with each level's own solution:
// the advertising question answered, each win screen left by Next. With a working network the
// interstitials come only between levels, where the rules' budget says, each tracked with the
// answer; with a network that fails or is absent the same run plays through with none and no
// error.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/InputScript.h"
#include "engine/store/Prefs.h"
#include "tests/support/RunProgram.h"

namespace {

// Frames (60 a second) and screen pixels of the 540 x 960 screen, y up.
constexpr int CONSENT = 280;   // "No" on the first start's question, at (372, 345)
constexpr int PLAY = 330;      // Play on the home screen
constexpr int FIRST = 370;     // level 1 is up 0.5 s after Play
constexpr int SLOT = 630;      // each level: its solution, the win, the result screen, an advertisement
constexpr int CLOSE_AT = 560;  // into a slot: an interstitial's close button is there by now
constexpr int NEXT_AT = 620;   // into a slot: Next on the win screen
constexpr int LEVELS = 8;

std::string Walk() {
    eng::InputScript walk;
    auto tap = [&](int frame, float x, float y) {
        walk.Add({frame, eng::InputScript::Kind::Press, {x, y}});
        walk.Add({frame + 2, eng::InputScript::Kind::Release, {x, y}});
    };
    tap(CONSENT, 372, 345);
    tap(PLAY, 270, 500);
    for (int level = 1; level <= LEVELS; ++level) {
        int start = FIRST + (level - 1) * SLOT;
        std::string error;
        auto solution = eng::InputScript::Load(
            std::string(EUREKA_SOURCE_DIR) + "/content/levels/ReverOroz/Level " + std::to_string(level) + ".solution",
            error);
        EXPECT_TRUE(solution) << error;
        if (solution)
            for (eng::InputScript::Step step : solution->steps()) {
                step.frame += start;
                walk.Add(step);
            }
        // Where the close button of an advertisement is; on the win screen without one, the
        // coin counter, which takes no press.
        tap(start + CLOSE_AT, 453, 912);
        tap(start + NEXT_AT, 270, 345);  // the level after it starts with the release
    }
    return walk.Text();
}

struct RunResult {
    std::string output, events, errors;
    int unlocked = 0;
};

RunResult Play(const std::string& network) {
    std::string dir = test::TempFolder("eureka-ads-" + network);
    std::ofstream(dir + "/walk.txt") << Walk();
    int frames = FIRST + LEVELS * SLOT + 60;
    auto run =
        test::RunProgram("--headless --frames " + std::to_string(frames) + " --seed 3 --clock '2026-12-23 10:00:00'" +
                         " --ads " + network + " --prefs '" + dir + "/p.db' --script '" + dir + "/walk.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    RunResult r;
    r.output = run.output;
    auto read = [](const std::string& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    r.events = read(dir + "/ad-events.jsonl");
    r.errors = read(dir + "/error.log");
    if (eng::Prefs::Open(dir + "/p.db")) {
        r.unlocked = eng::Prefs::GetInt("TotalUnlockedLevel_ReverOroz");
        eng::Prefs::Close();
    }
    return r;
}

/// The levels after whose win an interstitial was shown (before the next level was set up).
std::vector<int> InterstitialsAfter(const std::string& out) {
    std::vector<int> after;
    int finished = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("FINISH LEVEL ", 0) == 0) finished = std::stoi(line.substr(13));
        if (line.rfind("SET UP GAME ", 0) == 0) finished = 0;
        if (line.find("ads: showing interstitial") != std::string::npos) after.push_back(finished);
    }
    return after;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(AdvertisingRun, InterstitialsComeOnlyBetweenLevelsAtTheRulesBudget) {
    RunResult r = Play("working");
    EXPECT_EQ(r.unlocked, LEVELS + 1) << r.output;
    // Nothing before five finished levels; then two games (tier 0) since the last one.
    EXPECT_EQ(InterstitialsAfter(r.output), (std::vector<int>{5, 7})) << r.output;
    EXPECT_EQ(Count(r.events, "\"event_velto_inter\""), 2) << r.events;
    EXPECT_EQ(Count(r.events, "\"personalised\":\"no\""), Count(r.events, "\"event\":")) << r.events;
    EXPECT_EQ(r.errors, "");
}

TEST(AdvertisingRun, WithoutAWorkingNetworkTheSameRunPlaysThroughWithNoAdvertisement) {
    for (const char* network : {"fail", "absent"}) {
        SCOPED_TRACE(network);
        RunResult r = Play(network);
        EXPECT_EQ(r.unlocked, LEVELS + 1) << r.output;
        EXPECT_TRUE(InterstitialsAfter(r.output).empty());
        EXPECT_EQ(Count(r.events, "event_velto"), 0) << r.events;
        EXPECT_EQ(r.errors, "");
    }
}

}  // namespace
