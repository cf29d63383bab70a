/*
 * Holds the level still behind the pause panel and routes the player onward from it. SetUp closes
 * the tap gate and freezes play, and Close undoes both, so each way out of the panel goes through
 * Close. The shop and the level lists replace the level, and ReturnHereOnBack arranges for it to
 * come back with this panel on top. The three switches change stored settings, which Check reads
 * back into the icons.
 */
#include "game/ui/PausePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/Play.h"
#include "game/core/PrefInfo.h"
#include "game/economy/CoinShopPanel.h"
#include "game/services/ScreenServices.h"
#include "game/sound/SoundSwitches.h"
#include "game/ui/IQPackPanel.h"
#include "game/ui/SelectLevelPanel.h"

namespace game {

void PausePanel::PostInit() {
    Instance = this;
    Check();
}

void PausePanel::SetUp() {
    SetCanTap(false);
    Play::Current().Freeze(this);
    Check();
    Show();
}

void PausePanel::Check() {
    // A setting counts as on only when its stored value is 1. Each pair of icons is driven by
    // opposite conditions, so exactly one of the two is asked to show.
    bool sound = PrefInfo::GetInt(prefkey::SoundOn) == 1;
    bool music = PrefInfo::GetInt(prefkey::MusicOn) == 1;
    bool vibration = PrefInfo::GetInt(prefkey::Vibration) == 1;
    widgets::SetVisible(unmuteObj, sound);
    widgets::SetVisible(muteObj, !sound);
    widgets::SetVisible(unmuteMusicObj, music);
    widgets::SetVisible(muteMusicObj, !music);
    widgets::SetVisible(vibrationObj, vibration);
    widgets::SetVisible(unVibrationObj, !vibration);
    isSFXEnabled = sound;
}

// Every SetUp needs a matching Close, or taps stay blocked and play stays frozen.
void PausePanel::Close() {
    SetCanTap(true);
    Play::Current().Thaw();
    Hide();
}

void PausePanel::Resume() {
    Close();
    PlaySfx(SFX::clickSFX, 1);
}

void PausePanel::Setting() {
    Resume();
}

void PausePanel::Retry() {
    // Retry is called while this panel still holds the level frozen; Close then lets it run.
    if (auto* gc = GameController::Instance.Get()) gc->Retry();
    Close();
    PlaySfx(SFX::clickSFX, 1);
}

void PausePanel::BackHome() {
    Close();
    if (auto* gc = GameController::Instance.Get()) gc->Close();
    RequestInterstitial();
    PlaySfx(SFX::clickSFX, 1);
}

void PausePanel::SelectLevel() {
    Close();
    if (auto* gc = GameController::Instance.Get()) {
        if (Play::Current().mode == GameMode::ReverOroz) {
            // The list has to be opened before ReturnHereOnBack, which checks whether the panel is
            // open.
            gc->ToLevelMenu();
            ReturnHereOnBack(SelectLevelPanel::Instance.Get());
        } else if (Play::Current().mode == GameMode::iqPack) {
            gc->ToIQPackMenu();
            ReturnHereOnBack(IQPackPanel::Instance.Get());
        }
    }
    PlayMusic(SFX::menutheme, 0.5f);
}

void PausePanel::GoToShop() {
    Close();
    if (auto* gc = GameController::Instance.Get()) gc->Clear();
    CoinShopPanel* shop = CoinShopPanel::Instance.Get();
    if (shop) shop->SetUp();
    // A null shop is accepted here: it counts as not opened, so the level returns at once.
    ReturnHereOnBack(shop);
}

void PausePanel::ReturnHereOnBack(eng::Component* opened) {
    if (!GameController::Instance) return;
    // Level and mode are copied now, since Play::Current() may describe another level when back is
    // pressed. Callers have already left the level, so Play::Current() must still hold both values
    // at this point.
    auto back = [level = Play::Current().level, mode = Play::Current().mode] {
        // The level is set up first, so that the pause panel then freezes the restored level and
        // lies over it.
        if (auto* flow = GameController::Instance.Get()) flow->SetUp(level, mode);
        if (auto* pause = PausePanel::Instance.Get()) pause->SetUp();
    };
    // The cast gives null both for a null pointer and for a component that is not a Panel; either
    // way back() runs immediately.
    auto* panel = dynamic_cast<Panel*>(opened);
    if (panel && panel->IsOpen())
        panel->returnOnBack = back;
    else
        back();  // nothing opened (a screen still to come): the level comes back at once
}

void PausePanel::Sound() {
    // The click is requested before the toggle, so it falls under the old setting; Check must come
    // last to show the new one.
    PlaySfx(SFX::clickSFX, 1);
    ToggleSound();
    Check();
}

void PausePanel::Music() {
    PlaySfx(SFX::clickSFX, 1);
    ToggleMusic();
    Check();
}

void PausePanel::Vibration() {
    PlaySfx(SFX::clickSFX, 1);
    ToggleVibration();
    Check();
}

void PausePanel::Bind(eng::ClassBuilder<PausePanel>& b) {
    b.Base<Panel>()
        .Field("muteObj", &PausePanel::muteObj)
        .Field("unmuteObj", &PausePanel::unmuteObj)
        .Field("muteMusicObj", &PausePanel::muteMusicObj)
        .Field("unmuteMusicObj", &PausePanel::unmuteMusicObj)
        .Field("vibrationObj", &PausePanel::vibrationObj)
        .Field("unVibrationObj", &PausePanel::unVibrationObj)
        .Method("SetUp", &PausePanel::SetUp)
        .Method("Resume", &PausePanel::Resume)
        .Method("Retry", &PausePanel::Retry)
        .Method("BackHome", &PausePanel::BackHome)
        .Method("SelectLevel", &PausePanel::SelectLevel)
        .Method("Setting", &PausePanel::Setting)
        .Method("GoToShop", &PausePanel::GoToShop)
        .Method("Sound", &PausePanel::Sound)
        .Method("Music", &PausePanel::Music)
        .Method("Vibration", &PausePanel::Vibration);
}

}  // namespace game
