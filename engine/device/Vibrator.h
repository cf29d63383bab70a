#pragma once
// The device's vibrator: vibrate once, for a duration, to a pattern; cancel; and whether there is
// one. A pattern is as on a phone: milliseconds off, on, off, on, ..., and the index to repeat
// from (-1 plays it once). On a desktop a haptic device (a game pad's rumble) vibrates when one
// is present; without one every request is a logged no-op.

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void Vibrate() = 0;
    virtual void Vibrate(int64_t milliseconds) = 0;
    virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
    virtual void Cancel() = 0;
    virtual bool HasVibrator() const = 0;
    /// Work on the main thread once a frame (a pattern plays on); realDelta is the frame's real time.
    virtual void OnFrame(double /*realDelta*/) {}
};

/// What actually shakes: an SDL haptic device, or a recorder in tests.
class Rumble {
public:
    virtual ~Rumble() = default;
    /// Starts shaking at full strength for that long, replacing any shaking under way.
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    /// The first haptic device SDL finds that can rumble, or nullptr.
    static std::unique_ptr<Rumble> OpenSdl();
};

class DesktopVibrator : public Vibrator {
public:
    static constexpr int64_t DEFAULT_MS = 400;  ///< a plain Vibrate()

    /// rumble nullptr: no vibrator, requests are logged.
    explicit DesktopVibrator(std::unique_ptr<Rumble> rumble);

    void Vibrate() override { Vibrate(DEFAULT_MS); }
    void Vibrate(int64_t milliseconds) override;
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
    void Cancel() override;
    bool HasVibrator() const override { return rumble_ != nullptr; }

    /// Plays a pattern on by that many seconds.
    void Advance(double seconds);
    void OnFrame(double realDelta) override { Advance(realDelta); }
    bool patternRunning() const { return !pattern_.empty(); }

private:
    void Enter(size_t step);

    std::unique_ptr<Rumble> rumble_;
    std::vector<int64_t> pattern_;
    int repeat_ = -1;
    size_t step_ = 0;
    double left_ = 0;  // seconds left in the current step
};

}  // namespace eng
