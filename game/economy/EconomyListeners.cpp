#include "game/economy/EconomyListeners.h"

#include "game/core/Events.h"
#include "game/economy/CoinManager.h"

namespace game {

void ListenEconomy() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    static Subscription subscriptions[] = {
        // A skipped level's coins are stored with its win; the counter catches up.
        Listen<CoinsEarned>([](const CoinsEarned&) {
            if (CoinManager* coins = CoinManager::Instance.Get()) coins->ShowStored();
        }),
    };
}

}  // namespace game
