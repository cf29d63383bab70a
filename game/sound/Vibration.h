#pragma once
// The device's vibrator, behind the player's "Vibration" setting: every request is dropped while
// the setting is 0. Nothing in the game asks for vibration yet; the settings screens store the
// switch and level content may call it.
//
// The requests go to an engine vibrator: the program points it at the device's, tests at a recorder.
// Until one is installed they go to a vibrator with nothing to shake, which writes each to the log.

#include <cstdint>
#include <vector>

namespace eng {
class Vibrator;
}

namespace game {

class Vibration {
public:
    static void Vibrate();
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static bool HasVibrator();
    static void Cancel();
    /// Whether the game runs on an Android device.
    static bool isAndroid();

    /// Drives this vibrator from now on (not owned: it must outlive its use, or be replaced
    /// first); nullptr goes back to the logging one.
    static void Use(eng::Vibrator* vibrator);
    static eng::Vibrator& vibrator();

private:
    static bool Allowed();
};

}  // namespace game
