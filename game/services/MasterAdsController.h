#pragma once
// Waiting stand-in: the services issue replaces it. The interstitial rules.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class MasterAdsController : public eng::Component {
    ENG_CLASS(MasterAdsController)

public:
    static inline eng::Ref<MasterAdsController> Instance;

    int countGame = 0;  ///< games started since the last interstitial

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
