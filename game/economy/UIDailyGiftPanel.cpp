/*
 * Two stored values drive the gift: the date of the last claim and the position in the cycle.
 * Setup reads both and gives tiles, buttons and badges their look, and Claim pays the gift and
 * then writes both. The panel and the manager sit on the same object and reach each other through
 * their static Instance. A claim starts the panel's countdown, and when that runs out at midnight
 * it calls Setup again, which offers the next gift.
 */
#include "game/economy/UIDailyGiftPanel.h"

#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "game/economy/Rewards.h"
#include "game/services/ScreenServices.h"
#include "game/ui/Home.h"
#include "game/ui/ScreenRules.h"

namespace game {

// --- tiles ---

void UIDailyBtnGroup::Setup(int id, int value) {
    // Ids count from 0, so tile 0 reads day 1.
    widgets::SetLocalizedText(dayText, eng::Localization::Get("/Daily/Day") + " " + std::to_string(id + 1));
    widgets::SetText(rewardText, "x" + std::to_string(value));
}

// Stops both the sprite timer and the motion. A timer left running would keep putting the today
// sprites over a claimed or later day's picture.
void UIDailyBtnGroup::StopBlink() {
    CancelInvoke("ChangeSprite");
    if (eng::Component* a = anim.Get()) a->SetEnabled(false);
}

void UIDailyBtnGroup::ActiveNoClaim(bool activeAura) {
    if (!activeAura) {
        StopBlink();
        widgets::SetVisible(tickComplete, false);
        widgets::SetSprite(dayImg, doneSprite);
        return;
    }
    widgets::SetVisible(tickComplete, false);
    widgets::SetSprite(dayImg, todaySprite);
    // Matches the todaySprite just set, so the first tick, 0.2 s later, switches to todaySprite2.
    change = false;
    if (eng::Component* a = anim.Get()) a->SetEnabled(true);
    // Setup can run many times on the same tile. Cancelling first leaves a single timer instead of
    // adding another.
    CancelInvoke("ChangeSprite");
    InvokeRepeating(
        "ChangeSprite", [this] { ChangeSprite(); }, BLINK_SECONDS, BLINK_SECONDS);
}

void UIDailyBtnGroup::DeactiveNoClaimed() {
    StopBlink();
    widgets::SetVisible(tickComplete, false);
    widgets::SetSprite(dayImg, tomorrowSprite);
}

void UIDailyBtnGroup::DeactiveClaim() {
    StopBlink();
    widgets::SetVisible(tickComplete, true);
    widgets::SetSprite(dayImg, doneSprite);
}

void UIDailyBtnGroup::ChangeSprite() {
    change = !change;
    widgets::SetSprite(dayImg, change ? todaySprite2 : todaySprite);
}

void UIDailyBtnGroup::Bind(eng::ClassBuilder<UIDailyBtnGroup>& b) {
    b.Field("dayImg", &UIDailyBtnGroup::dayImg)
        .Field("dayText", &UIDailyBtnGroup::dayText)
        .Field("rewardText", &UIDailyBtnGroup::rewardText)
        .Field("tickComplete", &UIDailyBtnGroup::tickComplete)
        .Field("todaySprite", &UIDailyBtnGroup::todaySprite)
        .Field("todaySprite2", &UIDailyBtnGroup::todaySprite2)
        .Field("doneSprite", &UIDailyBtnGroup::doneSprite)
        .Field("tomorrowSprite", &UIDailyBtnGroup::tomorrowSprite)
        .Field("anim", &UIDailyBtnGroup::anim);
}

// --- the rules ---

int DailyRewardManager::DaysBetween(const eng::DateTime& a, const eng::DateTime& b) {
    // Drops the time of day so that calendar days are counted, not spans of 24 hours: from 23:50
    // on the 3rd to 00:10 on the 4th is 1. The result is negative when b is the earlier date.
    eng::DateTime dayA{a.year, a.month, a.day}, dayB{b.year, b.month, b.day};
    return static_cast<int>((dayB.ToSeconds() - dayA.ToSeconds()) / 86400);
}

std::optional<eng::DateTime> DailyRewardManager::LastClaimDate() {
    std::string text = PrefInfo::TimeLastDayLogin();
    if (text.empty()) return std::nullopt;
    if (auto date = PrefInfo::ParseDate(text)) return date;
    eng::LogError("daily gift: \"LastDayLogin\" holds \"" + text +
                  "\", which is not a date; it is dropped and today's gift is offered");
    // Clearing the stored text makes later calls return at the empty check, so the error is not
    // logged again at every evaluation.
    PrefInfo::SaveTimeLastLogin("");
    return std::nullopt;
}

int DailyRewardManager::CycleIndex() {
    int index = PrefInfo::CurrentDailyIndex();
    if (index >= 0 && index < DAYS) return index;
    eng::LogError("daily gift: stored day " + std::to_string(index) + " is outside the cycle; starting again at day 1");
    // The reset is stored as well as returned, so later reads agree with it. Callers still check
    // the result against their lists, which may hold fewer than seven entries.
    PrefInfo::SetInt(prefkey::CurrentDailyIndex, 0);
    return 0;
}

bool DailyRewardManager::ClaimedToday() {
    // With a claim dated the 10th and the clock at the 8th, the difference is -2 and no gift is
    // offered. Without a stored date the result is false and the date is not read.
    auto last = LastClaimDate();
    // A claim dated after today (the clock was turned back) counts as today's.
    return last && DaysBetween(*last, eng::clock::Current().Now()) <= 0;
}

void DailyRewardManager::Start() {
    Instance = this;
    InitUI();
    Setup();
}

void DailyRewardManager::InitUI() {
    // Stops at the shorter list, so a tile without an amount keeps the texts it has.
    for (size_t i = 0; i < groupRewardList.size() && i < dailyGiftsList.size(); ++i)
        if (auto* tile = groupRewardList[i].Get()) tile->Setup(static_cast<int>(i), dailyGiftsList[i]);
}

// A claimed day leaves the claim button visible but disabled with its claimed picture, while the
// button for the doubled gift disappears.
void DailyRewardManager::SetClaimable(bool claimable) {
    widgets::SetInteractable(clampBtn, claimable);
    if (eng::Component* button = clampBtn.Get())
        widgets::SetSprite(widgets::FirstImageIn(button->gameObject()), claimable ? normalSprite : claimedSprite);
    widgets::SetVisible(x2RewardBtn, claimable);
}

void DailyRewardManager::Setup() {
    int idx = CycleIndex();
    auto last = LastClaimDate();
    timeSpan = last ? DaysBetween(*last, eng::clock::Current().Now()) : -1;
    bool claimed = ClaimedToday();
    SetClaimable(!claimed);
    ShowNoti(!claimed);
    // With idx 2 and nothing claimed today, tiles 0 and 1 are ticked, tile 2 blinks and the rest
    // wait. With idx 2 and today's gift claimed, tile 2 waits like the later ones, because the
    // index then already points at the next gift.
    for (size_t i = 0; i < groupRewardList.size(); ++i) {
        UIDailyBtnGroup* tile = groupRewardList[i].Get();
        if (!tile) continue;
        int day = static_cast<int>(i);
        if (day < idx)
            tile->DeactiveClaim();
        else if (day == idx && !claimed)
            tile->ActiveNoClaim(true);
        else
            tile->DeactiveNoClaimed();
    }
    // The cycle was completed today: every day shows its tick until tomorrow.
    if (claimed && idx == 0 && last) CompleteAllGift();
    // Resumes the countdown for a day claimed earlier, for example when the panel is opened again.
    if (claimed)
        if (auto* panel = UIDailyGiftPanel::Instance.Get(); panel && panel->IsOpen()) panel->StartCountdown();
}

void DailyRewardManager::OnClickClaimBtn() {
    PlaySfx(SFX::clickAnswer, 1);
    Claim(false);
    PlaySfx(SFX::clickSFX, 1);
}

void DailyRewardManager::OnClickX2RewardBtn() {
    PlaySfx(SFX::clickSFX, 1);
    // The doubled gift is paid first, whatever the video then does.
    OnX2Reward();
    if (!IsTestBuild()) ShowVideoIgnoringResult("doubled daily gift");
}

void DailyRewardManager::OnX2Reward() {
    Claim(true);
}

void DailyRewardManager::Claim(bool x2) {
    if (ClaimedToday()) return;  // a second tap, or a second way, pays nothing
    // Read before the index is moved on below, since the tile to tick and the amount to pay belong
    // to the day being claimed.
    int idx = CycleIndex();
    SetClaimable(false);
    ShowNoti(false);
    if (idx < static_cast<int>(groupRewardList.size()))
        if (auto* tile = groupRewardList[static_cast<size_t>(idx)].Get()) tile->DeactiveClaim();
    OnRewardClaim(idx, x2);
    // The date closes today for ClaimedToday, and the index call selects the gift for the next
    // day. Both are needed: the date alone would offer the same gift again.
    PrefInfo::SaveTimeLastLogin(PrefInfo::DateText(eng::clock::Current().Now()));
    PrefInfo::SetCurrentDailyGiftIndex();
    timeSpan = 0;
}

void DailyRewardManager::OnRewardClaim(int currentDay, bool x2) {
    if (auto* panel = UIDailyGiftPanel::Instance.Get()) panel->StartCountdown();
    // A day beyond the list pays 1. With the default list, day index 6 pays 8, or 16 when doubled.
    int amount =
        currentDay < static_cast<int>(dailyGiftsList.size()) ? dailyGiftsList[static_cast<size_t>(currentDay)] : 1;
    if (x2) amount *= 2;
    PrefInfo::SetHint(amount);
    // The icons fly from the claimed tile, or from the manager's own place when that tile does not
    // exist.
    UIDailyBtnGroup* tile = currentDay < static_cast<int>(groupRewardList.size())
                                ? groupRewardList[static_cast<size_t>(currentDay)].Get()
                                : nullptr;
    FlyReward(amount, tile ? tile->transform() : transform(), flyTarget, RewardIcon::Hint);
    PlayCoinSound();
}

void DailyRewardManager::ShowNoti(bool isShow) {
    eng::Log(std::string("Show noti ") + (isShow ? "True" : "False"));
    widgets::SetVisible(notiClaimReward, isShow);
    widgets::SetVisible(haveGift, isShow);
    widgets::SetVisible(offSprite, !isShow);
}

void DailyRewardManager::CompleteAllGift() {
    // Setup calls this after its loop, which at index 0 on a claimed day has just given every tile
    // the look of a later day. The ticks replace that look.
    for (auto& tile : groupRewardList)
        if (tile) tile->DeactiveClaim();
    ShowNoti(false);
}

void DailyRewardManager::Bind(eng::ClassBuilder<DailyRewardManager>& b) {
    b.Field("dailyGiftsList", &DailyRewardManager::dailyGiftsList)
        .Field("clampBtn", &DailyRewardManager::clampBtn)
        .Field("x2RewardBtn", &DailyRewardManager::x2RewardBtn)
        .Field("claimText", &DailyRewardManager::claimText)
        .Field("groupRewardList", &DailyRewardManager::groupRewardList)
        .Field("normalSprite", &DailyRewardManager::normalSprite)
        .Field("claimedSprite", &DailyRewardManager::claimedSprite)
        .Field("notiClaimReward", &DailyRewardManager::notiClaimReward)
        .Field("offSprite", &DailyRewardManager::offSprite)
        .Field("haveGift", &DailyRewardManager::haveGift)
        .Field("flyTarget", &DailyRewardManager::flyTarget)
        .Method("OnClickClaimBtn", &DailyRewardManager::OnClickClaimBtn)
        .Method("OnClickX2RewardBtn", &DailyRewardManager::OnClickX2RewardBtn);
}

// --- the panel ---

void UIDailyGiftPanel::PostInit() {
    Instance = this;
    hintStock_ = Listen<HintStockChanged>(
        [this](const HintStockChanged& e) { ShowHintStock(PrefInfo::PanelHintText(e.stock)); });
    if (auto* manager = gameObject()->GetComponent<DailyRewardManager>()) {
        // Also set in Start, but SetUp and the countdown may look for the manager before its Start
        // has run.
        DailyRewardManager::Instance = manager;
        manager->InitUI();
        manager->Setup();
    }
}

void UIDailyGiftPanel::SetUp() {
    Home* home = Home::Instance.Get();
    // The panel does not open once the home screen reports isStarted. Without a home screen it
    // opens.
    if (home && home->isStarted) return;
    // Must come before the manager's Setup, which starts the countdown only for an open panel;
    // StartCountdown also returns at once while the object is inactive.
    Show();
    if (auto* manager = DailyRewardManager::Instance.Get()) {
        manager->InitUI();
        manager->Setup();
    }
    ShowHintStock(PrefInfo::PanelHintText(PrefInfo::TotalHint()));
    // Undoes what an earlier countdown left on screen. On a claimed day UpdateTimer sets the
    // opposite visibility itself.
    if (!DailyRewardManager::ClaimedToday()) {
        widgets::SetVisible(eng::Ref<eng::GameObject>(widgets::ObjectOf(countdownText)), false);
        widgets::SetVisible(notiText, false);
        widgets::SetVisible(eng::Ref<eng::GameObject>(widgets::ObjectOf(claimText)), true);
    }
}

void UIDailyGiftPanel::StartCountdown() {
    if (!gameObject()->activeInHierarchy()) return;
    // Only one routine may write countdownText, so a running one is replaced.
    if (countdown_) StopRoutine(countdown_);
    countdown_ = StartRoutine(UpdateTimer());
}

eng::Routine UIDailyGiftPanel::UpdateTimer() {
    // Fixed once for the whole countdown. Recomputed in the loop, it would jump to the following
    // midnight and the countdown would never end.
    nextDay = rules::NextMidnight(eng::clock::Current().Now());
    widgets::SetVisible(eng::Ref<eng::GameObject>(widgets::ObjectOf(countdownText)), true);
    widgets::SetVisible(notiText, true);
    widgets::SetVisible(eng::Ref<eng::GameObject>(widgets::ObjectOf(claimText)), false);
    for (;;) {
        // The rest is taken from the clock at each pass, not counted down, so late wake-ups do not
        // add up. An empty text means that midnight has been reached.
        std::string left = rules::CountdownText(eng::clock::Current().Now(), nextDay);
        if (left.empty()) break;
        widgets::SetText(countdownText, left);
        co_await eng::WaitRealtime(1);
    }
    // Midnight: the next gift is there.
    countdown_ = 0;
    // Runs after countdown_ is cleared, because Setup can reach StartCountdown, which stops the
    // routine that countdown_ names.
    if (auto* manager = DailyRewardManager::Instance.Get()) manager->Setup();
    widgets::SetVisible(eng::Ref<eng::GameObject>(widgets::ObjectOf(countdownText)), false);
    widgets::SetVisible(notiText, false);
    widgets::SetVisible(eng::Ref<eng::GameObject>(widgets::ObjectOf(claimText)), true);
}

void UIDailyGiftPanel::ToHome() {
    Close();
    PlaySfx(SFX::clickSFX, 1);
    if (auto* gc = GameController::Instance.Get()) gc->Close();
    RequestInterstitial();
}

void UIDailyGiftPanel::Bind(eng::ClassBuilder<UIDailyGiftPanel>& b) {
    b.Base<Panel>()
        .Field("totalHintText", &UIDailyGiftPanel::totalHintText)
        .Field("countdownText", &UIDailyGiftPanel::countdownText)
        .Field("claimText", &UIDailyGiftPanel::claimText)
        .Field("notiText", &UIDailyGiftPanel::notiText)
        .Field("claimBtn", &UIDailyGiftPanel::claimBtn)
        .Method("SetUp", &UIDailyGiftPanel::SetUp)
        .Method("ToHome", &UIDailyGiftPanel::ToHome);
}

}  // namespace game
