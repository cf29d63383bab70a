#pragma once
// Waiting stand-in: the screens issue replaces it. The list of IQ packs.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class IQPackPanel : public eng::Component {
    ENG_CLASS(IQPackPanel)

public:
    static inline eng::Ref<IQPackPanel> Instance;

    void Show() { eng::Log("IQPackPanel.Show"); }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
