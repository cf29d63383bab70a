/*
 * Sends vibration calls to one shared target, the installed vibrator or a logging fallback. Only
 * the Vibrate overloads consult the stored setting; HasVibrator and Cancel skip it, so a vibration
 * already running can still be cancelled after the player switches the setting off.
 */
#include "game/sound/Vibration.h"

#include "engine/device/Vibrator.h"
#include "game/core/PrefInfo.h"

namespace game {
namespace {

// Returns a reference to the pointer itself, so that Use can overwrite the slot.
eng::Vibrator*& Installed() {
    static eng::Vibrator* vibrator = nullptr;
    return vibrator;
}

}  // namespace

void Vibration::Use(eng::Vibrator* vibrator) {
    Installed() = vibrator;
}

eng::Vibrator& Vibration::vibrator() {
    static eng::DesktopVibrator logged(nullptr);  // nothing to shake: every request is logged
    return Installed() ? *Installed() : logged;
}

bool Vibration::Allowed() {
    return PrefInfo::GetInt(prefkey::Vibration) != 0;
}

void Vibration::Vibrate() {
    if (Allowed()) vibrator().Vibrate();
}

void Vibration::Vibrate(int64_t milliseconds) {
    if (Allowed()) vibrator().Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (Allowed()) vibrator().Vibrate(pattern, repeat);
}

bool Vibration::HasVibrator() {
    return vibrator().HasVibrator();
}

void Vibration::Cancel() {
    vibrator().Cancel();
}

bool Vibration::isAndroid() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

}  // namespace game
