/*
 * Drives the settings panel: its switches, the ways to other panels and links, and the test-level
 * entry. PostInit records the start state; SetUp then refreshes the marks, shows the panel, blocks
 * taps and the HUD's back function and hides home, and Deactive releases those two blocks. Each
 * switch method changes the stored setting first and sets its pair of marks from the result, so
 * display and storage agree. The start resolution and isLowSettings carry the resolution state
 * from PostInit to the toggle and InitData. ToHome closes the running game before home appears.
 */
#include "game/services/SettingPanel.h"

#include "engine/core/Log.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Time.h"
#include "engine/data/Localization.h"
#include "engine/device/Device.h"
#include "game/core/Play.h"
#include "game/services/AdConsent.h"
#include "game/services/FeedBackPanel.h"
#include "game/services/LanguagePanel.h"
#include "game/services/PlayerSettings.h"
#include "game/services/RatePanel.h"
#include "game/services/ScreenServices.h"
#include "game/sound/SoundSwitches.h"
#include "game/ui/GameUI.h"
#include "game/ui/Home.h"

namespace game {

namespace {

// Exactly one mark of the pair is visible afterwards, so callers pass the state of the option that
// onMark stands for.
void ShowSwitch(const eng::Ref<eng::GameObject>& onMark, const eng::Ref<eng::GameObject>& offMark, bool on) {
    widgets::SetVisible(onMark, on);
    widgets::SetVisible(offMark, !on);
}

void SetHudBack(bool canBack) {
    if (auto* hud = GameUI::Instance.Get()) hud->canBack = canBack;
}

std::string LanguageLine() {
    std::string code = PrefInfo::GetText(prefkey::Language);
    return eng::Localization::DisplayName(code);
}

}  // namespace

// Clears the stored low setting together with isLowSettings, because LowSettingsToggle decides
// from the stored value while InitData draws from the field; resetting just one would make them
// disagree.
void SettingPanel::PostInit() {
    Instance = this;
    PlayerSettings::Apply();
    PrefInfo::SetInt(prefkey::LowSettings, 0);  // the lower resolution never outlives a run
    // Taken before any toggle, as both resolutions are later derived from it.
    startResolution = eng::Device::system().CurrentResolution();
    isLowSettings = false;
    ShowSwitch(lowObj, highObj, false);
    // Keeps a repeated PostInit from subscribing twice, which would run the language handler more
    // than once per change.
    if (!subscribed_) {
        eng::Localization::Subscribe(this, [this] { OnLanguageChanged(); });
        subscribed_ = true;
    }
}

void SettingPanel::SetUp() {
    InitData();
    Show();
    // Deactive undoes this line and the next; a new way of hiding the panel has to pass through
    // it, or taps and back stay blocked.
    SetCanTap(false);
    SetHudBack(false);
    if (auto* home = Home::Instance.Get()) home->Deactive();
}

void SettingPanel::InitData() {
    isSFXEnabled = PrefInfo::GetInt(prefkey::SoundOn) == 1;
    ShowSwitch(unmuteObj, muteObj, isSFXEnabled);
    ShowSwitch(unmuteMusicObj, muteMusicObj, PrefInfo::GetInt(prefkey::MusicOn) == 1);
    ShowSwitch(vibrationObj, unVibrationObj, PrefInfo::GetInt(prefkey::Vibration) == 1);
    ShowSwitch(lowObj, highObj, isLowSettings);
    ShowSwitch(reduceMotionOn, reduceMotionOff, PlayerSettings::ReduceMotion());
    ShowSwitch(largerTextOn, largerTextOff, PlayerSettings::LargerText());
    ShowSwitch(personalisedOn, personalisedOff, AdConsent::Personalised());
    widgets::SetVisible(testBar, IsTestBuild());
    // Called directly because the subscription reports only changes, while the texts must also be
    // right on opening.
    OnLanguageChanged();
    eng::Log("Version " + eng::Device::system().AppVersion());
}

void SettingPanel::OnLanguageChanged() {
    widgets::SetLocalizedText(
        version, eng::Localization::Get("/Settings/VersionText") + " " + eng::Device::system().AppVersion());
    widgets::SetLocalizedText(langText, LanguageLine());
}

void SettingPanel::Deactive() {
    // Read before the base class hides the object. Without this test, deactivating an already
    // hidden panel would reset the time scale and re-enable taps that something else may be
    // holding back.
    bool wasShown = gameObject()->activeSelf();
    Panel::Deactive();
    if (!wasShown) return;
    eng::Time::SetTimeScale(1);
    SetHudBack(true);
    SetCanTap(true);
}

void SettingPanel::CloseIfOpen() {
    if (IsOpen()) Close();
}

// ---------------------------------------------------------------- switches

void SettingPanel::Sound() {
    PlaySfx(SFX::clickSFX, 1);
    isSFXEnabled = ToggleSound();
    ShowSwitch(unmuteObj, muteObj, isSFXEnabled);
}

void SettingPanel::Music() {
    PlaySfx(SFX::clickSFX, 1);
    ShowSwitch(unmuteMusicObj, muteMusicObj, ToggleMusic());
}

void SettingPanel::Vibration() {
    PlaySfx(SFX::clickSFX, 1);
    ShowSwitch(vibrationObj, unVibrationObj, ToggleVibration());
}

void SettingPanel::LowSettings() {
    PlaySfx(SFX::clickSFX, 1);
    // The toggle returns true when the low resolution is off, so the result is negated to get the
    // state that lowObj marks.
    ShowSwitch(lowObj, highObj, !LowSettingsToggle());
}

// Switches between the start resolution and half of it in each direction. From a start of 1920 x
// 1080 the first call sets 960 x 540 and returns false; the second sets 1920 x 1080 and returns
// true.
bool SettingPanel::LowSettingsToggle() {
    bool toLow = PrefInfo::GetInt(prefkey::LowSettings) == 0;
    PrefInfo::SetInt(prefkey::LowSettings, toLow ? 1 : 0);
    isLowSettings = toLow;
    // Works on a copy of the start size, not the current one, so repeated toggles never shrink the
    // screen further.
    eng::Resolution r = startResolution;
    if (toLow) {
        r.width /= 2;
        r.height /= 2;
    }
    // Applies to both directions, so returning to the start size also requests full screen,
    // whatever mode the start resolution recorded.
    r.fullScreen = true;
    eng::Device::system().SetResolution(r);
    return !toLow;
}

void SettingPanel::ReduceMotion() {
    PlaySfx(SFX::clickSFX, 1);
    PlayerSettings::SetReduceMotion(!PlayerSettings::ReduceMotion());
    // Reads the setting back rather than reusing the value passed in, so the mark shows what
    // PlayerSettings now reports.
    ShowSwitch(reduceMotionOn, reduceMotionOff, PlayerSettings::ReduceMotion());
}

void SettingPanel::LargerText() {
    PlaySfx(SFX::clickSFX, 1);
    PlayerSettings::SetLargerText(!PlayerSettings::LargerText());
    ShowSwitch(largerTextOn, largerTextOff, PlayerSettings::LargerText());
}

void SettingPanel::PersonalisedAds() {
    PlaySfx(SFX::clickSFX, 1);
    AdConsent::Set(!AdConsent::Personalised());
    // Asks AdConsent again, so the mark follows the consent it reports, not the one requested.
    ShowSwitch(personalisedOn, personalisedOff, AdConsent::Personalised());
}

// ---------------------------------------------------------------- the other panels and links

void SettingPanel::OpenLanguage() {
    PlaySfx(SFX::clickSFX, 1);
    if (auto* languages = LanguagePanel::Instance.Get()) languages->SetUp(false);
}

void SettingPanel::OpenRate() {
    PlaySfx(SFX::clickSFX, 1);
    if (auto* rate = RatePanel::Instance.Get()) rate->SetUp();
}

void SettingPanel::Feedback() {
    PlaySfx(SFX::clickSFX, 1);
    if (auto* feedback = FeedBackPanel::Instance.Get()) feedback->SetUp();
}

void SettingPanel::RateNow(const std::string& packageId) {
    eng::Device::links().Open(eng::links::StorePage(packageId));
}

void SettingPanel::Fanpage() {
    PlaySfx(SFX::clickSFX, 1);
    eng::Log("Open fanpage");
    // The empty check comes first, so the device is not asked about a package without a name. The
    // app link is used only if the app is installed and its link is configured; in every other
    // case the ordinary page link opens.
    bool app = !fanpageAppPackage.empty() && eng::Device::packages().IsInstalled(fanpageAppPackage);
    eng::Device::links().Open(app && !fanpageAppUrl.empty() ? fanpageAppUrl : fanpageUrl);
}

// Also reached through OnBack. The settings close first, then the game; the interstitial is
// requested before home is set up and shown. A missing controller or home skips its own step
// without stopping the others.
void SettingPanel::ToHome() {
    Close();
    PlaySfx(SFX::clickSFX, 1);
    if (auto* gc = GameController::Instance.Get()) gc->Close();
    RequestInterstitial();
    if (auto* home = Home::Instance.Get()) {
        home->SetUp();
        home->Show();
    }
}

// ---------------------------------------------------------------- test builds

std::optional<int> SettingPanel::TestLevel(const std::string& typed, int levelCount) {
    // Filled by the parser but not passed on: callers learn only that the text was refused and log
    // their own message. With levelCount 50, "1" and "50" give a level, while "0" and "51" give
    // nullopt.
    std::string why;
    std::optional<int64_t> level = eng::ParseInteger(typed, 1, levelCount, why);
    if (!level) return std::nullopt;
    // The narrowing loses nothing, since the value lies between 1 and levelCount, itself an int.
    return static_cast<int>(*level);
}

void SettingPanel::ApplyTestLevel() {
    if (!IsTestBuild() || !inputField) return;
    // Closes before the text is checked, so the panel goes away even when the entry is refused and
    // no level starts.
    Close();
    GameController* gc = GameController::Instance.Get();
    GameMode mode = Play::Current().mode;
    // The limit comes from the mode being played, so the same number can be accepted in one mode
    // and refused in another.
    std::optional<int> level = TestLevel(inputField->text, TotalLevels(mode));
    if (!level) {
        eng::Log("SETTINGS: \"" + inputField->text + "\" is not a level of " + std::string(ModeName(mode)));
        return;
    }
    if (gc) gc->SetUp(*level, mode);
}

// Unlike ApplyTestLevel, this leaves the panel open and starts nothing. It checks and stores
// against ReverOroz whatever mode is current.
void SettingPanel::OnClickOKBtn() {
    if (!IsTestBuild() || !inputField) return;
    std::optional<int> level = TestLevel(inputField->text, TotalLevels(GameMode::ReverOroz));
    if (!level) {
        eng::Log("SETTINGS: \"" + inputField->text + "\" is not a level of ReverOroz");
        return;
    }
    PrefInfo::SetTotalUnlockedLevel(*level, GameMode::ReverOroz);
}

// The strings are the names by which data reaches these members; changing one breaks data that
// still uses the old name, even though the code compiles.
void SettingPanel::Bind(eng::ClassBuilder<SettingPanel>& b) {
    b.Base<Panel>()
        .Field("muteObj", &SettingPanel::muteObj)
        .Field("unmuteObj", &SettingPanel::unmuteObj)
        .Field("muteMusicObj", &SettingPanel::muteMusicObj)
        .Field("unmuteMusicObj", &SettingPanel::unmuteMusicObj)
        .Field("vibrationObj", &SettingPanel::vibrationObj)
        .Field("unVibrationObj", &SettingPanel::unVibrationObj)
        .Field("lowObj", &SettingPanel::lowObj)
        .Field("highObj", &SettingPanel::highObj)
        .Field("reduceMotionOn", &SettingPanel::reduceMotionOn)
        .Field("reduceMotionOff", &SettingPanel::reduceMotionOff)
        .Field("largerTextOn", &SettingPanel::largerTextOn)
        .Field("largerTextOff", &SettingPanel::largerTextOff)
        .Field("personalisedOn", &SettingPanel::personalisedOn)
        .Field("personalisedOff", &SettingPanel::personalisedOff)
        .Field("version", &SettingPanel::version)
        .Field("langText", &SettingPanel::langText)
        .Field("testBar", &SettingPanel::testBar)
        .Field("inputField", &SettingPanel::inputField)
        .Field("packageId", &SettingPanel::packageId)
        .Field("fanpageUrl", &SettingPanel::fanpageUrl)
        .Field("fanpageAppPackage", &SettingPanel::fanpageAppPackage)
        .Field("fanpageAppUrl", &SettingPanel::fanpageAppUrl)
        .Method("SetUp", &SettingPanel::SetUp)
        .Method("Sound", &SettingPanel::Sound)
        .Method("Music", &SettingPanel::Music)
        .Method("Vibration", &SettingPanel::Vibration)
        .Method("LowSettings", &SettingPanel::LowSettings)
        .Method("ReduceMotion", &SettingPanel::ReduceMotion)
        .Method("LargerText", &SettingPanel::LargerText)
        .Method("PersonalisedAds", &SettingPanel::PersonalisedAds)
        .Method("OpenLanguage", &SettingPanel::OpenLanguage)
        .Method("OpenRate", &SettingPanel::OpenRate)
        .Method("Feedback", &SettingPanel::Feedback)
        .Method("Fanpage", &SettingPanel::Fanpage)
        .Method("ToHome", &SettingPanel::ToHome)
        .Method("ApplyTestLevel", &SettingPanel::ApplyTestLevel)
        .Method("OnClickOKBtn", &SettingPanel::OnClickOKBtn);
}

}  // namespace game
