#pragma once
// Waiting stand-in: the screens issue replaces it. The level list of a mode.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "game/core/GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class SelectLevelPanel : public eng::Component {
    ENG_CLASS(SelectLevelPanel)

public:
    static inline eng::Ref<SelectLevelPanel> Instance;

    void SetUp(GameMode mode) { eng::Log("SelectLevelPanel.SetUp " + std::string(ModeName(mode))); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
