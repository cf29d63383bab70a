#pragma once
// The challenge modes' screens: the announcement of a mode opened by the main-series level just
// won, the end of a mode's open levels, and the paged list of a mode's levels. The first two
// stand in for the win screen, so the won level's coins are paid on every way out of them, once.

#include <vector>

#include "engine/data/ClassBuilder.h"
#include "game/core/Events.h"
#include "game/core/GameTypes.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"
#include "game/ui/PlayRandomLevelPanel.h"

namespace game {

/// Pays the coins of the level just won (nothing when they were paid).
void PayWonLevel();

class NewChallengePanel : public Panel {
    ENG_CLASS(NewChallengePanel)

public:
    static inline eng::Ref<NewChallengePanel> Instance;

    GameMode currentMode = GameMode::emoji;
    widgets::TextRef modeText, messageText, lvText;
    widgets::ImageRef previewImg, backgroundPreview;
    /// One per challenge mode, index mode − 1.
    std::vector<widgets::SpriteRef> previewSprites, backgroundSprite;

    /// Listens for the modes core opens.
    void PostInit() override;
    void SetUp(GameMode mode);
    void PlayNow();
    void ContinueNormalMode();
    /// Back continues the main series (the announcement had no way back).
    void OnBack() override { ContinueNormalMode(); }

    static void Bind(eng::ClassBuilder<NewChallengePanel>& b);

private:
    Subscription opened_;
};

class FinishChallengePanel : public Panel {
    ENG_CLASS(FinishChallengePanel)

public:
    static inline eng::Ref<FinishChallengePanel> Instance;

    widgets::TextRef modeText, playText;
    widgets::ImageRef previewImg;
    std::vector<widgets::SpriteRef> previewSprites;

    void PostInit() override;
    void SetUp(GameMode mode);
    /// Back to the main series, or to the heart panel with no heart left.
    void PlayNormalLevel();
    void OnBack() override { PlayNormalLevel(); }

    static void Bind(eng::ClassBuilder<FinishChallengePanel>& b);

private:
    Subscription finished_;
};

class LevelChallengePanel : public Panel {
    ENG_CLASS(LevelChallengePanel)

public:
    static inline eng::Ref<LevelChallengePanel> Instance;

    std::vector<eng::Ref<LevelButton>> buttons;
    widgets::TextRef modeNameText, normalLevelText, pageText;
    eng::Ref<eng::GameObject> unlockObj, lockObj, nextBtn, prevBtn;
    widgets::ImageRef modePreviewImg;
    int levelPerPage = 20;
    GameMode currentMode = GameMode::emoji;
    int current = 0;

    void PostInit() override { Instance = this; }
    void SetUp(GameMode mode);
    /// SetUp by the mode's number (for buttons).
    void SetUpMode(int mode);
    void SetText(GameMode mode);
    void PrepareButton(GameMode mode);
    void Next();
    void Previous();
    /// The page holding level n (1-based): (n − 1) ÷ levelPerPage.
    int PageOf(int level) const { return level < 1 ? 0 : (level - 1) / levelPerPage; }
    int LastPage() const;
    void OnSelected(LevelButton* button);
    /// A tile's press: the LevelButton on that object.
    void OnSelectedTile(eng::GameObject* tile);
    void PlayNormalLevel();
    void OnClickQuitBtn();

    static void Bind(eng::ClassBuilder<LevelChallengePanel>& b);
};

}  // namespace game
