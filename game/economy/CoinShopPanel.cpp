/*
 * Pays hints for videos and tells the player how many coins are missing. Each tile keeps its own
 * count of videos in PrefInfo, and its OnReward turns a full count into a bundle, while the
 * panel's own button pays a single hint each time. The stock text is drawn by SetUp and again on
 * HintStockChanged, so the code that pays does not touch it.
 */
#include "game/economy/CoinShopPanel.h"

#include "engine/data/Localization.h"
#include "game/core/PrefInfo.h"
#include "game/economy/Rewards.h"
#include "game/economy/ShopPanel.h"
#include "game/services/ScreenServices.h"

namespace game {

// --- tiles ---

int ShopCoinButton::Progress() const {
    // The count is keyed by idButton, so two tiles with the same id would share one count.
    return PrefInfo::GetInt(prefkey::RewardAds, std::to_string(idButton));
}

void ShopCoinButton::Refresh() {
    widgets::SetText(rewardText, "x" + std::to_string(rewardHint));
    widgets::SetLocalizedText(priceText, eng::Localization::Get("/Shop/TotalAds") + std::to_string(totalAds));
    widgets::SetText(currentText, std::to_string(Progress()) + "/" + std::to_string(totalAds));
}

void ShopCoinButton::PlaySound() {
    PlaySfx(SFX::clickSFX, 1);
}

void ShopCoinButton::WatchAds() {
    PlaySound();
    OnReward();
    ShowVideoIgnoringResult(std::to_string(rewardHint) + " hints after " + std::to_string(totalAds) + " videos");
}

void ShopCoinButton::OnReward() {
    // With totalAds 3 and 2 stored, this video makes 3: the bundle is paid and 0 is stored. With 1
    // stored it only becomes 2.
    int progress = Progress() + 1;
    if (progress >= totalAds) {
        FlyReward(rewardHint, transform(), flyTarget, RewardIcon::Hint);
        PlayCoinSound();
        PrefInfo::SetHint(rewardHint);
        progress = 0;
    }
    // Written on both paths, and before Refresh, which reads the count back from the store.
    PrefInfo::SetInt(prefkey::RewardAds, progress, std::to_string(idButton));
    Refresh();
}

void ShopCoinButton::Bind(eng::ClassBuilder<ShopCoinButton>& b) {
    b.Field("idButton", &ShopCoinButton::idButton)
        .Field("rewardHint", &ShopCoinButton::rewardHint, eng::Range(1, 1000))
        .Field("totalAds", &ShopCoinButton::totalAds, eng::Range(1, 100))
        .Field("rewardText", &ShopCoinButton::rewardText)
        .Field("priceText", &ShopCoinButton::priceText)
        .Field("currentText", &ShopCoinButton::currentText)
        .Field("flyTarget", &ShopCoinButton::flyTarget)
        .Method("PlaySound", &ShopCoinButton::PlaySound)
        .Method("WatchAds", &ShopCoinButton::WatchAds)
        .Method("OnReward", &ShopCoinButton::OnReward);
}

// --- the panel ---

void CoinShopPanel::PostInit() {
    Instance = this;
    // Keeps the number right while the panel is open, whoever changes the stock.
    hintStock_ = Listen<HintStockChanged>(
        [this](const HintStockChanged& e) { ShowHintStock(PrefInfo::PanelHintText(e.stock)); });
}

void CoinShopPanel::SetUp() {
    // The hint shop takes the skin shop's place.
    if (auto* skins = ShopPanel::Instane.Get(); skins && skins->IsOpen()) skins->Close();
    // The stock is filled in before Show, so the panel does not open on an old number.
    ShowHintStock(PrefInfo::PanelHintText(PrefInfo::TotalHint()));
    if (auto* gc = GameController::Instance.Get()) gc->Clear();
    Show();
}

void CoinShopPanel::Close() {
    PlaySfx(SFX::clickSFX, 1);
    // The override only adds the click sound, so closing from code is heard as well.
    Panel::Close();
}

void CoinShopPanel::WatchAds() {
    PlaySfx(SFX::clickSFX, 1);
    OnReward();
    ShowVideoIgnoringResult("1 hint");
}

void CoinShopPanel::OnReward() {
    eng::GameObject* from = adsBtn.Get();
    // The icon flies from the video button, or from the panel itself when no button is set.
    FlyReward(1, from ? from->transform() : transform(), flyTarget, RewardIcon::Hint);
    PlayCoinSound();
    PrefInfo::SetHint(1);
}

void CoinShopPanel::Bind(eng::ClassBuilder<CoinShopPanel>& b) {
    b.Base<Panel>()
        .Field("totalHint", &CoinShopPanel::totalHint)
        .Field("adsBtn", &CoinShopPanel::adsBtn)
        .Field("flyTarget", &CoinShopPanel::flyTarget)
        .Method("SetUp", &CoinShopPanel::SetUp)
        .Method("WatchAds", &CoinShopPanel::WatchAds)
        .Method("OnReward", &CoinShopPanel::OnReward);
}

// --- not enough coins ---

void UINotEnoughCoins::SetUp(int coin) {
    // The argument is the shortfall and not the price: for a heart price of 100 and 30 coins,
    // HeartPanel passes 70.
    widgets::SetText(coinText,
                     eng::Localization::Get("/Shop/YouOnlyNeed") + " " + std::to_string(coin) + " <sprite=0>");
    Active();
}

void UINotEnoughCoins::Bind(eng::ClassBuilder<UINotEnoughCoins>& b) {
    b.Base<Panel>()
        .Field("coinText", &UINotEnoughCoins::coinText)
        .Field("giftIcon", &UINotEnoughCoins::giftIcon)
        .Method("SetUp", &UINotEnoughCoins::SetUp)
        .Method("GotoShopBtClk", &UINotEnoughCoins::GotoShopBtClk)
        .Method("GetFreeGift", &UINotEnoughCoins::GetFreeGift);
}

}  // namespace game
