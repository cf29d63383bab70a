/*
 * Reads and writes the two comfort switches as stored 0 or 1; larger text also takes effect at
 * once, through the size step shared by the interface texts.
 */
#include "game/services/PlayerSettings.h"

#include "engine/ui/Text.h"
#include "game/core/PrefInfo.h"

namespace game {

bool PlayerSettings::ReduceMotion() {
    return PrefInfo::IsReducedMotion();
}

void PlayerSettings::SetReduceMotion(bool on) {
    PrefInfo::SetInt(prefkey::ReduceMotion, on ? 1 : 0);
}

bool PlayerSettings::LargerText() {
    return PrefInfo::GetInt(prefkey::LargerText) == 1;
}

void PlayerSettings::SetLargerText(bool on) {
    PrefInfo::SetInt(prefkey::LargerText, on ? 1 : 0);
    Apply();
}

void PlayerSettings::Apply() {
    eng::ui::Text::SetSizeStep(LargerText() ? LARGER_TEXT_STEP : 1);
}

}  // namespace game
