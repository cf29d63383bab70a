#pragma once
// The settings: sound, music and vibration, a lower screen resolution, reduce motion, larger
// text and personalised ads, the language, rating, feedback and the makers' page, the version
// line. Every switch is stored at once. Leaving (Home, or the back key) shows the home screen.
// In test builds a bar takes a level number and starts it, or stores it as the unlocked count.

#include <optional>
#include <string>

#include "engine/data/ClassBuilder.h"
#include "engine/device/SystemInfo.h"
#include "engine/ui/InputField.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

class SettingPanel : public Panel {
    ENG_CLASS(SettingPanel)

public:
    static inline eng::Ref<SettingPanel> Instance;

    /// Each switch's two marks: one shown while it is on, the other while it is off.
    eng::Ref<eng::GameObject> unmuteObj, muteObj, unmuteMusicObj, muteMusicObj, vibrationObj, unVibrationObj;
    eng::Ref<eng::GameObject> lowObj, highObj, reduceMotionOn, reduceMotionOff, largerTextOn, largerTextOff;
    eng::Ref<eng::GameObject> personalisedOn, personalisedOff;
    widgets::TextRef version, langText;
    /// The test bar (shown in test builds only) and its field.
    eng::Ref<eng::GameObject> testBar;
    eng::Ref<eng::ui::InputField> inputField;
    /// Where Rate, Feedback and the page lead (configuration of the scene).
    std::string packageId, fanpageUrl, fanpageAppPackage, fanpageAppUrl;

    bool isSFXEnabled = true;
    bool isLowSettings = false;
    eng::Resolution startResolution;

    void PostInit() override;
    void SetUp();
    void Deactive() override;
    void ShowAfterAd() override { Show(); }
    void OnBack() override { ToHome(); }
    /// Closes the settings when they are open (a level's result is being shown).
    void CloseIfOpen();
    /// Shows every switch as stored, and the version and language lines.
    void InitData();
    void OnLanguageChanged();

    void Sound();
    void Music();
    void Vibration();
    void LowSettings();
    /// Flips the lower resolution (half the start size); true when it is off afterwards.
    bool LowSettingsToggle();
    void ReduceMotion();
    void LargerText();
    void PersonalisedAds();
    void OpenLanguage();
    void OpenRate();
    void Feedback();
    void Fanpage();
    void ToHome();
    /// Opens the game's store page.
    static void RateNow(const std::string& packageId);

    /// Test builds: the typed level starts in the current mode / becomes the unlocked count.
    void ApplyTestLevel();
    void OnClickOKBtn();
    /// The typed level when it is a level of the mode (1 to its level count).
    static std::optional<int> TestLevel(const std::string& typed, int levelCount);

    static void Bind(eng::ClassBuilder<SettingPanel>& b);

private:
    bool subscribed_ = false;
};

}  // namespace game
