#pragma once
// An advertising adapter as the advertising rules drive it: load and show interstitials,
// rewarded videos and banners. Adapters sit in priority order under the rules controller; each
// reports a loaded advertisement by writing itself into the controller's current-loaded slots and
// the end of an interstitial through MasterAdsController::InterstitialCallback.

#include <functional>
#include <string>

namespace game {

class MasterAdsController;

class IAdsController {
public:
    virtual ~IAdsController() = default;

    /// Attaches to the rules controller; callback runs once the network has started.
    virtual void Init(MasterAdsController* controller, std::function<void()> callback) = 0;
    virtual void LoadBanner() = 0;
    virtual bool ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void LoadInterstitial() = 0;
    /// False (and reported as a failed interstitial) when none is ready.
    virtual bool ShowInterstitial() = 0;
    virtual void LoadInterstitialEvents() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual bool ShowRewardedVideo() = 0;
    /// A reward was granted: tells the rules controller.
    virtual void OnRewarded() = 0;
    virtual void LoadNativeAd() {}
    virtual void ShowNativeAd() {}
    virtual void HideNativeAd() {}
    /// Links the adapter that follows this one in priority order.
    virtual void SetNext(IAdsController* next) = 0;
    /// The adapter's name, as the reordering by name matches it.
    virtual std::string AdapterName() const = 0;
};

}  // namespace game
