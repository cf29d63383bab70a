/*
 * Ties level events to advertising: a started level adds one to the ads controller's countGame and
 * a retried level requests an interstitial, while a missing services root or ads controller makes
 * the handler do nothing.
 */
#include "game/services/ServiceListeners.h"

#include "game/core/Events.h"
#include "game/services/MasterControl.h"

namespace game {

void ListenServices() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    static Subscription subscriptions[] = {
        Listen<LevelStarted>([](const LevelStarted&) {
            if (MasterControl* services = MasterControl::Instance.Get())
                if (services->adsController) services->adsController->countGame += 1;
        }),
        Listen<LevelRetried>([](const LevelRetried&) {
            if (MasterControl* services = MasterControl::Instance.Get()) services->ShowInterstitialAd();
        }),
    };
}

}  // namespace game
