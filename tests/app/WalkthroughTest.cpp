// The first minutes of the game, played headless through the screens with presses at screen
// pixels: from a fresh record, start-up -> home (answering the advertising question) -> Play -> level 1 won with its own solution ->
// the win screen (+30, the coins fly to the counter) -> Next -> level 2 -> pause -> back closes
// it -> pause -> Home -> the level list -> level 1 -> back. The pictures of the screens stay in
// the run's folder for a look (the test prints where).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/InputScript.h"
#include "engine/store/Prefs.h"
#include "tests/support/RunProgram.h"

namespace {

// Frames of the walk (60 a second). Screen points are pixels of the 540 x 960 screen, y up.
constexpr int CONSENT = 280;    // the first start's advertising question: No, at (372, 345)
constexpr int PLAY = 330;       // Play on the home screen, at (270, 500)
constexpr int LEVEL_ONE = 370;  // level 1 is up 0.5 s after Play: the solution counts from here
constexpr int NEXT = 700;       // Next on the win screen, at (270, 345)
constexpr int PAUSE = 760;      // the HUD's pause button, at (56, 913)
constexpr int BACK = 840;       // past the back key's one-second lock
constexpr int PAUSE_AGAIN = 900;
constexpr int HOME = 980;     // Home on the pause card, at (170, 330)
constexpr int LEVELS = 1060;  // Levels on the home screen, at (270, 220)
constexpr int TILE = 1120;    // the first tile of the list, level 1, at (140, 705)
constexpr int LAST_BACK = 1200;

std::string Walk() {
    std::string error;
    auto solution =
        eng::InputScript::Load(std::string(EUREKA_SOURCE_DIR) + "/content/levels/ReverOroz/Level 1.solution", error);
    EXPECT_TRUE(solution) << error;
    eng::InputScript walk;
    auto tap = [&](int frame, float x, float y) {
        walk.Add({frame, eng::InputScript::Kind::Press, {x, y}});
        walk.Add({frame + 2, eng::InputScript::Kind::Release, {x, y}});
    };
    auto back = [&](int frame) { walk.Add({frame, eng::InputScript::Kind::Back}); };
    tap(CONSENT, 372, 345);
    tap(PLAY, 270, 500);
    if (solution)
        for (eng::InputScript::Step step : solution->steps()) {
            step.frame += LEVEL_ONE;
            walk.Add(step);
        }
    tap(NEXT, 270, 345);
    tap(PAUSE, 56, 913);
    back(BACK);
    tap(PAUSE_AGAIN, 56, 913);
    tap(HOME, 170, 330);
    tap(LEVELS, 270, 220);
    tap(TILE, 140, 705);
    back(LAST_BACK);
    return walk.Text();
}

size_t After(const std::string& text, const std::string& line, size_t from) {
    size_t at = text.find(line, from);
    EXPECT_NE(at, std::string::npos) << "\"" << line << "\" after position " << from;
    return at == std::string::npos ? from : at + line.size();
}

TEST(Walkthrough, FromStartUpThroughTheScreensToLevelTwoAndBack) {
    std::string dir = test::TempFolder("eureka-walk");
    std::ofstream(dir + "/walk.txt") << Walk();
    std::string shots;
    for (auto [name, frame] : {std::pair{"home", 300},
                               {"hud", 400},
                               {"win", 640},
                               {"level2", 750},
                               {"pause", 800},
                               {"pause-closed", 880},
                               {"home-again", 1040},
                               {"level-list", 1100},
                               {"level1", 1180}})
        shots += " --screenshot '" + dir + "/" + name + ".png@" + std::to_string(frame) + "'";
    auto run = test::RunProgram("--headless --frames 1260 --seed 1 --clock '2026-12-23 10:00:00' --prefs '" + dir +
                                "/p.db' --script '" + dir + "/walk.txt'" + shots);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::printf("pictures: %s\n", dir.c_str());

    const std::string& out = run.output;
    size_t at = After(out, "LOADER: main after", 0);
    at = After(out, "LEVEL: 1 ReverOroz\n", at);
    at = After(out, "SET UP GAME 1 ReverOroz\n", at);
    at = After(out, "FINISH LEVEL 1\n", at);
    at = After(out, "REG: ResultPanel\n", at);
    at = After(out, "COIN: ", at);  // the fly-in of the coins, to the counter
    at = After(out, "NEXT LEVEL\n", at);
    at = After(out, "SET UP GAME 2 ReverOroz\n", at);
    at = After(out, "REG: PausePanel\n", at);
    size_t pausedTwice = After(out, "REG: PausePanel\n", at);
    EXPECT_GT(pausedTwice, at) << "back closed the pause panel, so it registered again";
    at = After(out, "REG: SelectLevelPanel\n", pausedTwice);
    at = After(out, "LEVEL: 1 ReverOroz\n", at);
    at = After(out, "SET UP GAME 1 ReverOroz\n", at);
    EXPECT_EQ(out.find("SET UP GAME", at), std::string::npos) << "back in the level starts nothing";
    std::ifstream errors(dir + "/error.log");
    std::stringstream logged;
    logged << errors.rdbuf();
    EXPECT_EQ(logged.str(), "") << "nothing went wrong on the way";

    ASSERT_TRUE(eng::Prefs::Open(dir + "/p.db"));
    EXPECT_EQ(eng::Prefs::GetInt("Coin"), 30) << "the win paid once";
    EXPECT_EQ(eng::Prefs::GetInt("TotalUnlockedLevel_ReverOroz"), 2);
    eng::Prefs::Close();
}

}  // namespace
