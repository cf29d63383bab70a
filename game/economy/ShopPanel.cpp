/*
 * Runs the skin shop: finds items, fills the tiles, sells or grants skins and dresses characters
 * in the worn one. ShopPanel::ActiveTab fills the tiles from the item table, and a pressed tile
 * reports back through ShopPanel::Instane. Ownership, the worn skin and the video counts live in
 * the stored preferences, not in the tiles, so a change is written there first and the tiles are
 * then redrawn from it. WornSkin polls the stored id to follow changes from elsewhere.
 */
#include "game/economy/ShopPanel.h"

#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "engine/store/Prefs.h"
#include "game/core/PrefInfo.h"
#include "game/economy/CoinManager.h"
#include "game/economy/Rewards.h"
#include "game/services/ScreenServices.h"

namespace game {

// --- the item table ---

void Item::Bind(eng::ClassBuilder<Item>& b) {
    b.Field("id", &Item::id)
        .Field("itemType", &Item::type)  // "type" names the component in data
        .Field("isFree", &Item::isFree)
        .Field("isAds", &Item::isAds)
        .Field("isConsume", &Item::isConsume)
        .Field("price", &Item::price, eng::Range(0, 1000000))
        .Field("totalAds", &Item::totalAds, eng::Range(0, 100))
        .Field("icon", &Item::icon)
        .Field("disableIcon", &Item::disableIcon)
        .Field("name", &Item::name);
}

// Here id is a position in the list, not the item's own id; WithId searches by that. A position
// outside the list gives null.
Item* ItemList::Get(int id, int type) const {
    const auto& list = Get(type);
    return id >= 0 && id < static_cast<int>(list.size()) ? list[static_cast<size_t>(id)].Get() : nullptr;
}

// Empty slots are skipped, and with duplicate ids the first item in the list wins.
Item* ItemList::WithId(int id, int type) const {
    for (const auto& item : Get(type))
        if (item && item->id == id) return item.Get();
    return nullptr;
}

void ItemList::Bind(eng::ClassBuilder<ItemList>& b) {
    b.Field("skinList", &ItemList::skinList).Field("coinList", &ItemList::coinList);
}

// --- tiles ---

int ShopButton::AdsWatched() const {
    return eng::Prefs::GetInt(PrefInfo::SkinAdsKey(id, type), 0);
}

// Asks the panel when there is one, because WornId replaces an id missing from the table with the
// default; the bare stored id would then mark no tile as worn.
bool ShopButton::Worn() const {
    ShopPanel* shop = ShopPanel::Instane.Get();
    return shop ? shop->WornId(type) == id : PrefInfo::GetCurrentSkin(type) == id;
}

void ShopButton::SetUp(int itemId, int itemType, Item* it) {
    item = it;
    id = itemId;
    type = itemType;
    totalAds = it ? it->totalAds : 0;
    isAds = it && it->isAds;
    isConsume = it && it->isConsume;
    // Consumables have no owned or worn state, so they show their price and return before Refresh.
    if (isConsume) {
        widgets::SetText(nameText, std::to_string(it->price) + "<sprite=0>");
        widgets::SetSprite(panelImg, unlockSprite);
        widgets::SetSprite(iconImg, it->icon);
        return;
    }
    widgets::SetLocalizedText(nameText, it ? eng::Localization::Get("/Skins/" + it->name) : "");
    Refresh();
}

void ShopButton::Refresh() {
    // Kept in the tile because SetSelected and OnClickBuyBtn decide by it; after an unlock the
    // tile must be refreshed, or it would still act as locked.
    isUnlocked = PrefInfo::IsUnlocked(id, type);
    bool worn = isUnlocked && Worn();
    widgets::SetSprite(panelImg, worn ? currentSprite : isUnlocked ? unlockSprite : lockSprite);
    if (Item* it = item.Get()) widgets::SetSprite(iconImg, isUnlocked ? it->icon : it->disableIcon);
    if (isUnlocked) {
        widgets::SetSprite(buttonSprite, worn ? selectedBtnSprite : normalBtnSprite);
        widgets::SetLocalizedText(priceText, eng::Localization::Get(worn ? "/Shop/Worn" : "/Shop/Wear"));
        return;
    }
    // A skin earned by videos shows its progress in place of a price, such as 2/5 after two of
    // five.
    if (isAds)
        widgets::SetLocalizedText(priceText, eng::Localization::Get("/Common/WatchAds") + "\n" +
                                                 std::to_string(AdsWatched()) + "/" + std::to_string(totalAds) +
                                                 " ADS");
    else
        widgets::SetText(priceText, std::to_string(item ? item->price : 0) + "<sprite=0>");
    widgets::SetSprite(buttonSprite, normalBtnSprite);
}

// Repaints only the frame and stores nothing, so a locked tile can be highlighted while another
// skin stays worn.
void ShopButton::SetSelected(bool isSelected) {
    widgets::SetSprite(panelImg, isSelected ? currentSprite : isUnlocked ? unlockSprite : lockSprite);
}

void ShopButton::OnSelected() {
    PlaySfx(SFX::clickSFX, 1);
    ShopPanel* shop = ShopPanel::Instane.Get();
    if (!shop) return;
    // The preview changes for locked skins too, so a skin can be seen before it is bought.
    shop->ChangePreview(id);
    shop->currentButton = this;
    if (!isConsume) shop->SetSelected(this);
}

void ShopButton::OnClickBuyBtn() {
    PlaySfx(SFX::clickSFX, 1);
    ShopPanel* shop = ShopPanel::Instane.Get();
    if (!shop || isConsume) return;
    shop->ChangePreview(id);
    shop->currentButton = this;
    if (isUnlocked) {
        PrefInfo::SetCurrentSkin(id, type);
        shop->SetSelected(this);
        return;
    }
    if (isAds) {
        OnClickSkinAds();
        return;
    }
    int price = item ? item->price : 0;
    CoinManager* coins = CoinManager::Instance.Get();
    // The balance is read from the same place that is charged below: the coin manager if present,
    // else the stored value.
    int have = coins ? coins->GetCoin() : PrefInfo::GetCoin();
    // An exact balance is enough: 100 coins buy a skin priced 100 and leave 0.
    if (have < price) {
        if (auto* message = MessagePanel::Instance.Get())
            message->SetUp(eng::Localization::Get("/Shop/NotEnoughMoney"),
                           eng::Localization::Get("/Common/MessageText"), false);
        return;
    }
    if (coins)
        coins->AddCoin(-price);
    else
        PrefInfo::SetCoin(have - price);
    // Must precede the panel's SetSelected, which rebuilds the tab only for an unlocked skin; in
    // the other order the tile would keep showing its price.
    PrefInfo::SetUnlocked(id, true, type);
    PrefInfo::SetCurrentSkin(id, type);
    shop->SetSelected(this);
}

void ShopButton::OnClickSkinAds() {
    // The video outlasts this call, so the callback holds a reference and tests it in case the
    // tile is gone by then.
    eng::Ref<ShopButton> self = this;
    auto watched = [self](bool) {
        if (self) self->OnRewardSkinAds();
    };
    if (auto* ads = AdsSdkController::Instance.Get())
        ads->ShowVideo(watched, "a video toward a skin", ClosedEarlyMessage);
}

void ShopButton::OnRewardSkinAds() {
    // A callback that arrives after the skin was unlocked some other way neither counts nor
    // changes what is worn.
    if (PrefInfo::IsUnlocked(id, type)) return;
    int watched = AdsWatched() + 1;
    // Stored before the comparison so that progress is kept between videos. With totalAds 3, the
    // first two videos store 1 and 2 and redraw the tile; the third stores 3, unlocks the skin and
    // puts it on.
    eng::Prefs::SetInt(PrefInfo::SkinAdsKey(id, type), watched);
    if (watched < totalAds) {
        Refresh();
        return;
    }
    PrefInfo::SetUnlocked(id, true, type);
    PrefInfo::SetCurrentSkin(id, type);
    if (ShopPanel* shop = ShopPanel::Instane.Get())
        shop->SetSelected(this);
    else
        Refresh();
}

void ShopButton::Bind(eng::ClassBuilder<ShopButton>& b) {
    b.Field("id", &ShopButton::id)
        .Field("itemType", &ShopButton::type)
        .Field("nameText", &ShopButton::nameText)
        .Field("priceText", &ShopButton::priceText)
        .Field("panelImg", &ShopButton::panelImg)
        .Field("iconImg", &ShopButton::iconImg)
        .Field("buttonSprite", &ShopButton::buttonSprite)
        .Field("lockSprite", &ShopButton::lockSprite)
        .Field("unlockSprite", &ShopButton::unlockSprite)
        .Field("currentSprite", &ShopButton::currentSprite)
        .Field("normalBtnSprite", &ShopButton::normalBtnSprite)
        .Field("selectedBtnSprite", &ShopButton::selectedBtnSprite)
        .Method("OnSelected", &ShopButton::OnSelected)
        .Method("OnClickBuyBtn", &ShopButton::OnClickBuyBtn);
}

// --- the panel ---

int ShopPanel::WornId(int itemType) const {
    int stored = PrefInfo::GetCurrentSkin(itemType);
    ItemList* list = itemList.Get();
    // Without a table the stored id cannot be checked and is returned as it is.
    if (!list || list->WithId(stored, itemType)) return stored;
    eng::LogErrorOnce("skin shop: the worn skin " + std::to_string(stored) +
                      " is not in the item table; wearing the default one");
    // Only the answer falls back to 0; the stored id stays, so the skin is worn again if its item
    // returns to the table.
    return 0;
}

void ShopPanel::SetUp() {
    ChangePreview(WornId(type));
    ActiveTab(0);
    Show();
    if (auto* coins = CoinManager::Instance.Get()) coins->Show(coinPanel);
    widgets::SetText(freeCoinText, std::to_string(coinReward) + "<sprite=0>");
}

void ShopPanel::ActiveTab(int tab) {
    ItemList* list = itemList.Get();
    // A lasting empty list for the reference below to bind to when there is no table; every tile
    // is then hidden.
    static const std::vector<eng::Ref<Item>> none;
    const auto& items = list ? list->Get(tab) : none;
    for (size_t i = 0; i < buttons.size(); ++i) {
        ShopButton* tile = buttons[i].Get();
        if (!tile) continue;
        // Tiles pair with items by position: with 5 tiles and 3 items the last two are hidden, and
        // an empty slot hides its own tile. Items beyond the last tile are not shown.
        bool shown = i < items.size() && items[i];
        tile->gameObject()->SetActive(shown);
        if (shown) tile->SetUp(items[i]->id, tab, items[i].Get());
    }
    if (tab != 0) return;
    int worn = WornId(0);
    // Cleared first, so that when no visible tile has the worn id, none is highlighted and no
    // earlier choice lingers.
    currentButton = nullptr;
    for (auto& tile : buttons)
        if (tile && tile->gameObject()->activeSelf() && tile->id == worn) currentButton = tile;
    for (auto& tile : buttons)
        if (tile && tile->gameObject()->activeSelf()) tile->SetSelected(tile == currentButton);
}

// Highlights one tile, and wears its skin if it is unlocked. The rebuild through ActiveTab then
// switches the button captions between wear and worn; it calls the tiles' SetSelected, not this
// one, so it does not recurse.
void ShopPanel::SetSelected(ShopButton* button) {
    for (auto& tile : buttons)
        if (tile && tile->gameObject()->activeSelf()) tile->SetSelected(tile.Get() == button);
    if (button && PrefInfo::IsUnlocked(button->id, button->type)) {
        PrefInfo::SetCurrentSkin(button->id, button->type);
        ActiveTab(type);
    }
}

void ShopPanel::ChangePreview(int id) {
    if (auto* hero = heroAni.Get()) hero->SetSkin(SkinName(id));
}

void ShopPanel::OnClickFreeCoin() {
    PlaySfx(SFX::clickSFX, 1);
    // The coins are paid first, whatever the video then does.
    OnReward();
    ShowVideoIgnoringResult(std::to_string(coinReward) + " coins");
}

void ShopPanel::OnReward() {
    // These icons carry no coins, because FlyReward passes none; the whole reward is credited
    // below, even if the burst is dropped.
    FlyReward(FREE_COIN_ICONS, startCoinFly.Get() ? startCoinFly.Get() : transform(), flyTarget, RewardIcon::Coin);
    if (auto* coins = CoinManager::Instance.Get())
        coins->AddCoin(coinReward);
    else
        PrefInfo::SetCoin(PrefInfo::GetCoin() + coinReward);
    PlayCoinSound();
}

void ShopPanel::Bind(eng::ClassBuilder<ShopPanel>& b) {
    b.Base<Panel>()
        .Field("buttons", &ShopPanel::buttons)
        .Field("itemList", &ShopPanel::itemList)
        .Field("heroAni", &ShopPanel::heroAni)
        .Field("tab", &ShopPanel::type)
        .Field("startCoinFly", &ShopPanel::startCoinFly)
        .Field("freeCoinText", &ShopPanel::freeCoinText)
        .Field("coinReward", &ShopPanel::coinReward, eng::Range(0, 100000))
        .Field("coinPanel", &ShopPanel::coinPanel)
        .Field("flyTarget", &ShopPanel::flyTarget)
        .Method("SetUp", &ShopPanel::SetUp)
        .Method("OnClickFreeCoin", &ShopPanel::OnClickFreeCoin);
}

// --- the worn skin elsewhere ---

void WornSkin::Update() {
    // Polling the stored id catches a change made anywhere, without the shop having to know this
    // component.
    if (PrefInfo::GetCurrentSkin(type) != dressed_) Dress();
}

void WornSkin::Dress() {
    // Keeps the raw stored id, not the one WornId answers. If 42 is stored but missing from the
    // table, the character wears 0 while dressed_ is 42; keeping 0 here would make Update dress it
    // again every frame.
    dressed_ = PrefInfo::GetCurrentSkin(type);
    ShopPanel* shop = ShopPanel::Instane.Get();
    int id = shop ? shop->WornId(type) : dressed_;
    eng::SkeletonAnimation* character = hero.Get();
    // A skin the character's skeleton lacks makes SetSkin return false, and the default skin is
    // put on instead.
    if (character && !character->SetSkin(ShopPanel::SkinName(id))) character->SetSkin(ShopPanel::SkinName(0));
}

void WornSkin::Bind(eng::ClassBuilder<WornSkin>& b) {
    b.Field("hero", &WornSkin::hero).Field("itemType", &WornSkin::type);
}

}  // namespace game
