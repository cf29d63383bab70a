#pragma once
// Waiting stand-in: the services issue replaces it. The services root.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "game/services/MasterAdsController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class MasterControl : public eng::Component {
    ENG_CLASS(MasterControl)

public:
    static inline eng::Ref<MasterControl> Instance;

    eng::Ref<MasterAdsController> adsController;
    /// Asks for an interstitial; the advertising rules decide whether one shows.
    void ShowInterstitialAd() { eng::Log("MasterControl.ShowInterstitialAd"); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
    static void Bind(eng::ClassBuilder<MasterControl>& b) {
        b.Field("adsController", &MasterControl::adsController);
    }
};

}  // namespace game
