#pragma once
// The player's answer to whether advertisements may be personalised. Asked once, before any
// advertisement is requested; it goes to the advertising network before every request and into
// every tracked event, and the settings can change it.

#include <string>

#include "game/core/PrefInfo.h"

namespace game {

class AdConsent {
public:
    static bool Answered();
    /// Unanswered reads as no.
    static bool Personalised();
    /// Stores the answer and hands it to the network.
    static void Set(bool personalised);
    /// Hands the stored answer to the network.
    static void Apply();
    /// "yes", "no" or "unanswered", as tracked events carry it.
    static std::string DetailText();
};

}  // namespace game
