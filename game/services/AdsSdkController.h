#pragma once
// The advertising adapter: the one adapter the rules controller drives, over the device's
// advertising network (a simulator on the desktop), and the game's single entry for rewarded
// videos (ShowVideo). Every show is reported to the network's event tracking with what it is
// for and the player's personalisation answer.
//
// A full-screen advertisement freezes the game behind it (time scale 0) and gives the time
// scale back when it closes, so nothing of a level moves under it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"
#include "engine/device/AdNetwork.h"
#include "game/services/IAdsController.h"

namespace game {

class AdsSdkController : public eng::Component, public IAdsController {
    ENG_CLASS(AdsSdkController)

public:
    static inline eng::Ref<AdsSdkController> Instance;

    /// Shows a rewarded video; onRewarded hears the network's reward report, and reward (what the
    /// screen gives for it, "1 hint") goes into the tracked event. With no video ready the player
    /// is told through the message panel, nothing waits and the handler never runs. A video that
    /// ends without its reward report (closed early, failed to show) calls onClosedEarly instead.
    void ShowVideo(std::function<void(bool)> onRewarded, const std::string& reward,
                   std::function<void()> onClosedEarly = {});
    bool IsVideoReady() const;
    bool IsInterReady() const;

    /// Records an event with string details (a JSON object).
    void TrackEvent(const std::string& event, std::vector<std::pair<std::string, std::string>> details);

    // --- the adapter, as the rules controller drives it ---
    void Init(MasterAdsController* controller, std::function<void()> callback) override;
    void LoadBanner() override;
    bool ShowBanner() override;
    void HideBanner() override;
    void LoadInterstitial() override { LoadInter(); }
    bool ShowInterstitial() override;
    void LoadInterstitialEvents() override {}
    bool IsInterstitialReady() override { return IsInterReady(); }
    void LoadRewardedVideo() override { LoadVideo(); }
    bool ShowRewardedVideo() override;
    void OnRewarded() override;
    void SetNext(IAdsController* nextAdapter) override { next = nextAdapter; }
    std::string AdapterName() const override { return "AdsSdkController"; }

    void LoadInter();
    void LoadVideo();
    /// The interstitial reloads a moment after it closed.
    static constexpr float RELOAD_AFTER_CLOSE_SECONDS = 2;

    eng::Ref<MasterAdsController> masterAdsController;
    eng::Ref<IAdsController> next;

    void Awake() override { Instance = this; }
    void Update() override;

private:
    static const std::string& PlacementOf(eng::AdFormat format);
    /// The game freezes while a full-screen advertisement is up.
    void Freeze();
    void Unfreeze();
    void ReportInterstitial(bool shown);

    bool bannerLoaded_ = false, bannerShown_ = false;
    std::function<void(bool)> pendingReward_;   ///< the handler of the video on screen
    std::function<void()> pendingClosedEarly_;  ///< what the video on screen does without its reward
    bool rewardReported_ = false;               ///< a reward waits for the next frame to reach the rules
    bool frozen_ = false;
    float timeScaleBefore_ = 1;
    float reloadInterIn_ = -1;
};

}  // namespace game
