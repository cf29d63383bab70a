#pragma once
// Waiting stand-in: the economy issue replaces it. The daily gift panel.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class UIDailyGiftPanel : public eng::Component {
    ENG_CLASS(UIDailyGiftPanel)

public:
    static inline eng::Ref<UIDailyGiftPanel> Instance;

    void ShowHintStock(const std::string& text) { eng::Log("UIDailyGiftPanel.ShowHintStock " + text); }
    void SetUp() { eng::Log("UIDailyGiftPanel.SetUp"); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
