#pragma once
// The daily gift: a cycle of seven gifts of hints, one a calendar day. Missed days do not reset
// the cycle; each new day offers the next gift. The last claim's date decides: a gift is offered
// whenever no gift was claimed today, so a restart on a day whose gift was not claimed still
// offers it. The day is evaluated whenever the panel opens, so midnight inside a run counts.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/Events.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

/// One day tile of the cycle.
class UIDailyBtnGroup : public eng::Component {
    ENG_CLASS(UIDailyBtnGroup)

public:
    static constexpr float BLINK_SECONDS = 0.2f;

    widgets::ImageRef dayImg;
    widgets::TextRef dayText, rewardText;
    eng::Ref<eng::GameObject> tickComplete;
    widgets::SpriteRef todaySprite, todaySprite2, doneSprite, tomorrowSprite;
    /// The today look's motion (a component switched on only on today's tile).
    eng::Ref<eng::Component> anim;
    bool change = false;

    void Setup(int id, int value);
    /// Today's gift (activeAura) blinks; false: the claimed look without the tick.
    void ActiveNoClaim(bool activeAura);
    /// A gift of a later day.
    void DeactiveNoClaimed();
    /// A claimed gift.
    void DeactiveClaim();
    void ChangeSprite();

    static void Bind(eng::ClassBuilder<UIDailyBtnGroup>& b);

private:
    void StopBlink();
};

/// The rules and the bookkeeping of the cycle, on the gift panel.
class DailyRewardManager : public eng::Component {
    ENG_CLASS(DailyRewardManager)

public:
    static inline eng::Ref<DailyRewardManager> Instance;
    static constexpr int DAYS = 7;

    std::vector<int> dailyGiftsList{1, 2, 3, 3, 4, 5, 8};
    widgets::ButtonRef clampBtn;
    eng::Ref<eng::GameObject> x2RewardBtn;
    widgets::TextRef claimText;
    std::vector<eng::Ref<UIDailyBtnGroup>> groupRewardList;
    widgets::SpriteRef normalSprite, claimedSprite;
    eng::Ref<eng::GameObject> notiClaimReward, offSprite, haveGift;
    /// Calendar days between the last claim and today (0 the same day); -1 before any claim.
    int timeSpan = -1;
    /// The fly-in's counter for the hints.
    int flyTarget = 0;

    /// The calendar date of the last claim, if one was stored and can be read (an unreadable
    /// one is dropped with a log line).
    static std::optional<eng::DateTime> LastClaimDate();
    /// The cycle position, 0 to 6 (a stored value outside is reset to 0 with a log line).
    static int CycleIndex();
    /// Whether today's gift was claimed already.
    static bool ClaimedToday();
    /// Whole calendar days from a to b.
    static int DaysBetween(const eng::DateTime& a, const eng::DateTime& b);

    void Start() override;
    void InitUI();
    /// Evaluates the day and gives every tile and button its look.
    void Setup();
    void OnClickClaimBtn();
    void OnClickX2RewardBtn();
    void OnX2Reward();
    void OnRewardClaim(int currentDay, bool x2);
    void ShowNoti(bool isShow);
    void CompleteAllGift();

    static void Bind(eng::ClassBuilder<DailyRewardManager>& b);

private:
    /// The shared end of both claims: the looks of a claimed day, the payment, the bookkeeping.
    void Claim(bool x2);
    void SetClaimable(bool claimable);
};

class UIDailyGiftPanel : public Panel {
    ENG_CLASS(UIDailyGiftPanel)

public:
    static inline eng::Ref<UIDailyGiftPanel> Instance;

    widgets::TextRef totalHintText, countdownText, claimText;
    eng::Ref<eng::GameObject> notiText;
    widgets::ButtonRef claimBtn;
    eng::DateTime nextDay;

    /// Also evaluates the day for the home screen's badge, before the panel is ever opened.
    void PostInit() override;
    void SetUp();
    void ToHome();
    void ShowHintStock(const std::string& text) { widgets::SetText(totalHintText, text); }
    /// Starts the countdown to midnight (shown instead of the claim caption).
    void StartCountdown();

    static void Bind(eng::ClassBuilder<UIDailyGiftPanel>& b);

private:
    eng::Routine UpdateTimer();
    eng::RoutineId countdown_ = 0;
    Subscription hintStock_;
};

}  // namespace game
