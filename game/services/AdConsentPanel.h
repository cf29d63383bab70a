#pragma once
// Asks, once and before any advertisement is requested, whether advertisements may be
// personalised: two answers, equally easy to press. The settings can change the answer later.

#include "engine/data/ClassBuilder.h"
#include "game/panels/Panel.h"

namespace game {

class AdConsentPanel : public Panel {
    ENG_CLASS(AdConsentPanel)

public:
    static inline eng::Ref<AdConsentPanel> Instance;

    void PostInit() override { Instance = this; }
    void SetUp();
    void Yes() { Answer(true); }
    void No() { Answer(false); }
    /// Back answers nothing: the question stays until one of the answers is pressed.
    void OnBack() override {}
    void Deactive() override;

    static void Bind(eng::ClassBuilder<AdConsentPanel>& b);

private:
    void Answer(bool personalised);
};

}  // namespace game
