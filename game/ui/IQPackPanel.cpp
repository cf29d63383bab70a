/*
 * Opens IQ packs as the main series advances and shows that progress on the pack list and on the
 * home badge. The panel's PostInit turns the stored threshold text into unlockPack and hands each
 * button its own threshold. Buttons and badge then compare those thresholds with the main-series
 * unlocked level, which they read afresh on each SetUp. Completion is a stored flag per pack id.
 * PostInit has to run before the buttons are set up, or they compare against their default
 * threshold.
 */
#include "game/ui/IQPackPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/Localization.h"
#include "game/core/PrefInfo.h"
#include "game/services/MessagePanel.h"
#include "game/services/ScreenServices.h"
#include "game/ui/Home.h"
#include "game/ui/ScreenRules.h"

namespace game {
namespace {
// Packs are gated by progress in the main series (ReverOroz), not by progress inside the packs.
int Unlocked() {
    return PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz);
}
}  // namespace

void IQPackPanel::PostInit() {
    Instance = this;
    unlock_iq_pack = PrefInfo::GetText(prefkey::UnlockIQPack);
    // Null entries and placeholders with a negative id do not count as packs, so they ask for no
    // threshold.
    size_t packs =
        static_cast<size_t>(std::count_if(iQPackButtons.begin(), iQPackButtons.end(),
                                          [](const eng::Ref<IQPackButton>& b) { return b && b->idPack >= 0; }));
    std::string error;
    // At least one threshold is requested even when no button has a pack, because the loop below
    // falls back on unlockPack.back(), which needs a non-empty list.
    unlock_iq_pack_list = rules::ParseUnlockList(unlock_iq_pack, std::max<size_t>(packs, 1), error);
    if (!error.empty())
        eng::Log("unlock iqPack: \"" + unlock_iq_pack + "\" is not usable (" + error + "); using " +
                 rules::DEFAULT_IQ_PACK_UNLOCKS);
    unlockPack.clear();
    unlockPack.assign(unlock_iq_pack_list.begin(), unlock_iq_pack_list.end());
    for (auto& button : iQPackButtons) {
        if (!button || button->idPack < 0) continue;
        size_t i = static_cast<size_t>(button->idPack);
        // A pack beyond the end of the list takes the last threshold: with {30, 50}, pack 3 opens
        // at 50.
        button->levelUnlock = i < unlockPack.size() ? unlockPack[i] : unlockPack.back();
    }
}

void IQPackPanel::OnClickExitBtn() {
    Close();
    if (auto* home = Home::Instance.Get()) {
        // Home is rebuilt before it is activated, so it appears with current progress.
        home->SetUp();
        home->Active();
    }
}

void IQPackPanel::Bind(eng::ClassBuilder<IQPackPanel>& b) {
    b.Base<Panel>()
        .Field("iQPackButtons", &IQPackPanel::iQPackButtons)
        .Field("totalPackAvalble", &IQPackPanel::totalPackAvalble)
        .Method("OnClickExitBtn", &IQPackPanel::OnClickExitBtn);
}

bool IQPackButton::IsComplete() const {
    // The id check comes first, so a placeholder is never complete and no flag is looked up for a
    // negative id.
    return idPack >= 0 && PrefInfo::GetInt(prefkey::CompletePack, std::to_string(idPack)) == 1;
}

void IQPackButton::SetUp() {
    // A placeholder gets only its text and locked picture; the early return leaves its completion
    // widgets as they were.
    if (idPack == -1) {
        widgets::SetText(unlockText, eng::Localization::Get("/Common/ComingSoonText"));
        widgets::SetSprite(mainImg, lockPackImg);
        return;
    }
    widgets::SetText(unlockText, eng::Localization::Get("/IQPack/UnlockAt") + " " + std::to_string(levelUnlock));
    int u = Unlocked();
    currentLevel = static_cast<float>(u);
    // Reaching the threshold is enough: with levelUnlock 30, an unlocked level of 30 opens the
    // pack and 29 does not.
    bool open = u >= levelUnlock;
    bool complete = IsComplete();
    widgets::SetSprite(mainImg, open ? unlockPackImg : lockPackImg, true);
    widgets::SetSprite(completeImg, complete ? completeSprite : normalSprite, true);
    // The "unlock at" line stays only on packs that are neither open nor complete. ObjectOf is
    // called only when the text reference is set.
    widgets::SetVisible(unlockText ? eng::Ref<eng::GameObject>(widgets::ObjectOf(unlockText)) : nullptr,
                        !complete && !open);
    if (complete) widgets::SetText(completeText, "");
    widgets::SetVisible(completeObj, complete);
}

void IQPackButton::OnClickBtn() {
    PlaySfx(SFX::clickSFX, 1);
    if (idPack == -1) {
        MessagePanel::ShowMessage(eng::Localization::Get("/Common/AvailableNextUpdateText"));
        return;
    }
    // Test builds skip the threshold, so there any pack with a real id can be started.
    if (Unlocked() >= levelUnlock || IsTestBuild()) {
        auto* gc = GameController::Instance.Get();
        if (!gc) return;
        // The pack id and the three hearts are stored before gc->SetUp starts the level.
        gc->currentIQPack = idPack;
        gc->currentHeart = 3;
        if (auto* list = IQPackPanel::Instance.Get()) list->Close();
        // Packs hold ten consecutive levels, counted from 1: pack 0 starts at level 1, pack 2 at
        // level 21.
        gc->SetUp(10 * idPack + 1, GameMode::iqPack);
        return;
    }
    MessagePanel::ShowMessage(eng::Localization::Get("/IQPack/UnlockAt") + " " + std::to_string(levelUnlock));
}

void IQPackButton::Bind(eng::ClassBuilder<IQPackButton>& b) {
    b.Field("idPack", &IQPackButton::idPack)
        .Field("unlockText", &IQPackButton::unlockText)
        .Field("completeText", &IQPackButton::completeText)
        .Field("mainImg", &IQPackButton::mainImg)
        .Field("completeImg", &IQPackButton::completeImg)
        .Field("lockPackImg", &IQPackButton::lockPackImg)
        .Field("unlockPackImg", &IQPackButton::unlockPackImg)
        .Field("normalSprite", &IQPackButton::normalSprite)
        .Field("completeSprite", &IQPackButton::completeSprite)
        .Field("completeObj", &IQPackButton::completeObj)
        .Method("OnClickBtn", &IQPackButton::OnClickBtn);
}

// Counts thresholds rather than buttons, so the result can exceed totalPackAvalble; SetUp caps it.
// With {30, 50, 70} and level 50 reached, it returns 2.
int IQPackBadge::TotalPackUnlocked() const {
    auto* packs = IQPackPanel::Instance.Get();
    if (!packs) return 0;
    int u = Unlocked();
    return static_cast<int>(
        std::count_if(packs->unlockPack.begin(), packs->unlockPack.end(), [&](int t) { return t <= u; }));
}

void IQPackBadge::SetUp() {
    auto* packs = IQPackPanel::Instance.Get();
    int u = Unlocked();
    if (packs && !packs->unlockPack.empty() && packs->unlockPack[0] < u) {
        int complete = 0;
        for (int p = 0; p < packs->totalPackAvalble; ++p)
            if (PrefInfo::GetInt(prefkey::CompletePack, std::to_string(p)) == 1) ++complete;
        // The badge shows while fewer packs are complete than are open. The cap keeps thresholds
        // of packs that do not exist yet from holding it on: six reached, five existing and five
        // complete hides it.
        widgets::SetVisible(notiObj, complete < std::min(TotalPackUnlocked(), packs->totalPackAvalble));
    }
    // Without a panel or a parsed list, the badge's own levelUnlockIQPack decides the button's
    // look.
    int gate = packs && !packs->unlockPack.empty() ? packs->unlockPack[0] : levelUnlockIQPack;
    if (u < gate)
        widgets::SetButtonSprites(button, lockNormal, lockPress);
    else
        widgets::SetButtonSprites(button, unlockNormal, unlockPress);
}

void IQPackBadge::Bind(eng::ClassBuilder<IQPackBadge>& b) {
    b.Field("iqPackBtn", &IQPackBadge::iqPackBtn)
        .Field("notiObj", &IQPackBadge::notiObj)
        .Field("button", &IQPackBadge::button)
        .Field("lockNormal", &IQPackBadge::lockNormal)
        .Field("lockPress", &IQPackBadge::lockPress)
        .Field("unlockNormal", &IQPackBadge::unlockNormal)
        .Field("unlockPress", &IQPackBadge::unlockPress)
        .Field("levelUnlockIQPack", &IQPackBadge::levelUnlockIQPack);
}

}  // namespace game
