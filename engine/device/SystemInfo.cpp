/*
 * Answers language, resolution, version and name queries from SDL and build-time macros. While a
 * window is set, the resolution is read from it and applied to it; without one, a stored value
 * seeded from the game area takes its place, so what SetResolution accepts is what
 * CurrentResolution returns.
 */
#include "engine/device/SystemInfo.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

#ifndef EUREKA_VERSION
#define EUREKA_VERSION "0.0.0"
#endif
#ifndef EUREKA_DISPLAY_NAME
#define EUREKA_DISPLAY_NAME "Eureka"
#endif

namespace eng {

DesktopSystemInfo::DesktopSystemInfo() {
    headless_.width = Input::screenWidth();
    headless_.height = Input::screenHeight();
    headless_.refreshRate = 60;
}

std::string DesktopSystemInfo::LanguageCode(const char* locale) {
    if (!locale) return "";
    std::string code;
    for (const char* c = locale; *c && std::isalpha(static_cast<unsigned char>(*c)); ++c)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    // Only two or three letters pass: "C" and "POSIX" both give "", so the caller moves on to the
    // next locale.
    return code.size() >= 2 && code.size() <= 3 ? code : "";
}

std::string DesktopSystemInfo::Language() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code;
    // SDL ends the list with an entry whose language is null; the first usable entry wins, and a
    // null list skips the loop.
    for (SDL_Locale* l = locales; l && l->language && code.empty(); ++l) code = LanguageCode(l->language);
    SDL_free(locales);
    return code.empty() || code == "c" ? "en" : code;
}

Resolution DesktopSystemInfo::CurrentResolution() const {
    if (!window_) return headless_;
    Resolution r;
    SDL_GetWindowSize(window_, &r.width, &r.height);
    r.fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    // When the display or its mode cannot be read, refreshRate keeps its 0, meaning unknown.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) r.refreshRate = mode.refresh_rate;
    return r;
}

bool DesktopSystemInfo::SetResolution(const Resolution& r) {
    // Checked before the window test, so a headless run refuses the same sizes.
    if (r.width <= 0 || r.height <= 0 || r.width > 16384 || r.height > 16384) {
        LogError("resolution: " + std::to_string(r.width) + " x " + std::to_string(r.height) + " is not a screen size");
        return false;
    }
    Log("resolution: " + std::to_string(r.width) + " x " + std::to_string(r.height) +
        (r.fullScreen ? ", full screen" : ""));
    if (!window_) {
        headless_ = r;
        return true;
    }
    // The mode is set before the switch because SDL uses it when the window enters real full
    // screen.
    if (r.fullScreen) {
        SDL_DisplayMode mode{SDL_PIXELFORMAT_UNKNOWN, r.width, r.height, r.refreshRate, nullptr};
        SDL_SetWindowDisplayMode(window_, &mode);
    }
    if (SDL_SetWindowFullscreen(window_, r.fullScreen ? SDL_WINDOW_FULLSCREEN : 0) != 0) {
        LogError(std::string("resolution: cannot switch full screen: ") + SDL_GetError());
        return false;
    }
    if (!r.fullScreen) SDL_SetWindowSize(window_, r.width, r.height);
    return true;
}

std::string DesktopSystemInfo::AppVersion() const {
    return EUREKA_VERSION;
}

std::string DesktopSystemInfo::DisplayName() const {
    return EUREKA_DISPLAY_NAME;
}

}  // namespace eng
