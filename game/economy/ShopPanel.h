#pragma once
// The skin shop: a preview of the character and a tile per skin, each bought with coins or
// unlocked by videos, and worn when chosen; and free coins for a video. The offer is the item
// table (ItemList: one Item per skin); what is owned and worn is in the player record. The worn
// skin is found by its item id, and an id the table does not hold falls back to the default skin.

#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/data/ClassBuilder.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

/// One row of the item table.
class Item : public eng::Component {
    ENG_CLASS(Item)

public:
    int id = 0;
    int type = 0;
    bool isFree = false;
    bool isAds = false;      ///< unlocked by videos rather than coins
    bool isConsume = false;  ///< a display-only row
    int price = 0;
    int totalAds = 0;
    widgets::SpriteRef icon, disableIcon;
    std::string name;

    static void Bind(eng::ClassBuilder<Item>& b);
};

/// The item table: the skins (type 0) and the second list (any other type).
class ItemList : public eng::Component {
    ENG_CLASS(ItemList)

public:
    std::vector<eng::Ref<Item>> skinList, coinList;

    const std::vector<eng::Ref<Item>>& Get(int type) const { return type == 0 ? skinList : coinList; }
    Item* Get(int id, int type) const;
    /// The item with that id in the list of type, or nullptr.
    Item* WithId(int id, int type) const;

    static void Bind(eng::ClassBuilder<ItemList>& b);
};

class ShopPanel;

/// One tile of the skin shop.
class ShopButton : public eng::Component {
    ENG_CLASS(ShopButton)

public:
    int id = 0;
    int type = 0;
    int totalAds = 0;
    widgets::TextRef nameText, priceText;
    widgets::ImageRef panelImg, iconImg, buttonSprite;
    widgets::SpriteRef lockSprite, unlockSprite, currentSprite, normalBtnSprite, selectedBtnSprite;
    bool isUnlocked = false, isConsume = false, isAds = false;
    eng::Ref<Item> item;

    void SetUp(int id, int type, Item* item);
    void OnSelected();
    void SetSelected(bool isSelected);
    void OnClickBuyBtn();
    void OnClickSkinAds();
    /// One more video for this skin; at its count the skin is owned and worn.
    void OnRewardSkinAds();
    int AdsWatched() const;

    static void Bind(eng::ClassBuilder<ShopButton>& b);

private:
    bool Worn() const;
    /// Pictures and labels from the ownership and the worn skin.
    void Refresh();
};

class ShopPanel : public Panel {
    ENG_CLASS(ShopPanel)

public:
    static inline eng::Ref<ShopPanel> Instane;

    std::vector<eng::Ref<ShopButton>> buttons;
    eng::Ref<ItemList> itemList;
    eng::Ref<eng::SkeletonAnimation> heroAni;
    int type = 0;
    eng::Ref<ShopButton> currentButton;
    eng::Ref<eng::Transform> startCoinFly;
    widgets::TextRef freeCoinText;
    int coinReward = 100;
    /// The coin counter shown with the shop (an entry of CoinManager's coinPanels) and the
    /// fly-in's target for the free coins.
    int coinPanel = 2;
    int flyTarget = 4;
    static constexpr int FREE_COIN_ICONS = 15;

    void PostInit() override { Instane = this; }
    void SetUp();
    void ActiveTab(int type);
    void SetSelected(ShopButton* button);
    void OnClickFreeCoin();
    void OnReward();
    void ChangePreview(int id);
    /// The skin's name in the character's data: the item id + 1.
    static std::string SkinName(int id) { return std::to_string(id + 1); }
    /// The id of the worn skin of type, as the table holds it (the default one, 0, for an id it
    /// does not hold).
    int WornId(int type) const;

    static void Bind(eng::ClassBuilder<ShopPanel>& b);
};

/// Dresses a character in the worn skin (the home screen's) and follows changes of it.
class WornSkin : public eng::Component {
    ENG_CLASS(WornSkin)

public:
    eng::Ref<eng::SkeletonAnimation> hero;
    int type = 0;

    void OnEnable() override { Dress(); }
    void Update() override;
    void Dress();

    static void Bind(eng::ClassBuilder<WornSkin>& b);

private:
    int dressed_ = -1;
};

}  // namespace game
