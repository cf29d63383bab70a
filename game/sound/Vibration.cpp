#include "game/sound/Vibration.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/PrefInfo.h"

namespace game {
namespace {

// Without a device behind it every request is a line in the log.
class LoggedVibrator : public VibratorPort {
public:
    void Vibrate() override { eng::Log("vibration: vibrate"); }
    void Vibrate(int64_t milliseconds) override { eng::Log("vibration: vibrate " + std::to_string(milliseconds) + " ms"); }
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override {
        eng::Log("vibration: pattern of " + std::to_string(pattern.size()) + " steps, repeat " + std::to_string(repeat));
    }
    void Cancel() override { eng::Log("vibration: cancel"); }
    bool HasVibrator() const override { return false; }
};

std::unique_ptr<VibratorPort>& Installed() {
    static std::unique_ptr<VibratorPort> port = std::make_unique<LoggedVibrator>();
    return port;
}

}  // namespace

void Vibration::Use(std::unique_ptr<VibratorPort> port) {
    Installed() = port ? std::move(port) : std::make_unique<LoggedVibrator>();
}

VibratorPort& Vibration::port() { return *Installed(); }

bool Vibration::Allowed() { return PrefInfo::GetInt(prefkey::Vibration) != 0; }

void Vibration::Vibrate() {
    if (Allowed()) port().Vibrate();
}

void Vibration::Vibrate(int64_t milliseconds) {
    if (Allowed()) port().Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (Allowed()) port().Vibrate(pattern, repeat);
}

bool Vibration::HasVibrator() { return port().HasVibrator(); }

void Vibration::Cancel() { port().Cancel(); }

bool Vibration::isAndroid() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

}  // namespace game
