#pragma once
// A deliberate shake of the phone: the accelerometer's x reading swings one way and back about
// its calm value (the reading averaged over avrgTime seconds, which follows a tilt). A peak is a
// reading at least minForceToAction from the calm value; two peaks of opposite sign within
// endCountTime seconds make a shake, so a tilted phone (one peak that fades as the calm value
// catches up) never counts. The action runs once; nothing is read while the game is frozen.

#include "engine/core/Component.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class ShakeDetection : public eng::Component {
    ENG_CLASS(ShakeDetection)
public:
    bool isActive = true;
    float minForceToAction = 0.2f;  ///< distance (in g) from the calm reading that is a peak
    float avrgTime = 0.5f;          ///< seconds the calm reading averages over
    float endCountTime = 0.6f;      ///< seconds the opposite swing may follow the first
    eng::ActionList action;
    float force = 0;    ///< the last distance from the calm reading
    float avrgAcc = 0;  ///< the calm x reading

    void Start() override;
    void Update() override;
    static void Bind(eng::ClassBuilder<ShakeDetection>& b);

private:
    int lastPeak_ = 0;         ///< sign of the last peak, 0 before the first
    float sinceLastPeak_ = 0;  ///< seconds since it
};

}  // namespace game
