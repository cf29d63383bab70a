/*
 * Shows the quit question with the back key free, and frees that key again on closing.
 */
#include "game/services/QuitPanel.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "game/ui/GameUI.h"

namespace game {

void QuitPanel::SetUp() {
    if (auto* hud = GameUI::Instance.Get()) hud->canBack = true;
    Show();
}

void QuitPanel::Quit() {
    eng::Log("QUIT");
    // The event is copied into SDL's queue, so Quit returns normally and the program ends later.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void QuitPanel::Close() {
    Panel::Close();
    if (auto* hud = GameUI::Instance.Get()) hud->canBack = true;
}

void QuitPanel::Bind(eng::ClassBuilder<QuitPanel>& b) {
    b.Base<Panel>().Method("Quit", &QuitPanel::Quit).Method("Close", &QuitPanel::Close);
}

}  // namespace game
