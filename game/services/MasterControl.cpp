/*
 * Starts the advertising and analytics components, runs connectivity checks and passes the game's
 * requests on to the services. Awake settles which root survives, and Start then initialises the
 * services once and begins the first check. Checks are routines that may overlap, so they share
 * two counters: the checks running, and the checks holding the please-wait overlay up. A rewarded
 * video request parks a single handler, which OnRewardedAd or OnFail takes out and answers.
 */
#include "game/services/MasterControl.h"

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "game/core/Controller.h"
#include "game/services/ScreenServices.h"

namespace game {

// ---------------------------------------------------------------- small parts

void FireBaseManager::Init() {
    eng::Log("FIREBASE: no analytics service; events stay in the log");
    isReady = true;
}

std::string FireBaseManager::GetLevel(int level) {
    if (level < 10) return "00" + std::to_string(level);
    if (level < 100) return "0" + std::to_string(level);
    return std::to_string(level);
}

void UINoInternetPanel::SetUp() {
    Show();
    SetCanTap(false);
}

void UINoInternetPanel::Deactive() {
    // Read before the base call closes the panel: closing one that is already hidden must neither
    // click nor open a gate that another screen has closed.
    bool wasShown = gameObject()->activeSelf();
    Panel::Deactive();
    if (!wasShown) return;
    PlaySfx(SFX::clickSFX, 1);
    SetCanTap(true);
}

// ---------------------------------------------------------------- the root

void MasterControl::Bind(eng::ClassBuilder<MasterControl>& b) {
    b.Field("adsController", &MasterControl::adsController)
        .Field("firebaseManager", &MasterControl::firebaseManager)
        .Field("turnOffFirebase", &MasterControl::turnOffFirebase);
}

void MasterControl::Awake() {
    // A second root removes itself and returns before touching Instance, so the first one keeps
    // its services and its state.
    if (Instance && Instance.Get() != this) {
        eng::Destroy(gameObject());
        return;
    }
    Instance = this;
    gameObject()->SetKeepOnSceneLoad(true);
    if (!adsController) adsController = gameObject()->GetComponentInChildren<MasterAdsController>(true);
    if (adsController) adsController->masterControl = this;
    if (!firebaseManager) firebaseManager = gameObject()->GetComponentInChildren<FireBaseManager>(true);
}

void MasterControl::Start() {
    // Keeps a duplicate root that still reaches Start from initialising services or starting a
    // check.
    if (Instance.Get() != this) return;
    Init();
    CheckInternet();
}

void MasterControl::Init() {
    if (isInit) return;
    // Set before the services start, so a repeated call returns at once.
    isInit = true;
    if (auto* ads = adsController.Get()) ads->Init();
    if (!turnOffFirebase)
        if (auto* firebase = firebaseManager.Get()) firebase->Init();
}

void MasterControl::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    eng::Log("---------------------- FOCUS: CHECK INTERNET ");
    CheckInternet();
}

// ---------------------------------------------------------------- connectivity

void MasterControl::CheckInternet() {
    CheckInternet([](bool) {}, false);
}

void MasterControl::CheckInternet(std::function<void(bool)> action, bool useWaitingUI) {
    StartRoutine(DoCheckInternet(std::move(action), useWaitingUI));
}

void MasterControl::SetPleaseWait(bool shown) {
    Controller* app = Controller::Instance.Get();
    if (app && app->pleaseWaitPanel) app->pleaseWaitPanel->SetActive(shown);
}

// The device's answer stands for the ping and the page requests: each is asked for and waited
// for on real time, at most ANSWER_SECONDS; no answer in time counts as offline.
eng::Routine MasterControl::DoCheckInternet(std::function<void(bool)> action, bool useWaitingUI) {
    // At the longest, the ping answers just within its 5 seconds and the page uses up its own, so
    // the action hears after about 2 + 5 + 5 = 12 seconds.
    ++checksRunning_;
    bool waitingShown = false;
    bool online = false;
    co_await eng::WaitRealtime(FIRST_WAIT_SECONDS);
    if (eng::Device::connectivity().Reachable()) {
        online = true;
        static constexpr const char* STEPS[] = {"ping", "page"};
        for (const char* step : STEPS) {
            // Shared with the callback because an answer may come after the timeout, when this
            // loop has moved on. The callback's own copy keeps the value alive, and a late answer
            // is simply not read.
            auto answer = std::make_shared<std::optional<bool>>();
            eng::Device::connectivity().Check([answer](bool ok) { *answer = ok; });
            float waited = 0;
            while (!answer->has_value() && waited < ANSWER_SECONDS) {
                // The wait is counted afresh for each step, so two answers of 0.2 seconds each
                // never bring the overlay up, although together they pass 0.3.
                if (useWaitingUI && !waitingShown && waited > WAITING_UI_AFTER_SECONDS) {
                    waitingShown = true;
                    if (waitingShownBy_++ == 0) SetPleaseWait(true);
                }
                co_await eng::NextFrame();
                waited += eng::Time::unscaledDeltaTime();
            }
            bool ok = answer->value_or(false);
            eng::Log(std::string("IS DONE: ") + step + " " + (answer->has_value() ? "True" : "False") + " " +
                     std::to_string(waited) + " " + (ok ? "online" : "offline"));
            if (!ok) {
                online = false;
                break;
            }
        }
    }
    // Only a check that raised the overlay gives up its hold, and the last holder hides it: with
    // two holders the count goes 2, 1, 0 and the overlay leaves at 0.
    if (waitingShown && --waitingShownBy_ == 0) SetPleaseWait(false);
    --checksRunning_;
    // Stored before the action runs, so a handler that reads isConnected sees this result. When
    // checks overlap, the one that ends last decides the value.
    isConnected = online;
    if (action) action(online);
}

// ---------------------------------------------------------------- the facade

bool MasterControl::ShowInterstitialAd(Panel* panel) {
    auto* ads = adsController.Get();
    return ads && ads->ShowInterstitial(panel);
}

void MasterControl::ShowRewardedAd(std::function<void(bool)> callback) {
    // Stored before the video is asked for, so a report made during that call finds its handler.
    // There is one slot: a new request replaces a handler still waiting.
    rewardCallBack = std::move(callback);
    if (auto* ads = adsController.Get()) ads->ShowRewardedVideo();
}

void MasterControl::OnRewardedAd() {
    if (!rewardCallBack) return;
    eng::Log("ON REWARD CALLBACK");
    // Taken out and cleared before the call, so a second report finds nothing, and a handler that
    // asks for another video does not have its new handler wiped afterwards.
    auto handler = std::move(rewardCallBack);
    rewardCallBack = nullptr;
    handler(true);
}

void MasterControl::OnFail() {
    if (!rewardCallBack) return;
    auto handler = std::move(rewardCallBack);
    rewardCallBack = nullptr;
    handler(false);
}

void MasterControl::ShowBanner() {
    if (auto* ads = adsController.Get()) ads->ShowBanner();
}

void MasterControl::HideBanner() {
    if (auto* ads = adsController.Get()) ads->HideBanner();
}

bool MasterControl::OpenURL(const std::string& link) {
    return eng::Device::links().Open(link);
}

bool MasterControl::CheckAppInstallation(const std::string& bundleId) const {
    return eng::Device::packages().IsInstalled(bundleId);
}

void MasterControl::ShowNoInternet() {
    if (UINoInternetPanel* panel = UINoInternetPanel::instance.Get())
        panel->SetUp();
    else
        eng::Log("NO INTERNET (no panel to tell the player)");
}

}  // namespace game
