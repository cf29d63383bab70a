/*
 * Puts together the desktop's device services and runs them once a frame. One process-wide set
 * lives in installed(); Get builds it on first use and sees that the current world has a
 * DeviceSystem. That system calls Frame at the input step and lends the network's screen to the
 * render system until the frame ends.
 */
#include "engine/device/Device.h"

#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/DesktopNotifications.h"
#include "engine/device/SimulatedAdNetwork.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {
std::unique_ptr<DeviceServices>& installed() {
    static std::unique_ptr<DeviceServices> services;
    return services;
}
}  // namespace

DeviceServices::DeviceServices() = default;
DeviceServices::~DeviceServices() = default;

void DeviceServices::Frame(double realDelta) {
    // Queued answers run first, so what their handlers change is in place before the services take
    // their step.
    queue.Drain();
    if (ads) ads->OnFrame(realDelta);
    if (vibrator) vibrator->OnFrame(realDelta);
    if (notifications) notifications->OnFrame();
    // A failed read leaves the acceleration in Input as it was.
    if (Vec3 a; accelerometer && accelerometer->Read(a)) Input::SetAcceleration(a);
}

std::unique_ptr<DeviceServices> Device::Desktop(const DesktopOptions& options) {
    auto d = std::make_unique<DeviceServices>();
    if (options.settings)
        d->settings = *options.settings;
    else if (!options.settingsFile.empty())
        d->settings = DeviceSettings::Load(options.settingsFile);
    // Applied after either source of settings, so this option wins over both, and before the
    // services below are built from them.
    if (options.adNetwork) d->settings.ads.mode = *options.adNetwork;
    auto inFolder = [&](const char* name) {
        const std::string& f = options.folder;
        // "data" and "data/" both give "data/notifications.json"; with no folder the name stays
        // empty, which keeps the notification schedule in memory.
        return f.empty() ? std::string() : f + (f.back() == '/' ? "" : "/") + name;
    };

    d->ads = std::make_unique<SimulatedAdNetwork>(d->settings.ads, d->queue, inFolder("ad-events.jsonl"));
    d->notifications =
        std::make_unique<DesktopNotifications>(inFolder("notifications.json"), options.openedFromNotification);
    d->links = std::make_unique<DesktopLinkOpener>();
    auto rumble = Rumble::OpenSdl();
    if (!rumble) Log("vibration: no haptic device; vibration requests are logged and dropped");
    d->vibrator = std::make_unique<DesktopVibrator>(std::move(rumble));
    d->packages = std::make_unique<ListedPackages>(d->settings.installedPackages);
    // Keeps a reference to the queue, which stays valid because the services are on the heap and
    // do not move when d is returned.
    d->connectivity = std::make_unique<DesktopConnectivity>(d->queue, d->settings.probes, d->settings.probeSeconds);
    d->system = std::make_unique<DesktopSystemInfo>();
    if (options.accelerometer) d->accelerometer = Accelerometer::OpenSdl();
    return d;
}

DeviceServices& Device::Get() {
    auto& s = installed();
    if (!s) s = Desktop({});
    // Done on every call, since a world made after the services has no DeviceSystem yet.
    DeviceSystem::Of(World::Current());
    return *s;
}

std::unique_ptr<DeviceServices> Device::Install(std::unique_ptr<DeviceServices> services) {
    // The caller receives the previous set, or null, and owns it. After installing null, the next
    // Get builds a desktop set.
    std::swap(installed(), services);
    return services;
}

void Device::Close() {
    installed().reset();
}

// ---------------------------------------------------------------- the frame

DeviceSystem* DeviceSystem::Of(World* world) {
    if (!world) return nullptr;
    if (auto* s = world->GetSystem<DeviceSystem>()) return s;
    return world->AddSystem<DeviceSystem>();
}

void DeviceSystem::OnInput(World& world) {
    auto& s = installed();
    if (!s) return;
    // Unscaled time keeps the services running while the game's time is slowed or stopped.
    s->Frame(Time::unscaledDeltaTime());
    // The network's screen joins the render system's layers for this frame only, so neither side
    // ever holds the other past it.
    ScreenLayer* screen = s->ads ? s->ads->Screen() : nullptr;
    // Without a RenderSystem the assignment leaves null, and OnFrameEnd then has nothing to
    // remove.
    if (screen && (overlayShownBy_ = world.GetSystem<RenderSystem>())) {
        overlayShown_ = screen;
        overlayShownBy_->AddScreenLayer(overlayShown_);
    }
}

void DeviceSystem::OnFrameEnd(World&) {
    // Uses the remembered pointers rather than asking for Screen() again, so the layer removed is
    // the one that was added.
    if (overlayShownBy_) overlayShownBy_->RemoveScreenLayer(overlayShown_);
    overlayShownBy_ = nullptr;
    overlayShown_ = nullptr;
}

}  // namespace eng
