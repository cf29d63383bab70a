/*
 * Flips the stored sound, music and vibration settings, applies the first two to the sound manager
 * at once if there is one, and returns the new state for display.
 */
#include "game/sound/SoundSwitches.h"

#include "engine/core/Log.h"
#include "game/core/PrefInfo.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {

// Any stored value other than 1 counts as off: 0 becomes 1, and 1 becomes 0.
bool Flip(const PrefKey& key) {
    bool on = PrefInfo::GetInt(key) != 1;
    PrefInfo::SetInt(key, on ? 1 : 0);
    return on;
}

}  // namespace

// The flip must precede the click, because PlaySFX drops effects while the stored setting is off.
bool ToggleSound() {
    bool on = Flip(prefkey::SoundOn);
    if (auto* sound = SoundManager::Instance.Get()) {
        if (on)
            sound->PlaySFX(SFX::clickSFX, 1);
        else
            sound->StopSFX();
    }
    return on;
}

bool ToggleMusic() {
    eng::Log("Music");
    bool on = Flip(prefkey::MusicOn);
    if (auto* sound = SoundManager::Instance.Get()) {
        if (on)
            sound->ContinueMusic();
        else
            sound->PauseMusic();
    }
    return on;
}

bool ToggleVibration() {
    eng::Log("Vibration");
    return Flip(prefkey::Vibration);
}

}  // namespace game
