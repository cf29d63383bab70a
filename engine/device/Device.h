#pragma once
// The one door to the device services: the advertising network, local notifications, links,
// vibration, installed packages, connectivity and the system's language, resolution and app
// details. Game code reaches them as Device::ads(), Device::links(), ...; a program installs the
// desktop set at start-up, tests install their own (fakes included) with Device::Install.
//
// Services that hear from the platform on other threads post to the set's main-thread queue;
// the device system drains it at the start of every frame (before pointer picking), then gives
// each service its frame work (the advertising network's screen, a vibration pattern, due
// notifications) and puts what the network draws over the game for that frame.
//
// A test may replace any one service of a set (services->connectivity = a FixedConnectivity);
// nothing else in the set holds on to the one it replaces.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/device/Accelerometer.h"
#include "engine/device/AdNetwork.h"
#include "engine/device/Connectivity.h"
#include "engine/device/DeviceSettings.h"
#include "engine/device/Links.h"
#include "engine/device/MainThreadQueue.h"
#include "engine/device/Notifications.h"
#include "engine/device/Packages.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/Vibrator.h"

namespace eng {

class RenderSystem;
class ScreenLayer;

struct DeviceServices {
    DeviceServices();
    ~DeviceServices();

    MainThreadQueue queue;  // first, so it outlives every service that posts to it
    std::unique_ptr<AdNetwork> ads;
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<LinkOpener> links;
    std::unique_ptr<Vibrator> vibrator;
    std::unique_ptr<Packages> packages;
    std::unique_ptr<Connectivity> connectivity;
    std::unique_ptr<SystemInfo> system;
    std::unique_ptr<Accelerometer> accelerometer;  ///< nullptr: none, the reading is Input's own
    DeviceSettings settings;

    /// One frame's work on the main thread (see above); realDelta is the frame's real time.
    void Frame(double realDelta);
};

class Device {
public:
    struct DesktopOptions {
        std::string folder;  ///< the preference folder: schedule and event files go there; "" keeps them in memory
        std::string settingsFile;                ///< device settings (content/device.json); "" for the defaults
        std::optional<DeviceSettings> settings;  ///< given settings instead of a file (tests)
        std::optional<int> openedFromNotification;
        std::optional<AdNetworkMode> adNetwork;  ///< overrides the settings' mode
        /// Reads the device's accelerometer when it has one (a window on a phone); headless
        /// runs leave it to the script, so they play the same everywhere.
        bool accelerometer = false;
    };
    /// The desktop set: the advertising simulator, the file-kept schedule, the recording link
    /// opener, the SDL rumble (or none), the listed packages, the interface check, SDL's answers
    /// and, when asked, SDL's accelerometer (or none).
    /// A phone build has its own set behind the same interfaces.
    static std::unique_ptr<DeviceServices> Desktop(const DesktopOptions& options);

    /// The installed set; a desktop set kept in memory when none was installed.
    static DeviceServices& Get();
    /// Makes services the set in use and returns the one it replaces.
    static std::unique_ptr<DeviceServices> Install(std::unique_ptr<DeviceServices> services);
    /// Ends the set in use (before SDL goes: the rumble is an SDL device).
    static void Close();

    static AdNetwork& ads() { return *Get().ads; }
    static Notifications& notifications() { return *Get().notifications; }
    static LinkOpener& links() { return *Get().links; }
    static Vibrator& vibrator() { return *Get().vibrator; }
    static Packages& packages() { return *Get().packages; }
    static Connectivity& connectivity() { return *Get().connectivity; }
    static SystemInfo& system() { return *Get().system; }
};

/// Runs the device services' frame work in a world (added by the program, and by the first
/// Device::Get in a world that has none).
class DeviceSystem : public System {
public:
    static DeviceSystem* Of(World* world);
    void OnInput(World& world) override;
    void OnFrameEnd(World& world) override;

private:
    RenderSystem* overlayShownBy_ = nullptr;
    ScreenLayer* overlayShown_ = nullptr;
};

}  // namespace eng
