#pragma once
// Hearts: the refill ticker and the panel shown when none is left. Refill goes by the clock: each
// whole 30 minutes since the last die time is one heart (up to the maximum) and moves that time
// on by the periods it paid, so no stretch of time is paid twice, paused or frozen time counts,
// and a long absence is caught up at once.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/Events.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

/// Credits the hearts due by the clock (GameController::CheckHeart) once a second of real time
/// and whenever the app regains focus, and tells the open heart panel and lose screen.
class HeartController : public eng::Component {
    ENG_CLASS(HeartController)

public:
    static inline eng::Ref<HeartController> Instance;
    /// Real seconds between two checks.
    static constexpr float TICK_SECONDS = 1;

    /// Seconds until the next heart is due; 0 at full hearts.
    static long SecondsToNextHeart();
    /// "mm:ss" (or "h:mm:ss") until the next heart; "" at full hearts.
    static std::string NextHeartText();
    /// One check: credits what is due and refreshes the screens that show hearts.
    void Tick();

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    static void Bind(eng::ClassBuilder<HeartController>& b);

private:
    float timer_ = 0;
};

class HeartPanel : public Panel {
    ENG_CLASS(HeartPanel)

public:
    static inline eng::Ref<HeartPanel> Instance;

    std::vector<eng::Ref<eng::GameObject>> hearts;
    widgets::TextRef liveText, priceText;
    /// Coins for a full stock; 0 or less hides the refill button (refillButton).
    int heartPrice = 0;
    eng::Ref<eng::GameObject> refillButton;
    /// The one-heart video, shown while the stock is below the maximum.
    eng::Ref<eng::GameObject> videoButton;

    void PostInit() override { Instance = this; }
    void SetUp();
    void UpdateHeart();
    /// One heart (never above the maximum) for a video that played to its end.
    void GetHeart();
    /// A full stock for heartPrice coins; with too few coins, how many are missing.
    void OnBuyHeart();
    void Update() override;

    static void Bind(eng::ClassBuilder<HeartPanel>& b);

private:
    void ShowNextHeart();
    eng::Routine CloseAfterReward();
};

/// The heart clock ticked: the stored hearts went from `before` to `now` (the same when nothing
/// was due). The loss screen shows the hearts it gained.
struct HeartClockTicked {
    int before;
    int now;
};

}  // namespace game
