#pragma once
// The HUD over a level being played: the level caption in the style of the mode, the hint button
// with the hint stock, the IQ-pack progress strip and hearts, and pause, retry, skip, hint and
// home. It also hands a finished level over to the win or lose screen after a short delay.
// The HUD is not on the back stack.

#include <vector>
#include "engine/data/ClassBuilder.h"

#include "game/core/Events.h"
#include "game/core/GameTypes.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

class GameUI : public Panel {
    ENG_CLASS(GameUI)

public:
    static inline eng::Ref<GameUI> Instance;

    widgets::TextRef challengeLevelText;
    widgets::TextRef totalHintText;
    float timeActiveResultPanel = 0.5f;
    eng::Ref<eng::GameObject> hintButton;
    eng::Ref<eng::GameObject> hintBg;
    eng::Ref<eng::GameObject> heartGroup, iqPackGroup, reverOrozGroup, emojiGroup;
    std::vector<widgets::ImageRef> heartImgs;
    std::vector<widgets::ImageRef> levelSprites;
    widgets::SpriteRef levelLock, levelPlaying, levelComplete;
    widgets::TextRef levelIQText, levelEmojiText, modeNameText;
    eng::Ref<eng::GameObject> numberForLevel10PackIQ1;
    /// The level is playable from the HUD; cleared when a result screen is requested.
    bool canBack = false;
    float timeToPlayHintAnim = 15;
    /// The hint button's attention animation: a tween animation that plays, or any component
    /// that is enabled while it plays.
    eng::Ref<eng::Component> hintAnim;
    int totalClickHint = 0;
    float currentTime = 0;
    bool canShowHintAnim = false;

    void PostInit() override;
    /// Prepares the HUD for a level of a mode and shows it.
    void SetUp(int level, GameMode mode);
    void Show() override { Active(); }
    void Active() override;
    void Hide() override;
    void Close() override { Deactive(); }
    void Deactive() override;
    /// Back while the level is played (no screen open over it) pauses it; during the win or
    /// loss hand-over it does nothing.
    void OnBack() override;
    void Update() override;

    /// The IQ-pack hearts: lost ones vanish at once, new ones pop in one after another.
    void UpdateHeart(int current);
    void UpdateLevelIQPack();
    /// The hint counter's text and whether its badge shows (the player record calls this).
    void ShowHintStock(const std::string& text, bool badge);
    /// Hands a won level over to the win screen after timeActiveResultPanel.
    void ShowResult(int level, int earnedCoin);
    void ShowResultFail(int level, int earnedCoin);

    void OpenPause();
    void Retry();
    void Skip();
    void Hint();
    void ToHome();
    void ShowHintAnim();
    /// The attention animation is playing.
    bool IsHintAnimPlaying() const;
    void OnLanguageChanged();

    /// Ends the hint button's attention animation.
    void StopHintAnim();

    static void Bind(eng::ClassBuilder<GameUI>& b);

private:
    eng::Routine HeartPopIn(size_t index, float targetAlpha, float delay);
    eng::Routine ResultHandOver(int level, int earnedCoin);
    eng::Routine ResultFailHandOver(int level);
    bool languageSubscribed_ = false;
    Subscription hintStock_;
};

}  // namespace game
