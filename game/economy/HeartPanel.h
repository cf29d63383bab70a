#pragma once
// Waiting stand-in: The heart shop (hearts issue).
// It offers only what the screens call, and each call only writes a log line.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class HeartPanel : public eng::Component {
    ENG_CLASS(HeartPanel)

public:
    static inline eng::Ref<HeartPanel> Instance;

    void SetUp() { eng::Log("HeartPanel.SetUp"); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
