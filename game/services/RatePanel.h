#pragma once
// The rating prompt: five stars; five stars and Rate open the game's store page, fewer only
// thank the player. Any rating answers the prompt for good ("Rate"), so it never asks again.

#include <string>
#include <vector>

#include "engine/data/ClassBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

class RatePanel : public Panel {
    ENG_CLASS(RatePanel)

public:
    static inline eng::Ref<RatePanel> Instance;
    /// The home screen asks once the player has finished this many main levels.
    static constexpr int ASK_AFTER_LEVELS = 10;

    std::vector<widgets::ImageRef> starImgs;  ///< five, left to right
    widgets::SpriteRef starActiveSprite, starDeactiveSprite, starDeactivesSprite2;
    /// A chosen star shows its own colours; an unchosen one is tinted.
    eng::Color starDeactiveColor{0.84f, 0.86f, 0.89f, 1};
    widgets::ButtonRef rateBtn;
    widgets::ImageRef submitBtn;
    widgets::SpriteRef canRateImg, notRateImg;
    eng::Ref<eng::Transform> hand, endHand;
    std::string packageId;
    int currentStar = 0;

    void PostInit() override { Instance = this; }
    void SetUp();
    /// index 0 to 4: the star tapped; -1: none.
    void SetStar(int index);
    void RateNow();
    void Later();

    /// Whether the home screen should ask now: back from playing, not answered, far enough, not
    /// asked this run.
    static bool ShouldAsk();
    /// Opens the prompt from the home screen when ShouldAsk() says so.
    static void AskFromHome();

    static void Bind(eng::ClassBuilder<RatePanel>& b);

private:
    static inline bool askedThisRun_ = false;
};

}  // namespace game
