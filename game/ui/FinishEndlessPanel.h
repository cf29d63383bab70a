#pragma once
// Waiting stand-in: the screens issue replaces it. The end-of-content panel (marks the home screen as shown).
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class FinishEndlessPanel : public eng::Component {
    ENG_CLASS(FinishEndlessPanel)

public:
    static inline eng::Ref<FinishEndlessPanel> Instance;

    void SetUp(const std::string& text) { eng::Log("FinishEndlessPanel.SetUp \"" + text + "\""); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
