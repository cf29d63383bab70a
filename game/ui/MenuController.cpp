/*
 * Registers the first controller as Instance and forwards preparation and display to Home.
 */
#include "game/ui/MenuController.h"

namespace game {

void MenuController::Awake() {
    if (!Instance) Instance = this;
    if (home) home->PostInit();
}

void MenuController::SetUp() {
    if (!home) return;
    home->SetUp();
    home->Show();
}

}  // namespace game
