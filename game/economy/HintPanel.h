#pragma once
// The hint request of the HUD's hint button, and the two panels it opens: the hint itself
// (a text or a picture) and, with an empty stock, the offer of the hint for a video. Both panels
// freeze the level behind them (time scale 0, taps closed); closing gives the time back at once
// and the taps 0.2 s later, so the tap that closed a panel never reaches the level.

#include <string>

#include "engine/data/ClassBuilder.h"
#include "game/core/Events.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

class HintPanel : public Panel {
    ENG_CLASS(HintPanel)

public:
    static inline eng::Ref<HintPanel> Instance;

    HintPanel() { coversLevel = true; }
    static constexpr float TAP_DELAY_SECONDS = 0.2f;

    widgets::TextRef messageText;
    widgets::ImageRef hintImg;

    void PostInit() override;
    void SetUp(const std::string& message, bool overrideBack);
    void SetUp(const widgets::SpriteRef& hintSprite, bool overrideBack);
    void Deactive() override;
    void ChangeCanTap();

    static void Bind(eng::ClassBuilder<HintPanel>& b);

private:
    void Freeze(bool overrideBack);
};

class OverHintPanel : public Panel {
    ENG_CLASS(OverHintPanel)

public:
    static inline eng::Ref<OverHintPanel> Instance;

    OverHintPanel() { coversLevel = true; }

    void PostInit() override { Instance = this; }
    void SetUp(bool overrideBack);
    /// The hint of the level for a video: granted first, whatever the video does.
    void WatchAds();
    void Deactive() override;
    void DelayCanTap();

    static void Bind(eng::ClassBuilder<OverHintPanel>& b);
};

/// What the hint button does: free in test and no-ads builds and once paid for a level number,
/// else one hint from the stock, else the offer. A hint is charged only when the level has
/// something to show for it.
void RequestHint();

/// A hint is on screen from the hint button (`charged`: it cost one from the stock); the HUD's
/// button stops calling for attention.
struct HintShown {
    bool charged;
};

}  // namespace game
