#pragma once
// Waiting stand-in: The offer of a hint for a video when the stock is empty (hints issue).
// It offers only what the screens call, and each call only writes a log line.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class OverHintPanel : public eng::Component {
    ENG_CLASS(OverHintPanel)

public:
    static inline eng::Ref<OverHintPanel> Instance;

    void SetUp(bool overrideBack) { eng::Log(std::string("OverHintPanel.SetUp ") + (overrideBack ? "true" : "false")); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
