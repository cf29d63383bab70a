#include "game/economy/EconomyListeners.h"

#include "game/core/Events.h"
#include "game/economy/CoinManager.h"

namespace game {

void ListenEconomy() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    static Subscription subscriptions[] = {
        Listen<CoinsEarned>([](const CoinsEarned& e) {
            if (CoinManager* coins = CoinManager::Instance.Get()) coins->AddCoin(e.coins);
        }),
    };
}

}  // namespace game
