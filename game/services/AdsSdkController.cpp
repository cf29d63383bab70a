/*
 * Connects the game's advertising rules to the device's advertising network. Init applies the
 * consent, starts the network and requests the three formats; the listeners given to each load
 * later report back to MasterAdsController. Showing a full-screen advertisement freezes game time,
 * and its closing or failure releases it. Rewards and interstitial reloads are finished in Update,
 * which the callbacks reach through a flag and a countdown.
 */
#include "game/services/AdsSdkController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/EventDetails.h"
#include "engine/data/Localization.h"
#include "engine/device/Device.h"
#include "game/services/AdConsent.h"
#include "game/services/MasterAdsController.h"
#include "game/services/MessagePanel.h"

namespace game {

using eng::AdFormat;

const std::string& AdsSdkController::PlacementOf(AdFormat format) {
    const eng::AdSettings& ads = eng::Device::Get().settings.ads;
    switch (format) {
        case AdFormat::Interstitial: return ads.interstitialId;
        case AdFormat::Rewarded: return ads.rewardedId;
        case AdFormat::Banner: return ads.bannerId;
        case AdFormat::Splash: break;
    }
    // Reached by Splash through its break, and it also gives the function a result for a value
    // outside the listed cases.
    return ads.splashId;
}

void AdsSdkController::TrackEvent(const std::string& event, std::vector<std::pair<std::string, std::string>> details) {
    // The details are taken by value, so the consent entry is added to a copy and the caller's
    // list stays as it was.
    details.emplace_back("personalised", AdConsent::DetailText());
    eng::Device::ads().TrackEvent(event, eng::EventDetails::ToJson(details));
}

bool AdsSdkController::IsVideoReady() const {
    return eng::Device::ads().IsReady(AdFormat::Rewarded, PlacementOf(AdFormat::Rewarded));
}
bool AdsSdkController::IsInterReady() const {
    return eng::Device::ads().IsReady(AdFormat::Interstitial, PlacementOf(AdFormat::Interstitial));
}

// ---------------------------------------------------------------- start-up

void AdsSdkController::Init(MasterAdsController* controller, std::function<void()> callback) {
    masterAdsController = controller;
    // Consent goes to the network before Initialise and before the first load, so that no request
    // leaves without it.
    AdConsent::Apply();
    eng::Device::ads().Initialise([callback = std::move(callback)](bool ok) {
        eng::Log(ok ? "ADS NETWORK READY" : "ADS NETWORK UNAVAILABLE");
        if (callback) callback();
    });
    LoadInter();
    LoadBanner();
    LoadVideo();
    // Every format counts as available from the start: the first show finds out, and a show of
    // what is not ready reports a failure and loads again.
    controller->currentLoadedInterstitialCtr = this;
    controller->currentLoadedRewardCtr = this;
    controller->currentLoadedBannerCtr = this;
}

// ---------------------------------------------------------------- interstitials

void AdsSdkController::ReportInterstitial(bool shown) {
    if (auto* rules = masterAdsController.Get()) rules->InterstitialCallback(shown);
}

void AdsSdkController::LoadInter() {
    // The listener can outlive this call, so it holds a Ref and tests it before use instead of
    // capturing the raw pointer.
    eng::Ref<AdsSdkController> self = this;
    eng::AdListener listener;
    listener.loadFailed = [self](int code, const std::string& message) {
        eng::Log("Inter load failed: " + std::to_string(code) + " " + message);
        if (self) self->ReportInterstitial(false);
    };
    listener.loaded = [self] {
        if (!self) return;
        if (auto* rules = self->masterAdsController.Get()) rules->currentLoadedInterstitialCtr = self.Get();
    };
    listener.clicked = [] { eng::Log("Click Inter"); };
    listener.shown = [] { eng::Log("Show Inter Success"); };
    listener.showFailed = [self](int code, const std::string& message) {
        eng::Log("Inter show failed: " + std::to_string(code) + " " + message);
        if (!self) return;
        // Time runs again before the rules hear of the failure, so whatever they do next starts
        // from the restored time scale.
        self->Unfreeze();
        self->ReportInterstitial(false);
    };
    listener.closed = [self] {
        if (!self) return;
        self->Unfreeze();
        self->ReportInterstitial(true);
        // Only starts the countdown; Update asks the rules for the next interstitial once it has
        // run out.
        self->reloadInterIn_ = RELOAD_AFTER_CLOSE_SECONDS;
    };
    eng::Device::ads().Load(AdFormat::Interstitial, PlacementOf(AdFormat::Interstitial), std::move(listener));
}

bool AdsSdkController::ShowInterstitial() {
    eng::Log("ShowInter");
    if (!IsInterReady()) {
        // A show that can't happen still reports to the rules, so they aren't left waiting for a
        // result, and a load is started for the next attempt.
        ReportInterstitial(false);
        LoadInter();
        return false;
    }
    Freeze();
    eng::Device::ads().Show(AdFormat::Interstitial, PlacementOf(AdFormat::Interstitial));
    TrackEvent("event_velto_inter", {{"areaid", PlacementOf(AdFormat::Interstitial)}, {"behavior", "show"}});
    return true;
}

// ---------------------------------------------------------------- rewarded videos

void AdsSdkController::LoadVideo() {
    eng::Log("LoadVideo");
    eng::Ref<AdsSdkController> self = this;
    // The end of a show (closed, or failed to show) drops the handler of that show: a video
    // closed before its reward never pays, and nothing stays pending for a later video.
    auto ended = [self] {
        if (!self) return;
        // Moved to a local and cleared before the call, so the same handler can't run a second
        // time.
        auto closedEarly = std::move(self->pendingClosedEarly_);
        self->pendingClosedEarly_ = nullptr;
        // A pending reward handler means that no reward came. Once rewarded has run, both handlers
        // are empty and this call is skipped.
        if (closedEarly && self->pendingReward_) closedEarly();
        self->pendingReward_ = nullptr;
        self->Unfreeze();
        self->LoadVideo();
    };
    eng::AdListener listener;
    listener.closed = ended;
    listener.showFailed = [ended](int code, const std::string& message) {
        eng::Log("Video show failed: " + std::to_string(code) + " " + message);
        ended();
    };
    listener.loadFailed = [](int code, const std::string& message) {
        // Not retried at once (the network would answer the same); the next show loads again.
        eng::Log("Video load failed: " + std::to_string(code) + " " + message);
    };
    listener.rewarded = [self](bool flag) {
        if (!self) return;
        // Emptied before the call, so that a handler which asks for another video doesn't have its
        // new handlers wiped afterwards.
        auto handler = std::move(self->pendingReward_);
        self->pendingReward_ = nullptr;
        self->pendingClosedEarly_ = nullptr;
        if (handler) handler(flag);
        // Tested again because the handler is game code and may have destroyed this controller.
        if (self) self->OnRewarded();
    };
    eng::Device::ads().Load(AdFormat::Rewarded, PlacementOf(AdFormat::Rewarded), std::move(listener));
}

void AdsSdkController::ShowVideo(std::function<void(bool)> onRewarded, const std::string& reward,
                                 std::function<void()> onClosedEarly) {
    eng::Log("ShowVideo " + reward);
    // On this path neither callback is stored or called; the player sees the message and the
    // caller hears nothing.
    if (!IsVideoReady()) {
        eng::Log("=====>>>>>>>VIDEO ADS IS NOT READY!");
        MessagePanel::ShowMessage(eng::Localization::Get("/Ads/VideoNotAvailable"));
        if (!eng::Device::ads().Showing()) LoadVideo();
        return;
    }
    // Stored before Show, so the handlers are in place however soon the listener is called.
    pendingReward_ = std::move(onRewarded);
    pendingClosedEarly_ = std::move(onClosedEarly);
    Freeze();
    eng::Device::ads().Show(AdFormat::Rewarded, PlacementOf(AdFormat::Rewarded));
    TrackEvent("event_velto_video",
               {{"areaid", PlacementOf(AdFormat::Rewarded)}, {"behavior", "show"}, {"reward", reward}});
}

bool AdsSdkController::ShowRewardedVideo() {
    if (!IsVideoReady()) {
        eng::Log("=====>>>>>>>VIDEO ADS IS NOT READY!");
        LoadVideo();
        return false;
    }
    eng::Log("ShowVideo");
    // This show is for the rules, which learn of the reward through OnRewarded and Update.
    // Clearing both handlers keeps an earlier caller from being paid for it.
    pendingReward_ = nullptr;
    pendingClosedEarly_ = nullptr;
    Freeze();
    eng::Device::ads().Show(AdFormat::Rewarded, PlacementOf(AdFormat::Rewarded));
    TrackEvent("event_velto_video",
               {{"areaid", PlacementOf(AdFormat::Rewarded)}, {"behavior", "show"}, {"reward", "rules"}});
    return true;
}

void AdsSdkController::OnRewarded() {
    eng::Log("ON REWARDED");
    // Sets a flag only; Update passes it on in a later step, outside the network's callback.
    rewardReported_ = true;
}

// ---------------------------------------------------------------- banners

void AdsSdkController::LoadBanner() {
    eng::Log("LoadBanner");
    eng::Ref<AdsSdkController> self = this;
    eng::AdListener listener;
    listener.loaded = [self] {
        if (!self) return;
        self->bannerLoaded_ = true;
        if (auto* rules = self->masterAdsController.Get()) rules->currentLoadedBannerCtr = self.Get();
    };
    listener.shown = [self] {
        if (self) self->bannerShown_ = true;
    };
    eng::Device::ads().Load(AdFormat::Banner, PlacementOf(AdFormat::Banner), std::move(listener));
}

bool AdsSdkController::ShowBanner() {
    if (!bannerLoaded_) {
        LoadBanner();
        eng::Log("Banner is not ready");
        return false;
    }
    eng::Device::ads().Show(AdFormat::Banner, PlacementOf(AdFormat::Banner));
    eng::Log("ShowBanner");
    return true;
}

void AdsSdkController::HideBanner() {
    if (!bannerLoaded_) return;
    eng::Log("Hide Banner");
    eng::Device::ads().HideBanner(PlacementOf(AdFormat::Banner));
}

// ---------------------------------------------------------------- frames

void AdsSdkController::Freeze() {
    // A second freeze must not save the time scale again: with 1 saved and time already at 0, it
    // would store 0 and Unfreeze would leave the game stopped.
    if (frozen_) return;
    frozen_ = true;
    timeScaleBefore_ = eng::Time::timeScale();
    eng::Time::SetTimeScale(0);
}

void AdsSdkController::Unfreeze() {
    if (!frozen_) return;
    frozen_ = false;
    eng::Time::SetTimeScale(timeScaleBefore_);
}

void AdsSdkController::Update() {
    if (rewardReported_) {
        // Cleared before the rules are told, so one report is passed on once, and a report made
        // during that call waits for the next frame.
        rewardReported_ = false;
        if (auto* rules = masterAdsController.Get()) rules->OnRewarded();
    }
    // A negative value means that no reload is waiting. With 0.02 left and a frame of 0.05 seconds
    // the countdown reaches -0.03, which triggers one load and then keeps this block idle.
    if (reloadInterIn_ >= 0) {
        // Uses unscaled time, so the countdown goes on even while the time scale is 0.
        reloadInterIn_ -= eng::Time::unscaledDeltaTime();
        if (reloadInterIn_ < 0)
            if (auto* rules = masterAdsController.Get()) rules->LoadInterstitial();
    }
}

}  // namespace game
