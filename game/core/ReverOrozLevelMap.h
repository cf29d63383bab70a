#pragma once
// The level map every level template carries at its root: it clones the pristine content for
// each play, turns the first win report into GameController::FinishLevel and the first loss
// report into the lose routine (a lose clip, one second, then GameController::GameOver).

#include <functional>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"
#include "game/core/GameTypes.h"
#include "game/core/LevelMap.h"
#include "game/core/ScreenEvent.h"

namespace game {

/// What the hint of a level shows: a text (by its key), the level's picture, the level's own
/// reaction (its listeners of OnShowHint), or nothing.
struct HintView {
    enum class Kind { Nothing, Text, Picture, Listeners };
    Kind kind = Kind::Nothing;
    std::string textKey;
};

class ReverOrozLevelMap : public LevelMap {
    ENG_CLASS(ReverOrozLevelMap)

public:
    HintType hintType = HintType::Text;     ///< NoHint hides the HUD's hint button
    eng::AssetRef<eng::Sprite> hintSprite;  ///< the picture of the Image hint type
    bool isHousePaint = false;
    bool cleaning = false;

    /// Level components told when a level of the Other hint type shows its hint; they listen
    /// while enabled.
    static inline ScreenEvent OnShowHint;
    /// Shows a text or picture hint; the hint panel sets it, so the level map needs no screen.
    static inline std::function<void(const HintView&, const eng::AssetRef<eng::Sprite>&)> showHintPanel;

    void Init() override;
    /// Every play: drops the previous clone and attaches a fresh one.
    void SetUp(int level) override;
    void Show() override;
    void Check() override;
    void Finish() override;
    void Lose() override;
    /// The loss report of an IQ-pack level: one of the run's hearts goes first.
    void IQPackLose();
    void ShowHint() override;
    /// The hint of this map's type for a level of a mode.
    HintView ViewOfHint(GameMode mode, int level) const;
    /// The hint of the level being played.
    HintView CurrentHint() const;
    void Clean();
    void OnClean() { cleaning = true; }

    static void Bind(eng::ClassBuilder<ReverOrozLevelMap>& b);

private:
    eng::Routine LoseRoutine();
};

}  // namespace game
