#pragma once
// Waiting stand-in: the screens issue replaces it. The in-level HUD.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "game/core/GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class GameUI : public eng::Component {
    ENG_CLASS(GameUI)

public:
    static inline eng::Ref<GameUI> Instance;

    void SetUp(int level, GameMode mode) { eng::Log("GameUI.SetUp " + std::to_string(level) + " " + std::string(ModeName(mode))); }
    void Active() { eng::Log("GameUI.Active"); }
    void Deactive() { eng::Log("GameUI.Deactive"); }
    void Close() { eng::Log("GameUI.Close"); }
    /// Opens the result screen after its own 0.5 s.
    void ShowResult(int level, int coin) {
        eng::Log("GameUI.ShowResult " + std::to_string(level) + " " + std::to_string(coin));
    }
    /// Shows the IQ-pack hearts left.
    void UpdateHeart(int heart) { eng::Log("GameUI.UpdateHeart " + std::to_string(heart)); }
    /// The hint counter's text and whether its badge shows.
    void ShowHintStock(const std::string& text, bool badge) {
        eng::Log("GameUI.ShowHintStock \"" + text + "\" " + (badge ? "badge" : "no badge"));
    }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
