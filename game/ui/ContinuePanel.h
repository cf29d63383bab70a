#pragma once
// Waiting stand-in: the screens issue replaces it. The continue offer of an IQ-pack run with no hearts left.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class ContinuePanel : public eng::Component {
    ENG_CLASS(ContinuePanel)

public:
    static inline eng::Ref<ContinuePanel> Instance;

    void SetUp() { eng::Log("ContinuePanel.SetUp"); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
