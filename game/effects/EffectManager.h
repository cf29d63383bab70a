#pragma once
// Waiting stand-in: the sound and effects issue replaces it. The win fireworks.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class EffectManager : public eng::Component {
    ENG_CLASS(EffectManager)

public:
    static inline eng::Ref<EffectManager> Instance;

    void StopFireWork2() { eng::Log("EffectManager.StopFireWork2"); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
