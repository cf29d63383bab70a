/*
 * Connects the game core's events to the screens. ListenScreens subscribes one handler per event
 * type; the handlers look up a screen's Instance when the event arrives and skip a screen that is
 * not there, so screens may be created after the subscription. The longer answers live in
 * OpenScreenAfter and HomeAfterChoice. The home screen's isHome flag and the shop's isShop flag
 * carry state from one event to a later one.
 */
#include "game/ui/ScreenListeners.h"

#include "engine/data/Localization.h"
#include "game/core/Controller.h"
#include "game/core/Events.h"
#include "game/core/Play.h"
#include "game/core/PrefInfo.h"
#include "game/economy/CoinShopPanel.h"
#include "game/economy/HeartPanel.h"
#include "game/economy/HintPanel.h"
#include "game/panels/BackButtonController.h"
#include "game/services/MessagePanel.h"
#include "game/services/QuitPanel.h"
#include "game/ui/ContinuePanel.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/Home.h"
#include "game/ui/IQPackPanel.h"
#include "game/ui/MenuController.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/SelectLevelPanel.h"

namespace game {
namespace {
constexpr const char* END_OF_CONTENT_TEXT = "/Common/AvailableNextUpdateText";

GameUI* Hud() {
    return GameUI::Instance.Get();
}

void OpenScreenAfter(const LevelLeft& e) {
    switch (e.to) {
        case LevelLeaving::Home: {
            Home* home = Home::Instance.Get();
            // A home screen with isHome already set is not set up a second time; a missing one is
            // left to the Controller.
            if (!home || !home->isHome)
                if (Controller* app = Controller::Instance.Get()) app->SetUpHome();
            break;
        }
        case LevelLeaving::LevelList:
            if (SelectLevelPanel* list = SelectLevelPanel::Instance.Get()) list->SetUp(Play::Current().mode);
            break;
        case LevelLeaving::PackList:
            if (IQPackPanel* packs = IQPackPanel::Instance.Get()) packs->Show();
            break;
    }
}

// A playable level hides the home screen. Otherwise a home screen that is still active is
// deactivated with isHome set, which is what lets the MessageClosed handler bring it back later.
// Both ways mark it as started.
void HomeAfterChoice(const LevelChosen& e) {
    Home* home = Home::Instance.Get();
    if (!home) return;
    if (e.playable) {
        home->isStarted = true;
        home->Hide();
        return;
    }
    if (home->gameObject()->activeInHierarchy()) {
        home->isHome = true;
        home->Deactive();
    }
    home->isStarted = true;
}
}  // namespace

void ListenScreens() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    // Static storage keeps the subscriptions alive after this function returns.
    static Subscription subscriptions[] = {
        Listen<LevelChosen>(HomeAfterChoice),
        Listen<HomeWanted>([](const HomeWanted&) {
            if (MenuController* menu = MenuController::Instance.Get()) menu->SetUp();
        }),
        Listen<LevelStarted>([](const LevelStarted& e) {
            if (GameUI* hud = Hud()) hud->SetUp(e.level, e.mode);
        }),
        Listen<LevelHidden>([](const LevelHidden&) {
            if (GameUI* hud = Hud()) hud->Deactive();
        }),
        Listen<LevelLeaving>([](const LevelLeaving&) {
            if (GameUI* hud = Hud()) hud->Close();
        }),
        Listen<LevelLeft>(OpenScreenAfter),
        Listen<HudWanted>([](const HudWanted&) {
            if (GameUI* hud = Hud()) hud->Active();
        }),
        Listen<LevelWon>([](const LevelWon&) {
            // ChangeWinText reads the level from Play, so the argument has no effect.
            if (ResultPanel* result = ResultPanel::Instance.Get()) result->ChangeWinText("");
        }),
        Listen<ResultDue>([](const ResultDue& e) {
            if (GameUI* hud = Hud()) hud->ShowResult(e.level, e.coins);
        }),
        Listen<HeartsChanged>([](const HeartsChanged& e) {
            if (GameUI* hud = Hud(); hud && e.run) hud->UpdateHeart(e.hearts);
        }),
        Listen<ContinueOffered>([](const ContinueOffered&) {
            if (ContinuePanel* offer = ContinuePanel::Instance.Get()) offer->SetUp();
        }),
        Listen<ContentEnded>([](const ContentEnded&) {
            if (FinishEndlessPanel* panel = FinishEndlessPanel::Instance.Get())
                panel->SetUp(eng::Localization::Get(END_OF_CONTENT_TEXT));
        }),
        Listen<HintShown>([](const HintShown& e) {
            GameUI* hud = Hud();
            if (!hud) return;
            // The flag is raised only for a charged hint, and before StopHintAnim runs.
            if (e.charged) hud->canShowHintAnim = true;
            hud->StopHintAnim();
        }),
        Listen<HeartClockTicked>([](const HeartClockTicked& e) {
            ResultPanelFail* fail = ResultPanelFail::Instance.Get();
            if (!fail) return;
            // Only a rise redraws the row, and only on an open panel: UpdateHeart pops the new
            // heart in, then OnAddHeart takes the no-heart buttons away. The full-stock check
            // after it runs on each tick, open or not.
            if (e.now > e.before && fail->IsOpen()) {
                fail->UpdateHeart(e.now);
                fail->OnAddHeart();
            }
            if (e.now >= PrefInfo::TotalExtraLife()) widgets::SetText(fail->liveText, "");
        }),
        Listen<BackUnanswered>([](const BackUnanswered&) {
            // Nothing open over the home screen: back there asks whether to leave the game.
            Home* home = Home::Instance.Get();
            if (home && home->gameObject()->activeInHierarchy())
                if (auto* quit = QuitPanel::Instance.Get()) quit->SetUp();
        }),
        Listen<MessageClosed>([](const MessageClosed&) {
            // A message over the shop stands in for nothing: the home screen waits for the shop.
            Home* home = Home::Instance.Get();
            CoinShopPanel* shop = CoinShopPanel::Instance.Get();
            // Home returns only if isHome is set and the shop's isShop is off. Otherwise isShop is
            // cleared, so the next closed message can bring home back. Clearing isHome afterwards
            // makes the return happen once.
            if (home && home->isHome && !(shop && shop->isShop)) {
                home->SetUp();
                home->Show();
                home->isHome = false;
            } else if (shop) {
                shop->isShop = false;
            }
        }),
    };
}

}  // namespace game
