#pragma once
// Waiting stand-in: the economy issue replaces it. The coin and hint shop.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class CoinShopPanel : public eng::Component {
    ENG_CLASS(CoinShopPanel)

public:
    static inline eng::Ref<CoinShopPanel> Instance;

    void ShowHintStock(const std::string& text) { eng::Log("CoinShopPanel.ShowHintStock " + text); }
    void SetUp() { eng::Log("CoinShopPanel.SetUp"); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
