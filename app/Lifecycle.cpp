/*
 * Turns SDL events into pauses, focus changes, freed caches and a request to quit. Handle sorts
 * the events and passes changes to Background and Focus, which drop news they already know. The
 * flags they leave steer FrameDelta, which the main loop asks how far to step the world.
 */
#include "app/Lifecycle.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"

namespace app {

bool Lifecycle::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; return true;
        case SDL_APP_WILLENTERBACKGROUND: Background(true); return true;
        case SDL_APP_DIDENTERFOREGROUND: Background(false); return true;
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND: return true;  // the other half of the change does the work
        case SDL_APP_LOWMEMORY:
            eng::Log("memory is low: cached text pictures and unused textures are freed");
            eng::TextLayout::ClearCache();
            if (render_) render_->device().CollectTextures();
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: Background(true); return true;
                case SDL_WINDOWEVENT_RESTORED: Background(false); return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED: Focus(true); return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: Focus(false); return true;
                default: return false;
            }
        default: return false;
    }
}

std::optional<double> Lifecycle::FrameDelta(double measured) {
    constexpr double ONE_FRAME = 1.0 / 60.0;
    if (background_) return std::nullopt;
    if (resumed_) {
        // Cleared on use, so just one frame is shortened: 30 s hidden becomes 1/60 s, while a
        // measured 0.005 s stays.
        resumed_ = false;
        return measured < ONE_FRAME ? measured : ONE_FRAME;
    }
    return measured;
}

void Lifecycle::Focus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    world_.SendApplicationFocus(focused);
}

void Lifecycle::Background(bool background) {
    if (background_ == background) return;
    background_ = background;
    if (background) {
        // Goes through Focus, so a window that lost its focus earlier doesn't tell the components
        // twice.
        Focus(false);
        world_.SendApplicationPause(true);
        if (render_) render_->SetDrawing(false);
        eng::Audio::PauseAll(true);
    } else {
        // FrameDelta gives no time while background_ is set, so this flag waits for the first
        // frame after the return.
        resumed_ = true;
        world_.SendApplicationPause(false);
        if (render_) render_->SetDrawing(true);
        eng::Audio::PauseAll(false);
        Focus(true);
    }
}

}  // namespace app
