// The challenge screens as the main scene authors them: the announcement of a mode opened by a
// main-series win, the end of a mode's open levels, and the paged level list.

#include <gtest/gtest.h>

#include "tests/game/MainSceneFixture.h"

#include "game/core/LevelMap.h"
#include "game/core/Play.h"
#include "game/economy/ChallengePanels.h"
#include "game/economy/CoinManager.h"
#include "game/ui/ResultPanel.h"

using game::GameMode;
using game::PrefInfo;

namespace {

// Plays the challenge panels inside the main scene and judges them by what is shown, the player
// record and the captured log. StartWithModes comes first in each test because it starts the scene
// and fixes the number of levels per mode. From there a test either finishes a level through Win,
// which may bring up a panel, or opens the level list directly. Tests that replay a win under
// several conditions rebuild the fixture on each pass, so coins and unlocked levels do not carry
// over.
struct ChallengesTest : test::MainSceneTest {
    const std::string NEW = "Canvas/Panels/NewChallengePanel";
    const std::string FINISH = "Canvas/Panels/FinishChallengePanel";
    const std::string LIST = "Canvas/Panels/LevelChallengePanel";

    // Clears the log before Start so that Logged counts this run alone, then sets the level counts
    // on the registry the scene has made. The second count belongs to emoji mode and the third to
    // question mode.
    void StartWithModes() {
        logLines.clear();
        Start();
        game::LevelManager::Instance->totalLevels = {275, 70, 70, 60};
    }
    // Makes the won level the highest unlocked one before playing it, so the win moves the player
    // on: Win(15) leads to level 16. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    void Win(int level, GameMode mode) {
        PrefInfo::SetTotalUnlockedLevel(level, mode);
        flow->SetUp(level, mode);
        ASSERT_NE(game::Play::Current().map(), nullptr);
        game::Play::Current().map()->Finish();
        Seconds(0.5);
    }
    game::LevelChallengePanel* List() { return game::LevelChallengePanel::Instance.Get(); }
    // Tiles are named from 1 but indexed from 0: TileShown(9) looks at the object "10".
    bool TileShown(int i) { return Shown(LIST + "/Card/Page/" + std::to_string(i + 1)); }
    game::LevelButton* Tile(int i) {
        return Object(LIST + "/Card/Page/" + std::to_string(i + 1))->GetComponent<game::LevelButton>();
    }
};

TEST_F(ChallengesTest, TheAnnouncementOpensAtItsThresholdAndPaysTheWonLevelOnEveryWayOut) {
    enum class Way { PlayNow, Continue, Back };
    for (Way way : {Way::PlayNow, Way::Continue, Way::Back}) {
        SCOPED_TRACE(static_cast<int>(way));
        TearDown();
        SetUp();
        StartWithModes();
        int before = PrefInfo::GetCoin();
        Win(15, GameMode::ReverOroz);
        ASSERT_TRUE(Shown(NEW));
        EXPECT_EQ(Text(NEW + "/Card/Mode"), eng::Localization::Get("/Common/Mode1"));
        EXPECT_EQ(Text(NEW + "/Card/Continue/Level"), "Level 16");
        EXPECT_EQ(PrefInfo::GetCoin(), before + 30) << "stored with the win, before any screen";
        // Gives any delayed payment time to arrive; reading the balance just once after the win
        // would miss it.
        Seconds(2);
        EXPECT_EQ(PrefInfo::GetCoin(), before + 30) << "the announcement pays nothing more";
        if (way == Way::PlayNow)
            Click(NEW + "/Card/PlayNow");
        else if (way == Way::Continue)
            Click(NEW + "/Card/Continue");
        else {
            Seconds(1);
            PressBack();
        }
        Seconds(0.6);
        EXPECT_FALSE(Shown(NEW));
        EXPECT_EQ(PrefInfo::GetCoin(), before + 30) << "paid once, whichever way";
        // Play Now enters the announced mode at its level 1, while the other two ways go on to
        // main level 15 + 1 = 16.
        EXPECT_EQ(Logged(way == Way::PlayNow ? "SET UP GAME 1 emoji" : "SET UP GAME 16 ReverOroz"), 1);
        // Ending the result by another route must not pay the same win again.
        game::ResultPanel::Instance->SkipEndGame();
        EXPECT_EQ(PrefInfo::GetCoin(), before + 30);
    }
}

TEST_F(ChallengesTest, TheQuestionModeOpensAtItsOwnThreshold) {
    StartWithModes();
    Win(25, GameMode::ReverOroz);
    EXPECT_FALSE(Shown(NEW)) << "the second level of a pair adds levels without an announcement";
    // Level 35 is announced with the title Mode2, where level 15 brought Mode1.
    Win(35, GameMode::ReverOroz);
    ASSERT_TRUE(Shown(NEW));
    EXPECT_EQ(Text(NEW + "/Card/Mode"), eng::Localization::Get("/Common/Mode2"));
}

TEST_F(ChallengesTest, TheAnnouncementsPlayNowStartsTheModesLastLevelWhenMoreAreUnlocked) {
    StartWithModes();
    // The stored 90 is beyond the mode's 70 levels, so Play Now must start level 70.
    PrefInfo::SetTotalUnlockedLevel(90, GameMode::emoji);
    Win(15, GameMode::ReverOroz);
    Click(NEW + "/Card/PlayNow");
    EXPECT_EQ(Logged("SET UP GAME 70 emoji"), 1);
}

TEST_F(ChallengesTest, TheEndOfAModesLevelsLeadsBackToTheMainSeriesOrToTheHearts) {
    for (int hearts : {3, 0}) {
        SCOPED_TRACE(hearts);
        TearDown();
        SetUp();
        StartWithModes();
        PrefInfo::SetTotalUnlockedLevel(16, GameMode::ReverOroz);  // five emoji levels open
        PrefInfo::SetHeart(hearts);
        int before = PrefInfo::GetCoin();
        // Level 5 is the last of the five open emoji levels, so there is no next one to offer and
        // the finish panel appears.
        Win(5, GameMode::emoji);
        ASSERT_TRUE(Shown(FINISH));
        Click(FINISH + "/Card/Play");
        Seconds(0.4);
        EXPECT_FALSE(Shown(FINISH));
        EXPECT_EQ(PrefInfo::GetCoin(), before + 30);
        // Play needs a heart: with 3 the main series resumes at level 16, with 0 the heart panel
        // opens and no level starts. The 30 coins are paid in both cases.
        EXPECT_EQ(Shown("Canvas/Panels/HeartPanel"), hearts == 0);
        EXPECT_EQ(Logged("SET UP GAME 16 ReverOroz"), hearts > 0 ? 1 : 0);
    }
}

// The list opens on the page of the highest unlocked level: (n − 1) ÷ 20.
TEST_F(ChallengesTest, TheListOpensOnThePageOfTheHighestUnlockedLevel) {
    StartWithModes();
    PrefInfo::SetTotalUnlockedLevel(400, GameMode::ReverOroz);  // every emoji level open
    struct Case {
        int unlocked, page;
    };
    // Cases sit on both sides of a page's edge: (20 − 1) ÷ 20 = 0 and (21 − 1) ÷ 20 = 1. An
    // unlocked level of 200 would give page 9, but 70 levels end on page 3.
    for (Case c : {Case{1, 0}, Case{20, 0}, Case{21, 1}, Case{41, 2}, Case{70, 3}, Case{200, 3}}) {
        PrefInfo::SetTotalUnlockedLevel(c.unlocked, GameMode::emoji);
        List()->SetUp(GameMode::emoji);
        EXPECT_EQ(List()->current, c.page) << c.unlocked;
        List()->Close();
        Seconds(0.3);
    }
}

TEST_F(ChallengesTest, TheListUnlocksUpToTheOpenLevelsAndWrapsItsPages) {
    StartWithModes();
    PrefInfo::SetTotalUnlockedLevel(106, GameMode::ReverOroz);  // six thresholds passed: 30 open
    PrefInfo::SetTotalUnlockedLevel(41, GameMode::emoji);
    List()->SetUp(GameMode::emoji);
    List()->current = 1;
    // Setting the page by hand needs this call to refill the tiles. On page 1, tile 9 is level 1 ×
    // 20 + 9 + 1 = 30, the last open level, and it is selected although the player's record says
    // 41.
    List()->PrepareButton(GameMode::emoji);
    EXPECT_FALSE(Tile(9)->isLocked) << "level 30";
    EXPECT_TRUE(Tile(9)->isSelected);
    EXPECT_TRUE(Tile(10)->isLocked) << "level 31";
    List()->current = 0;
    // Going back from page 0 wraps to page 3, which holds levels 61 to 70: ten tiles are shown and
    // the other ten hidden.
    List()->Previous();
    EXPECT_EQ(List()->current, 3);
    EXPECT_TRUE(TileShown(9)) << "level 70";
    EXPECT_FALSE(TileShown(10)) << "level 71";
    EXPECT_FALSE(TileShown(19));
    List()->Next();
    EXPECT_EQ(List()->current, 0);
    EXPECT_TRUE(Shown(LIST + "/Card/Next"));

    // Relies on Next having wrapped to page 0, where the first tile is level 1.
    Click(LIST + "/Card/Page/1");
    Seconds(0.7);
    EXPECT_EQ(Logged("SET UP GAME 1 emoji"), 1);
}

TEST_F(ChallengesTest, AShortModeShowsNoPageButtonsAndAClosedOneItsLock) {
    StartWithModes();
    // Twenty levels fill exactly one page, so there is nothing to turn to.
    game::LevelManager::Instance->totalLevels = {275, 70, 20, 60};
    PrefInfo::SetTotalUnlockedLevel(400, GameMode::ReverOroz);
    List()->SetUp(GameMode::question);
    EXPECT_FALSE(Shown(LIST + "/Card/Next"));
    EXPECT_FALSE(Shown(LIST + "/Card/Previous"));
    List()->Close();
    Seconds(0.3);

    // Lowers the main series from 400 to 12, before emoji mode opens, so the lock replaces the
    // page of tiles.
    PrefInfo::SetTotalUnlockedLevel(12, GameMode::ReverOroz);
    List()->SetUp(GameMode::emoji);
    EXPECT_TRUE(Shown(LIST + "/Card/Locked"));
    EXPECT_FALSE(Shown(LIST + "/Card/Page"));
    EXPECT_EQ(Text(LIST + "/Card/Locked/Level"), "Level 12");
}

}  // namespace
