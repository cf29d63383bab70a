#pragma once
// What the game asks about the device and the app: the system language, the screen resolution
// (and changing it), the app's version and the name it shows to the user.

#include <string>

struct SDL_Window;

namespace eng {

struct Resolution {
    int width = 0, height = 0;
    int refreshRate = 0;  ///< Hz, 0 when unknown
    bool fullScreen = false;
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    /// The user's preferred language as a lower-case code ("en", "pt"); "en" when unknown.
    virtual std::string Language() const = 0;
    virtual Resolution CurrentResolution() const = 0;
    /// Changes the resolution; false when it cannot.
    virtual bool SetResolution(const Resolution& resolution) = 0;
    virtual std::string AppVersion() const = 0;
    virtual std::string DisplayName() const = 0;
};

/// The desktop: SDL's preferred locales, the window's size and full-screen switch (or the size of
/// a headless run's game area), and the version and name the build was made with.
class DesktopSystemInfo : public SystemInfo {
public:
    DesktopSystemInfo();

    std::string Language() const override;
    Resolution CurrentResolution() const override;
    bool SetResolution(const Resolution& resolution) override;
    std::string AppVersion() const override;
    std::string DisplayName() const override;

    /// The window whose size is the resolution; nullptr for a run without one.
    void SetWindow(SDL_Window* window) { window_ = window; }

    /// The language code of an SDL locale name: "pt_BR" gives "pt"; "" when it is not one.
    static std::string LanguageCode(const char* locale);

private:
    SDL_Window* window_ = nullptr;
    Resolution headless_;
};

}  // namespace eng
