#pragma once
// Work handed from other threads to the main thread. Device services whose platform answers on a
// thread of its own (the advertising network's loads, connectivity probes) post their reports
// here; the device system runs them at one fixed point of the frame, before the world's input
// step, so handlers only ever touch game state on the main thread.

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    /// Records the calling thread as the main thread.
    MainThreadQueue();

    /// Queues fn for the main thread; safe from any thread.
    void Post(std::function<void()> fn);
    /// Runs everything queued so far, in order, on the calling (main) thread. Work posted while
    /// draining waits for the next drain. Returns how many ran.
    size_t Drain();
    size_t pending() const;
    /// How many posts so far came from threads other than the main one.
    size_t postedOffMain() const;

    std::thread::id mainThread() const { return main_; }
    bool OnMainThread() const { return std::this_thread::get_id() == main_; }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::thread::id main_;
    size_t postedOffMain_ = 0;
};

}  // namespace eng
