#pragma once
// The coin and gem balances and the counters that show them. The player record is the truth;
// the balances here are its cache, loaded at start and written through on every change.

#include <string>
#include <vector>
#include "engine/data/ClassBuilder.h"

#include "engine/core/Component.h"
#include "game/core/PrefInfo.h"
#include "game/panels/Widgets.h"

namespace game {

/// One on-screen counter: its number and the icon that pulses when the number changes.
class CoinPanel : public eng::Component {
    ENG_CLASS(CoinPanel)

public:
    widgets::TextRef coinText;
    eng::Ref<eng::Transform> coinTransform;

    void UpdateCoin(const std::string& amount);
    /// Pulses the icon (about 1.34 at its widest, five frames) when the counter is shown.
    void CoinEffect();
    void Show() { gameObject()->SetActive(true); }
    void Active() { Show(); }
    void Hide() { gameObject()->SetActive(false); }
    void Deactive() { Hide(); }
    void OpenShop() {}

    static void Bind(eng::ClassBuilder<CoinPanel>& b);

private:
    eng::Routine Pulse();
    eng::RoutineId pulse_ = 0;
};

class CoinManager : public eng::Component {
    ENG_CLASS(CoinManager)

public:
    static inline eng::Ref<CoinManager> Instance;

    int currentCoin = 0;
    int currentGem = 0;
    std::vector<eng::Ref<CoinPanel>> coinPanels;
    std::vector<eng::Ref<CoinPanel>> gemPanels;

    void Awake() override;
    int GetCoin() const { return currentCoin; }
    /// Adds amount (negative spends; callers check the price first).
    void AddCoin(int amount) { UpdateCoin(currentCoin + amount); }
    void UpdateCoin(int coin);
    /// The counters show the coins the store holds (paid elsewhere, a win's among them), less
    /// `arriving` of them still flying to the counter: the counter catches up as they land.
    void ShowStored(int arriving = 0);
    /// Flying coins landed: the counter counts them in.
    void CoinsArrived(int coins);
    /// Coins stored but not yet shown.
    int coinsInFlight() const { return inFlight_; }
    int GetGem() const { return currentGem; }
    void AddGem(int amount) { UpdateGem(currentGem + amount); }
    void UpdateGem(int gem);
    void UpdateText();
    /// Index -1: every panel.
    void Show(int index);
    void Hide(int index);
    /// Index -1 shows every gem panel; another shows only that one.
    void ShowGem(int index);
    void HideGem(int index);

    static void Bind(eng::ClassBuilder<CoinManager>& b);

private:
    int inFlight_ = 0;
};

}  // namespace game
