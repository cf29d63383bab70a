/*
 * Drives the heart clock and the panel that gives or sells hearts. HeartController ticks at a
 * fixed interval, at start and on regaining focus; each tick lets GameController::CheckHeart do
 * the refill, announces the counts before and after, and redraws the panel if it is open.
 * HeartPanel keeps no count of its own: it reads PrefInfo at every redraw and takes its countdown
 * from HeartController.
 */
#include "game/economy/HeartPanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Localization.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinShopPanel.h"
#include "game/services/MessagePanel.h"
#include "game/services/ScreenServices.h"

namespace game {

// --- the ticker ---

long HeartController::SecondsToNextHeart() {
    if (PrefInfo::GetHeart() >= PrefInfo::TotalExtraLife()) return 0;
    // REFILLTIME is in minutes, counted from the last lost heart's stored time. With 30, a time
    // 600 seconds back leaves 1800 - 600 = 1200; an overdue heart gives 0, never a negative wait.
    int64_t due = PrefInfo::GetLastDieTime().ToSeconds() + GameController::REFILLTIME * 60;
    return static_cast<long>(std::max<int64_t>(due - eng::clock::Current().Now().ToSeconds(), 0));
}

std::string HeartController::NextHeartText() {
    if (PrefInfo::GetHeart() >= PrefInfo::TotalExtraLife()) return "";
    long s = SecondsToNextHeart();
    char buf[32];
    // 3725 seconds read "1:02:05" and 125 read "02:05"; the hours appear only from one hour up.
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%02ld:%02ld", s / 60, s % 60);
    return buf;
}

void HeartController::Awake() {
    // The first controller stays; a later one destroys its whole game object and returns before it
    // can tick.
    if (Instance && Instance.Get() != this) {
        gameObject()->world()->Destroy(gameObject());
        return;
    }
    Instance = this;
    Tick();
}

void HeartController::Update() {
    // Unscaled time keeps the hearts refilling while the game is paused at time scale 0.
    timer_ -= eng::Time::unscaledDeltaTime();
    if (timer_ > 0) return;
    // Set to the full interval and not added to, so one long frame causes one tick and not a
    // burst.
    timer_ = TICK_SECONDS;
    Tick();
}

void HeartController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    // Hearts may have come due while the app was away, so it ticks at once and starts a new
    // interval.
    timer_ = TICK_SECONDS;
    Tick();
}

void HeartController::Tick() {
    // Read on both sides of CheckHeart, as the difference is the only sign here that hearts were
    // added.
    int before = PrefInfo::GetHeart();
    if (auto* gc = GameController::Instance.Get()) gc->CheckHeart();
    int now = PrefInfo::GetHeart();
    if (now > before) {
        eng::Log("ADD HEART " + std::to_string(now));
    }
    // Sent on every tick, changed or not; listeners compare the two counts.
    Announce(HeartClockTicked{before, now});
    if (auto* panel = HeartPanel::Instance.Get(); panel && panel->IsOpen()) panel->UpdateHeart();
}

void HeartController::Bind(eng::ClassBuilder<HeartController>& b) {
    b.Method("Tick", &HeartController::Tick);
}

// --- the panel ---

void HeartPanel::SetUp() {
    // Refills that are due are credited first, so the panel opens with the current count.
    if (auto* gc = GameController::Instance.Get()) gc->CheckHeart();
    UpdateHeart();
    // A price of 0 turns the coin refill off: the button is hidden and OnBuyHeart returns early.
    widgets::SetVisible(refillButton, heartPrice > 0);
    widgets::SetLocalizedText(priceText, std::to_string(heartPrice) + " <sprite=0>");
    Show();
}

void HeartPanel::UpdateHeart() {
    int n = PrefInfo::GetHeart();
    // With 2 hearts, icons 0 and 1 show and the rest are hidden.
    for (size_t i = 0; i < hearts.size(); ++i) widgets::SetVisible(hearts[i], static_cast<int>(i) < n);
    // A video heart is offered only while there is room for it.
    widgets::SetVisible(videoButton, n < PrefInfo::TotalExtraLife());
    ShowNextHeart();
}

void HeartPanel::ShowNextHeart() {
    std::string time = HeartController::NextHeartText();
    widgets::SetLocalizedText(liveText, time.empty() ? eng::Localization::Get("/Hearts/Full")
                                                     : eng::Localization::Get("/Hearts/NextHeart") + " " + time);
}

void HeartPanel::Update() {
    // Redrawn each frame so that the countdown moves between the controller's ticks.
    ShowNextHeart();
}

void HeartPanel::GetHeart() {
    PlaySfx(SFX::clickSFX, 1);
    // The video can outlast the panel, so the callback holds a reference it can test and not a
    // bare pointer.
    eng::Ref<HeartPanel> self = this;
    auto paid = [self](bool) {
        if (!self) return;
        int most = PrefInfo::TotalExtraLife();
        // A negative count is treated as 0 before adding, and the cap covers hearts refilled
        // during the video: 5 of 5 stays 5.
        PrefInfo::SetHeart(std::min(std::max(PrefInfo::GetHeart(), 0) + 1, most));
        self->UpdateHeart();
        if (auto* message = MessagePanel::Instance.Get())
            message->SetUp(eng::Localization::Get("/Message/ReceiveHeartText"), "MESSAGE", false);
        self->StartRoutine(self->CloseAfterReward());
    };
    if (auto* ads = AdsSdkController::Instance.Get()) ads->ShowVideo(paid, "1 heart", ClosedEarlyMessage);
}

eng::Routine HeartPanel::CloseAfterReward() {
    // Leaves the new heart visible for half a second of real time, even at time scale 0.
    co_await eng::WaitRealtime(0.5f);
    Close();
}

void HeartPanel::OnBuyHeart() {
    PlaySfx(SFX::clickSFX, 1);
    if (heartPrice <= 0) return;
    CoinManager* coins = CoinManager::Instance.Get();
    int have = coins ? coins->GetCoin() : PrefInfo::GetCoin();
    if (have < heartPrice) {
        if (auto* missing = UINotEnoughCoins::instance.Get()) missing->SetUp(heartPrice - have);
        return;
    }
    // Paying through the manager keeps its cached balance and the counters right; the record is
    // written directly only when there is no manager.
    if (coins)
        coins->AddCoin(-heartPrice);
    else
        PrefInfo::SetCoin(have - heartPrice);
    // A purchase fills all the hearts, unlike the video, which gives one.
    PrefInfo::SetHeart(PrefInfo::TotalExtraLife());
    UpdateHeart();
    Close();
}

void HeartPanel::Bind(eng::ClassBuilder<HeartPanel>& b) {
    b.Base<Panel>()
        .Field("hearts", &HeartPanel::hearts)
        .Field("liveText", &HeartPanel::liveText)
        .Field("priceText", &HeartPanel::priceText)
        .Field("heartPrice", &HeartPanel::heartPrice, eng::Range(0, 100000))
        .Field("refillButton", &HeartPanel::refillButton)
        .Field("videoButton", &HeartPanel::videoButton)
        .Method("SetUp", &HeartPanel::SetUp)
        .Method("GetHeart", &HeartPanel::GetHeart)
        .Method("OnBuyHeart", &HeartPanel::OnBuyHeart);
}

}  // namespace game
