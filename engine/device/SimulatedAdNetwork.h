#pragma once
// The desktop's advertising network: a simulator that behaves like a real one from the game's
// side. Loads complete after the configured delay on the simulator's own worker thread, which
// reports through the main-thread queue; the report is applied (readiness, listener call) only
// when the main thread drains the queue. Showing covers the screen with a clearly marked
// advertisement (AdOverlay) with a countdown and a close button; a rewarded video reports its
// reward when it has played to the end, and never when it is closed early. Tracked events are
// appended as JSON lines to a file (the preference folder's ad-events.jsonl).

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/device/AdNetwork.h"
#include "engine/device/DeviceSettings.h"
#include "engine/device/MainThreadQueue.h"

namespace eng {

class AdOverlay;

class SimulatedAdNetwork : public AdNetwork {
public:
    /// eventsFile empty: tracked events are only logged.
    SimulatedAdNetwork(AdSettings settings, MainThreadQueue& queue, std::string eventsFile);
    ~SimulatedAdNetwork() override;

    void Initialise(std::function<void(bool ok)> done) override;
    void Load(AdFormat format, const std::string& placement, AdListener listener) override;
    bool IsReady(AdFormat format, const std::string& placement) const override;
    void Show(AdFormat format, const std::string& placement) override;
    void HideBanner(const std::string& placement) override;
    bool Showing() const override { return shown_.has_value(); }
    void TrackEvent(const std::string& name, const std::string& details) override;
    /// Moves the shown advertisement on and lets the overlay take this frame's input.
    void OnFrame(double realDelta) override;
    ScreenLayer* Screen() override;

    // --- the full-screen advertisement being shown (main thread) ---
    struct Shown {
        AdFormat format = AdFormat::Interstitial;
        std::string placement;
        double seconds = 0;  ///< real time it has been on screen
        bool rewardSent = false;
    };
    const std::optional<Shown>& shown() const { return shown_; }
    /// Moves the shown advertisement on by realDelta seconds (the device system does this each frame).
    void Advance(double realDelta);
    /// Whether the close button is there yet.
    bool CanClose() const;
    /// The viewer closes the advertisement (the close button or the back key); false when it cannot be closed yet.
    bool Close();
    /// The viewer taps the advertisement itself.
    void Click();
    /// Seconds left on the countdown shown: to the close button, or to the reward.
    double CountdownSeconds() const;
    /// Placements whose banner is on screen.
    std::vector<std::string> VisibleBanners() const;

    const AdSettings& settings() const { return settings_; }
    void SetMode(AdNetworkMode mode) { settings_.mode = mode; }
    const std::string& eventsFile() const { return eventsFile_; }

private:
    using Key = std::pair<AdFormat, std::string>;
    struct Slot {
        AdListener listener;
        uint64_t request = 0;  // the newest load; reports of older ones are dropped
        bool ready = false;
        bool bannerShownOnce = false, bannerVisible = false;
    };
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        double dueFrame = 0;        // the same delay in the frames' time
        std::function<void()> run;  // runs on the worker
        bool Due(Clock::time_point now, double frameSeconds) const { return due <= now || dueFrame <= frameSeconds; }
    };

    // Worker side: runs a job after a delay on the worker thread.
    void After(double seconds, std::function<void()> run);
    void WorkerLoop();
    // Where there are no threads (the browser), the frame runs the jobs that are due instead.
    void RunDueJobs();
    // Main-thread side: a listener call, delivered through the queue.
    void Deliver(const Key& key, std::function<void(const AdListener&)> call);
    void OnLoadReport(const Key& key, uint64_t request, bool ok);
    bool Absent(const char* call) const;

    AdSettings settings_;
    MainThreadQueue& queue_;
    std::string eventsFile_;
    std::map<Key, Slot> slots_;  // main thread only
    uint64_t nextRequest_ = 1;
    std::optional<Shown> shown_;
    std::unique_ptr<AdOverlay> overlay_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // reports check it before touching this

    std::mutex jobsMutex_;
    std::condition_variable jobsChanged_;
    std::vector<Job> jobs_;
    double frameSeconds_ = 0;  // the frames' time so far: a headless run's frames outrun the clock
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace eng
