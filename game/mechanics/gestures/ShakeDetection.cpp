/*
 * Compares each frame's x acceleration with a running average and runs the action when two strong
 * swings of opposite sign follow closely. Start seeds the average, and Update keeps it and the
 * last peak current.
 */
#include "game/mechanics/gestures/ShakeDetection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/FieldRange.h"

namespace game {

// Without this seed, a phone already held at a tilt would show a false peak against 0.
void ShakeDetection::Start() {
    avrgAcc = eng::Input::acceleration().x;
}

void ShakeDetection::Update() {
    float x = eng::Input::acceleration().x;
    float dt = eng::Time::unscaledDeltaTime();
    // Frozen (a panel over the level): only the calm reading follows the phone.
    if (!isActive || eng::Time::timeScale() <= 0) {
        avrgAcc = x;
        lastPeak_ = 0;
        return;
    }
    force = std::fabs(x - avrgAcc);
    int sign = x >= avrgAcc ? 1 : -1;
    // The cap of 1 keeps a frame longer than avrgTime from overshooting the reading.
    avrgAcc += (x - avrgAcc) * std::min(1.0f, dt / avrgTime);
    sinceLastPeak_ += dt;
    if (force < minForceToAction) return;
    if (lastPeak_ != 0 && sign != lastPeak_ && sinceLastPeak_ <= endCountTime) {
        eng::Log("shake");
        // Cleared before the action runs, so an action that calls Activate leaves detection on.
        isActive = false;
        action.Invoke();
        return;
    }
    // Further readings on the same side restart the time, so the window runs from the end of the
    // first swing.
    lastPeak_ = sign;
    sinceLastPeak_ = 0;
}

void ShakeDetection::Bind(eng::ClassBuilder<ShakeDetection>& b) {
    b.Field("isActive", &ShakeDetection::isActive)
        .Field("minForceToAction", &ShakeDetection::minForceToAction, eng::Range(0.01, 100))
        .Field("avrgTime", &ShakeDetection::avrgTime, eng::Range(0.01, 10))
        .Field("endCountTime", &ShakeDetection::endCountTime, eng::Range(0.01, 10))
        .Field("action", &ShakeDetection::action)
        .Method("Activate", [](ShakeDetection& c) { c.isActive = true; });
}

}  // namespace game
