#pragma once
// Waiting stand-in: the economy issue replaces it. The coin and gem balances.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class CoinManager : public eng::Component {
    ENG_CLASS(CoinManager)

public:
    static inline eng::Ref<CoinManager> Instance;

    void AddCoin(int coin) { eng::Log("CoinManager.AddCoin " + std::to_string(coin)); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
