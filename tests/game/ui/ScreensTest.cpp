// The screens as the main scene authors them (content/scenes/main.json and content/ui/), driven
// through their own buttons: home, the HUD, the win screen and its payment, pause, the continue
// offer, the level list, the IQ packs and the back key. Level templates come from tests/game.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/MainSceneFixture.h"

#include "engine/classes/EngineClasses.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Localization.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/PrefInfo.h"
#include "game/core/ReverOrozLevelMap.h"
#include "game/economy/CoinManager.h"
#include "game/economy/RewardEffect.h"
#include "game/panels/BackButtonController.h"
#include "game/registry.h"
#include "game/services/MessagePanel.h"
#include "game/ui/ContinuePanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/Home.h"
#include "game/ui/IQPackPanel.h"
#include "game/ui/ModeButton.h"
#include "game/ui/PausePanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/ScrollBackPanel.h"
#include "game/ui/SelectLevelPanel.h"

using game::GameMode;
using game::PrefInfo;

namespace {

using ScreensTest = test::MainSceneTest;

const char* const RESULT = "Canvas/Panels/ResultPanel";
const char* const CARD = "Canvas/Panels/ResultPanel/Card";

TEST_F(ScreensTest, PlayFromHomeThenWinPaysThirtyCoinsThatFlyToTheCounter) {
    Start();
    EXPECT_EQ(Text("Canvas/Home/Level"), "Level 1");
    eng::Resources::SetContentDir(std::string(EUREKA_SOURCE_DIR) + "/content");  // the real level 1
    Click("Canvas/Home/Play");
    Seconds(0.6);
    EXPECT_FALSE(Shown("Canvas/Home"));
    ASSERT_TRUE(Shown("Canvas/Panels/GameUI"));
    EXPECT_EQ(Text("Canvas/Panels/GameUI/Top/ReverOroz/Caption"), "Level 1");

    game::Play::Current().map()->Finish();
    Seconds(1.2);
    ASSERT_TRUE(Shown(RESULT));
    EXPECT_FALSE(Shown("Canvas/Panels/GameUI"));
    EXPECT_EQ(Text(std::string(CARD) + "/Earned/Amount"), "+30");
    EXPECT_EQ(Coins(), 30) << "stored with the win; the fly-in only shows them";
    // The counter counts up as each coin lands, never past the store, and ends on it.
    std::vector<int> shown;
    for (int frame = 0; frame < 240; ++frame) {
        Seconds(1.0 / 60);
        int counter = std::stoi(Text(std::string(RESULT) + "/Coins/Amount"));
        if (shown.empty() || shown.back() != counter) shown.push_back(counter);
    }
    EXPECT_EQ(Coins(), 30);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 30);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the counter only counts up";
    EXPECT_GE(shown.size(), 5u) << "it counted up coin by coin, not in one jump";
    EXPECT_GE(game::RewardEffect::Instance->landed(), 1) << "the coins reached the counter";

    Click(std::string(CARD) + "/Normal Mode/Next");
    Seconds(0.2);
    EXPECT_EQ(Logged("SET UP GAME 2 ReverOroz"), 1);
    EXPECT_EQ(Coins(), 30);
}

// Next after the last level made so far (the mode holds more numbers than levels yet) shows
// the end of the content, asking for no level that is not there.
TEST_F(ScreensTest, NextAfterTheLastLevelThatExistsEndsTheContentWithoutAnError) {
    Start();
    PrefInfo::SetTotalUnlockedLevel(25, GameMode::ReverOroz);
    WinLevel(25, GameMode::ReverOroz);  // the fixture's levels end at 25
    Seconds(0.7);
    Click(std::string(CARD) + "/Normal Mode/Next");
    Seconds(0.5);
    EXPECT_EQ(Logged("END OF CONTENT"), 1);
    EXPECT_EQ(Logged("no level template"), 0);
    EXPECT_EQ(Logged("SET UP GAME 26"), 0);
}

// However the player leaves the win screen, and however soon, the level's coins are paid once.
TEST_F(ScreensTest, TheCoinsOfAWinArePaidOnceWhicheverWayTheScreenIsLeft) {
    struct Case {
        const char* way;
        double after;  // seconds on the win screen before leaving it
    };
    for (Case c : {Case{"Next", 0}, Case{"Retry", 0}, Case{"Home", 0}, Case{"back", 1.1}, Case{"Next", 2}}) {
        SCOPED_TRACE(std::string(c.way) + " after " + std::to_string(c.after));
        TearDown();
        SetUp();
        Start();
        WinLevel(7, GameMode::ReverOroz);
        Seconds(c.after);
        if (std::string(c.way) == "back")
            PressBack();
        else
            Click(std::string(CARD) + "/Normal Mode/" + c.way);
        EXPECT_EQ(Coins(), 30);
        EXPECT_FALSE(Shown(RESULT) && game::ResultPanel::Instance->IsOpen());
        game::ResultPanel::Instance->SkipEndGame();  // a second payment pays nothing
        Seconds(2);
        EXPECT_EQ(Coins(), 30);
    }
}

// One navigation per opening: a double tap on any choice of the win screen starts one level.
TEST_F(ScreensTest, WinScreenChoicesAreGuardedAgainstADoubleTap) {
    Start();
    for (const char* choice : {"Next", "Retry", "Home"}) {
        SCOPED_TRACE(choice);
        WinLevel(7, GameMode::ReverOroz);
        int setUps = Logged("SET UP GAME");
        auto* button = Object(std::string(CARD) + "/Normal Mode/" + choice)->GetComponent<eng::ui::Button>();
        button->Click();
        button->Click();
        Seconds(0.1);
        EXPECT_LE(Logged("SET UP GAME") - setUps, 1);
        flow->Close();
        Frames(2);
    }
    // The IQ pack's "next pack" advances one pack only.
    game::Play::Current().mode = GameMode::iqPack;
    game::Play::Current().level = 10;
    flow->currentIQPack = 0;
    game::ResultPanel::Instance->SetUp(10, 30);
    game::ResultPanel::Instance->PlayNextPack();
    game::ResultPanel::Instance->PlayNextPack();
    game::ResultPanel::Instance->PlayNormalMode();
    game::ResultPanel::Instance->ToHome();
    EXPECT_EQ(flow->currentIQPack, 1);
}

TEST_F(ScreensTest, HudGroupsFollowTheMode) {
    Start();
    struct Case {
        GameMode mode;
        bool normal, emoji, iq, hearts;
    };
    for (Case c :
         {Case{GameMode::ReverOroz, true, false, false, false}, Case{GameMode::emoji, false, true, false, false},
          Case{GameMode::question, false, true, false, false}, Case{GameMode::iqPack, false, false, true, true}}) {
        SCOPED_TRACE(std::string(game::ModeName(c.mode)));
        game::Play::Current().level = 23;
        flow->currentHeart = 3;
        game::GameUI::Instance->SetUp(23, c.mode);
        Frames(1);
        EXPECT_EQ(Shown("Canvas/Panels/GameUI/Top/ReverOroz"), c.normal);
        EXPECT_EQ(Shown("Canvas/Panels/GameUI/Top/Emoji"), c.emoji);
        EXPECT_EQ(Shown("Canvas/Panels/GameUI/Top/IQPack"), c.iq);
        EXPECT_EQ(Shown("Canvas/Panels/GameUI/Hearts"), c.hearts);
    }
    // iqPack level 23: position 3 of its pack.
    EXPECT_EQ(Text("Canvas/Panels/GameUI/Top/IQPack/Caption"), "Level 3");
    EXPECT_EQ(Sprite("Canvas/Panels/GameUI/Top/IQPack/Strip/2"), "emoji:✅");
    EXPECT_EQ(Sprite("Canvas/Panels/GameUI/Top/IQPack/Strip/3"), "emoji:⭐");
    EXPECT_EQ(Sprite("Canvas/Panels/GameUI/Top/IQPack/Strip/4"), "shape:circle");
    EXPECT_EQ(Text("Canvas/Panels/GameUI/Top/Emoji/Mode"), "Question") << "the mode before was question";
}

// A level without a hint hides the HUD's hint button; the next level with one shows it again.
TEST_F(ScreensTest, TheHintButtonIsHiddenOnlyOnLevelsWithoutAHint) {
    Start();
    flow->SetUp(7, GameMode::ReverOroz);
    auto* map = dynamic_cast<game::ReverOrozLevelMap*>(game::Play::Current().map());
    ASSERT_NE(map, nullptr);
    for (game::HintType type : {game::HintType::Text, game::HintType::NoHint, game::HintType::Image,
                                game::HintType::NoHint, game::HintType::Text}) {
        SCOPED_TRACE(static_cast<int>(type));
        map->hintType = type;
        game::GameUI::Instance->SetUp(7, GameMode::ReverOroz);
        Frames(1);
        EXPECT_EQ(Shown("Canvas/Panels/GameUI/Top/Hint"), type != game::HintType::NoHint);
    }
}

// Skip reports the win in every build; only a normal build asks for the video afterwards.
TEST_F(ScreensTest, SkipWinsTheLevelAndAsksForAVideoOnlyInANormalBuild) {
    Start();
    struct Case {
        bool test, noAds;
        int videos;
    };
    for (Case c : {Case{false, false, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.test) + std::to_string(c.noAds));
        game::BuildSwitches::isTest = c.test;
        game::BuildSwitches::isNoAds = c.noAds;
        flow->SetUp(7, GameMode::ReverOroz);
        Frames(1);
        int videos = Logged("ShowVideo level finished"), wins = Logged("FINISH LEVEL 7");
        Click("Canvas/Panels/GameUI/Top/Skip");
        EXPECT_EQ(Logged("FINISH LEVEL 7") - wins, 1);
        EXPECT_EQ(Logged("ShowVideo level finished") - videos, c.videos);
        Seconds(1.2);
        // The hint-for-a-video offer of the win screen is hidden without advertisements.
        EXPECT_EQ(Shown(std::string(CARD) + "/Hint For Video"), !c.noAds);
        flow->Close();
        Frames(2);
    }
}

TEST_F(ScreensTest, PauseFreezesTheLevelAndBackClosesIt) {
    Start();
    flow->SetUp(7, GameMode::ReverOroz);
    Frames(2);
    Click("Canvas/Panels/GameUI/Top/Pause");
    ASSERT_TRUE(Shown("Canvas/Panels/PausePanel"));
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_FALSE(game::Play::Current().GateOpen());
    EXPECT_EQ(game::Play::Current().FrozenBy(), game::PausePanel::Instance.Get());
    EXPECT_TRUE(game::Play::Current().Covered());
    Seconds(0.5);
    PressBack();
    EXPECT_TRUE(Shown("Canvas/Panels/PausePanel")) << "locked for a second after opening";
    Seconds(0.6);
    PressBack();
    Seconds(0.3);
    EXPECT_FALSE(Shown("Canvas/Panels/PausePanel")) << "closed, its motion finished at time scale 0";
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_TRUE(game::Play::Current().GateOpen());

    // Back with nothing open over the level pauses it; the level is never left by back.
    Seconds(1.1);
    PressBack();
    Seconds(0.1);
    EXPECT_TRUE(Shown("Canvas/Panels/PausePanel"));
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(Shown("Canvas/Panels/GameUI"));
}

TEST_F(ScreensTest, ContinueOfferCountsDownFreezesTheLevelAndBackRefusesOnlyOnceOffered) {
    Start();
    flow->currentIQPack = 1;
    game::Play::Current().level = 17;
    game::Play::Current().mode = GameMode::iqPack;
    flow->currentHeart = 0;
    auto* offer = game::ContinuePanel::Instance.Get();
    offer->SetUp();
    Frames(1);
    EXPECT_EQ(eng::Time::timeScale(), 0) << "nothing restarts under the open offer";
    EXPECT_EQ(Text("Canvas/Panels/ContinuePanel/Card/Timer/Seconds"), "5");
    EXPECT_FALSE(Shown("Canvas/Panels/ContinuePanel/Card/No Thanks"));
    Seconds(1.2);
    PressBack();
    EXPECT_TRUE(offer->IsOpen()) << "back cannot escape the offer before the refusal is offered";
    EXPECT_EQ(Text("Canvas/Panels/ContinuePanel/Card/Timer/Seconds"), "4");
    Seconds(4);
    EXPECT_TRUE(Shown("Canvas/Panels/ContinuePanel/Card/No Thanks"));
    PressBack();
    Frames(1);
    EXPECT_FALSE(offer->IsOpen());
    EXPECT_TRUE(Shown("Canvas/Panels/ScrollBackPanel")) << "back counted as the refusal: the rewind";
    EXPECT_EQ(eng::Time::timeScale(), 1);

    // Opened again, the refusal is hidden until its countdown has run.
    game::ScrollBackPanel::Instance->Deactive();
    offer->SetUp();
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/Panels/ContinuePanel/Card/No Thanks"));
    Click("Canvas/Panels/ContinuePanel/Card/Continue");
    EXPECT_EQ(flow->currentHeart, 3);
    EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(ScreensTest, LevelListShowsPagesOfTwelveWithTheirLooks) {
    Start();
    PrefInfo::SetTotalUnlockedLevel(30, GameMode::ReverOroz);
    Click("Canvas/Home/Levels");
    ASSERT_TRUE(Shown("Canvas/Panels/SelectLevelPanel"));
    EXPECT_FALSE(Shown("Canvas/Home"));
    const std::string page = "Canvas/Panels/SelectLevelPanel/Pages/Current/";
    EXPECT_EQ(Text("Canvas/Panels/SelectLevelPanel/Paging/Page"), "Page 3");
    EXPECT_EQ(Text(page + "1/Number"), "25");
    EXPECT_EQ(Text(page + "11/Number"), "35");
    EXPECT_FALSE(Shown(page + "12")) << "the fixture's last level is 35: no tile for a level not made";
    EXPECT_EQ(Sprite(page + "1"), "image:ui/button_blue.png");
    EXPECT_TRUE(Shown(page + "5/Done"));
    EXPECT_EQ(Sprite(page + "6"), "image:ui/button_gold.png");
    EXPECT_TRUE(Shown(page + "6/Current"));
    EXPECT_EQ(Sprite(page + "7"), "image:ui/button_grey.png");
    EXPECT_TRUE(Shown(page + "7/Lock"));
    EXPECT_EQ(Text("Canvas/Panels/SelectLevelPanel/Pages/Previous/1/Number"), "13");
    EXPECT_EQ(Text("Canvas/Panels/SelectLevelPanel/Pages/Next/1/Number"), "1") << "the last page wraps to the first";

    // A locked tile answers with a message; the back key then closes the message only.
    Click(page + "7");
    Seconds(0.1);
    EXPECT_TRUE(game::MessagePanel::Instance->IsOpen());
    Seconds(1.1);
    PressBack();
    Seconds(0.3);
    EXPECT_FALSE(game::MessagePanel::Instance->IsOpen());
    EXPECT_TRUE(Shown("Canvas/Panels/SelectLevelPanel"));

    // Previous from page 1 wraps to the last page of the levels made (not of the mode's 275).
    PrefInfo::SetTotalUnlockedLevel(276, GameMode::ReverOroz);
    game::SelectLevelPanel::Instance->SetUp(GameMode::ReverOroz);
    Click("Canvas/Panels/SelectLevelPanel/Paging/Next");
    Seconds(0.5);
    EXPECT_EQ(Text("Canvas/Panels/SelectLevelPanel/Paging/Page"), "Page 1");
    EXPECT_EQ(Text(page + "1/Number"), "1");
    Click("Canvas/Panels/SelectLevelPanel/Paging/Previous");
    Seconds(0.5);
    EXPECT_EQ(Text("Canvas/Panels/SelectLevelPanel/Paging/Page"), "Page 3");
    EXPECT_TRUE(Shown(page + "11"));
    EXPECT_FALSE(Shown(page + "12"));

    // A tile starts its level; back in the level does nothing to the (closed) list.
    Click(page + "1");
    Seconds(0.2);
    EXPECT_FALSE(Shown("Canvas/Panels/SelectLevelPanel"));
    EXPECT_EQ(Logged("LEVEL: 25 ReverOroz"), 1);
}

// A press that began while the list was away (the tile that started the level, the pause
// panel's Levels button) is no swipe when the list comes back.
TEST_F(ScreensTest, TheLevelListTurnsNoPageOnATapAfterReopening) {
    Start();
    PrefInfo::SetTotalUnlockedLevel(7, GameMode::ReverOroz);
    const std::string list = "Canvas/Panels/SelectLevelPanel", page = list + "/Pages/Current/";
    Tap("Canvas/Home/Levels");
    Seconds(1.1);
    Tap(page + "7");
    Seconds(1.5);
    ASSERT_FALSE(Shown(list));
    Tap("Canvas/Panels/GameUI/Top/Pause");
    Seconds(1.1);
    Tap("Canvas/Panels/PausePanel/Card/Levels");
    Seconds(1.1);
    ASSERT_TRUE(Shown(list));
    EXPECT_EQ(Text(list + "/Paging/Page"), "Page 1");
    Tap(page + "7");
    Seconds(0.5);
    EXPECT_EQ(Logged("LEVEL: 7 ReverOroz"), 2) << "the tile's own level, not a page turned under the finger";
}

// Back on a list or shop opened from the pause panel returns to the pause panel over the level.
TEST_F(ScreensTest, BackFromAScreenOpenedInPauseReturnsToThePausePanel) {
    Start();
    PrefInfo::SetTotalUnlockedLevel(7, GameMode::ReverOroz);
    flow->SetUp(7, GameMode::ReverOroz);
    Seconds(0.5);
    for (const char* opener : {"Levels", "Shop"}) {
        SCOPED_TRACE(opener);
        Click("Canvas/Panels/GameUI/Top/Pause");
        Seconds(1.1);
        Click(std::string("Canvas/Panels/PausePanel/Card/") + opener);
        Seconds(1.1);
        if (std::string(opener) == "Levels") {
            EXPECT_TRUE(Shown("Canvas/Panels/SelectLevelPanel"));
            EXPECT_FALSE(Shown("Canvas/Panels/PausePanel"));
        }
        if (!Shown("Canvas/Panels/PausePanel")) {  // a screen still to come (the shop) hands back at once
            PressBack();
            Seconds(1.1);
        }
        EXPECT_TRUE(Shown("Canvas/Panels/PausePanel")) << "back where it was opened from";
        EXPECT_TRUE(Shown("Canvas/Panels/GameUI"));
        PressBack();
        Seconds(0.5);
        EXPECT_FALSE(Shown("Canvas/Panels/PausePanel"));
        EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "the level runs again";
    }
}

// Back on a screen the home screen hid itself for brings the home screen back.
TEST_F(ScreensTest, BackOnAScreenOpenedFromHomeShowsHomeAgain) {
    Start();
    PrefInfo::SetTotalUnlockedLevel(40, GameMode::ReverOroz);
    for (const char* opener : {"Canvas/Home/Levels", "Canvas/Home/Modes/IQ Packs"}) {
        SCOPED_TRACE(opener);
        Click(opener);
        EXPECT_FALSE(Shown("Canvas/Home"));
        Seconds(1.1);
        PressBack();
        Seconds(0.3);
        EXPECT_TRUE(Shown("Canvas/Home"));
        EXPECT_EQ(game::BackButtonController::Instance->StackSize(), 0u);
    }
}

TEST_F(ScreensTest, IQPackListLocksAndCompletion) {
    Start();
    PrefInfo::SetTotalUnlockedLevel(29, GameMode::ReverOroz);
    Click("Canvas/Home/Modes/IQ Packs");
    ASSERT_TRUE(game::MessagePanel::Instance->IsOpen());
    EXPECT_EQ(Text("Canvas/Panels/MessagePanel/Card/Message"), "Reach level 30");
    game::MessagePanel::Instance->Deactive();
    EXPECT_TRUE(Shown("Canvas/Home")) << "the message stood in for the home screen";

    PrefInfo::SetTotalUnlockedLevel(60, GameMode::ReverOroz);
    PrefInfo::SetInt(game::prefkey::CompletePack, 1, "0");
    Click("Canvas/Home/Modes/IQ Packs");
    ASSERT_TRUE(Shown("Canvas/Panels/IQPackPanel"));
    const std::string packs = "Canvas/Panels/IQPackPanel/Packs/";
    EXPECT_EQ(Sprite(packs + "Pack 1/Picture"), "emoji:🧠");
    EXPECT_EQ(Sprite(packs + "Pack 1/Mark"), "emoji:🏆");
    EXPECT_TRUE(Shown(packs + "Pack 1/Done"));
    EXPECT_EQ(Sprite(packs + "Pack 2/Picture"), "emoji:🧠");
    EXPECT_FALSE(Shown(packs + "Pack 2/Done"));
    EXPECT_FALSE(Shown(packs + "Pack 2/Unlock"));
    EXPECT_EQ(Sprite(packs + "Pack 3/Picture"), "emoji:🔒");
    EXPECT_TRUE(Shown(packs + "Pack 3/Unlock"));
    EXPECT_EQ(Text(packs + "Pack 3/Unlock"), "Unlocks at level 90");

    Click(packs + "Pack 2");
    EXPECT_EQ(flow->currentIQPack, 1);
    EXPECT_EQ(flow->currentHeart, 3);
    EXPECT_EQ(Logged("SET UP GAME 11 iqPack"), 1) << "a pack starts at its first level";
}

// A stored unlock list that is not usable falls back to the default, and the IQ gate follows
// the list's first value.
TEST_F(ScreensTest, IQPackGateFollowsTheStoredUnlockList) {
    struct Case {
        const char* stored;
        int gate;
    };
    for (Case c :
         {Case{"10,20,30,40,50", 10}, Case{"10,x,30,40,50", 30}, Case{"10,20", 30}, Case{"-5,20,30,40,50", 30}}) {
        SCOPED_TRACE(c.stored);
        TearDown();
        SetUp();
        PrefInfo::SetInt(game::prefkey::TotalUnlockedLevel, 0, "ReverOroz");
        eng::Prefs::SetString("unlock_iq_pack", c.stored);
        Start();
        PrefInfo::SetTotalUnlockedLevel(c.gate - 1, GameMode::ReverOroz);
        Click("Canvas/Home/Modes/IQ Packs");
        EXPECT_TRUE(game::MessagePanel::Instance->IsOpen());
        EXPECT_EQ(Text("Canvas/Panels/MessagePanel/Card/Message"), "Reach level " + std::to_string(c.gate));
        game::MessagePanel::Instance->Deactive();
        PrefInfo::SetTotalUnlockedLevel(c.gate, GameMode::ReverOroz);
        Click("Canvas/Home/Modes/IQ Packs");
        EXPECT_TRUE(Shown("Canvas/Panels/IQPackPanel"));
    }
}

// A mode button looks open only when the mode has an open level, so the random-level offer never
// starts a level that is not open; a mode with no level made says so.
TEST_F(ScreensTest, ModeButtonsOpenWithTheirFirstLevels) {
    Start();
    struct Case {
        int unlocked;
        bool open;
        const char* progress;
    };
    for (Case c :
         {Case{14, false, "00/00"}, Case{15, false, "00/00"}, Case{16, true, "00/05"}, Case{26, true, "00/10"}}) {
        SCOPED_TRACE(c.unlocked);
        PrefInfo::SetTotalUnlockedLevel(c.unlocked, GameMode::ReverOroz);
        game::Home::Instance->Deactive();
        game::Home::Instance->Show();
        Frames(1);
        EXPECT_EQ(Sprite("Canvas/Home/Modes/Emoji"), c.open ? "image:ui/button_blue.png" : "image:ui/button_grey.png");
        EXPECT_EQ(Text("Canvas/Home/Modes/Emoji/Progress"), c.progress);
        // The fixture has no question level: that mode is coming, never open.
        EXPECT_EQ(Sprite("Canvas/Home/Modes/Question"), "image:ui/button_grey.png");
        EXPECT_EQ(Text("Canvas/Home/Modes/Question/Progress"), "Coming soon");
    }
    Click("Canvas/Home/Modes/Question");
    Seconds(0.1);
    EXPECT_TRUE(game::MessagePanel::Instance->IsOpen());
    EXPECT_EQ(Logged("LEVEL: "), 0) << "a mode without levels starts none";
    Seconds(1.5);
    // All ten open emoji levels finished: the offer of a random one among them.
    PrefInfo::SetTotalUnlockedLevel(11, GameMode::emoji);
    Click("Canvas/Home/Modes/Emoji");
    ASSERT_TRUE(Shown("Canvas/Panels/PlayRandomLevelPanel"));
    Click("Canvas/Panels/PlayRandomLevelPanel/Card/Random");
    Seconds(0.1);
    int level = 0;
    for (const std::string& line : logLines)
        if (line.rfind("LEVEL: ", 0) == 0 && line.find(" emoji") != std::string::npos)
            level = std::stoi(line.substr(7));
    EXPECT_GE(level, 1);
    EXPECT_LE(level, 9);
}

TEST_F(ScreensTest, ClearAllErasesTheStoreOnlyInATestBuildAndOnlyWhenConfirmed) {
    Start();
    PrefInfo::SetCoin(77);
    game::Home::Instance->ClearALl();
    EXPECT_EQ(PrefInfo::GetCoin(), 77) << "not in a normal build";
    game::BuildSwitches::isTest = true;
    game::Home::Instance->ClearALl();
    EXPECT_EQ(PrefInfo::GetCoin(), 77) << "the first press asks";
    EXPECT_TRUE(game::MessagePanel::Instance->IsOpen());
    game::Home::Instance->ClearALl();
    EXPECT_EQ(PrefInfo::GetCoin(), 0);
}

// The HUD listens for a language change once, however many levels were set up.
TEST_F(ScreensTest, HudCaptionFollowsALanguageChangeOnce) {
    Start();
    int before = eng::Localization::Subscribe(nullptr, [] {});
    eng::Localization::Unsubscribe(before);
    for (int i = 0; i < 3; ++i) {
        flow->SetUp(7, GameMode::ReverOroz);
        Frames(1);
    }
    int after = eng::Localization::Subscribe(nullptr, [] {});
    eng::Localization::Unsubscribe(after);
    EXPECT_EQ(after - before, 1) << "no subscription in between";

    eng::Resources::SetContentDir(std::string(EUREKA_SOURCE_DIR) + "/content");  // the zh table
    ASSERT_TRUE(eng::Localization::SetLanguage("zh"));
    EXPECT_EQ(Text("Canvas/Panels/GameUI/Top/ReverOroz/Caption"), eng::Localization::Get("/Common/LevelText") + " 7");
    EXPECT_NE(eng::Localization::Get("/Common/LevelText"), "Level");
    eng::Localization::SetLanguage("en");
}

TEST_F(ScreensTest, MidnightCountdownStartsAgainForTheNextDay) {
    clock->Advance(11 * 3600 + 59 * 60 + 58);  // 23:59:58
    Start();  // two seconds of start-up: it is midnight now, and the countdown shows 00:00:00
    Seconds(1.8);
    EXPECT_EQ(Text("Canvas/Home/Bottom/Gift/Countdown"), "23:59:59");
}

// The lose screen spends a persisted heart as it opens and names the mode from the text table
// ("/Common/Mode3" for the IQ packs); with no heart left it offers the ways to get one and its
// retry answers with a message.
TEST_F(ScreensTest, LoseScreenSpendsAHeartAndNamesTheMode) {
    Start();
    const std::string card = "Canvas/Panels/ResultPanelFail/Card/";
    auto* lose = game::ResultPanelFail::Instance.Get();
    game::Play::Current().mode = GameMode::iqPack;
    lose->SetUp(23);
    Frames(1);
    EXPECT_EQ(Text(card + "Level"), "IQ PACK 023");
    EXPECT_EQ(PrefInfo::GetHeart(), 4) << "5 of 5: one spent";
    EXPECT_NEAR(static_cast<double>(PrefInfo::GetLastDieTime().ToSeconds()),
                static_cast<double>(clock->Now().ToSeconds()), 1)
        << "the refill starts";
    EXPECT_FALSE(Shown(card + "Get Hearts"));
    lose->Deactive();

    PrefInfo::SetHeart(0);
    game::Play::Current().mode = GameMode::ReverOroz;
    lose->SetUp(7);
    Frames(1);
    EXPECT_EQ(PrefInfo::GetHeart(), 0);
    EXPECT_TRUE(Shown(card + "Get Hearts"));
    EXPECT_TRUE(Shown(card + "Hearts/Empty"));
    EXPECT_FALSE(Shown(card + "Continue"));
    Click(card + "Retry");
    EXPECT_TRUE(game::MessagePanel::Instance->IsOpen());
    EXPECT_EQ(Text("Canvas/Panels/MessagePanel/Card/Message"), eng::Localization::Get("/Common/NoHeart"));
    EXPECT_TRUE(lose->IsOpen()) << "no restart without a heart";
}

}  // namespace
