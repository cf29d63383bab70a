#pragma once
// Frame time. Scaled time drives the game (a time scale of 0 freezes it); real time keeps going
// for panels and real-time waits. In headless runs every frame lasts exactly 1/60 s of both, so
// a run repeats exactly. Inside fixed-step hooks deltaTime() reads the fixed step.

#include <cstdint>

namespace eng {

namespace detail {
struct TimeState {
    double time = 0, unscaledTime = 0, realTime = 0, fixedTime = 0, accumulator = 0;
    float delta = 0, unscaledDelta = 0, timeScale = 1;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
    float hookDelta = 0;  // what deltaTime() answers: delta, or the fixed step inside one
};
}  // namespace detail

class Time {
public:
    static constexpr float FIXED_DELTA = 0.02f;
    /// Frames longer than this are cut down, so a stall never runs a burst of physics steps.
    static constexpr float MAXIMUM_DELTA = 1.0f / 3.0f;

    static float time() { return static_cast<float>(s.time); }
    static double timeAsDouble() { return s.time; }
    static float deltaTime() { return s.hookDelta; }
    static float unscaledDeltaTime() { return s.unscaledDelta; }
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    static float fixedDeltaTime() { return FIXED_DELTA; }
    static float fixedTime() { return static_cast<float>(s.fixedTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s.realTime); }
    static double realtimeAsDouble() { return s.realTime; }
    static int64_t frameCount() { return s.frameCount; }
    static int targetFrameRate() { return s.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s.targetFrameRate = fps; }
    static bool inFixedTimeStep() { return s.inFixedStep; }

    // --- driven by the frame loop ---
    /// Starts a frame that lasted realDelta seconds of real time.
    static void BeginFrame(double realDelta);
    /// Takes one fixed step out of the accumulator; false when no step is due.
    static bool TakeFixedStep();
    static void SetInFixedStep(bool inside) {
        s.inFixedStep = inside;
        s.hookDelta = inside ? FIXED_DELTA : s.delta;
    }
    /// Back to the state of a fresh start (tests, a new world).
    static void Reset();

private:
    static inline detail::TimeState s;
};

}  // namespace eng
