#pragma once
// The device's vibrator, behind the player's "Vibration" setting: every request is dropped while
// the setting is 0. Nothing in the game asks for vibration yet; the settings screens store the
// switch and level content may call it.
//
// The requests go through a VibratorPort, so tests can record them and the program can point it at
// the device services. Until a port is installed they are written to the log.

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

/// What Vibration drives: the device's vibrator.
class VibratorPort {
public:
    virtual ~VibratorPort() = default;
    virtual void Vibrate() = 0;
    virtual void Vibrate(int64_t milliseconds) = 0;
    /// milliseconds off, on, off, on ...; repeat: the index to start again from, -1 for once.
    virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
    virtual void Cancel() = 0;
    virtual bool HasVibrator() const = 0;
};

class Vibration {
public:
    static void Vibrate();
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static bool HasVibrator();
    static void Cancel();
    /// Whether the game runs on an Android device.
    static bool isAndroid();

    /// Uses this port from now on; nullptr goes back to the logging one.
    static void Use(std::unique_ptr<VibratorPort> port);
    static VibratorPort& port();

private:
    static bool Allowed();
};

}  // namespace game
