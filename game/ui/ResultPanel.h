#pragma once
// Waiting stand-in: the screens issue replaces it. The win screen.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class ResultPanel : public eng::Component {
    ENG_CLASS(ResultPanel)

public:
    static inline eng::Ref<ResultPanel> Instance;

    /// The text the win screen shows for this level.
    void ChangeWinText(const std::string& text) { eng::Log("ResultPanel.ChangeWinText \"" + text + "\""); }
    void ShowHintStock(const std::string& text) { eng::Log("ResultPanel.ShowHintStock " + text); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
