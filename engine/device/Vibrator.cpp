/*
 * Plays single vibrations and timed patterns on a rumble device. OpenSdl finds the device and
 * DesktopVibrator owns it; a pattern starts in Enter, and Advance then spends each frame's time on
 * the current step and enters the next. A non-empty pattern_ is what marks a pattern as running,
 * so each new request or cancel clears it first.
 */
#include "engine/device/Vibrator.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Owns the open device and the haptic subsystem start made in OpenSdl; the device is closed before
// the subsystem is released.
class SdlRumble : public Rumble {
public:
    explicit SdlRumble(SDL_Haptic* haptic) : haptic_(haptic) {}
    ~SdlRumble() override {
        SDL_HapticClose(haptic_);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    void Start(int milliseconds) override {
        // A negative length would turn into a huge unsigned one, so it is raised to 0.
        if (SDL_HapticRumblePlay(haptic_, 1.0f, static_cast<Uint32>(std::max(0, milliseconds))) != 0)
            LogErrorOnce(std::string("vibration: the haptic device does not rumble: ") + SDL_GetError());
    }
    void Stop() override { SDL_HapticRumbleStop(haptic_); }

private:
    SDL_Haptic* haptic_;
};

constexpr int64_t MAX_MS = 60 * 1000;  // a request longer than a minute is cut to one

}  // namespace

std::unique_ptr<Rumble> Rumble::OpenSdl() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            Log(std::string("vibration: rumbling on ") + (SDL_HapticName(i) ? SDL_HapticName(i) : "a haptic device"));
            // The subsystem stays started here; the returned object's destructor balances it.
            return std::make_unique<SdlRumble>(h);
        }
        SDL_HapticClose(h);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

DesktopVibrator::DesktopVibrator(std::unique_ptr<Rumble> rumble) : rumble_(std::move(rumble)) {}

void DesktopVibrator::Vibrate(int64_t milliseconds) {
    pattern_.clear();
    milliseconds = std::clamp<int64_t>(milliseconds, 0, MAX_MS);
    if (!rumble_) {
        Log("vibration: no vibrator; " + std::to_string(milliseconds) + " ms not played");
        return;
    }
    if (milliseconds > 0) rumble_->Start(static_cast<int>(milliseconds));
}

void DesktopVibrator::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    pattern_.clear();
    if (!rumble_) {
        Log("vibration: no vibrator; a pattern of " + std::to_string(pattern.size()) + " steps not played");
        return;
    }
    // With three steps, repeat may be 0 to 2, or negative to play once.
    if (pattern.empty() || repeat >= static_cast<int>(pattern.size())) {
        LogError("vibration: a pattern needs steps, and its repeat index must be one of them or -1");
        return;
    }
    // Even steps send nothing to the device, so an earlier shake would otherwise run on into the
    // pattern's opening pause.
    rumble_->Stop();
    for (int64_t ms : pattern) pattern_.push_back(std::clamp<int64_t>(ms, 0, MAX_MS));
    repeat_ = repeat < 0 ? -1 : repeat;
    // A repeating pattern of nothing but zeros would never move on.
    if (repeat_ >= 0 && std::all_of(pattern_.begin() + repeat_, pattern_.end(), [](int64_t ms) { return ms == 0; }))
        repeat_ = -1;
    Enter(0);
}

// Makes the first non-zero step from here on current. For {0, 200, 100} with repeat 2, Enter(0)
// passes step 0 and shakes for 200 ms; Enter(3) is past the end and returns to step 2. The loop
// ends only because a repeating part holds at least one non-zero step, which Vibrate ensures.
void DesktopVibrator::Enter(size_t step) {
    // Zero-length steps are passed at once; a repeat goes back to its index.
    while (true) {
        if (step >= pattern_.size()) {
            if (repeat_ < 0) {
                pattern_.clear();
                return;
            }
            step = static_cast<size_t>(repeat_);
        }
        if (pattern_[step] > 0) break;
        ++step;
    }
    step_ = step;
    left_ = static_cast<double>(pattern_[step]) / 1000.0;
    if (step % 2 == 1) rumble_->Start(static_cast<int>(pattern_[step]));  // odd steps shake
}

void DesktopVibrator::Advance(double seconds) {
    while (!pattern_.empty() && seconds > 0) {
        if (seconds < left_) {
            left_ -= seconds;
            return;
        }
        // Time beyond the step carries over: with 0.05 s left, a 0.12 s frame takes 0.07 s into
        // the next step, so slow frames do not stretch the pattern.
        seconds -= left_;
        Enter(step_ + 1);
    }
}

void DesktopVibrator::Cancel() {
    pattern_.clear();
    if (rumble_)
        rumble_->Stop();
    else
        Log("vibration: no vibrator; nothing to cancel");
}

}  // namespace eng
