// The services root: the connectivity check on real time with its timeouts and the please-wait
// overlay, the reward facade's handler called once, and the start-up order.

#include "game/services/MasterAdsController.h"
#include "game/services/MasterControl.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

// Reachable, but the full check never answers (a network that swallows every request).
class SilentConnectivity : public eng::Connectivity {
public:
    bool Reachable() const override { return true; }
    void Check(std::function<void(bool)>) override { ++asked; }
    int asked = 0;
};

struct MasterControlTest : test::ServicesTest {
    game::MasterControl* root = nullptr;
    std::vector<bool> heard;
    void StartRoot() {
        Start();
        root = game::MasterControl::Instance.Get();
        ASSERT_NE(root, nullptr);
        Seconds(2.5);  // the start-up check is over
    }
    void Check() {
        root->CheckInternet([this](bool ok) { heard.push_back(ok); }, true);
    }
    bool Waiting() { return Shown("Canvas/PleaseWait"); }
};

TEST_F(MasterControlTest, OfflineTheCheckAnswersNoAfterItsFirstWait) {
    StartRoot();
    connectivity->Set(false);
    Check();
    Seconds(1.9);
    EXPECT_TRUE(heard.empty()) << "two seconds of real time first";
    eng::Time::SetTimeScale(0);  // a frozen game does not hold the check up
    Seconds(0.2);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(root->isConnected);
    EXPECT_FALSE(Waiting());
}

TEST_F(MasterControlTest, OnlineTheCheckSaysSoAndSetsIsConnected) {
    StartRoot();
    root->isConnected = false;
    Check();
    Seconds(2.2);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(root->isConnected);
    EXPECT_FALSE(Waiting());
}

// Each step of a check that gets no answer ends at its timeout; the overlay is up meanwhile and
// gone at the end.
TEST_F(MasterControlTest, ACheckWithoutAnAnswerTimesOutAndTakesTheOverlayAway) {
    StartRoot();
    auto* silent = new SilentConnectivity();
    eng::Device::Get().connectivity.reset(silent);
    Check();
    Seconds(2.5);
    EXPECT_TRUE(Waiting()) << "past 0.3 s of waiting";
    Seconds(4);
    EXPECT_TRUE(heard.empty());
    Seconds(1);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(silent->asked, 1) << "the first step timed out: no page check";
    EXPECT_FALSE(Waiting());
    EXPECT_FALSE(root->isConnected);
}

TEST_F(MasterControlTest, RegainingFocusStartsANewCheck) {
    StartRoot();
    int checks = Logged("IS DONE: ping");
    world->SendApplicationFocus(false);
    world->SendApplicationFocus(true);
    EXPECT_EQ(Logged("---------------------- FOCUS: CHECK INTERNET "), 1);
    Seconds(2.2);
    EXPECT_EQ(Logged("IS DONE: ping") - checks, 1);
}

TEST_F(MasterControlTest, AFailedRewardCallsItsHandlerOnceWithNo) {
    StartRoot();
    root->ShowRewardedAd([this](bool ok) { heard.push_back(ok); });
    Seconds(1);  // no video loads: the rules give up after half a second
    EXPECT_EQ(heard, std::vector<bool>{false});
    root->OnFail();
    root->OnRewardedAd();
    EXPECT_EQ(heard, std::vector<bool>{false}) << "the handler was cleared";
}

TEST_F(MasterControlTest, AnOfflineRewardWaitOpensTheNoInternetPanel) {
    StartRoot();
    connectivity->Set(false);
    root->ShowRewardedAd([](bool) {});  // the start's optimistic "loaded" is used up: not ready
    Seconds(3);
    ASSERT_TRUE(Shown("Canvas/Panels/UINoInternetPanel"));
    Click("Canvas/Panels/UINoInternetPanel/Card/OK");
    Seconds(0.3);
    eng::Time::SetTimeScale(0);  // asked from a panel that froze the game
    root->ShowRewardedAd([](bool) {});
    Seconds(3);
    EXPECT_TRUE(Shown("Canvas/Panels/UINoInternetPanel"));
    EXPECT_FALSE(game::Play::Current().GateOpen());
    Click("Canvas/Panels/UINoInternetPanel/Card/OK");
    Seconds(0.3);
    EXPECT_TRUE(game::Play::Current().GateOpen());
}

TEST_F(MasterControlTest, InstalledAppsAndTheAnalyticsPlaceholder) {
    StartRoot();
    EXPECT_FALSE(root->CheckAppInstallation("com.example.not.installed"));
    EXPECT_TRUE(game::FireBaseManager::Instance->isReady);
    EXPECT_EQ(game::FireBaseManager::GetLevel(7), "007");
    EXPECT_EQ(game::FireBaseManager::GetLevel(42), "042");
    EXPECT_EQ(game::FireBaseManager::GetLevel(123), "123");
}

}  // namespace
