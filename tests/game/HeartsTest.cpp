// Hearts over a hand-driven advertising network and a clock the test moves: refill by the clock
// (paused time counts, a night away is caught up at once, nothing is paid twice), the lose
// screen's spending, the video heart and the refill for coins.

#include "engine/core/Time.h"
#include "game/core/PrefInfo.h"
#include "game/economy/CoinManager.h"
#include "game/economy/HeartPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "tests/game/services/ServicesFixture.h"

using eng::AdFormat;
using game::PrefInfo;

namespace {

struct HeartsTest : test::ServicesTest {
    const std::string PANEL = "Canvas/Panels/HeartPanel";
    game::HeartPanel* panel = nullptr;

    void StartHearts() {
        Start();
        panel = game::HeartPanel::Instance.Get();
        ASSERT_NE(panel, nullptr);
        ads->Finish(AdFormat::Rewarded);
    }
    /// n hearts, the last one lost now.
    void Lost(int n) {
        PrefInfo::SetHeart(n);
        PrefInfo::SetLastDieTime(clock->Now());
    }
    void Minutes(int m) {
        clock->Advance(m * 60);
        Seconds(1.1);  // one tick of the ticker
    }
    int ShownHearts() {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += Shown(PANEL + "/Card/Hearts/" + std::to_string(i) + "/Full");
        return n;
    }
};

TEST_F(HeartsTest, ANewPlayerHasFiveAndTheLoseScreenSpendsOneAndStartsTheClock) {
    StartHearts();
    EXPECT_EQ(PrefInfo::GetHeart(), 5);
    clock->Advance(600);
    game::ResultPanelFail::Instance->SetUp(3);
    EXPECT_EQ(PrefInfo::GetHeart(), 4);
    EXPECT_EQ(PrefInfo::GetLastDieTime(), clock->Now());
    PrefInfo::SetHeart(0);
    game::ResultPanelFail::Instance->SetUp(3);
    EXPECT_EQ(PrefInfo::GetHeart(), 0) << "losing with none left leaves none";
}

// Over an hour of play each half hour pays one heart, once, however often the panel is opened;
// time paused under a panel counts.
TEST_F(HeartsTest, EachHalfHourPaysOneHeartOnceThroughAnHourOfPlay) {
    StartHearts();
    Lost(3);
    panel->SetUp();
    EXPECT_EQ(ShownHearts(), 3);
    EXPECT_EQ(Text(PANEL + "/Card/Next"), eng::Localization::Get("/Hearts/NextHeart") + " 30:00");
    Minutes(29);
    EXPECT_EQ(PrefInfo::GetHeart(), 3);
    eng::Time::SetTimeScale(0);  // a panel froze the game; the clock goes on
    Minutes(1);
    EXPECT_EQ(PrefInfo::GetHeart(), 4);
    EXPECT_EQ(ShownHearts(), 4) << "the open panel follows";
    for (int i = 0; i < 3; ++i) {  // reopening, regaining focus: the same half hour is not paid again
        panel->SetUp();
        game::HeartController::Instance->OnApplicationFocus(true);
    }
    EXPECT_EQ(PrefInfo::GetHeart(), 4);
    eng::Time::SetTimeScale(1);
    Minutes(30);
    EXPECT_EQ(PrefInfo::GetHeart(), 5);
    EXPECT_EQ(Text(PANEL + "/Card/Next"), eng::Localization::Get("/Hearts/Full"));
    Minutes(120);
    EXPECT_EQ(PrefInfo::GetHeart(), 5) << "never above the maximum";

    // The ticker goes on after the stock was full once: a heart lost later comes back too.
    Lost(4);
    Minutes(31);
    EXPECT_EQ(PrefInfo::GetHeart(), 5);
}

TEST_F(HeartsTest, ANightAwayIsCaughtUpAtOnceAndTheRestCarriesOver) {
    StartHearts();
    Lost(1);
    clock->Advance(95 * 60);  // three periods and five minutes
    game::HeartController::Instance->OnApplicationFocus(true);
    EXPECT_EQ(PrefInfo::GetHeart(), 4) << "at once, not one a second";
    EXPECT_EQ(game::HeartController::SecondsToNextHeart(), 25 * 60);

    Lost(0);
    clock->Advance(10 * 3600);
    game::HeartController::Instance->OnApplicationFocus(true);
    EXPECT_EQ(PrefInfo::GetHeart(), 5);
}

TEST_F(HeartsTest, TheVideoHeartIsPaidOnTheRewardReportAndNeverAboveTheMaximum) {
    StartHearts();
    Lost(4);
    panel->SetUp();
    Click(PANEL + "/Card/Video");
    EXPECT_EQ(PrefInfo::GetHeart(), 4) << "nothing before the video has played";
    ads->Reward();
    ads->Close(AdFormat::Rewarded);
    EXPECT_EQ(PrefInfo::GetHeart(), 5);
    EXPECT_EQ(Text("Canvas/Panels/MessagePanel/Card/Message"), eng::Localization::Get("/Message/ReceiveHeartText"));
    Seconds(0.8);
    EXPECT_FALSE(Shown(PANEL)) << "the panel closes after the reward";

    panel->SetUp();
    EXPECT_FALSE(Shown(PANEL + "/Card/Video")) << "no video heart with a full stock";
    Lost(5);
    PrefInfo::SetHeart(5);
    game::HeartController::Instance->Tick();
    EXPECT_EQ(PrefInfo::GetHeart(), 5);
}

TEST_F(HeartsTest, AVideoClosedBeforeItsEndPaysNoHeartAndSaysWhy) {
    StartHearts();
    Lost(2);
    panel->SetUp();
    Click(PANEL + "/Card/Video");
    ads->Close(AdFormat::Rewarded);
    Frames(2);
    EXPECT_EQ(PrefInfo::GetHeart(), 2);
    EXPECT_TRUE(Shown("Canvas/Panels/MessagePanel"));
    EXPECT_EQ(Text("Canvas/Panels/MessagePanel/Card/Message"), eng::Localization::Get("/Ads/VideoClosedEarly"));
}

TEST_F(HeartsTest, TheRefillCostsItsPriceInCoinsAndTooFewCoinsSayHowManyAreMissing) {
    StartHearts();
    Lost(1);
    game::CoinManager::Instance->UpdateCoin(50);
    panel->SetUp();
    EXPECT_EQ(Text(PANEL + "/Card/Refill/Price"), "200 <sprite=0>");
    Click(PANEL + "/Card/Refill");
    EXPECT_EQ(PrefInfo::GetHeart(), 1);
    EXPECT_EQ(PrefInfo::GetCoin(), 50);
    EXPECT_TRUE(Shown("Canvas/Panels/UINotEnoughCoins"));
    EXPECT_EQ(Text("Canvas/Panels/UINotEnoughCoins/Card/Missing"),
              eng::Localization::Get("/Shop/YouOnlyNeed") + " 150 <sprite=0>");

    game::CoinManager::Instance->UpdateCoin(230);
    Click(PANEL + "/Card/Refill");
    EXPECT_EQ(PrefInfo::GetHeart(), 5);
    EXPECT_EQ(PrefInfo::GetCoin(), 30);
}

TEST_F(HeartsTest, AStoredDieTimeThatCannotBeReadIsReplacedAndLogged) {
    eng::Prefs::SetString("LastDieTime", "Tuesday, sometime");
    eng::Prefs::SetInt("Heart", 2);
    StartHearts();
    EXPECT_GE(Logged("\"LastDieTime\" holds \"Tuesday, sometime\""), 1);
    EXPECT_EQ(PrefInfo::GetHeart(), 2) << "an unreadable time pays nothing";
    Minutes(31);
    EXPECT_EQ(PrefInfo::GetHeart(), 3) << "the refill runs from the moment it was replaced";
}

}  // namespace
