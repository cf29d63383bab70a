#pragma once
// The cross-promotion panel: another game of the same makers, offered at most every three
// minutes (never in the first six of a run) to players past level 49 who do not have it. It
// freezes the game and lowers the music while open; closing it gives back the time scale, the
// music and the coin counters as they were, and counts as an interstitial for the rules.

#include <vector>

#include "engine/core/Clock.h"
#include "engine/data/ClassBuilder.h"
#include "game/panels/Panel.h"

namespace game {

class AdInterPanel : public Panel {
    ENG_CLASS(AdInterPanel)

public:
    static inline eng::Ref<AdInterPanel> Instance;
    static constexpr int SPACING_SECONDS = 180;
    static constexpr int MORE_THAN_UNLOCKED = 49;
    static constexpr float MUSIC_VOLUME = 0.1f;

    /// The promoted game (configuration of the scene).
    std::string packageId;
    float current = 1;  ///< the music's volume before the panel opened
    eng::DateTime lastTime;

    void PostInit() override;
    /// Opens the panel when the rules allow; true when it opened.
    bool SetUp();
    void Close() override;
    /// Opens the promoted game's store page, then closes.
    void OpenURL();

    static void Bind(eng::ClassBuilder<AdInterPanel>& b);

private:
    float timeScaleBefore_ = 1;
    std::vector<bool> coinPanelsShown_;
};

}  // namespace game
