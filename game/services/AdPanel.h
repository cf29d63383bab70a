#pragma once
// The place kept free for the banner along the bottom edge; gone in a game without advertisements.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/PrefInfo.h"

namespace game {

class AdPanel : public eng::Component {
    ENG_CLASS(AdPanel)

public:
    static inline eng::Ref<AdPanel> Instance;

    void Awake() override { Instance = this; }
    void Start() override {
        if (!PrefInfo::IsUsingAd()) gameObject()->SetActive(false);
    }
};

}  // namespace game
