// The economy as the main scene authors it: the coin counters, the hint shop and its tiles, and
// the hint request with its two panels.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/MainSceneFixture.h"

#include "game/core/ReverOrozLevelMap.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinShopPanel.h"
#include "game/economy/Hint.h"
#include "game/economy/HintPanel.h"
#include "game/economy/RewardEffect.h"
#include "game/panels/BackButtonController.h"

using game::GameMode;
using game::HintType;
using game::HintView;
using game::PrefInfo;

namespace {

// Exercises coins, the hint shop and the hint request through the main scene's own buttons, then
// compares the player record with what the panels show. Start must come first; tests about hints
// then call Play to put a level on screen and PressHint to ask for its hint. A request can end in
// the hint panel, in the offer of a video, in a message or in a call to listeners in the level.
// The tests follow the stock of hints and the paid mark of the level together, since a request
// must change both or neither.
struct EconomyTest : test::MainSceneTest {
    const std::string SHOP = "Canvas/Panels/CoinShopPanel";
    const std::string HINT = "Canvas/Panels/HintPanel";
    const std::string OFFER = "Canvas/Panels/OverHintPanel";

    // Null when no level is loaded or its map is of another class, so tests use it only after
    // Play, which checks it.
    game::ReverOrozLevelMap* Map() { return dynamic_cast<game::ReverOrozLevelMap*>(game::Play::Current().map()); }
    // Lets two frames pass before looking at the map. A test that changes the map's hint type must
    // do so after this call, because starting a level sets up its map.
    void Play(int level, GameMode mode) {
        flow->SetUp(level, mode);
        Frames(2);
        ASSERT_NE(Map(), nullptr);
    }
    void PressHint() {
        Click("Canvas/Panels/GameUI/Top/Hint");
        Seconds(0.4);
    }
    // The paid mark is stored under the level number alone, without the mode, so one payment
    // covers that number in every mode.
    bool Paid(int level) { return PrefInfo::GetInt(game::prefkey::LevelHint, std::to_string(level)) == 1; }
    std::string Tile(const std::string& name) { return SHOP + "/Card/Tiles/" + name; }
    /// The languages the game has a text table for.
    static std::vector<std::string> Languages() {
        // Reads the folder instead of a fixed list, so a newly added language table is tested
        // without a change here. The order of the names is unspecified.
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(EUREKA_SOURCE_DIR) + "/content/text"))
            if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
        return out;
    }
};

TEST_F(EconomyTest, CoinCountersFollowEveryChangeAndComeBackAfterBeingHidden) {
    Start();
    auto* coins = game::CoinManager::Instance.Get();
    ASSERT_NE(coins, nullptr);
    coins->AddCoin(45);
    EXPECT_EQ(Text("Canvas/Home/Coins/Amount"), "45");
    coins->AddCoin(-45);  // spending the whole balance leaves 0, and 0 is stored
    EXPECT_EQ(coins->GetCoin(), 0);
    EXPECT_EQ(PrefInfo::GetCoin(), 0);
    EXPECT_EQ(Text("Canvas/Home/Coins/Amount"), "0");

    coins->Hide(-1);
    EXPECT_FALSE(Shown("Canvas/Home/Coins"));
    coins->Show(0);  // as the skin shop and the cross-promotion panel do after hiding them all
    EXPECT_TRUE(Shown("Canvas/Home/Coins"));
    // Second round with −1 in place of 0: either argument of Show has to undo Hide(-1).
    coins->Hide(-1);
    coins->Show(-1);
    EXPECT_TRUE(Shown("Canvas/Home/Coins"));
}

TEST_F(EconomyTest, TheHintShopsVideoButtonPaysOneHintOnEveryCounter) {
    Start();
    Click("Canvas/Home/Bottom/Shop");
    ASSERT_TRUE(Shown(SHOP));
    EXPECT_FALSE(Shown("Canvas/Home"));
    EXPECT_EQ(Text(SHOP + "/Card/Stock/Amount"), "x1") << "a new player has one hint";
    Click(SHOP + "/Card/Video");
    EXPECT_EQ(PrefInfo::TotalHint(), 2);
    EXPECT_EQ(Text(SHOP + "/Card/Stock/Amount"), "x2");
    // The purchase is made in the shop, but the counter on the result panel has to follow too.
    EXPECT_EQ(Text("Canvas/Panels/ResultPanel/Hints/Amount"), "x2");
    EXPECT_EQ(Logged("ShowVideo 1 hint"), 1) << "the video is asked for after the hint is paid";
    // The hint is already paid and counted; this second only gives the flying picture time to
    // land.
    Seconds(1);
    EXPECT_GE(game::RewardEffect::Instance->landed(), 1) << "the hint flew to the shop's counter";

    Click(SHOP + "/Card/Close");
    Seconds(0.3);
    EXPECT_FALSE(Shown(SHOP));
    EXPECT_TRUE(Shown("Canvas/Home"));
}

// A tile pays its bundle once its count of videos reaches its price, then starts again; a
// stored count already past the price (the tile's data changed) pays at the next video.
TEST_F(EconomyTest, AHintTilePaysItsBundleOnceEveryTotalAdsVideos) {
    Start();
    Click("Canvas/Home/Bottom/Shop");
    const std::string medium = Tile("Medium");  // 6 hints for 3 videos
    EXPECT_EQ(Text(medium + "/Progress"), "0/3");
    EXPECT_EQ(Text(medium + "/Reward"), "x6");
    std::vector<std::string> shown;
    std::vector<int> stock;
    // The first two videos only raise the count. The third reaches 3, pays 6 hints (1 + 6 = 7) and
    // sets the count back to 0, so the fourth shows 1/3 and pays nothing.
    for (int i = 0; i < 4; ++i) {
        Click(medium);
        shown.push_back(Text(medium + "/Progress"));
        stock.push_back(PrefInfo::TotalHint());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1/3", "2/3", "0/3", "1/3"}));
    EXPECT_EQ(stock, (std::vector<int>{1, 1, 7, 7}));

    // Written while the shop is open, so the tile has to work from the stored count when it is
    // clicked. The next video makes 9 + 1 = 10, past the price of 2: one bundle of 3 is paid (7 +
    // 3 = 10) and the count restarts at 0, with no credit for the surplus.
    PrefInfo::SetInt(game::prefkey::RewardAds, 9, "0");  // the small tile asks for 2
    Click(Tile("Small"));
    EXPECT_EQ(PrefInfo::TotalHint(), 10);
    EXPECT_EQ(Text(Tile("Small") + "/Progress"), "0/2");
}

TEST_F(EconomyTest, AHintIsBoughtOncePerLevelNumberAndFreeAfterwardsInEveryMode) {
    Start();
    Play(7, GameMode::ReverOroz);
    PressHint();
    ASSERT_TRUE(Shown(HINT));
    EXPECT_EQ(Text(HINT + "/Card/Message"), eng::Localization::Get("/Levels/ReverOroz/7/Hint"));
    EXPECT_FALSE(Shown(HINT + "/Card/Picture"));
    // The new player's only hint is spent, and the level is marked as paid in the same request.
    EXPECT_EQ(PrefInfo::TotalHint(), 0);
    EXPECT_TRUE(Paid(7));
    EXPECT_EQ(Text("Canvas/Panels/GameUI/Top/Hint/Badge/Count"), "");
    EXPECT_FALSE(Shown("Canvas/Panels/GameUI/Top/Hint/Badge"));
    EXPECT_EQ(eng::Time::timeScale(), 0) << "the level stands still behind the hint";
    EXPECT_FALSE(game::Play::Current().GateOpen());

    Click(HINT + "/Card/OK");
    Seconds(0.3);
    EXPECT_FALSE(Shown(HINT));
    EXPECT_EQ(eng::Time::timeScale(), 1);

    // The stock is empty now, so the panel can open only because level 7 is marked as paid.
    Play(7, GameMode::ReverOroz);  // a replay
    PressHint();
    EXPECT_TRUE(Shown(HINT));
    EXPECT_EQ(PrefInfo::TotalHint(), 0);
    Click(HINT + "/Card/OK");
    Seconds(0.3);

    // Needs a number other than 7: the paid mark ignores the mode, so emoji level 7 would count as
    // bought.
    Play(12, GameMode::emoji);  // level 12 was not paid for: with no stock, the offer
    PressHint();
    EXPECT_FALSE(Shown(HINT));
}

TEST_F(EconomyTest, ClosingTheHintGivesTimeBackAtOnceAndTapsAMomentLater) {
    Start();
    Play(7, GameMode::ReverOroz);
    PressHint();
    Click(HINT + "/Card/OK");
    Frames(12);  // the closing motion is over, 0.2 s have not passed
    EXPECT_FALSE(Shown(HINT));
    // Two locks are released one after the other: the time scale returns as the panel closes,
    // while the gate that lets taps into the level stays shut a little longer.
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(game::Play::Current().GateOpen()) << "the tap that closed the panel must not reach the level";
    Seconds(0.25);
    EXPECT_TRUE(game::Play::Current().GateOpen());
}

TEST_F(EconomyTest, WithAnEmptyStockTheOfferShowsTheHintForAVideoAndKeepsTheLevelFrozen) {
    Start();
    // Leaves no hint in stock, so the request has to open the offer instead of the hint.
    PrefInfo::SetHint(-1);
    Play(25, GameMode::ReverOroz);
    PressHint();
    ASSERT_TRUE(Shown(OFFER));
    EXPECT_FALSE(Paid(25));
    EXPECT_EQ(eng::Time::timeScale(), 0);

    Click(OFFER + "/Card/Watch");
    // The hint earned by the video is spent at once on this level, which is why the stock ends at
    // 0 with the level paid.
    Seconds(0.3);
    EXPECT_TRUE(Paid(25));
    EXPECT_EQ(PrefInfo::TotalHint(), 0);
    EXPECT_TRUE(Shown(HINT));
    EXPECT_FALSE(Shown(OFFER));
    EXPECT_EQ(Logged("ShowVideo 1 hint"), 1);
    auto* back = game::BackButtonController::Instance.Get();
    // The offer closes while the hint opens, so the back stack must swap one for the other;
    // otherwise Back would act on a panel that is no longer shown.
    EXPECT_FALSE(back->Contains(game::OverHintPanel::Instance.Get())) << "no stale back-stack entry";
    EXPECT_TRUE(back->Contains(game::HintPanel::Instance.Get()));
    // Closing a panel normally gives time back. Waiting half a second shows that the offer's
    // closing does not release the level late, under the hint that now covers it.
    Seconds(0.5);
    EXPECT_EQ(eng::Time::timeScale(), 0) << "the level stays frozen behind the hint the offer opened";
    EXPECT_FALSE(game::Play::Current().GateOpen());
}

// A hint is charged only when something can be shown for it.
TEST_F(EconomyTest, ALevelWithNothingToShowChargesNothingAndSaysSo) {
    struct Case {
        const char* what;
        GameMode mode;
        HintType type;
    };
    // Each pair of mode and hint type leads to a request with nothing to show, by a different
    // route: the mode, the type itself, a missing listener or a missing picture.
    for (Case c : {Case{"a text hint in emoji mode", GameMode::emoji, HintType::Text},
                   Case{"a level without a hint", GameMode::ReverOroz, HintType::NoHint},
                   Case{"a level reaction nobody listens for", GameMode::ReverOroz, HintType::Other},
                   Case{"a picture hint without a picture", GameMode::ReverOroz, HintType::Image}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Start();
        Play(12, c.mode);
        // Overrides the hint type of the loaded map, so one level can stand for all four cases.
        Map()->hintType = c.type;
        PressHint();
        // What can be shown must be settled before the charge: the stock stays at 1, the level
        // stays unpaid and neither hint panel opens. The player gets a message instead, so the
        // press is not without an answer.
        EXPECT_EQ(PrefInfo::TotalHint(), 1);
        EXPECT_FALSE(Paid(12));
        EXPECT_FALSE(Shown(HINT));
        EXPECT_FALSE(Shown(OFFER));
        EXPECT_TRUE(Shown("Canvas/Panels/MessagePanel"));
        EXPECT_EQ(Text("Canvas/Panels/MessagePanel/Card/Message"), eng::Localization::Get("/Hint/NoHintHere"));
    }
}

TEST_F(EconomyTest, ALevelReactionHintReachesOnlyTheEnabledListeners) {
    Start();
    Play(7, GameMode::ReverOroz);
    Map()->hintType = HintType::Other;
    int heard = 0;
    eng::GameObject* guide = world->CreateObject("Guide");
    auto* listener = guide->AddComponent<game::HintObj>();
    // The listener holds a reference to the local counter, so it must not be called after the test
    // body ends.
    listener->actionHint.AddListener([&heard] { ++heard; });
    eng::GameObject* off = world->CreateObject("Switched off");
    // Adds 100 instead of 1, so a call to the disabled object would show up as 101 and could not
    // be mistaken for the expected one.
    off->AddComponent<game::HintObj>()->actionHint.AddListener([&heard] { heard += 100; });
    off->SetActive(false);
    PressHint();
    EXPECT_EQ(heard, 1);
    // This kind of hint is charged like the others, 1 − 1 = 0, although no panel opens for it.
    EXPECT_EQ(PrefInfo::TotalHint(), 0);
    EXPECT_FALSE(Shown(HINT));
}

TEST_F(EconomyTest, TestAndNoAdsBuildsShowEveryHintFreeAndWriteNothing) {
    // Each switch is tried by itself on a fresh fixture, to show that either one is enough to make
    // hints free.
    for (bool test : {true, false}) {
        SCOPED_TRACE(test ? "test build" : "no-ads build");
        TearDown();
        SetUp();
        (test ? game::BuildSwitches::isTest : game::BuildSwitches::isNoAds) = true;
        Start();
        Play(7, GameMode::ReverOroz);
        PressHint();
        EXPECT_TRUE(Shown(HINT));
        // The panel opens, but the stock and the paid mark are as before, so a hint seen in such a
        // build is not recorded as bought.
        EXPECT_EQ(PrefInfo::TotalHint(), 1);
        EXPECT_FALSE(Paid(7));
    }
}

// Every hint type shows its own text, in every language of the game.
TEST_F(EconomyTest, EveryHintTypeHasItsTextInEveryLanguage) {
    Start();
    Play(7, GameMode::ReverOroz);
    game::ReverOrozLevelMap* map = Map();
    // Points the engine at the same folder that Languages() lists, so each language found there
    // can be loaded by name.
    eng::Resources::SetContentDir(std::string(EUREKA_SOURCE_DIR) + "/content");  // the language tables
    struct Case {
        HintType type;
        GameMode mode;
        const char* key;
    };
    // Text hints build their key from the mode and the level number, here 7; the other types have
    // one fixed key for all levels. The keys are written out in full, irregular spelling included,
    // because they must match the language tables exactly.
    const Case cases[] = {
        {HintType::Text, GameMode::ReverOroz, "/Levels/ReverOroz/7/Hint"},
        {HintType::Text, GameMode::question, "/Levels/question/7/Hint"},
        {HintType::Text, GameMode::iqPack, "/Levels/iqPack/7/Hint"},
        {HintType::SwipeToMove, GameMode::ReverOroz, "/Hint/SwipeToMove"},
        {HintType::SwipeToRotate, GameMode::ReverOroz, "/Hint/LevelSwipeToRotate"},
        {HintType::Sushi, GameMode::ReverOroz, "/Hint/LevelSushi"},
        {HintType::BouncyDog, GameMode::ReverOroz, "/Hint/LevelBouncyDog"},
        {HintType::BouncyPad, GameMode::ReverOroz, "/Hint/level29"},
        {HintType::Flag, GameMode::ReverOroz, "/Hint/Flag"},
        {HintType::SwipeToErase, GameMode::ReverOroz, "/Hint/RotateToEraser"},
        {HintType::DragTo, GameMode::ReverOroz, "/Hint/Level21_drag_obj_to_position"},
        {HintType::DragToFit, GameMode::ReverOroz, "/Hint/DragToFitImg"},
        {HintType::Draw, GameMode::ReverOroz, "/Hint/Draw"},
        {HintType::TapToFillColor, GameMode::ReverOroz, "/Hint/TapToFillColor"},
        {HintType::DragToMove2, GameMode::ReverOroz, "/Hint/DragToMove2"},
        {HintType::FindPicture, GameMode::ReverOroz, "/Hint/FindPicture"},
        {HintType::ParkCar, GameMode::ReverOroz, "/Hint/ParkCar"},
        {HintType::Find, GameMode::ReverOroz, "/Hint/Magnifying"},
    };
    for (const Case& c : cases) {
        // Changing the type on one loaded map is enough, since ViewOfHint works out the view when
        // it is called; no level has to be restarted for each case.
        map->hintType = c.type;
        HintView view = map->ViewOfHint(c.mode, 7);
        EXPECT_EQ(view.kind, HintView::Kind::Text) << c.key;
        EXPECT_EQ(view.textKey, c.key);
        if (c.mode != GameMode::ReverOroz) continue;  // the challenge levels bring their own texts
        for (const std::string& language : Languages()) {
            ASSERT_TRUE(eng::Localization::SetLanguage(language));
            EXPECT_TRUE(eng::Localization::Has(c.key)) << language << " " << c.key;
        }
        // The language is shared by the whole program, so it is set back before the next case and
        // before the panel's text is read below.
        eng::Localization::SetLanguage("en");
    }
    // A number that stands for none of the types above must give an empty view, not the text of
    // some other hint.
    map->hintType = static_cast<HintType>(99);
    EXPECT_EQ(map->ViewOfHint(GameMode::ReverOroz, 7).kind, HintView::Kind::Nothing);

    // Ends with the whole path from the button to the panel, since the loop above checks only the
    // key that the map returns.
    map->hintType = HintType::Flag;
    PressHint();
    EXPECT_EQ(Text(HINT + "/Card/Message"), eng::Localization::Get("/Hint/Flag"));
}

}  // namespace
