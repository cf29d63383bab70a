/*
 * Runs the challenge-mode buttons: their look and progress, and what a press leads to. OpenLevels
 * is the common measure, capped by both main-series progress and the levels made. OnEnable draws
 * from it, and OnSelected uses it to choose between a message, the next level and the random-level
 * offer. ModeButtonManager takes a shorter path that starts a mode straight from its number.
 */
#include "game/ui/ModeButton.h"

#include <algorithm>

#include "engine/data/ClassBuilder.h"
#include "engine/data/Localization.h"
#include "game/core/LevelManager.h"
#include "game/core/PrefInfo.h"
#include "game/services/MessagePanel.h"
#include "game/services/ScreenServices.h"
#include "game/ui/PlayRandomLevelPanel.h"
#include "game/ui/ScreenRules.h"

namespace game {
namespace {
void StartMode(GameMode mode) {
    if (auto* c = Controller::Instance.Get()) c->PlayChallenge(PrefInfo::GetTotalUnlockedLevel(mode), mode, true);
}
}  // namespace

int ModeButton::OpenLevels() const {
    // If progress allows 12 levels but only 10 are made, 10 are open.
    return std::min(Controller::GetMaxLevel(mode), MadeLevels(mode));
}

bool ModeButton::IsOpen() const {
    return PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz) >= levelToUnlockMode && OpenLevels() > 0;
}

void ModeButton::OnEnable() {
    int available = OpenLevels();
    // The unlocked level is the next one to play, so one less is finished: unlocked 5 of 10
    // available gives 4. The cap keeps the count from passing the available levels.
    int finished = std::min(PrefInfo::GetTotalUnlockedLevel(mode) - 1, available);
    if (IsOpen()) {
        widgets::SetButtonSprites(button, unlockNormal, unlockPress);
    } else {
        widgets::SetButtonSprites(button, lockNormal, lockPress);
    }
    if (MadeLevels(mode) == 0)
        widgets::SetText(text, eng::Localization::Get("/Common/ComingSoonText"));
    else
        widgets::SetText(text, rules::ModeProgressText(finished, available));
    // Once finished equals available, nothing new is left to play and the badge goes away.
    widgets::SetVisible(notiObj, finished < available);
}

void ModeButton::OnSelected() {
    // This test comes before the test-build shortcut, because a mode with no levels made has
    // nothing to start in any build.
    if (MadeLevels(mode) == 0) {
        MessagePanel::ShowMessage(eng::Localization::Get("/Common/ComingSoonText"));
        return;
    }
    if (IsTestBuild()) {
        PlayFromMenu(PrefInfo::GetTotalUnlockedLevel(mode), mode);
        return;
    }
    if (!IsOpen()) {
        const char* key = mode == GameMode::emoji ? "/Common/UnlockEmojiMode" : "/Common/UnlockQuestionMode";
        MessagePanel::ShowMessage(eng::Localization::Get(key) + " " + std::to_string(levelToUnlockMode));
        return;
    }
    int open = OpenLevels();
    // An unlocked level beyond the open ones means all open levels are finished: with 10 open,
    // unlocked 11 brings the random offer, while unlocked 10 still plays level 10. The open count
    // goes along as the offer's upper limit.
    if (open < PrefInfo::GetTotalUnlockedLevel(mode)) {
        if (auto* offer = PlayRandomLevelPanel::Instance.Get())
            offer->SetUp(eng::Localization::Get("/FinishMode/KeepPlayingText"), mode, open);
        return;
    }
    PlayFromMenu(PrefInfo::GetTotalUnlockedLevel(mode), mode);
}

void ModeButton::Bind(eng::ClassBuilder<ModeButton>& b) {
    b.Field("mode", &ModeButton::mode)
        .Field("text", &ModeButton::text)
        .Field("notiObj", &ModeButton::notiObj)
        .Field("levelToUnlockMode", &ModeButton::levelToUnlockMode)
        .Field("button", &ModeButton::button)
        .Field("lockNormal", &ModeButton::lockNormal)
        .Field("lockPress", &ModeButton::lockPress)
        .Field("unlockNormal", &ModeButton::unlockNormal)
        .Field("unlockPress", &ModeButton::unlockPress)
        .Method("OnSelected", &ModeButton::OnSelected);
}

void ModeButtonManager::OnSelected(int mode) {
    // The number comes from a button binding, so it is checked before the cast; an unknown one
    // does nothing.
    if (IsMode(mode)) StartMode(static_cast<GameMode>(mode));
}

void ModeButtonManager::Bind(eng::ClassBuilder<ModeButtonManager>& b) {
    b.Field("holder", &ModeButtonManager::holder)
        .Field("buttons", &ModeButtonManager::buttons)
        .Method("OnSelected", &ModeButtonManager::OnSelected);
}

}  // namespace game
