// The advertising adapter over a hand-driven network: rewarded videos pay only on the network's
// reward report, a missing video is told to the player and leaves nothing pending, and every
// show is tracked with what it pays and the personalisation answer.

#include <nlohmann/json.hpp>

#include "game/services/AdConsent.h"
#include "game/services/AdsSdkController.h"
#include "game/services/MasterAdsController.h"
#include "game/services/MasterControl.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using eng::AdFormat;

struct AdsSdkControllerTest : test::ServicesTest {
    game::AdsSdkController* adapter = nullptr;
    void StartWithVideo() {
        Start();
        adapter = game::AdsSdkController::Instance.Get();
        ASSERT_NE(adapter, nullptr);
        ads->Finish(AdFormat::Rewarded);
    }
    nlohmann::json LastEvent(const std::string& name) {
        for (auto it = ads->events.rbegin(); it != ads->events.rend(); ++it)
            if (it->name == name) return nlohmann::json::parse(it->details);
        return {};
    }
};

TEST_F(AdsSdkControllerTest, AVideoPaysOnlyWhenTheNetworkReportsTheReward) {
    StartWithVideo();
    int paid = 0;
    adapter->ShowVideo([&](bool ok) { paid += ok; }, "1 heart");
    ASSERT_EQ(ads->shows.size(), 1u);
    EXPECT_EQ(eng::Time::timeScale(), 0) << "the game stands still under the video";
    Frames(3);
    EXPECT_EQ(paid, 0) << "shown is not watched";
    ads->Reward();
    EXPECT_EQ(paid, 1);
    ads->Close(AdFormat::Rewarded);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    // The close reloaded the slot; a reward report for a later video pays nobody from before.
    ads->Finish(AdFormat::Rewarded);
    ads->Reward();
    EXPECT_EQ(paid, 1);

    nlohmann::json details = LastEvent("event_velto_video");
    EXPECT_EQ(details["reward"], "1 heart") << "the event names the reward really given";
    EXPECT_EQ(details["behavior"], "show");
    EXPECT_EQ(details["personalised"], "no");
}

TEST_F(AdsSdkControllerTest, AVideoClosedBeforeItsRewardNeverPays) {
    StartWithVideo();
    bool called = false;
    adapter->ShowVideo([&](bool) { called = true; }, "100 coins");
    ads->Close(AdFormat::Rewarded);
    ads->Finish(AdFormat::Rewarded);
    ads->Reward();  // reaches the fresh listener only
    EXPECT_FALSE(called);
}

// fail: the network never fills; absent: nothing is ever ready. Either way the player is told,
// and a video that turns up later does not pay the handler of the refused request.
TEST_F(AdsSdkControllerTest, WithNoVideoReadyThePlayerIsToldAndNothingStaysPending) {
    for (bool loadFails : {true, false}) {
        SCOPED_TRACE(loadFails ? "fail" : "absent");
        TearDown();
        SetUp();
        Start();
        adapter = game::AdsSdkController::Instance.Get();
        if (loadFails) ads->Finish(AdFormat::Rewarded, false);
        bool called = false;
        adapter->ShowVideo([&](bool) { called = true; }, "1 hint");
        Frames(1);
        EXPECT_TRUE(ads->shows.empty());
        EXPECT_EQ(eng::Time::timeScale(), 1);
        ASSERT_TRUE(Shown("Canvas/Panels/MessagePanel"));
        EXPECT_EQ(Text("Canvas/Panels/MessagePanel/Card/Message"),
                  "No video is available right now. Please try again later.");
        ads->Finish(AdFormat::Rewarded);
        ads->Reward();
        EXPECT_FALSE(called);
        EXPECT_TRUE(LastEvent("event_velto_video").is_null()) << "nothing shown, nothing tracked";
    }
}

TEST_F(AdsSdkControllerTest, TheNetworkStartingRunsTheRulesFirstStepAndConsentGoesWithEveryLoad) {
    game::AdConsent::Set(false);
    Start();
    int loadsBefore = ads->Loads(AdFormat::Interstitial);
    ads->Started(true);
    Frames(1);
    EXPECT_EQ(Logged("ADMOB ON COMPLETED"), 1);
    EXPECT_GT(ads->Loads(AdFormat::Interstitial), loadsBefore);
    ASSERT_FALSE(ads->personalisedAtLoad.empty());
    for (bool personalised : ads->personalisedAtLoad) EXPECT_FALSE(personalised);

    game::AdConsent::Set(true);
    game::AdsSdkController::Instance->LoadRewardedVideo();
    EXPECT_TRUE(ads->personalisedAtLoad.back()) << "a changed answer goes with the next request";
}

// The facade's rewarded path: the handler given to MasterControl hears the reward once it
// reaches the rules, one frame after the network's report.
TEST_F(AdsSdkControllerTest, TheRulesPathHandsTheRewardToItsCaller) {
    StartWithVideo();
    auto* root = game::MasterControl::Instance.Get();
    ASSERT_NE(root, nullptr);
    std::vector<bool> heard;
    root->ShowRewardedAd([&](bool ok) { heard.push_back(ok); });
    Frames(1);
    ASSERT_EQ(ads->shows.size(), 1u);
    ads->Reward();
    Frames(2);
    EXPECT_EQ(heard, std::vector<bool>{true});
    ads->Close(AdFormat::Rewarded);
    root->OnFail();
    EXPECT_EQ(heard, std::vector<bool>{true}) << "an answered handler is not called again";
}

TEST_F(AdsSdkControllerTest, AnInterstitialThatIsNotReadyIsReportedFailedAndReloaded) {
    Start();
    adapter = game::AdsSdkController::Instance.Get();
    int loads = ads->Loads(AdFormat::Interstitial);
    EXPECT_FALSE(adapter->ShowInterstitial());
    EXPECT_EQ(Logged("CALL BACK False"), 1);
    EXPECT_EQ(ads->Loads(AdFormat::Interstitial), loads + 1);
}

}  // namespace
