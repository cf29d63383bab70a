/*
 * Keeps the counters in step with the stored balances. Coin and gem changes set the cached value,
 * write it to PrefInfo and end in UpdateText, which pushes the numbers to the panels, each pulsing
 * its icon if active. The coin counter shows the balance less inFlight_, which ShowStored sets and
 * CoinsArrived brings down.
 */
#include "game/economy/CoinManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/PrefInfo.h"

namespace game {
namespace {
// Index -1 matches every panel; an index outside the list matches none, and dead references are
// skipped.
void SetShown(std::vector<eng::Ref<CoinPanel>>& panels, int index, bool shown) {
    for (size_t i = 0; i < panels.size(); ++i)
        if (auto* p = panels[i].Get(); p && (index == -1 || static_cast<int>(i) == index))
            p->gameObject()->SetActive(shown);
}
}  // namespace

void CoinPanel::UpdateCoin(const std::string& amount) {
    widgets::SetText(coinText, amount);
    CoinEffect();
}

void CoinPanel::CoinEffect() {
    if (!gameObject()->activeInHierarchy()) return;
    // A running pulse is stopped first, so two routines never scale the same icon.
    if (pulse_) StopRoutine(pulse_);
    pulse_ = StartRoutine(Pulse());
}

eng::Routine CoinPanel::Pulse() {
    eng::Transform* icon = coinTransform.Get();
    constexpr float QUARTER = 0.7853982f, THREE_QUARTERS = 2.3561945f, STEP = 0.31415927f;
    for (float angle = QUARTER; angle < THREE_QUARTERS;) {
        // The angle advances before it is used, so the first frame is already at about 1.23 and
        // the middle ones reach about 1.33.
        angle += STEP;
        float s = std::sin(angle) + 0.34f;
        if (icon) icon->SetLocalScale({s, s, s});
        co_await eng::NextFrame();
    }
    if (icon) icon->SetLocalScale({1, 1, 1});
    co_await eng::NextFrame();
    // Cleared at the end so that CoinEffect does not stop a routine that has already finished.
    pulse_ = 0;
}

void CoinPanel::Bind(eng::ClassBuilder<CoinPanel>& b) {
    b.Field("coinText", &CoinPanel::coinText)
        .Field("coinTransform", &CoinPanel::coinTransform)
        .Method("OpenShop", &CoinPanel::OpenShop);
}

void CoinManager::Awake() {
    Instance = this;
    currentCoin = PrefInfo::GetCoin();
    currentGem = PrefInfo::GetGem();
    UpdateText();
}

// Stored before shown: a balance on screen is one a restart gives back.
void CoinManager::UpdateCoin(int coin) {
    currentCoin = coin;
    PrefInfo::SetCoin(coin);
    UpdateText();
}

void CoinManager::ShowStored(int arriving) {
    currentCoin = PrefInfo::GetCoin();
    // With 120 stored and 50 arriving the counter shows 70; 200 arriving is cut to 120 and shows
    // 0. The inner max keeps clamp's upper bound from falling below its lower one.
    inFlight_ = std::clamp(arriving, 0, std::max(0, currentCoin));
    UpdateText();
}

void CoinManager::CoinsArrived(int coins) {
    if (coins <= 0 || inFlight_ == 0) return;
    // Stops at 0, so the counter cannot run past the balance when more coins land than were
    // awaited.
    inFlight_ = std::max(0, inFlight_ - coins);
    UpdateText();
}

void CoinManager::UpdateGem(int gem) {
    currentGem = gem;
    PrefInfo::SetGem(gem);
    UpdateText();
}

void CoinManager::UpdateText() {
    for (auto& p : coinPanels)
        if (p) p->UpdateCoin(std::to_string(currentCoin - inFlight_));
    for (auto& p : gemPanels)
        if (p) p->UpdateCoin(std::to_string(currentGem));
}

void CoinManager::Show(int index) {
    SetShown(coinPanels, index, true);
}
void CoinManager::Hide(int index) {
    SetShown(coinPanels, index, false);
}

void CoinManager::ShowGem(int index) {
    // Showing a single gem panel hides the others first; for -1 that would be wasted work.
    if (index != -1) HideGem(-1);
    SetShown(gemPanels, index, true);
}

void CoinManager::HideGem(int index) {
    SetShown(gemPanels, index, false);
}

void CoinManager::Bind(eng::ClassBuilder<CoinManager>& b) {
    b.Field("coinPanels", &CoinManager::coinPanels)
        .Field("gemPanels", &CoinManager::gemPanels)
        .Method("AddCoin", &CoinManager::AddCoin)
        .Method("Show", &CoinManager::Show)
        .Method("Hide", &CoinManager::Hide);
}

}  // namespace game
