#pragma once
// The hint shop: the hint stock, a video button that pays one hint, and tiles that pay a bundle
// of hints after a number of videos. Every video here pays before it plays, whatever it does
// (a failed or skipped video still counts), so the reward never waits on the network.

#include <string>
#include <vector>

#include "engine/data/ClassBuilder.h"
#include "game/core/Events.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

/// One tile of the hint shop: rewardHint hints once totalAds videos were watched for it. Its
/// progress is stored under "RewardAds" and idButton and survives restarts.
class ShopCoinButton : public eng::Component {
    ENG_CLASS(ShopCoinButton)

public:
    int idButton = 0;
    int rewardHint = 1;
    int totalAds = 1;
    widgets::TextRef rewardText, priceText, currentText;
    /// The fly-in's counter for the hints (an entry of RewardEffect's targets).
    int flyTarget = 0;

    int Progress() const;
    void PlaySound();
    void WatchAds();
    /// One more video for this tile; at totalAds (or past it, after a change of the tile's data)
    /// the bundle is paid and the progress starts again.
    void OnReward();
    void Refresh();

    void OnEnable() override { Refresh(); }
    static void Bind(eng::ClassBuilder<ShopCoinButton>& b);
};

class CoinShopPanel : public Panel {
    ENG_CLASS(CoinShopPanel)

public:
    static inline eng::Ref<CoinShopPanel> Instance;

    widgets::TextRef totalHint;
    /// Read and cleared by the message panel; nothing here sets it.
    bool isShop = false;
    /// The panel's own one-hint video button, where its icon starts.
    eng::Ref<eng::GameObject> adsBtn;
    int flyTarget = 0;

    void PostInit() override;
    void SetUp();
    void Close() override;
    void WatchAds();
    void OnReward();
    void ShowHintStock(const std::string& text) { widgets::SetText(totalHint, text); }

    static void Bind(eng::ClassBuilder<CoinShopPanel>& b);

private:
    Subscription hintStock_;
};

/// Tells the player how many coins are missing, with a way to the shop.
class UINotEnoughCoins : public Panel {
    ENG_CLASS(UINotEnoughCoins)

public:
    static inline eng::Ref<UINotEnoughCoins> instance;

    widgets::TextRef coinText;
    eng::Ref<eng::Transform> giftIcon;

    void PostInit() override { instance = this; }
    void SetUp(int coin);
    void GotoShopBtClk() { Close(); }
    void GetFreeGift() {}

    static void Bind(eng::ClassBuilder<UINotEnoughCoins>& b);
};

}  // namespace game
