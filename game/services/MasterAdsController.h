#pragma once
// The interstitial rules and the driver of the advertising adapters. An interstitial is allowed
// when the player has finished enough levels and either enough games were played or enough
// seconds passed since the last one; both thresholds grow more generous by progress tier and
// come from stored lists with built-in defaults.
//
// An allowed interstitial waits for a break between levels (a result decided, a menu): it never
// appears while a level is being played, and one that loads late waits for the next break.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"
#include "game/services/IAdsController.h"

namespace game {

class MasterControl;
class Panel;

/// The rule's thresholds, parsed from their stored text.
struct AdRuleLists {
    std::vector<int> level, play, timeNormal;
    int timeReward = 15;

    /// Pieces that are not positive integers, or fewer pieces than needed, give the defaults (logged).
    static std::vector<int> Parse(const std::string& text, const std::string& fallback, const char* key);
    static AdRuleLists Load();
};

class MasterAdsController : public eng::Component {
    ENG_CLASS(MasterAdsController)

public:
    static inline eng::Ref<MasterAdsController> Instance;
    /// The tiers the rule reads (the stored lists may hold more).
    static constexpr int TIERS = 4;
    static constexpr float REWARD_WAIT_SECONDS = 0.5f;
    static constexpr float DELAY_REWARD_SECONDS = 5;

    eng::Ref<MasterControl> masterControl;
    std::vector<eng::Ref<IAdsController>> adsControllers;
    float interstitialTimer = 0;
    eng::Ref<IAdsController> currentLoadedBannerCtr, currentLoadedInterstitialCtr, currentLoadedRewardCtr;
    float rewardedAdWaitTime = 0;
    float delayRewardTimer = 0;
    bool canShow = false;
    bool isInit = false;
    bool showBanner = false, showInterstitial = false, showReward = false;
    eng::Ref<Panel> currentPanel;
    bool chk = false, chk2 = false;
    int currentNetworkForReward = 0;
    AdRuleLists rules;
    bool isReward = false;
    int countGame = 0;  ///< games started since the last interstitial

    void Awake() override { Instance = this; }
    void Update() override;
    void FixedUpdate() override;

    /// Measures the first interval from now, reads the rules and starts the adapters once the
    /// player has answered the personalisation question (asking it first when needed).
    void Init();
    /// Starts the adapters under this object (once).
    void StartAdapters();
    void LoadRule();
    void OnInitComnpleted() { isInit = true; }
    /// Asks for an interstitial; true when allowed (it then shows at the next break).
    bool ShowInterstitial(Panel* panel = nullptr);
    bool isAllowShowInter(bool force);
    /// An adapter's report of an interstitial: shown and closed (true) or failed (false).
    void InterstitialCallback(bool result);
    void ResetCountGame();

    void LoadInterstitial();
    bool IsInterstitialReady();
    void LoadInterstitialEvents();
    void LoadBanner();
    bool ShowBanner();
    void HideBanner();
    void LoadRewardedVideo();
    void ShowRewardedVideo();
    void SetRewardUser();
    void OnRewarded();
    void SetOnTop(const std::string& name);

    bool CanPlayInterstitialAd() const { return interstitialTimer <= 0; }
    float GetInterstitialTimer() const { return interstitialTimer; }
    void SetInterstitialTimer(float seconds);

    /// Whether the player is in the middle of a level (an interstitial must wait).
    static bool LevelInPlay();
    /// The interval start; std::nullopt when the stored text cannot be read.
    static std::optional<eng::DateTime> IntervalStart();

    static void Bind(eng::ClassBuilder<MasterAdsController>& b);

private:
    IAdsController* First() const;
    /// No video for the waiting handler: it hears no, a check looks for the connection (telling
    /// the player when there is none) and a new video is asked for.
    void GiveUpOnReward();
    /// Asks the personalisation question over the home screen once it is up.
    void AskConsent();
    bool awaitingCallback_ = false;  ///< allowed and not yet reported: the time budget is not met
    bool initialised_ = false, adaptersStarted_ = false, consentAsked_ = false;
};

}  // namespace game
