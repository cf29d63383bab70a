#pragma once
// Waiting stand-in: the advertising adapter (advertising issue). The single entry for rewarded
// videos. It offers only what the screens call, and each call only writes a log line; the screens
// grant their rewards before asking, so nothing waits for the handler.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class AdsSdkController : public eng::Component {
    ENG_CLASS(AdsSdkController)

public:
    static inline eng::Ref<AdsSdkController> Instance;

    /// Asks for a rewarded video; handler(true) would report a finished video.
    void ShowVideo(std::function<void(bool)> handler) { eng::Log("AdsSdkController.ShowVideo"); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
