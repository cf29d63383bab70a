#pragma once
// Waiting stand-in: the economy issue replaces it. The panel shown when the open levels of a challenge mode are done.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "game/core/GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class FinishChallengePanel : public eng::Component {
    ENG_CLASS(FinishChallengePanel)

public:
    static inline eng::Ref<FinishChallengePanel> Instance;

    void SetUp(GameMode mode) { eng::Log("FinishChallengePanel.SetUp " + std::string(ModeName(mode))); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
