/*
 * Offers a random level or the main series once a challenge mode's open levels are finished, and
 * draws the tiles of a level list. SetUp stores the mode and upper limit that the random button
 * reads later, so it has to run before a click. Both buttons start their level through
 * PlayFromMenu and then close the panel. LevelButton is independent of the panel and keeps its own
 * state.
 */
#include "game/ui/PlayRandomLevelPanel.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/Localization.h"
#include "game/core/LevelManager.h"
#include "game/core/PrefInfo.h"
#include "game/services/MessagePanel.h"
#include "game/services/ScreenServices.h"
#include "game/ui/ScreenRules.h"

namespace game {
void PlayRandomLevelPanel::SetUp(const std::string& message, GameMode mode, int most) {
    widgets::SetLocalizedText(messageText, message);
    // The caption and OnClickNormalMode both ask NormalLevel(), so the button starts the level it
    // names as long as progress has not changed in between.
    widgets::SetText(currentLevelNomarlMode, rules::LevelCaption(NormalLevel()));
    overrideBack = false;
    Show();
    SetCanTap(false);
    clickMode = mode;
    maxLevel = most;
}

void PlayRandomLevelPanel::OnClickPlayRandom() {
    // A limit of 1 or less, including the initial 0, gives level 1 without a draw.
    levelCreate = maxLevel <= 1 ? 1 : eng::Random::Range(1, maxLevel);
    PlayFromMenu(levelCreate, clickMode);
    Close();
}

void PlayRandomLevelPanel::OnClickNormalMode() {
    levelCreate = NormalLevel();
    PlayFromMenu(levelCreate, GameMode::ReverOroz);
    Close();
}

void PlayRandomLevelPanel::Bind(eng::ClassBuilder<PlayRandomLevelPanel>& b) {
    b.Base<Panel>()
        .Field("messageText", &PlayRandomLevelPanel::messageText)
        .Field("currentLevelNomarlMode", &PlayRandomLevelPanel::currentLevelNomarlMode)
        .Method("OnClickPlayRandom", &PlayRandomLevelPanel::OnClickPlayRandom)
        .Method("OnClickNormalMode", &PlayRandomLevelPanel::OnClickNormalMode);
}

void LevelButton::SetUp(int lv, bool selected, bool unlocked) {
    bool question = widgets::IsVisible(questionStage);
    widgets::SetVisible(lockStage, question);
    widgets::SetVisible(completeStage, question);
    level = lv;
    isSelected = selected;
    // Levels are zero-based here, so lv 0 reads "Quiz 1".
    widgets::SetText(levelText, "Quiz " + std::to_string(lv + 1));
    // Selection wins over the lock state: a selected but locked tile gets currentSprite, yet still
    // shows lockStage and counts as locked.
    widgets::SetSprite(panelImg, selected ? currentSprite : unlocked ? unlockedSprite : lockedSprite);
    if (unlocked && selected) {
        widgets::SetVisible(questionStage, true);
        widgets::SetVisible(completeStage, false);
    } else if (unlocked) {
        widgets::SetVisible(completeStage, true);
        widgets::SetVisible(questionStage, false);
    } else {
        widgets::SetVisible(lockStage, true);
    }
    isLocked = !unlocked;
}

void LevelButton::Select() {
    // Only a locked tile answers, with the keep-playing message. isLocked starts true, so a tile
    // not yet set up counts as locked too.
    if (!isLocked) return;
    MessagePanel::ShowMessage(eng::Localization::Get("/FinishMode/KeepPlayingText"));
}

void LevelButton::Bind(eng::ClassBuilder<LevelButton>& b) {
    b.Field("levelText", &LevelButton::levelText)
        .Field("panelImg", &LevelButton::panelImg)
        .Field("lockedSprite", &LevelButton::lockedSprite)
        .Field("unlockedSprite", &LevelButton::unlockedSprite)
        .Field("currentSprite", &LevelButton::currentSprite)
        .Field("lockStage", &LevelButton::lockStage)
        .Field("completeStage", &LevelButton::completeStage)
        .Field("questionStage", &LevelButton::questionStage)
        .Method("Select", &LevelButton::Select);
}

}  // namespace game
