/*
 * Acts as an advertising network without a real one: loads answer after a set delay, full-screen
 * advertisements run on frame time, and listeners hear through the main-thread queue. Load hands a
 * job to After; the worker thread, or OnFrame where there is none, runs it when due, and the job
 * only posts a report, which the next drain passes to OnLoadReport. Slots and the shown
 * advertisement belong to the main thread; the job list, the frame time and the stop flag are
 * shared under jobsMutex_. OnFrame must run each frame to move all this on.
 */
#include "engine/device/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/device/AdOverlay.h"

namespace eng {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded video";
        case AdFormat::Banner: return "banner";
        case AdFormat::Splash: return "splash";
    }
    return "?";
}

SimulatedAdNetwork::SimulatedAdNetwork(AdSettings settings, MainThreadQueue& queue, std::string eventsFile)
    : settings_(std::move(settings)),
      queue_(queue),
      eventsFile_(std::move(eventsFile)),
      overlay_(std::make_unique<AdOverlay>(*this)) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    // Started in the constructor's body, once the members are initialised, because the loop uses
    // them at once. In a web build without threads worker_ stays unjoinable, which OnFrame takes
    // as the sign to run jobs itself.
    worker_ = std::thread([this] { WorkerLoop(); });
#endif
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        // Set under the lock, so the worker cannot miss it between testing the flag and starting
        // to wait. Jobs still waiting are dropped unrun, and the join ends the thread before the
        // members it uses go.
        std::lock_guard<std::mutex> lock(jobsMutex_);
        stopping_ = true;
    }
    jobsChanged_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// ---------------------------------------------------------------- worker

void SimulatedAdNetwork::After(double seconds, std::function<void()> run) {
    auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    {
        std::lock_guard<std::mutex> lock(jobsMutex_);
        // A job carries two deadlines, one by the clock and one in frame time: a 1.5 second load
        // asked for at frame time 10 gets 11.5 as its second.
        jobs_.push_back({due, frameSeconds_ + seconds, std::move(run)});
    }
    jobsChanged_.notify_all();
}

void SimulatedAdNetwork::RunDueJobs() {
    // Due jobs are moved out under the lock and run after it is released; a job calling After
    // while the lock was held would block on it for good.
    std::vector<Job> due;
    {
        std::lock_guard<std::mutex> lock(jobsMutex_);
        auto now = Clock::now();
        // Waiting jobs go to the front and due ones to the tail, which is then cut off; both keep
        // their order.
        auto late =
            std::stable_partition(jobs_.begin(), jobs_.end(), [&](const Job& j) { return !j.Due(now, frameSeconds_); });
        std::move(late, jobs_.end(), std::back_inserter(due));
        jobs_.erase(late, jobs_.end());
    }
    std::stable_sort(due.begin(), due.end(), [](const Job& a, const Job& b) { return a.due < b.due; });
    for (Job& job : due) job.run();
}

void SimulatedAdNetwork::WorkerLoop() {
    std::unique_lock<std::mutex> lock(jobsMutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            // A wake-up may come without cause, so the loop starts over and tests everything
            // again.
            jobsChanged_.wait(lock);
            continue;
        }
        // The first due by the frames' time, or else by the clock; frames wake the worker.
        auto now = Clock::now();
        auto first = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.Due(now, frameSeconds_); });
        if (first == jobs_.end()) {
            auto soonest =
                std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) { return a.due < b.due; });
            // A copy: the wait reads its deadline again after the lock was let go, and by then a new
            // job may have moved the list (the element a reference would name is freed).
            const Clock::time_point until = soonest->due;
            // OnFrame's notify ends this wait early to test frame time again; the timeout covers
            // the clock when no frame comes.
            jobsChanged_.wait_until(lock, until);
            continue;
        }
        // Taken out of the list before unlocking, since another thread's After may then move the
        // list and spoil the iterator. The lock is open during the run, so the main thread can add
        // jobs meanwhile.
        Job job = std::move(*first);
        jobs_.erase(first);
        lock.unlock();
        job.run();
        lock.lock();
    }
}

// ---------------------------------------------------------------- main thread

void SimulatedAdNetwork::Deliver(const Key& key, std::function<void(const AdListener&)> call) {
    // Queued work can outlast this network, as the queue lives longer. The weak pointer is tested
    // before anything of this object is touched.
    std::weak_ptr<int> alive = alive_;
    queue_.Post([this, alive, key, call = std::move(call)] {
        if (alive.expired()) return;
        // The listener is looked up when the report runs, not when it is posted, so a listener
        // replaced in between is not called.
        auto it = slots_.find(key);
        if (it == slots_.end()) return;
        AdListener listener = it->second.listener;  // a handler may load again and replace it
        call(listener);
    });
}

bool SimulatedAdNetwork::Absent(const char* call) const {
    if (settings_.mode != AdNetworkMode::Absent) return false;
    Log(std::string("ads: no advertising network; ") + call + " ignored");
    return true;
}

void SimulatedAdNetwork::Initialise(std::function<void(bool ok)> done) {
    bool ok = settings_.mode != AdNetworkMode::Absent;
    Log(ok ? "ads: simulated network initialised" : "ads: no advertising network; initialise failed");
    std::weak_ptr<int> alive = alive_;
    MainThreadQueue& queue = queue_;
    // The answer takes the job list and then the queue even with no delay, so done does not run
    // inside Initialise. An absent network answers too, with false.
    After(0, [&queue, alive, ok, done = std::move(done)] {
        queue.Post([alive, ok, done] {
            if (!alive.expired() && done) done(ok);
        });
    });
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& placement, AdListener listener) {
    if (Absent("load")) return;
    Log(std::string("ads: loading ") + AdFormatName(format) + " " + placement +
        " (personalised: " + (personalised_ ? "yes" : "no") + ")");
    Key key{format, placement};
    Slot& slot = slots_[key];
    slot.listener = std::move(listener);  // a newer listener replaces the old one
    // The newest number wins: if requests 4 and 5 are made for one placement, the report for 4 is
    // dropped in OnLoadReport and only 5 is heard.
    slot.request = nextRequest_++;
    // A banner loaded earlier stays showable while it reloads; other formats must wait for the new
    // report.
    if (format != AdFormat::Banner) slot.ready = false;
    uint64_t request = slot.request;
    bool ok = settings_.mode == AdNetworkMode::Working;
    // The worker "hears from the network" and hands the report to the main thread; it touches
    // nothing of ours itself.
    std::weak_ptr<int> alive = alive_;
    After(settings_.loadSeconds, [this, alive, key, request, ok] {
        queue_.Post([this, alive, key, request, ok] {
            if (!alive.expired()) OnLoadReport(key, request, ok);
        });
    });
}

void SimulatedAdNetwork::OnLoadReport(const Key& key, uint64_t request, bool ok) {
    auto it = slots_.find(key);
    if (it == slots_.end() || it->second.request != request) return;
    // Set before the listener is called, so a loaded handler that calls Show at once finds the
    // slot ready.
    it->second.ready = ok;
    AdListener listener = it->second.listener;
    if (ok) {
        if (listener.loaded) listener.loaded();
    } else {
        Log(std::string("ads: ") + AdFormatName(key.first) + " " + key.second + " failed to load (no fill)");
        if (listener.loadFailed) listener.loadFailed(AD_NO_FILL, "no fill");
    }
}

bool SimulatedAdNetwork::IsReady(AdFormat format, const std::string& placement) const {
    if (settings_.mode == AdNetworkMode::Absent) return false;
    auto it = slots_.find({format, placement});
    return it != slots_.end() && it->second.ready;
}

void SimulatedAdNetwork::Show(AdFormat format, const std::string& placement) {
    if (Absent("show")) return;
    Key key{format, placement};
    auto it = slots_.find(key);
    // Only one full-screen advertisement can be up at a time; a banner may be shown beside it.
    if (it == slots_.end() || !it->second.ready || (format != AdFormat::Banner && shown_)) {
        Log(std::string("ads: ") + AdFormatName(format) + " " + placement + " is not ready");
        if (it == slots_.end()) slots_[key];  // so the failure reaches nobody, but nothing breaks
        Deliver(key, [](const AdListener& l) {
            if (l.showFailed) l.showFailed(AD_NOT_READY, "not ready");
        });
        return;
    }
    Slot& slot = it->second;
    if (format == AdFormat::Banner) {
        // shown is reported once per banner placement; hiding it and showing it again is silent.
        bool first = !slot.bannerShownOnce;
        slot.bannerShownOnce = true;
        slot.bannerVisible = true;
        if (first)
            Deliver(key, [](const AdListener& l) {
                if (l.shown) l.shown();
            });
        return;
    }
    slot.ready = false;  // a full-screen advertisement is used up by showing it
    shown_ = Shown{format, placement};
    Log(std::string("ads: showing ") + AdFormatName(format) + " " + placement);
    Deliver(key, [](const AdListener& l) {
        if (l.shown) l.shown();
    });
}

void SimulatedAdNetwork::HideBanner(const std::string& placement) {
    if (Absent("hide banner")) return;
    auto it = slots_.find({AdFormat::Banner, placement});
    // Only visibility changes; the slot stays ready, so Show can bring the banner back without a
    // new load.
    if (it != slots_.end()) it->second.bannerVisible = false;
}

std::vector<std::string> SimulatedAdNetwork::VisibleBanners() const {
    std::vector<std::string> out;
    for (const auto& [key, slot] : slots_)
        if (key.first == AdFormat::Banner && slot.bannerVisible) out.push_back(key.second);
    return out;
}

void SimulatedAdNetwork::Advance(double realDelta) {
    if (!shown_) return;
    // A negative delta counts as zero, so the countdown cannot run backwards.
    shown_->seconds += std::max(0.0, realDelta);
    // With videoSeconds at 5, the first frame that brings the total to 5 or more sends the reward,
    // and rewardSent keeps later frames from sending it again. The video stays up until Close.
    if (shown_->format == AdFormat::Rewarded && !shown_->rewardSent && shown_->seconds >= settings_.videoSeconds) {
        shown_->rewardSent = true;
        Log("ads: rewarded video " + shown_->placement + " watched to the end");
        Deliver({shown_->format, shown_->placement}, [](const AdListener& l) {
            if (l.rewarded) l.rewarded(true);
        });
    }
}

void SimulatedAdNetwork::OnFrame(double realDelta) {
    {
        // The worker reads the frame time under this lock. It is moved on before the jobs and the
        // overlay's input, so both see this frame's time.
        std::lock_guard<std::mutex> lock(jobsMutex_);
        frameSeconds_ += realDelta;
    }
    jobsChanged_.notify_all();
    if (!worker_.joinable()) RunDueJobs();
    Advance(realDelta);
    overlay_->HandleInput();
}

ScreenLayer* SimulatedAdNetwork::Screen() {
    // The network keeps ownership of the overlay; nullptr means there is nothing to draw.
    if (!shown_ && VisibleBanners().empty()) return nullptr;
    return overlay_.get();
}

bool SimulatedAdNetwork::CanClose() const {
    if (!shown_) return false;
    // With skipSeconds at 3, closing is refused at 2.9 seconds and allowed from 3 on.
    if (shown_->format == AdFormat::Interstitial) return shown_->seconds >= settings_.skipSeconds;
    return true;  // a rewarded video may be left early, for no reward
}

double SimulatedAdNetwork::CountdownSeconds() const {
    if (!shown_) return 0;
    double end = shown_->format == AdFormat::Rewarded       ? settings_.videoSeconds
                 : shown_->format == AdFormat::Interstitial ? settings_.skipSeconds
                                                            : 0;
    // Never below zero: 1.2 seconds into a 3 second wait gives 1.8, and 4 seconds gives 0. A
    // splash has no countdown.
    return std::max(0.0, end - shown_->seconds);
}

bool SimulatedAdNetwork::Close() {
    if (!CanClose()) return false;
    // Copied before the reset below, which destroys the values it is read from. As shown_ is empty
    // by the time closed is delivered, that handler can show another advertisement. An early exit
    // from a rewarded video brings only closed, with no rewarded call.
    Key key{shown_->format, shown_->placement};
    if (key.first == AdFormat::Rewarded && !shown_->rewardSent)
        Log("ads: rewarded video " + key.second + " closed early: no reward");
    shown_.reset();
    Deliver(key, [](const AdListener& l) {
        if (l.closed) l.closed();
    });
    return true;
}

void SimulatedAdNetwork::Click() {
    if (!shown_) return;
    Log("ads: advertisement " + shown_->placement + " clicked (the simulator opens no page)");
    Deliver({shown_->format, shown_->placement}, [](const AdListener& l) {
        if (l.clicked) l.clicked();
    });
}

void SimulatedAdNetwork::TrackEvent(const std::string& name, const std::string& details) {
    if (Absent("track event")) return;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = clock::Current().Now().ToString();
    line["event"] = name;
    // Exceptions are switched off here, so bad JSON comes back as a discarded value instead of
    // throwing.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(details, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        LogError("ads: event " + name + ": details are not a JSON object; kept as text");
        line["details"] = details;
    } else {
        line["details"] = std::move(parsed);
    }
    // Written without indentation, so each event takes one line of the file; bytes that are not
    // valid UTF-8 are replaced, where the default would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Log("ads: event " + text);
    if (eventsFile_.empty()) return;
    // Opened anew for each event and appended to, so earlier lines stay; binary mode keeps the
    // line end a bare "\n" on every system.
    std::ofstream out(eventsFile_, std::ios::app | std::ios::binary);
    out << text << '\n';
    if (!out) LogErrorOnce("ads: cannot write tracked events to " + eventsFile_);
}

}  // namespace eng
