// The emoji mode opening: a record with the main series unlocked to level 15 wins level 15, the
// announcement of the emoji mode comes instead of the win screen, its "Play now" starts emoji
// level 1, which is won with its own solution; the record then opens emoji levels 1-5 and has
// won the first.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/InputScript.h"
#include "engine/store/Prefs.h"
#include "tests/support/RunProgram.h"

namespace {

// Frames count from each level's set-up (a --play run); screen points are pixels, y up.
constexpr int PLAY_NOW = 800;   // the announcement's "Play now", at (270, 370)
constexpr int EMOJI_ONE = 810;  // emoji level 1's solution, from its set-up

std::string Script() {
    std::string error;
    const std::string levels = std::string(EUREKA_SOURCE_DIR) + "/content/levels/";
    auto main15 = eng::InputScript::Load(levels + "ReverOroz/Level 15.solution", error);
    EXPECT_TRUE(main15) << error;
    auto emoji1 = eng::InputScript::Load(levels + "emoji/Level 1.solution", error);
    EXPECT_TRUE(emoji1) << error;
    eng::InputScript script;
    if (main15)
        for (const eng::InputScript::Step& step : main15->steps()) script.Add(step);
    script.Add({PLAY_NOW, eng::InputScript::Kind::Press, {270, 370}});
    script.Add({PLAY_NOW + 2, eng::InputScript::Kind::Release, {270, 370}});
    if (emoji1)
        for (eng::InputScript::Step step : emoji1->steps()) {
            step.frame += EMOJI_ONE;
            script.Add(step);
        }
    return script.Text();
}

size_t After(const std::string& text, const std::string& line, size_t from) {
    size_t at = text.find(line, from);
    EXPECT_NE(at, std::string::npos) << "\"" << line << "\" after position " << from;
    return at == std::string::npos ? from : at + line.size();
}

TEST(ChallengeUnlock, WinningMainFifteenAnnouncesTheEmojiModeAndItsFirstLevelIsWon) {
    std::string dir = test::TempFolder("eureka-emoji-unlock");
    ASSERT_TRUE(eng::Prefs::Open(dir + "/p.db"));
    eng::Prefs::SetString("Language", "en");
    eng::Prefs::SetInt("TotalUnlockedLevel_ReverOroz", 15);
    for (int level = 1; level < 15; ++level)
        eng::Prefs::SetString("Stats_" + std::to_string(level) + "_ReverOroz", "31");
    eng::Prefs::SetString("Stats_15_ReverOroz", "01");
    eng::Prefs::Close();
    std::ofstream(dir + "/unlock.txt") << Script();
    auto run = test::RunProgram("--headless --frames 2400 --seed 3 --clock '2027-01-05 10:00:00' --prefs '" + dir +
                                "/p.db' --play ReverOroz/15 --script '" + dir + "/unlock.txt' --screenshot '" + dir +
                                "/announcement.png@700'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::printf("pictures: %s\n", dir.c_str());

    const std::string& out = run.output;
    size_t at = After(out, "SET UP GAME 15 ReverOroz\n", 0);
    at = After(out, "FINISH LEVEL 15\n", at);
    at = After(out, "NEW CHALLENGE emoji\n", at);
    at = After(out, "SET UP GAME 1 emoji\n", at);
    at = After(out, "FINISH LEVEL 1\n", at);
    EXPECT_EQ(out.find("FINISH CHALLENGE", at), std::string::npos) << "four more emoji levels are open";

    ASSERT_TRUE(eng::Prefs::Open(dir + "/p.db"));
    EXPECT_EQ(eng::Prefs::GetInt("TotalUnlockedLevel_ReverOroz"), 16);
    EXPECT_EQ(eng::Prefs::GetInt("TotalUnlockedLevel_emoji"), 2) << "emoji 1 won, 2 is next";
    EXPECT_EQ(eng::Prefs::GetString("Stats_1_emoji"), "31");
    eng::Prefs::Close();
}

}  // namespace
