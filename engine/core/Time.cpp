/*
 * Advances the clocks each frame and pays scaled time into an accumulator that TakeFixedStep draws
 * down one step per call, leaving the remainder for later frames.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

void Time::BeginFrame(double realDelta) {
    // Real time takes the uncut delta: a 2 s stall adds 2 s here but 1/3 s to unscaledTime.
    s.realTime += realDelta;
    double dt = std::min(realDelta, static_cast<double>(MAXIMUM_DELTA));
    s.unscaledDelta = static_cast<float>(dt);
    s.unscaledTime += dt;
    double scaled = dt * s.timeScale;
    s.delta = static_cast<float>(scaled);
    s.hookDelta = s.inFixedStep ? FIXED_DELTA : s.delta;
    s.time += scaled;
    s.accumulator += scaled;
    s.frameCount++;
}

bool Time::TakeFixedStep() {
    // A small epsilon keeps 1/60 s frames from drifting a step late through rounding.
    if (s.timeScale <= 0 || s.accumulator + 1e-9 < FIXED_DELTA) return false;
    s.accumulator -= FIXED_DELTA;
    s.fixedTime += FIXED_DELTA;
    return true;
}

void Time::Reset() {
    int fps = s.targetFrameRate;
    s = detail::TimeState{};
    s.targetFrameRate = fps;
}

}  // namespace eng
