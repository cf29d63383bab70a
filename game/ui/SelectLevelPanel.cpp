/*
 * Fills and turns the pages of the level list. SelectLevelPanel::SetUp works out the page of the
 * player's level and hands three chapters to the PageControllers, which number their tiles; each
 * LevelBtn then picks its look. A turn runs through Turn, Slide, Done and SetWait, while
 * isWaitting and the two direction flags refuse another turn. LevelListSwipe calls Next or
 * Previous itself and clears isClick, which the tiles read so that the end of a swipe starts no
 * level.
 */
#include "game/ui/SelectLevelPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/Localization.h"
#include "game/core/LevelManager.h"
#include "game/core/PrefInfo.h"
#include "game/panels/BackButtonController.h"
#include "game/services/MessagePanel.h"
#include "game/services/ScreenServices.h"
#include "game/ui/Home.h"
#include "game/ui/ScreenRules.h"

namespace game {
// The mode sets how many tiles exist, but the open levels are counted in the ReverOroz record.
// With 5 unlocked of 30, tile 4 is done, 5 current, 6 locked and 31 hidden. A hidden tile returns
// before its fields are written, so they keep their former values.
void LevelBtn::SetUp(int lv, int m) {
    auto gm = static_cast<GameMode>(m);
    rules::TileLook look =
        rules::LevelTileLook(lv, MadeLevels(gm), PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz), IsTestBuild());
    gameObject()->SetActive(look != rules::TileLook::Hidden);
    if (look == rules::TileLook::Hidden) return;
    level = lv;
    mode = gm;
    widgets::SetText(levelTmp, std::to_string(lv));
    isLock = look == rules::TileLook::Locked;
    // Tiles are reused from page to page, so all three marks go off before one is put on.
    widgets::SetVisible(lockObj, false);
    widgets::SetVisible(doneObj, false);
    widgets::SetVisible(currentObj, false);
    auto* list = SelectLevelPanel::Instance.Get();
    switch (look) {
        case rules::TileLook::Locked:
            if (list) widgets::SetSprite(bgImg, list->lockLevelSprite);
            widgets::SetVisible(lockObj, true);
            break;
        case rules::TileLook::Current:
            if (list) widgets::SetSprite(bgImg, list->currentLevelSprite);
            widgets::SetVisible(currentObj, true);
            break;
        default:
            if (list) widgets::SetSprite(bgImg, list->unlockLevelSprite);
            widgets::SetVisible(doneObj, true);
            break;
    }
}

void LevelBtn::OnClick() {
    PlaySfx(SFX::homeClick, 1);
    auto* list = SelectLevelPanel::Instance.Get();
    if (list && list->sController && !list->sController->isClick) return;  // the end of a swipe
    if (isLock && !IsTestBuild()) {
        MessagePanel::ShowMessage(eng::Localization::Get("/FinishMode/KeepPlayingText"));
        return;
    }
    if (list) list->Close();
    if (auto* c = Controller::Instance.Get()) c->PlayChallenge(level, GameMode::ReverOroz, false);
}

void LevelBtn::Bind(eng::ClassBuilder<LevelBtn>& b) {
    b.Field("bgImg", &LevelBtn::bgImg)
        .Field("levelTmp", &LevelBtn::levelTmp)
        .Field("currentObj", &LevelBtn::currentObj)
        .Field("doneObj", &LevelBtn::doneObj)
        .Field("lockObj", &LevelBtn::lockObj)
        .Method("OnClick", &LevelBtn::OnClick);
}

// Chapter 3 gives the tiles 25 to 36. The mode is read from the panel, so the panel must set its
// own before it builds pages.
void PageController::SetUp(int chapter) {
    chap = chapter;
    auto* list = SelectLevelPanel::Instance.Get();
    int mode = static_cast<int>(list ? list->mode : GameMode::ReverOroz);
    for (size_t i = 0; i < listBtns.size(); ++i)
        if (auto* tile = listBtns[i].Get())
            tile->SetUp(rules::LEVELS_PER_PAGE * (chapter - 1) + static_cast<int>(i) + 1, mode);
}

void PageController::Bind(eng::ClassBuilder<PageController>& b) {
    b.Field("listBtns", &PageController::listBtns);
}

// isClick falls as soon as the drag counts as a swipe and stays down until the next press: 100
// pixels out and back to 20 turns no page, yet is no click either.
void LevelListSwipe::Update() {
    if (eng::Input::GetMouseButtonDown()) {
        tracking_ = true;
        isClick = true;
        start_ = eng::Input::mousePosition();
    }
    if (!tracking_) return;
    eng::Vec2 now = eng::Input::mousePosition();
    float dx = now.x - start_.x, dy = now.y - start_.y;
    // With minSwipe at 80, dx -90 and dy 30 turn to the next page on release, while dx 90 and dy
    // 95 count as vertical and turn nothing.
    bool swipe = std::fabs(dx) >= minSwipe && std::fabs(dx) > std::fabs(dy);
    if (swipe) isClick = false;
    if (!eng::Input::GetMouseButtonUp()) return;
    tracking_ = false;
    if (swipe)
        if (auto* list = panel.Get()) dx < 0 ? list->Next() : list->Previous();
}

void LevelListSwipe::Bind(eng::ClassBuilder<LevelListSwipe>& b) {
    b.Field("panel", &LevelListSwipe::panel).Field("minSwipe", &LevelListSwipe::minSwipe);
}

void SelectLevelPanel::SetUp(GameMode m) {
    int total = MadeLevels(GameMode::ReverOroz);
    // isClick may still be false from the last swipe, which would make the tiles ignore their
    // clicks.
    if (sController) sController->isClick = true;
    mode = m;
    isWaitting = false;
    toLeft_ = toRight_ = false;
    currentLevel = NormalLevel();
    rules::Pages pages = rules::PagesAround(currentLevel, total);
    totalChap = pages.total;
    chapter = pages.chapter;
    prevChap = pages.previous;
    nextChap = pages.next;
    widgets::SetText(levelPlayTmp, rules::LevelCaption(currentLevel));
    widgets::SetText(chapterTmp, eng::Localization::Get("/Common/Page") + " " + std::to_string(chapter));
    int shown[] = {prevChap, chapter, nextChap};
    for (size_t i = 0; i < listPages.size() && i < 3; ++i)
        if (auto* page = listPages[i].Get()) page->SetUp(shown[i]);
    if (auto* holder = pagesHolder.Get()) holder->SetLocalPosition({0, holder->localPosition().y, 0});
    Active();
    PlaySfx(SFX::popUpOpen, 1);
}

void SelectLevelPanel::OnClickNext() {
    PlaySfx(SFX::clickSFX, 1);
    Next();
}

void SelectLevelPanel::OnClickPrevious() {
    PlaySfx(SFX::clickSFX, 1);
    Previous();
}

void SelectLevelPanel::Next() {
    eng::Log("Next");
    Turn(1);
}

void SelectLevelPanel::Previous() {
    eng::Log("Previous");
    Turn(-1);
}

void SelectLevelPanel::Turn(int step) {
    if (isWaitting || toLeft_ || toRight_) return;
    isWaitting = true;
    // The page about to slide into view is already built, so its chap becomes the new chapter;
    // WrapPage replaces it only when that page is missing. From page 3 of 3, a step of 1 gives
    // chapter 1 with neighbours 3 and 2.
    size_t from = step > 0 ? 2 : 0;
    if (from < listPages.size() && listPages[from])
        chapter = listPages[from]->chap;
    else
        chapter = rules::WrapPage(chapter, step, totalChap);
    prevChap = rules::WrapPage(chapter, -1, totalChap);
    nextChap = rules::WrapPage(chapter, 1, totalChap);
    widgets::SetText(chapterTmp, eng::Localization::Get("/Common/Page") + " " + std::to_string(chapter));
    (step > 0 ? toLeft_ : toRight_) = true;
    StartRoutine(Slide(step));
}

eng::Routine SelectLevelPanel::Slide(int step) {
    eng::Transform* holder = pagesHolder.Get();
    float y = holder ? holder->localPosition().y : 0;
    // Unscaled time keeps the slide going while game time is stopped. Without a holder the loop is
    // skipped and the turn finishes at once.
    for (float t = 0; holder && t < SLIDE_SECONDS; t += eng::Time::unscaledDeltaTime()) {
        float k = t / SLIDE_SECONDS;
        // Eases out: at half the time k is 0.75, so a step of 1 has moved the holder 810 of 1080
        // to the left.
        k = 1 - (1 - k) * (1 - k);
        holder->SetLocalPosition({-static_cast<float>(step) * pageWidth * k, y, 0});
        co_await eng::NextFrame();
    }
    Done();
    SetWait();
}

// The holder jumps back to the centre and the middle page takes the chapter that has just slid in,
// both without a frame between, so the swap does not show.
void SelectLevelPanel::Done() {
    toLeft_ = toRight_ = false;
    if (auto* holder = pagesHolder.Get()) holder->SetLocalPosition({0, holder->localPosition().y, 0});
    if (listPages.size() > 1 && listPages[1]) listPages[1]->SetUp(chapter);
}

// The neighbours need their new chapters before the next Turn, which reads chap from them.
void SelectLevelPanel::SetWait() {
    isWaitting = false;
    if (!listPages.empty() && listPages[0]) listPages[0]->SetUp(prevChap);
    if (listPages.size() > 2 && listPages[2]) listPages[2]->SetUp(nextChap);
}

void SelectLevelPanel::OnClickHome() {
    PlaySfx(SFX::clickSFX, 1);
    if (auto* home = Home::Instance.Get()) {
        home->SetUp();
        home->Show();
    }
    Deactive();
}

// Plays the level found when the list was opened, whatever page is shown now.
void SelectLevelPanel::OnClickPlayBtn() {
    if (auto* c = Controller::Instance.Get()) c->PlayChallenge(currentLevel, GameMode::ReverOroz, false);
    PlaySfx(SFX::homeClick, 1);
    Close();
}

void SelectLevelPanel::Close() {
    PlaySfx(SFX::popUpClose, 0.5f);
    if (auto* back = BackButtonController::Instance.Get()) back->UnRegister(this);
    Deactive();
}

// The chapters, flags and current level are not registered, as SetUp sets them at each opening.
void SelectLevelPanel::Bind(eng::ClassBuilder<SelectLevelPanel>& b) {
    b.Base<Panel>()
        .Field("sController", &SelectLevelPanel::sController)
        .Field("unlockLevelSprite", &SelectLevelPanel::unlockLevelSprite)
        .Field("lockLevelSprite", &SelectLevelPanel::lockLevelSprite)
        .Field("currentLevelSprite", &SelectLevelPanel::currentLevelSprite)
        .Field("listPages", &SelectLevelPanel::listPages)
        .Field("chapterTmp", &SelectLevelPanel::chapterTmp)
        .Field("levelPlayTmp", &SelectLevelPanel::levelPlayTmp)
        .Field("pagesHolder", &SelectLevelPanel::pagesHolder)
        .Field("pageWidth", &SelectLevelPanel::pageWidth)
        .Method("OnClickNext", &SelectLevelPanel::OnClickNext)
        .Method("OnClickPrevious", &SelectLevelPanel::OnClickPrevious)
        .Method("OnClickHome", &SelectLevelPanel::OnClickHome)
        .Method("OnClickPlayBtn", &SelectLevelPanel::OnClickPlayBtn);
}

}  // namespace game
