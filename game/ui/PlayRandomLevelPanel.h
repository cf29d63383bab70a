#pragma once
// Shown when every open level of a challenge mode is finished: play a random open level of it,
// or go back to the main series.

#include <string>
#include "engine/data/ClassBuilder.h"

#include "game/core/GameTypes.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

class PlayRandomLevelPanel : public Panel {
    ENG_CLASS(PlayRandomLevelPanel)

public:
    static inline eng::Ref<PlayRandomLevelPanel> Instance;

    widgets::TextRef messageText, currentLevelNomarlMode;
    GameMode clickMode = GameMode::emoji;
    int maxLevel = 0;
    /// The level last started.
    int levelCreate = 0;

    void PostInit() override { Instance = this; }
    void SetUp(const std::string& message, GameMode mode, int maxLevel);
    void OnClickPlayRandom();
    void OnClickNormalMode();

    static void Bind(eng::ClassBuilder<PlayRandomLevelPanel>& b);
};

/// A tile of a challenge mode's level list.
class LevelButton : public eng::Component {
    ENG_CLASS(LevelButton)

public:
    int level = 0;
    widgets::TextRef levelText;
    widgets::ImageRef panelImg;
    widgets::SpriteRef lockedSprite, unlockedSprite, currentSprite;
    bool isLocked = true;
    bool isSelected = false;
    eng::Ref<eng::GameObject> lockStage, completeStage, questionStage;

    void SetUp(int level, bool isSelected, bool isUnlocked);
    void Select();

    static void Bind(eng::ClassBuilder<LevelButton>& b);
};

}  // namespace game
