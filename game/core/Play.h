#pragma once
// The play: the one record of what is being played. It holds the level and mode, the level map
// being played, the input gate, the panels covering the level and who froze the game. The
// level-play flow (GameController) owns it and LevelManager fills in the map; everything else,
// from the HUD to a drag spot, reads it here and never asks the flow, the registry or a panel.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/GameTypes.h"

namespace game {

class LevelMap;

class Play {
public:
    /// The one play of the process.
    static Play& Current();

    int level = 0;
    GameMode mode = GameMode::ReverOroz;
    /// Every main-series level is done: the next level of the series is a random one.
    bool randomLevels = false;

    /// The flow that runs plays; cleared with it, so a scene without a flow always takes input.
    void Attach(eng::Component* flow);
    bool HasFlow() const;

    /// The level map being played, or nullptr.
    LevelMap* map() const;
    void SetMap(LevelMap* map);

    /// The gate the flow opens when a level starts and screens close over a decided level.
    void OpenGate() { gateOpen_ = true; }
    void CloseGate() { gateOpen_ = false; }
    bool GateOpen() const { return gateOpen_; }

    /// A panel over the level takes the presses while it is shown.
    void Cover(eng::Component* panel);
    void Uncover(eng::Component* panel);
    /// Some covering panel is shown.
    bool Covered() const;

    /// The level takes input: no flow runs (fixture scenes), or the gate is open, no wrong move
    /// was answered in the last WRONG_MOVE_BLOCK seconds; and no panel covers it.
    bool TakesInput() const;

    /// Seconds of level time after a wrong move during which the level takes no input, so a
    /// wrong answer costs a moment and random tapping does not find the right one.
    static constexpr float WRONG_MOVE_BLOCK = 0.6f;
    /// Every wrong move's answer goes through here: it announces WrongMove and holds input.
    void AnswerWrongMove();

    /// Stops scaled time for `who` (a panel over the level).
    void Freeze(eng::Component* who);
    /// Scaled time runs again, whoever froze it.
    void Thaw();
    bool Frozen() const { return frozen_; }
    /// The one that froze the game; nullptr when it is not frozen or that one is gone.
    eng::Component* FrozenBy() const { return frozenBy_.Get(); }

private:
    eng::Ref<eng::Component> flow_;
    eng::Ref<LevelMap> map_;
    bool gateOpen_ = false;
    std::vector<eng::Ref<eng::Component>> covers_;
    bool frozen_ = false;
    // The hold of a wrong move, in level time; a new flow starts without one.
    double inputHeldFrom_ = 0, inputHeldUntil_ = -1;
    eng::Ref<eng::Component> frozenBy_;
};

}  // namespace game
