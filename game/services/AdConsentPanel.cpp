/*
 * Shows the consent question with taps switched off, stores the chosen answer, closes and then
 * starts the advertising adapters.
 */
#include "game/services/AdConsentPanel.h"

#include "game/services/AdConsent.h"
#include "game/services/MasterAdsController.h"
#include "game/services/ScreenServices.h"

namespace game {

void AdConsentPanel::SetUp() {
    SetCanTap(false);
    Show();
}

void AdConsentPanel::Answer(bool personalised) {
    PlaySfx(SFX::clickSFX, 1);
    AdConsent::Set(personalised);
    Close();
    if (auto* rules = MasterAdsController::Instance.Get()) rules->StartAdapters();
}

void AdConsentPanel::Deactive() {
    // Read before the base call, which may change it; deactivating a panel that was already hidden
    // must not switch taps on.
    bool wasShown = gameObject()->activeSelf();
    Panel::Deactive();
    if (wasShown) SetCanTap(true);
}

void AdConsentPanel::Bind(eng::ClassBuilder<AdConsentPanel>& b) {
    b.Base<Panel>().Method("Yes", &AdConsentPanel::Yes).Method("No", &AdConsentPanel::No);
}

}  // namespace game
