// The skin shop over a hand-driven advertising network: buying with coins, too few coins, video
// skins paid only on the reward report, the worn skin found by its id, free coins, and the home
// screen's character in the worn skin.

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/core/PrefInfo.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinShopPanel.h"
#include "game/economy/ShopPanel.h"
#include "tests/game/services/ServicesFixture.h"

using eng::AdFormat;
using game::PrefInfo;

namespace {

// Drives the authored shop through scene paths and compares what the tiles, preview and home
// character show with the player record. Each test calls OpenShop first: it loads the main scene,
// sets the balance, fetches the panel and opens it from the home screen, and until then shop is
// null. A test that needs an earlier purchase writes the record before that call. Clicks then go
// to a tile or its Buy button, and video results come from the hand-driven network.
struct SkinShopTest : test::ServicesTest {
    const std::string SHOP = "Canvas/Panels/ShopPanel";
    game::ShopPanel* shop = nullptr;

    void OpenShop(int coins) {
        Start();
        ads->Finish(AdFormat::Rewarded);
        // The balance is set before the click on Skins, so the shop opens with the coins the test
        // asked for.
        game::CoinManager::Instance->UpdateCoin(coins);
        shop = game::ShopPanel::Instane.Get();
        ASSERT_NE(shop, nullptr);
        Click("Canvas/Home/Bottom/Skins");
        ASSERT_TRUE(Shown(SHOP));
    }
    // Tests count tiles from 0, the scene names them from 1: Tile(3) is the path ending in
    // "/Card/Tiles/4".
    std::string Tile(int i) { return SHOP + "/Card/Tiles/" + std::to_string(i + 1); }
    game::ShopButton* Button(int i) { return world->Find(Tile(i))->GetComponent<game::ShopButton>(); }
    // The path must exist, as the found object is used directly; an object without an image or a
    // sprite gives "".
    std::string Picture(const std::string& path) {
        auto* image = world->Find(path)->GetComponent<eng::ui::Image>();
        return image && image->sprite() ? image->sprite()->name() : "";
    }
    std::string HomeHead() { return Picture("Canvas/Home/Hero/Body/Head"); }
    std::string PreviewHead() { return Picture(SHOP + "/Card/Preview/Hero/Body/Head"); }
};

TEST_F(SkinShopTest, TheDefaultSkinIsOwnedAndWornFromTheStart) {
    OpenShop(0);
    EXPECT_TRUE(Button(0)->isUnlocked);
    EXPECT_EQ(shop->currentButton.Get(), Button(0));
    EXPECT_EQ(Text(Tile(0) + "/Buy"), eng::Localization::Get("/Shop/Worn"));
    // The Buy label carries the tile's state: worn, a price in coins, or the videos counted so far
    // out of those needed.
    EXPECT_EQ(Text(Tile(1) + "/Buy"), "100<sprite=0>");
    EXPECT_EQ(Text(Tile(3) + "/Buy"), eng::Localization::Get("/Common/WatchAds") + "\n0/3 ADS");
    EXPECT_EQ(PreviewHead(), "emoji:🙂");
}

TEST_F(SkinShopTest, BuyingWithExactlyThePriceLeavesNoCoinsAndWearsTheSkinEverywhere) {
    OpenShop(200);
    Click(Tile(2) + "/Buy");  // Robo, 200
    EXPECT_EQ(PrefInfo::GetCoin(), 0);
    // The record and the manager are asked separately, so a payment that reached just one of them
    // fails here.
    EXPECT_EQ(game::CoinManager::Instance->GetCoin(), 0);
    EXPECT_TRUE(PrefInfo::IsUnlocked(2, 0));
    EXPECT_EQ(PrefInfo::GetCurrentSkin(0), 2);
    EXPECT_EQ(Text(Tile(2) + "/Buy"), eng::Localization::Get("/Shop/Worn"));
    EXPECT_EQ(Text(Tile(0) + "/Buy"), eng::Localization::Get("/Shop/Wear"));
    EXPECT_EQ(PreviewHead(), "emoji:🤖");
    Click(SHOP + "/Card/Close");
    Seconds(0.4);
    ASSERT_TRUE(Shown("Canvas/Home"));
    EXPECT_EQ(HomeHead(), "emoji:🤖") << "the home character wears it";

    Click("Canvas/Home/Bottom/Skins");  // wearing the default one again costs nothing
    Click(Tile(0) + "/Buy");
    EXPECT_EQ(PrefInfo::GetCurrentSkin(0), 0);
    EXPECT_EQ(PrefInfo::GetCoin(), 0);
}

TEST_F(SkinShopTest, TooFewCoinsSayWhyAndChangeNothing) {
    // One coin short of tile 1's price of 100, the nearest balance that must be refused.
    OpenShop(99);
    Click(Tile(1));  // a tap on a locked tile only tries it on
    EXPECT_EQ(PreviewHead(), "emoji:🐱");
    EXPECT_EQ(PrefInfo::GetCurrentSkin(0), 0);
    Click(Tile(1) + "/Buy");
    EXPECT_EQ(PrefInfo::GetCoin(), 99);
    EXPECT_FALSE(PrefInfo::IsUnlocked(1, 0));
    EXPECT_EQ(PrefInfo::GetCurrentSkin(0), 0);
    EXPECT_TRUE(Shown("Canvas/Panels/MessagePanel"));
    EXPECT_EQ(Text("Canvas/Panels/MessagePanel/Card/Message"), eng::Localization::Get("/Shop/NotEnoughMoney"));
}

TEST_F(SkinShopTest, AVideoSkinCountsOnlyVideosThatReportTheirRewardAndUnlocksAtItsCount) {
    OpenShop(0);
    const std::string alien = Tile(3);  // three videos
    std::vector<std::string> shown;
    // One round of a video: with false the close arrives without a reward report, which is what
    // closing early means here. The label is noted after a frame, so shown holds one entry per
    // round.
    auto watch = [&](bool toTheEnd) {
        Click(alien + "/Buy");
        if (toTheEnd) ads->Reward();
        ads->Close(AdFormat::Rewarded);
        ads->Finish(AdFormat::Rewarded);
        Frames(1);
        shown.push_back(Text(alien + "/Buy"));
    };
    watch(true);
    watch(false);  // closed early: nothing counted, and the player is told
    EXPECT_EQ(Text("Canvas/Panels/MessagePanel/Card/Message"), eng::Localization::Get("/Ads/VideoClosedEarly"));
    Click("Canvas/Panels/MessagePanel/Card/OK");
    Seconds(0.3);
    watch(true);
    EXPECT_FALSE(PrefInfo::IsUnlocked(3, 0));
    watch(true);
    // From here on ads names the label's first line and hides the fixture's network; watch was
    // written above it and still uses the network.
    const std::string ads = eng::Localization::Get("/Common/WatchAds") + "\n";
    // Four rounds, three of them rewarded: the early close repeats 1/3, and the third reward puts
    // the skin on without another click.
    EXPECT_EQ(shown, (std::vector<std::string>{ads + "1/3 ADS", ads + "1/3 ADS", ads + "2/3 ADS",
                                               eng::Localization::Get("/Shop/Worn")}));
    EXPECT_TRUE(PrefInfo::IsUnlocked(3, 0));
    EXPECT_EQ(PrefInfo::GetCurrentSkin(0), 3);
    EXPECT_EQ(eng::Prefs::GetInt("SkinAds0_3"), 3) << "the count names the list and the item";
}

TEST_F(SkinShopTest, TheWornSkinIsFoundByItsIdAndAnUnknownOneFallsBackToTheDefault) {
    PrefInfo::SetUnlocked(6, true, 0);
    PrefInfo::SetCurrentSkin(6, 0);
    OpenShop(0);
    auto& list = shop->itemList->skinList;
    std::reverse(list.begin(), list.end());  // the table's order is not its ids
    // The list was changed in place, so the tab is set up again to fill the tiles from the new
    // order.
    shop->ActiveTab(0);
    ASSERT_NE(shop->currentButton.Get(), nullptr);
    EXPECT_EQ(shop->currentButton->id, 6);
    EXPECT_EQ(shop->currentButton->item->name, "Panda");

    PrefInfo::SetCurrentSkin(42, 0);
    shop->ActiveTab(0);
    EXPECT_EQ(shop->currentButton->id, 0);
    EXPECT_GE(Logged("the worn skin 42 is not in the item table"), 1);
    Click(SHOP + "/Card/Close");
    Seconds(0.4);
    ASSERT_TRUE(Shown("Canvas/Home"));
    EXPECT_EQ(HomeHead(), "emoji:🙂");
}

TEST_F(SkinShopTest, ATabWithFewerItemsThanTilesHidesTheRest) {
    OpenShop(0);
    shop->itemList->skinList.resize(5);
    shop->ActiveTab(0);
    // With five items, tiles 0 to 4 stay and 5 to 7 are hidden.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Shown(Tile(i)), i < 5) << i;
    shop->ActiveTab(1);  // the second list is empty
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(Shown(Tile(i))) << i;
}

TEST_F(SkinShopTest, FreeCoinsArePaidBeforeTheVideoAndTheHintShopTakesTheShopsPlace) {
    OpenShop(10);
    Click(SHOP + "/Card/FreeCoins");
    // 10 + 100 coins, though no reward has been reported; the close below comes without one too.
    EXPECT_EQ(PrefInfo::GetCoin(), 110);
    EXPECT_EQ(Text(SHOP + "/Card/Coins/Amount"), "110");
    EXPECT_EQ(ads->shows.size(), 1u) << "the video is asked for after the payment";
    ads->Close(AdFormat::Rewarded);
    EXPECT_EQ(PrefInfo::GetCoin(), 110) << "and nothing is taken back";

    game::CoinShopPanel::Instance->SetUp();
    Seconds(0.4);
    EXPECT_FALSE(Shown(SHOP));
    EXPECT_TRUE(Shown("Canvas/Panels/CoinShopPanel"));
}

}  // namespace
