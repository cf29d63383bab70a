/*
 * Runs the star prompt: SetUp clears the choice, SetStar redraws it, and RateNow acts on the count
 * and stores that the player has answered. AskFromHome opens it at most once a run, and Later
 * stores nothing, so a later run may ask again.
 */
#include "game/services/RatePanel.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "game/core/Play.h"
#include "game/core/PrefInfo.h"
#include "game/services/ScreenServices.h"
#include "game/services/SettingPanel.h"

namespace game {

void RatePanel::SetUp() {
    SetStar(-1);
    Show();
}

void RatePanel::SetStar(int index) {
    widgets::SetInteractable(rateBtn, index >= 0);
    // Index 2 gives currentStar 3: stars 0 to 2 light up, star 3 gets the plain unlit sprite and
    // star 4 its own unlit one. With -1 the count is 0 and the rate button is off.
    currentStar = index + 1;
    for (int k = 0; k < static_cast<int>(starImgs.size()); ++k) {
        widgets::SetSprite(starImgs[k], k <= index ? starActiveSprite
                                        : k == 4   ? starDeactivesSprite2
                                                   : starDeactiveSprite);
        widgets::SetColor(starImgs[k], k <= index ? eng::Color::White() : starDeactiveColor);
    }
    widgets::SetSprite(submitBtn, currentStar == 5 ? canRateImg : notRateImg);
    // Unscaled, so the hand still moves while game time is stopped.
    if (index == 4 && hand && endHand) eng::Tweens::Move(hand.Get(), endHand->position(), 0.25f).SetUnscaled();
}

void RatePanel::RateNow() {
    if (currentStar == 5) SettingPanel::RateNow(packageId);
    PrefInfo::SetInt(prefkey::Rate, 1);
    eng::Log("RATE: " + std::to_string(currentStar) + " stars");
    Close();
}

void RatePanel::Later() {
    Close();
}

// Asked when the player comes home from playing, never at start-up or from a list.
bool RatePanel::ShouldAsk() {
    // The highest unlocked level is not finished yet, hence the minus one: with 11 unlocked, 10
    // are done and the prompt may open.
    return !askedThisRun_ && Play::Current().level > 0 && PrefInfo::GetInt(prefkey::Rate) == 0 &&
           PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz) - 1 >= ASK_AFTER_LEVELS;
}

void RatePanel::AskFromHome() {
    RatePanel* panel = Instance.Get();
    if (!panel || !ShouldAsk()) return;
    // Marked only once a panel is there to show, so a missing panel does not use up the run's one
    // chance.
    askedThisRun_ = true;
    panel->SetUp();
}

void RatePanel::Bind(eng::ClassBuilder<RatePanel>& b) {
    b.Base<Panel>()
        .Field("starImgs", &RatePanel::starImgs)
        .Field("starActiveSprite", &RatePanel::starActiveSprite)
        .Field("starDeactiveSprite", &RatePanel::starDeactiveSprite)
        .Field("starDeactivesSprite2", &RatePanel::starDeactivesSprite2)
        .Field("starDeactiveColor", &RatePanel::starDeactiveColor)
        .Field("rateBtn", &RatePanel::rateBtn)
        .Field("submitBtn", &RatePanel::submitBtn)
        .Field("canRateImg", &RatePanel::canRateImg)
        .Field("notRateImg", &RatePanel::notRateImg)
        .Field("hand", &RatePanel::hand)
        .Field("endHand", &RatePanel::endHand)
        .Field("packageId", &RatePanel::packageId)
        .Method("SetStar", &RatePanel::SetStar)
        .Method("RateNow", &RatePanel::RateNow)
        .Method("Later", &RatePanel::Later);
}

}  // namespace game
