#pragma once
// The advertising network as the game sees it: interstitials, rewarded videos, banners and a
// splash, each loaded for a placement id with a listener, asked whether it is ready and shown;
// and event tracking with a name and a JSON details text.
//
// Every listener handler runs on the main thread, whatever thread the network reports on.
// Loading a placement again replaces its listener: only the newest listener hears anything.
// The desktop implementation is a simulator (SimulatedAdNetwork); a phone build puts the real
// network's bridge behind the same interface.

#include <functional>
#include <string>

namespace eng {

class ScreenLayer;

enum class AdFormat { Interstitial, Rewarded, Banner, Splash };
const char* AdFormatName(AdFormat format);

/// Handlers a network calls back; any may be empty. Codes and messages are the network's own.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(int code, const std::string& message)> loadFailed;
    std::function<void()> shown;
    std::function<void(int code, const std::string& message)> showFailed;
    std::function<void()> closed;
    std::function<void()> clicked;
    std::function<void(bool rewarded)> rewarded;  ///< rewarded videos watched to the end
};

/// Codes the simulator reports (a real network has its own).
enum AdError : int { AD_NO_FILL = 3, AD_NOT_READY = 4, AD_NOT_INITIALISED = 5 };

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// Starts the network with the app key; done(true) once it can load, done(false) when not.
    virtual void Initialise(std::function<void(bool ok)> done) = 0;
    /// Requests an advertisement for the placement; the listener hears loaded or loadFailed.
    virtual void Load(AdFormat format, const std::string& placement, AdListener listener) = 0;
    virtual bool IsReady(AdFormat format, const std::string& placement) const = 0;
    /// Shows a loaded advertisement (showFailed when none is ready). A banner is shown in place
    /// (again after a Hide); the others cover the screen until closed.
    virtual void Show(AdFormat format, const std::string& placement) = 0;
    /// Hides a shown banner.
    virtual void HideBanner(const std::string& placement) = 0;
    /// Whether a full-screen advertisement covers the game now.
    virtual bool Showing() const = 0;
    /// Records an event; details is a JSON object text.
    virtual void TrackEvent(const std::string& name, const std::string& details) = 0;
    /// The player's answer to personalised advertising, sent with every later request.
    virtual void SetPersonalised(bool personalised) { personalised_ = personalised; }
    bool personalised() const { return personalised_; }

    /// The network's work on the main thread once a frame, before the game's input step;
    /// realDelta is the frame's real time.
    virtual void OnFrame(double /*realDelta*/) {}
    /// What the network draws over the game this frame (an advertisement, banners), or nullptr.
    virtual ScreenLayer* Screen() { return nullptr; }

protected:
    bool personalised_ = false;
};

}  // namespace eng
