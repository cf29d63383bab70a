#pragma once
// The services root: one object for the whole run that owns the advertising rules and the
// analytics placeholder, starts them, checks connectivity at start-up and when the app comes
// back, and offers the game a small facade (interstitials, rewarded videos with a result, the
// banner, links, installed apps).
//
// A connectivity check asks the device's connectivity service; each of its waits runs on real
// time with its timeout, and the please-wait overlay, when asked for, goes away when it ends.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ClassBuilder.h"
#include "game/panels/Panel.h"
#include "game/services/MasterAdsController.h"

namespace game {

/// The analytics placeholder: no service behind it; it only logs that it started.
class FireBaseManager : public eng::Component {
    ENG_CLASS(FireBaseManager)

public:
    static inline eng::Ref<FireBaseManager> Instance;
    bool isReady = false;

    void Awake() override { Instance = this; }
    void Init();
    /// The level number padded to three digits ("007", "042", "123").
    static std::string GetLevel(int level);
};

/// An empty marker kept on the services root.
class MasterControlListenner : public eng::Component {
    ENG_CLASS(MasterControlListenner)
};

/// Tells the player there is no connection; taps are closed while it is up.
class UINoInternetPanel : public Panel {
    ENG_CLASS(UINoInternetPanel)

public:
    static inline eng::Ref<UINoInternetPanel> instance;

    void PostInit() override { instance = this; }
    void SetUp();
    void Deactive() override;

    static void Bind(eng::ClassBuilder<UINoInternetPanel>& b) { b.Base<Panel>(); }
};

class MasterControl : public eng::Component {
    ENG_CLASS(MasterControl)

public:
    static inline eng::Ref<MasterControl> Instance;
    /// The check's waits, in real seconds.
    static constexpr float FIRST_WAIT_SECONDS = 2;
    static constexpr float ANSWER_SECONDS = 5;
    static constexpr float WAITING_UI_AFTER_SECONDS = 0.3f;

    eng::Ref<MasterAdsController> adsController;
    eng::Ref<FireBaseManager> firebaseManager;
    bool turnOffFirebase = false;
    bool isInit = false;
    bool isConnected = false;
    std::function<void(bool)> rewardCallBack;

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

    void Init();
    /// A check whose result only updates isConnected.
    void CheckInternet();
    void CheckInternet(std::function<void(bool)> action, bool useWaitingUI);

    /// The interstitial request of every screen; the advertising rules decide.
    bool ShowInterstitialAd(Panel* panel = nullptr);
    void ShowRewardedAd(std::function<void(bool)> callback);
    /// The pending reward handler hears true, once.
    void OnRewardedAd();
    /// The pending reward handler hears false, once.
    void OnFail();
    void ShowBanner();
    void HideBanner();
    /// Opens a link through the device (allowed schemes only); false when refused.
    bool OpenURL(const std::string& link);
    bool CheckAppInstallation(const std::string& bundleId) const;
    /// Opens the no-internet panel (closing taps) when it is in the scene.
    void ShowNoInternet();

    /// How many checks are running (tests and the overlay's owner).
    int checksRunning() const { return checksRunning_; }

    static void Bind(eng::ClassBuilder<MasterControl>& b);

private:
    eng::Routine DoCheckInternet(std::function<void(bool)> action, bool useWaitingUI);
    void SetPleaseWait(bool shown);
    int checksRunning_ = 0;
    int waitingShownBy_ = 0;  ///< checks that put the please-wait overlay up
};

}  // namespace game
