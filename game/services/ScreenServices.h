#pragma once
// What the screens ask of the rest of the game, in one place: sounds, the build switches, the
// input gate, interstitials and rewarded videos. Every call works without the service being in
// the scene (tests, tools): a missing service does nothing.

#include <algorithm>
#include <string>

#include "engine/data/Localization.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/GameTypes.h"
#include "game/core/LevelManager.h"
#include "game/core/Play.h"
#include "game/core/PrefInfo.h"
#include "game/services/AdsSdkController.h"
#include "game/services/MasterControl.h"
#include "game/services/MessagePanel.h"
#include "game/sound/SoundManager.h"

namespace game {

/// The test build switch (locks lifted, rewards without videos).
inline bool IsTestBuild() {
    Controller* c = Controller::Instance.Get();
    return BuildSwitches::isTest || (c && c->isTest);
}
/// The build without advertisements.
inline bool IsNoAdsBuild() {
    Controller* c = Controller::Instance.Get();
    return BuildSwitches::isNoAds || (c && c->isNoAds);
}

/// Starts a level from a menu screen: the menu music stops and the start click sounds.
inline void PlayFromMenu(int level, GameMode mode) {
    if (auto* c = Controller::Instance.Get()) c->PlayChallenge(level, mode, true);
    StopMusic();
    PlaySfx(SFX::homeClick, 1);
}

/// The number of levels of a mode; 0 without the level registry.
inline int TotalLevels(GameMode mode) {
    auto* levels = LevelManager::Instance.Get();
    return levels ? levels->GetTotalLevel(mode) : 0;
}
/// The levels of a mode the menus offer: up to the last one made (the count is the capacity).
inline int MadeLevels(GameMode mode) {
    return LevelManager::LastMade(mode, TotalLevels(mode));
}
/// The main-series level the player stands at: the highest one unlocked, within the series.
inline int NormalLevel() {
    return std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz), TotalLevels(GameMode::ReverOroz));
}

/// Opens or closes the input gate of the level.
inline void SetCanTap(bool canTap) {
    if (canTap)
        Play::Current().OpenGate();
    else
        Play::Current().CloseGate();
}

/// Asks for an interstitial at a natural break; the advertising rules decide.
inline void RequestInterstitial() {
    if (auto* master = MasterControl::Instance.Get()) master->ShowInterstitialAd();
}
/// Asks for a rewarded video whose result is ignored (the reward, named for the tracked event,
/// was granted before).
inline void ShowVideoIgnoringResult(const std::string& reward) {
    if (auto* ads = AdsSdkController::Instance.Get()) ads->ShowVideo([](bool) {}, reward);
}
/// Tells the player that a video closed before its end pays nothing (for rewards that are paid
/// only when the video reports them).
inline void ClosedEarlyMessage() {
    MessagePanel::ShowMessage(eng::Localization::Get("/Ads/VideoClosedEarly"));
}

}  // namespace game
