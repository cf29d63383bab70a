#pragma once
// Waiting stand-in: The settings panel (settings issue).
// It offers only what the screens call, and each call only writes a log line.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class SettingPanel : public eng::Component {
    ENG_CLASS(SettingPanel)

public:
    static inline eng::Ref<SettingPanel> Instance;

    void SetUp() { eng::Log("SettingPanel.SetUp"); }
    /// Closes the settings when they are open (the win hand-over asks).
    void CloseIfOpen() {}

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
