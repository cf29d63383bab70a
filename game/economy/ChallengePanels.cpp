/*
 * Runs the three challenge screens on top of the player record and the game controllers. The
 * announcement and the finish panel open themselves on the events they subscribe to in PostInit,
 * and their exits close the panel, pay the won level and only then move the game on. The level
 * list is opened through SetUp instead; it keeps the mode and a zero-based page, and SetUp, Next
 * and Previous redraw tiles and page text from those two. A chosen tile goes back to the
 * Controller as a 1-based level.
 */
#include "game/economy/ChallengePanels.h"

#include <algorithm>

#include "engine/data/Localization.h"
#include "game/core/Play.h"
#include "game/economy/HeartPanel.h"
#include "game/effects/EffectManager.h"
#include "game/services/ScreenServices.h"
#include "game/ui/Home.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ScreenRules.h"

namespace game {
namespace {
// The mode's display name in the current language (what MODE_NAMES holds once localised).
std::string ModeTitle(GameMode mode) {
    // The enum's number completes the key, so mode 2 reads "/Common/Mode2"; renumbering the modes
    // would shift the titles.
    return eng::Localization::Get("/Common/Mode" + std::to_string(static_cast<int>(mode)));
}
/// Entry mode − 1 of a per-challenge list, or nothing.
widgets::SpriteRef ForMode(const std::vector<widgets::SpriteRef>& sprites, GameMode mode) {
    // Mode 1 reads entry 0. Mode 0 gives -1 and a list that is too short fails the upper bound,
    // and both return an empty sprite instead of reading outside the list.
    int i = static_cast<int>(mode) - 1;
    return i >= 0 && i < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(i)] : widgets::SpriteRef{};
}
void PlayFireworks() {
    if (auto* effects = EffectManager::Instance.Get()) effects->PlayFireWork2();
}
}  // namespace

// Hands the payment to the result panel; with no live result panel nothing happens.
void PayWonLevel() {
    if (auto* result = ResultPanel::Instance.Get()) result->SkipEndGame();
}

// --- the announcement ---

void NewChallengePanel::PostInit() {
    Instance = this;
    // The callback captures this, so the panel keeps the subscription as its own member.
    opened_ = Listen<ModeUnlocked>([this](const ModeUnlocked& e) { SetUp(e.mode); });
}

void NewChallengePanel::SetUp(GameMode mode) {
    currentMode = mode;
    PlaySfx(SFX::clap, 0.7f);
    PlayFireworks();
    widgets::SetSprite(previewImg, ForMode(previewSprites, mode), true);
    widgets::SetSprite(backgroundPreview, ForMode(backgroundSprite, mode));
    widgets::SetLocalizedText(modeText, ModeTitle(mode));
    // With random levels on, a fixed label replaces the level number.
    widgets::SetLocalizedText(lvText, Play::Current().randomLevels ? eng::Localization::Get("/Common/RandomLevel")
                                                                   : rules::LevelCaption(NormalLevel()));
    Show();
}

void NewChallengePanel::PlayNow() {
    Close();
    // The win is paid before the controller sets up another level, so the old level is settled
    // first.
    PayWonLevel();
    // The highest unlocked level is capped at the number of levels: 25 unlocked of 20 starts level
    // 20. A result of 0 is raised to 1 on the next line, since levels count from 1.
    int level = std::min(PrefInfo::GetTotalUnlockedLevel(currentMode), TotalLevels(currentMode));
    if (auto* gc = GameController::Instance.Get()) gc->SetUp(std::max(level, 1), currentMode);
}

void NewChallengePanel::ContinueNormalMode() {
    Close();
    PayWonLevel();
    if (auto* gc = GameController::Instance.Get()) gc->NextLevel();
}

void NewChallengePanel::Bind(eng::ClassBuilder<NewChallengePanel>& b) {
    b.Base<Panel>()
        .Field("modeText", &NewChallengePanel::modeText)
        .Field("messageText", &NewChallengePanel::messageText)
        .Field("lvText", &NewChallengePanel::lvText)
        .Field("previewImg", &NewChallengePanel::previewImg)
        .Field("backgroundPreview", &NewChallengePanel::backgroundPreview)
        .Field("previewSprites", &NewChallengePanel::previewSprites)
        .Field("backgroundSprite", &NewChallengePanel::backgroundSprite)
        .Method("SetUp",
                [](NewChallengePanel& p, int mode) {
                    // The number arrives as a plain int, so it is checked before the cast; one
                    // that is no mode is ignored.
                    if (IsMode(mode)) p.SetUp(static_cast<GameMode>(mode));
                })
        .Method("PlayNow", &NewChallengePanel::PlayNow)
        .Method("ContinueNormalMode", &NewChallengePanel::ContinueNormalMode);
}

// --- the end of the open levels ---

void FinishChallengePanel::PostInit() {
    Instance = this;
    finished_ = Listen<ChallengeFinished>([this](const ChallengeFinished& e) { SetUp(e.mode); });
}

void FinishChallengePanel::SetUp(GameMode mode) {
    widgets::SetLocalizedText(modeText, ModeTitle(mode));
    PlaySfx(SFX::clap, 1);
    widgets::SetSprite(previewImg, ForMode(previewSprites, mode), true);
    PlayFireworks();
    Show();
}

void FinishChallengePanel::PlayNormalLevel() {
    Close();
    PayWonLevel();
    auto* gc = GameController::Instance.Get();
    // The main series restarts only with a heart left. With none, the controller is closed and the
    // heart panel opens in place of a level.
    if (PrefInfo::GetHeart() > 0) {
        if (gc) gc->SetUp(NormalLevel(), GameMode::ReverOroz);
        return;
    }
    if (gc) gc->Close();
    if (auto* hearts = HeartPanel::Instance.Get()) hearts->SetUp();
}

void FinishChallengePanel::Bind(eng::ClassBuilder<FinishChallengePanel>& b) {
    b.Base<Panel>()
        .Field("modeText", &FinishChallengePanel::modeText)
        .Field("playText", &FinishChallengePanel::playText)
        .Field("previewImg", &FinishChallengePanel::previewImg)
        .Field("previewSprites", &FinishChallengePanel::previewSprites)
        .Method("SetUp",
                [](FinishChallengePanel& p, int mode) {
                    if (IsMode(mode)) p.SetUp(static_cast<GameMode>(mode));
                })
        .Method("PlayNormalLevel", &FinishChallengePanel::PlayNormalLevel);
}

// --- the level list ---

int LevelChallengePanel::LastPage() const {
    // Zero-based: 45 levels at 20 a page give (45 - 1) / 20 = 2, the third page. A mode with no
    // levels gives page 0.
    return PageOf(std::max(TotalLevels(currentMode), 1));
}

void LevelChallengePanel::SetUpMode(int mode) {
    if (IsMode(mode)) SetUp(static_cast<GameMode>(mode));
}

void LevelChallengePanel::SetUp(GameMode mode) {
    Home* home = Home::Instance.Get();
    // Once Home reports a started game the request is dropped, before the mode or page is touched.
    if (home && home->isStarted) return;
    // Mode and page must be set before SetText and PrepareButton run: both read current, and
    // LastPage reads currentMode.
    currentMode = mode;
    // The page of the highest unlocked level.
    current = PageOf(std::min(PrefInfo::GetTotalUnlockedLevel(mode), TotalLevels(mode)));
    SetText(mode);
    widgets::SetLocalizedText(modeNameText, ModeTitle(mode));
    // A mode whose allowed maximum is below 1 shows its locked side, with the caption of the
    // main-series level reached. A test build takes the unlocked side regardless.
    if (Controller::GetMaxLevel(mode) < 1 && !IsTestBuild()) {
        widgets::SetVisible(lockObj, true);
        widgets::SetVisible(unlockObj, false);
        widgets::SetLocalizedText(normalLevelText,
                                  rules::LevelCaption(PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz)));
    } else {
        PrepareButton(mode);
        widgets::SetVisible(lockObj, false);
        widgets::SetVisible(unlockObj, true);
    }
    Show();
}

void LevelChallengePanel::SetText(GameMode mode) {
    // A total of exactly levelPerPage still fits on one page, so the paging buttons stay hidden
    // and the page text is blank.
    bool pages = TotalLevels(mode) > levelPerPage;
    widgets::SetVisible(nextBtn, pages);
    widgets::SetVisible(prevBtn, pages);
    widgets::SetSprite(modePreviewImg, {});
    // Pages are stored from 0 but shown from 1: current 0 with last page 2 reads "1/3".
    widgets::SetText(pageText, pages ? std::to_string(current + 1) + "/" + std::to_string(LastPage() + 1) : "");
}

// Fills the fixed set of tiles for the current page. Here t is the number of levels, u the
// unlocked ones within it, and a the last playable one, also capped by the Controller's maximum.
// With t = 45, u = 23 and a maximum of 21, a is 21: on page 1 the first tile has index 20 and n =
// 21, so it is both the marked and an open level, while level 22 is open only in a test build.
void LevelChallengePanel::PrepareButton(GameMode mode) {
    int t = TotalLevels(mode);
    int u = std::min(PrefInfo::GetTotalUnlockedLevel(mode), t);
    int a = std::min(u, Controller::GetMaxLevel(mode));
    for (size_t i = 0; i < buttons.size(); ++i) {
        LevelButton* tile = buttons[i].Get();
        if (!tile) continue;
        int index = levelPerPage * current + static_cast<int>(i);
        int n = index + 1;
        // The last page may be partly filled: with 45 levels at 20 a page, page 2 shows 41 to 45
        // and hides its remaining tiles.
        if (n > t) {
            tile->gameObject()->SetActive(false);
            continue;
        }
        // Tiles are reused across pages, so one hidden by a short page has to be switched on
        // again.
        tile->gameObject()->SetActive(true);
        tile->SetUp(index, n == a, IsTestBuild() || n <= a);
    }
}

void LevelChallengePanel::Next() {
    // Paging wraps round, from the last page to the first here and the other way in Previous.
    current = current >= LastPage() ? 0 : current + 1;
    PrepareButton(currentMode);
    SetText(currentMode);
}

void LevelChallengePanel::Previous() {
    current = current <= 0 ? LastPage() : current - 1;
    PrepareButton(currentMode);
    SetText(currentMode);
}

void LevelChallengePanel::OnSelected(LevelButton* button) {
    if (!button) return;
    Close();
    // PrepareButton gave the tile a zero-based index, while PlayChallenge takes a level counted
    // from 1.
    if (auto* c = Controller::Instance.Get()) c->PlayChallenge(button->level + 1, currentMode, true);
}

void LevelChallengePanel::OnSelectedTile(eng::GameObject* tile) {
    // A null object, or one without a LevelButton, is ignored.
    LevelButton* button = tile ? tile->GetComponent<LevelButton>() : nullptr;
    if (!button) return;
    if (button->isLocked)
        button->Select();  // says the level opens with the main series
    else
        OnSelected(button);
}

void LevelChallengePanel::PlayNormalLevel() {
    Close();
    if (auto* c = Controller::Instance.Get()) c->PlayChallenge(NormalLevel(), GameMode::ReverOroz, true);
}

void LevelChallengePanel::OnClickQuitBtn() {
    HandleBack();  // closes, and shows again what it was opened from
    RequestInterstitial();
}

void LevelChallengePanel::Bind(eng::ClassBuilder<LevelChallengePanel>& b) {
    b.Base<Panel>()
        .Field("buttons", &LevelChallengePanel::buttons)
        .Field("modeNameText", &LevelChallengePanel::modeNameText)
        .Field("normalLevelText", &LevelChallengePanel::normalLevelText)
        .Field("pageText", &LevelChallengePanel::pageText)
        .Field("unlockObj", &LevelChallengePanel::unlockObj)
        .Field("lockObj", &LevelChallengePanel::lockObj)
        .Field("nextBtn", &LevelChallengePanel::nextBtn)
        .Field("prevBtn", &LevelChallengePanel::prevBtn)
        .Field("modePreviewImg", &LevelChallengePanel::modePreviewImg)
        .Field("levelPerPage", &LevelChallengePanel::levelPerPage, eng::Range(1, 100))
        .Method("SetUp", &LevelChallengePanel::SetUpMode)
        .Method("Next", &LevelChallengePanel::Next)
        .Method("Previous", &LevelChallengePanel::Previous)
        .Method("OnSelectedTile", &LevelChallengePanel::OnSelectedTile)
        .Method("PlayNormalLevel", &LevelChallengePanel::PlayNormalLevel)
        .Method("OnClickQuitBtn", &LevelChallengePanel::OnClickQuitBtn);
}

}  // namespace game
