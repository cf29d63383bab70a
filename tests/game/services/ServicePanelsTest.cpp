// The services' panels in the main scene, driven through their own buttons: the settings'
// switches stored and in force, the language list switching every open text, rating, feedback,
// quit on back at home, the first start's advertising question and the cross-promotion card.

#include "engine/data/Localization.h"
#include "engine/device/Links.h"
#include "engine/ui/InputField.h"
#include "game/core/Play.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinShopPanel.h"
#include "game/effects/CameraShake.h"
#include "game/services/AdInterPanel.h"
#include "game/services/LanguagePanel.h"
#include "game/services/MasterAdsController.h"
#include "game/services/MessagePanel.h"
#include "game/services/PlayerSettings.h"
#include "game/services/RatePanel.h"
#include "game/services/SettingPanel.h"
#include "game/ui/Home.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using game::GameMode;
using game::PrefInfo;
namespace prefkey = game::prefkey;

const std::string SETTINGS = "Canvas/Panels/SettingPanel";
const std::string CARD = SETTINGS + "/Card";

struct ServicePanelsTest : test::ServicesTest {
    void OpenSettings() {
        Click("Canvas/Home/Bottom/Settings");
        Seconds(0.4);
        ASSERT_TRUE(Shown(SETTINGS));
    }
    // Returns the opener's own list and not a copy, so it grows as links open; a test that
    // compares before and after has to save the size. The cast throws if the installed opener is
    // not the desktop one.
    const std::vector<std::string>& Links() {
        return dynamic_cast<eng::DesktopLinkOpener&>(eng::Device::links()).opened();
    }
};

// Each switch flips its stored value, shows its state, and what it switches is in force.
TEST_F(ServicePanelsTest, EverySwitchIsStoredShownAndApplied) {
    Start();
    OpenSettings();
    struct Case {
        const char* row;
        const char* key;
        int stored;  // after one press (all start at their default)
        const char* onMark;
    };
    // Sound, music and vibration start on, so one press stores 0 and hides the mark; the other
    // four start off, so one press stores 1 and shows it.
    for (Case c : {Case{"Sound", "SoundOn", 0, "Sound/On"}, Case{"Music", "MusicOn", 0, "Music/On"},
                   Case{"Vibration", "Vibration", 0, "Vibration/On"},
                   Case{"Reduce Motion", "ReduceMotion", 1, "Reduce Motion/Pill/On"},
                   Case{"Larger Text", "LargerText", 1, "Larger Text/Pill/On"},
                   Case{"Personalised Ads", "AdPersonalised", 1, "Personalised Ads/Pill/On"},
                   Case{"Low Settings", "LowSettings", 1, "Low Settings/Pill/On"}}) {
        SCOPED_TRACE(c.row);
        Click(CARD + "/" + c.row);
        // The fallback of -1 matches neither 0 nor 1, so a press that stored nothing fails here.
        EXPECT_EQ(eng::Prefs::GetInt(c.key, -1), c.stored);
        EXPECT_EQ(Shown(CARD + "/" + c.onMark), c.stored == 1);
    }
    EXPECT_TRUE(PrefInfo::IsReducedMotion());
    EXPECT_EQ(eng::ui::Text::SizeStep(), game::PlayerSettings::LARGER_TEXT_STEP);
    EXPECT_TRUE(eng::Device::ads().personalised()) << "the network hears the changed answer";
    // Closed and opened again, the panel shows what is stored.
    Click(CARD + "/Home");
    Seconds(0.5);
    OpenSettings();
    EXPECT_FALSE(Shown(CARD + "/Sound/On"));
    EXPECT_TRUE(Shown(CARD + "/Larger Text/Pill/On"));
    EXPECT_TRUE(Shown(CARD + "/Low Settings/Pill/On")) << "within a run the lower resolution stays";
}

TEST_F(ServicePanelsTest, TheLowerResolutionIsHalfTheStartSizeAndNeverOutlivesARun) {
    // As if an earlier run had ended with the lower resolution on; Start must clear the value
    // before anything relies on it.
    eng::Prefs::SetInt("LowSettings", 1);
    Start();
    auto* settings = game::SettingPanel::Instance.Get();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(PrefInfo::GetInt(prefkey::LowSettings), 0) << "cleared at start";
    // The odd width shows the rounding: 1081 / 2 gives 540, and 2340 / 2 gives 1170. Going back
    // must restore 1081 from startResolution, because doubling 540 would give 1080.
    settings->startResolution = {1081, 2340, 60, false};
    // The result is true when the full resolution is in force, so the first toggle answers false
    // and the second true.
    EXPECT_FALSE(settings->LowSettingsToggle());
    eng::Resolution now = eng::Device::system().CurrentResolution();
    EXPECT_EQ(now.width, 540);
    EXPECT_EQ(now.height, 1170);
    EXPECT_TRUE(settings->LowSettingsToggle());
    EXPECT_EQ(eng::Device::system().CurrentResolution().width, 1081);
}

TEST_F(ServicePanelsTest, ReduceMotionStopsShakesAndFireworksButNotTheWin) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "full motion");
        // Each pass needs a world of its own, so the one built by the framework or by the previous
        // pass is taken down first. The framework's own TearDown then ends the last one. The log
        // is emptied as well, or the second pass would count the first one's finished level.
        TearDown();
        SetUp();
        logLines.clear();
        eng::Prefs::SetInt("ReduceMotion", reduced ? 1 : 0);
        Start();
        WinLevel(7, GameMode::ReverOroz);
        // The win is expected in both passes; only the fireworks and the shake depend on the
        // setting.
        EXPECT_EQ(Logged("FINISH LEVEL 7"), 1);
        EXPECT_EQ(Shown("EffectManager/BigFireworks/Big Pink"), !reduced);
        auto* rig = game::CameraShake::Instance.Get();
        ASSERT_NE(rig, nullptr);
        // Asked for directly, so the check does not depend on whether the win itself shakes the
        // camera.
        rig->Shake(0.3f, 0.5f);
        EXPECT_EQ(rig->isShaking(), !reduced);
    }
}

// Back out of the settings shows the home screen, opened from home or (test builds) from a level.
TEST_F(ServicePanelsTest, LeavingTheSettingsByBackShowsHome) {
    Start();
    OpenSettings();
    Seconds(1.1);
    PressBack();
    Seconds(0.4);
    EXPECT_FALSE(Shown(SETTINGS));
    EXPECT_TRUE(Shown("Canvas/Home"));

    game::BuildSwitches::isTest = true;
    // The second way in: a level is started, and its pause button opens the settings because the
    // build is a test build. Back must then leave the level as well as close the panel.
    flow->SetUp(7, GameMode::ReverOroz);
    Frames(2);
    Click("Canvas/Panels/GameUI/Top/Pause");
    Seconds(1.1);
    ASSERT_TRUE(Shown(SETTINGS)) << "a test build's pause opens the settings";
    EXPECT_TRUE(Shown(CARD + "/Test Bar"));
    PressBack();
    Seconds(0.4);
    EXPECT_TRUE(Shown("Canvas/Home"));
    EXPECT_FALSE(game::MasterAdsController::LevelInPlay()) << "the level was left";
}

TEST_F(ServicePanelsTest, TheTestBarTakesOnlyALevelOfTheModeAndOnlyInTestBuilds) {
    Start();
    auto* settings = game::SettingPanel::Instance.Get();
    auto* field = settings->inputField.Get();
    ASSERT_NE(field, nullptr);
    struct Case {
        bool testBuild;
        const char* typed;
        int unlocked;
    };
    // Only 12 in a test build is taken. Numbers below 1, a number past the mode's last level and
    // text that is no number leave the unlocked level at 1, and so does 12 outside a test build.
    for (Case c : {Case{false, "12", 1}, Case{true, "12", 12}, Case{true, "0", 1}, Case{true, "-3", 1},
                   Case{true, "999999", 1}, Case{true, "x", 1}, Case{true, "", 1}}) {
        SCOPED_TRACE(std::string(c.typed) + (c.testBuild ? " (test build)" : ""));
        // Put back to 1 for each case, so the 12 accepted in one case cannot pass for the result
        // of the next.
        PrefInfo::SetTotalUnlockedLevel(1, GameMode::ReverOroz);
        game::BuildSwitches::isTest = c.testBuild;
        field->SetText(c.typed);
        settings->OnClickOKBtn();
        EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz), c.unlocked);
    }
    // The second argument is the highest level accepted, itself included: 40 of 40 is taken and 41
    // of 40 gives an empty result.
    EXPECT_EQ(game::SettingPanel::TestLevel("40", 40), 40);
    EXPECT_FALSE(game::SettingPanel::TestLevel("41", 40));
}

// Every open text follows a change of language at once: the settings behind the list, the list
// itself, the home screen under them.
TEST_F(ServicePanelsTest, ChoosingALanguageRedrawsEveryOpenPanel) {
    Start();
    OpenSettings();
    Click(CARD + "/Language");
    Seconds(0.4);
    // The rows are named by language code, so a row is found the same way whatever language is
    // showing.
    const std::string list = "Canvas/Panels/LanguagePanel/Card/Rows/";
    std::vector<std::string> names;
    for (const char* code : {"en", "zh", "es", "pt", "fr", "de"}) names.push_back(Text(list + code + "/Name"));
    EXPECT_EQ(names, (std::vector<std::string>{"English", "简体中文", "Español", "Português (Brasil)", "Français",
                                               "Deutsch"}));

    Click(list + "de");
    EXPECT_EQ(PrefInfo::GetText(prefkey::Language), "de");
    EXPECT_EQ(Text(CARD + "/Title"), "Einstellungen");
    EXPECT_EQ(Text(CARD + "/Language/Current"), "Deutsch");
    // A search from the end limited to position 0 succeeds only if the text begins with the word,
    // so the version number itself is not fixed here.
    EXPECT_EQ(Text(CARD + "/Version").rfind("Version ", 0), 0u);
    EXPECT_EQ(Text("Canvas/Panels/LanguagePanel/Card/Title"), "Sprache");
    EXPECT_EQ(Text(list + "zh/Name"), "简体中文") << "each language keeps its own name";
    EXPECT_EQ(Text("Canvas/Home/Play"), "Spielen");
    Click(list + "fr");
    EXPECT_EQ(Text(CARD + "/Reduce Motion/Caption"), "Réduire les animations");
}

TEST_F(ServicePanelsTest, TheFirstStartTakesTheDevicesLanguageWhenTheGameHasIt) {
    struct Case {
        const char* device;
        const char* chosen;
    };
    // A device language the game has is taken as it is; ja is not among the six, so English is
    // chosen.
    for (Case c : {Case{"pt", "pt"}, Case{"de", "de"}, Case{"zh", "zh"}, Case{"ja", "en"}, Case{"", "en"}})
        EXPECT_EQ(game::LanguagePanel::StartLanguage(c.device), c.chosen) << c.device;
    // FirstLang at 1 marks the first start as over, so Start must keep the stored es and not ask
    // the device.
    eng::Prefs::SetInt("FirstLang", 1);
    eng::Prefs::SetString("Language", "es");
    Start();
    EXPECT_EQ(eng::Localization::Language(), "es") << "a later start keeps the stored choice";
    EXPECT_EQ(Text("Canvas/Home/Play"), "Jugar");
}

TEST_F(ServicePanelsTest, FiveStarsOpenTheStorePageAndAnyRatingAnswersForGood) {
    Start();
    auto* rate = game::RatePanel::Instance.Get();
    ASSERT_NE(rate, nullptr);
    const std::string stars = "Canvas/Panels/RatePanel/Card/Stars/";
    // Three stars and then five, on the same panel. SetUp opens it directly even though the first
    // pass has already stored an answer, and the second pass has to begin with no star chosen.
    for (int chosen : {3, 5}) {
        SCOPED_TRACE(chosen);
        size_t links = Links().size();
        rate->SetUp();
        Seconds(0.3);
        // No star is chosen yet, so the button must not accept a press.
        EXPECT_FALSE(Object("Canvas/Panels/RatePanel/Card/Rate")->GetComponent<eng::ui::Button>()->interactable);
        Click(stars + std::to_string(chosen));
        EXPECT_EQ(Sprite(stars + "1"), "emoji:⭐");
        // The first star is lit for both ratings; the fifth is what tells three from five.
        EXPECT_EQ(Sprite(stars + "5"), chosen == 5 ? "emoji:⭐" : "shape:star");
        EXPECT_EQ(Sprite("Canvas/Panels/RatePanel/Card/Rate"),
                  chosen == 5 ? "image:ui/button_gold.png" : "image:ui/button_grey.png");
        Click("Canvas/Panels/RatePanel/Card/Rate");
        EXPECT_EQ(PrefInfo::GetInt(prefkey::Rate), 1);
        // Either rating stores the answer, but only five stars add a link, so after three the list
        // keeps its length.
        EXPECT_EQ(Links().size(), links + (chosen == 5 ? 1 : 0));
        Seconds(0.3);
    }
    EXPECT_EQ(Links().back(), eng::links::StorePage("com.eureka.brainteaser"));

    // Coming home from a level past the tenth: asked only while it is unanswered.
    PrefInfo::SetTotalUnlockedLevel(20, GameMode::ReverOroz);
    // With 20 levels unlocked the level condition is met, so only the stored answer keeps the
    // rating panel away.
    WinLevel(7, GameMode::ReverOroz);
    Click("Canvas/Panels/ResultPanel/Card/Normal Mode/Home");
    Seconds(0.5);
    EXPECT_FALSE(Shown("Canvas/Panels/RatePanel"));
}

// The mail's subject and body are encoded alike: nothing the player writes adds a field.
TEST_F(ServicePanelsTest, FeedbackOpensOneMailWhateverItSaysThenThanks) {
    Start();
    OpenSettings();
    Click(CARD + "/Feedback");
    Seconds(0.3);
    auto* field = Object("Canvas/Panels/FeedBackPanel/Card/Field")->GetComponent<eng::ui::InputField>();
    // The text holds the characters that divide a mail link into fields. They must arrive as %26,
    // %3F, %3D and %40, so the cc stays part of the body.
    field->SetText("Great game & more?cc=me@x.example");
    Click("Canvas/Panels/FeedBackPanel/Card/Send");
    ASSERT_FALSE(Links().empty());
    const std::string& mail = Links().back();
    EXPECT_EQ(mail.rfind("mailto:feedback@eureka.example?subject=Feedback%20to%20", 0), 0u) << mail;
    EXPECT_NE(mail.find("&body=Great%20game%20%26%20more%3Fcc%3Dme%40x.example"), std::string::npos) << mail;
    // The one & divides subject from body, and the one ? counted next opens the fields; a second
    // of either would mean the player's text had got through unencoded.
    EXPECT_EQ(std::count(mail.begin(), mail.end(), '&'), 1) << mail;
    EXPECT_EQ(std::count(mail.begin(), mail.end(), '?'), 1) << mail;
    Seconds(0.3);
    EXPECT_EQ(Text("Canvas/Panels/MessagePanel/Card/Message"), "Thank you for your feedback!");
}

TEST_F(ServicePanelsTest, BackOnTheHomeScreenAsksBeforeLeaving) {
    Start();
    Seconds(1.1);
    PressBack();
    Seconds(0.3);
    ASSERT_TRUE(Shown("Canvas/Panels/QuitPanel"));
    Seconds(1.1);
    // Back on the quit question closes it and returns to the home screen; it does not count as a
    // yes.
    PressBack();
    Seconds(0.3);
    EXPECT_FALSE(Shown("Canvas/Panels/QuitPanel"));
    EXPECT_TRUE(Shown("Canvas/Home"));
}

// The question comes before anything is asked of the network; the answer goes with every request.
TEST_F(ServicePanelsTest, TheAdvertisingQuestionComesFirstAndItsAnswerGoesWithEveryRequest) {
    // Called before Start, so the start-up finds the question still open.
    Unanswered();
    Start();
    Seconds(0.5);
    ASSERT_TRUE(Shown("Canvas/Panels/AdConsentPanel"));
    // The fake adds an entry at each Load, so an empty list means that no ad of any format was
    // requested.
    EXPECT_TRUE(ads->personalisedAtLoad.empty()) << "nothing requested before the answer";
    Seconds(1.1);
    PressBack();
    Seconds(0.3);
    EXPECT_TRUE(Shown("Canvas/Panels/AdConsentPanel")) << "back is no answer";
    Click("Canvas/Panels/AdConsentPanel/Card/Yes");
    Seconds(0.3);
    EXPECT_FALSE(Shown("Canvas/Panels/AdConsentPanel"));
    EXPECT_EQ(PrefInfo::GetInt(prefkey::AdPersonalised), 1);
    ASSERT_FALSE(ads->personalisedAtLoad.empty());
    // Checks each request made since the answer, not just the first, because formats load
    // separately.
    for (bool p : ads->personalisedAtLoad) EXPECT_TRUE(p);
}

TEST_F(ServicePanelsTest, TheCrossPromotionOpensOnlyWhenItsRulesAllowAndGivesEverythingBack) {
    Start();
    auto* promo = game::AdInterPanel::Instance.Get();
    ASSERT_NE(promo, nullptr);
    PrefInfo::SetTotalUnlockedLevel(49, GameMode::ReverOroz);
    // Well past the 200 seconds that are enough further down, so the refusal comes from the 49
    // levels and not from the waiting time.
    clock->Advance(400);
    EXPECT_FALSE(promo->SetUp()) << "49 unlocked levels";
    PrefInfo::SetTotalUnlockedLevel(50, GameMode::ReverOroz);
    // Now the level count is met and the time is not: 100 seconds since the last card is too soon,
    // while 200 is enough.
    promo->lastTime = eng::DateTime::FromSeconds(eng::clock::Current().Now().ToSeconds() - 100);
    EXPECT_FALSE(promo->SetUp()) << "shown 100 s ago";
    promo->lastTime = eng::DateTime::FromSeconds(eng::clock::Current().Now().ToSeconds() - 200);

    auto* coins = game::CoinManager::Instance.Get();
    ASSERT_GE(coins->coinPanels.size(), 2u);
    // Hidden before the card opens, so Close has to remember which counters it hid itself; showing
    // them all again would bring this one up too.
    coins->coinPanels[1]->Hide();  // the result screen's counter is not up on the home screen
    // Half speed and not 1, so that Close setting the scale to 1 would not pass for restoring it.
    eng::Time::SetTimeScale(0.5f);
    game::MasterAdsController::Instance->countGame = 3;
    ASSERT_TRUE(promo->SetUp());
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_FALSE(coins->coinPanels[0]->gameObject()->activeSelf());
    promo->Close();
    EXPECT_EQ(eng::Time::timeScale(), 0.5f);
    EXPECT_TRUE(coins->coinPanels[0]->gameObject()->activeSelf());
    EXPECT_FALSE(coins->coinPanels[1]->gameObject()->activeSelf()) << "only the counters it hid come back";
    EXPECT_EQ(game::MasterAdsController::Instance->countGame, 0) << "it counts as an interstitial";

    eng::DeviceSettings installed;
    installed.installedPackages = {promo->packageId};
    // Set back 200 seconds once more, so the waiting time cannot be the reason for the refusal and
    // only the installed package is.
    promo->lastTime = eng::DateTime::FromSeconds(eng::clock::Current().Now().ToSeconds() - 200);
    auto services = eng::Device::Desktop({.settings = installed});
    // Install replaces the whole device and hands back the one that was in place. It is kept here
    // and put back before the test ends, so the fixture's TearDown meets the services it set up.
    auto before = eng::Device::Install(std::move(services));
    EXPECT_FALSE(promo->SetUp()) << "the promoted game is installed";
    eng::Device::Install(std::move(before));
}

// A message standing in for the home screen brings it back when closed, unless it was over the shop.
TEST_F(ServicePanelsTest, AMessageOverTheShopLeavesTheHomeScreenToTheShop) {
    Start();
    auto* home = game::Home::Instance.Get();
    auto* shop = game::CoinShopPanel::Instance.Get();
    ASSERT_TRUE(home && shop);
    for (bool overShop : {false, true}) {
        SCOPED_TRACE(overShop ? "over the shop" : "alone");
        // The home screen is hidden while isHome stays true, which is the state a message leaves
        // when it stands in for it. Closing the message must then show it again, except when
        // isShop says the shop is underneath.
        home->Deactive();
        home->isHome = true;
        shop->isShop = overShop;
        game::MessagePanel::ShowMessage("Message");
        Seconds(0.3);
        Click("Canvas/Panels/MessagePanel/Card/OK");
        Seconds(0.3);
        EXPECT_EQ(Shown("Canvas/Home"), !overShop);
        // The flag is cleared in both passes, so a message opened later is not taken to be over
        // the shop.
        EXPECT_FALSE(shop->isShop);
    }
}

}  // namespace
