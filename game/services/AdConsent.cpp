/*
 * Keeps the player's answer as one stored number, 1 for yes and 0 for no, with a missing key
 * meaning that no answer was given.
 */
#include "game/services/AdConsent.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/store/Prefs.h"

namespace game {

bool AdConsent::Answered() {
    return eng::Prefs::HasKey(prefkey::AdPersonalised.key);
}

bool AdConsent::Personalised() {
    return PrefInfo::GetInt(prefkey::AdPersonalised) == 1;
}

void AdConsent::Set(bool personalised) {
    PrefInfo::SetInt(prefkey::AdPersonalised, personalised ? 1 : 0);
    eng::Log(std::string("ADS CONSENT: personalised ") + (personalised ? "yes" : "no"));
    // Apply reads the value back from the store, so it has to run after SetInt.
    Apply();
}

void AdConsent::Apply() {
    eng::Device::ads().SetPersonalised(Personalised());
}

std::string AdConsent::DetailText() {
    if (!Answered()) return "unanswered";
    return Personalised() ? "yes" : "no";
}

}  // namespace game
