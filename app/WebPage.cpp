// What the page (web/pre.js) calls in the program, in the browser build only.

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "engine/store/Prefs.h"

extern "C" {

// The browser's back gesture: the page keeps a history entry of its own and turns going back over
// it into the platform's back key, which the game handles like a phone's.
EMSCRIPTEN_KEEPALIVE void eureka_back() {
    eng::Log("page: the browser's back gesture, as the back key");
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        e.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&e);
    }
}

// An int in the store as the program sees it (def when it is missing): for the page's tests and
// for a look from the browser's console.
EMSCRIPTEN_KEEPALIVE int eureka_pref_int(const char* key, int def) {
    if (!eng::Prefs::IsOpen() || !key) return def;
    return eng::Prefs::GetInt(key, def);
}

// The language the game plays in ("en", "zh" ...): the page shows its own cards in it.
EMSCRIPTEN_KEEPALIVE const char* eureka_language() {
    return eng::Localization::Language().c_str();
}
}
#endif
