#pragma once
// Waiting stand-in: the economy issue replaces it. The announcement of a newly opened challenge mode.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "game/core/GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class NewChallengePanel : public eng::Component {
    ENG_CLASS(NewChallengePanel)

public:
    static inline eng::Ref<NewChallengePanel> Instance;

    void SetUp(GameMode mode) { eng::Log("NewChallengePanel.SetUp " + std::string(ModeName(mode))); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
