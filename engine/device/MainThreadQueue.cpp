/*
 * Callbacks collect in a vector under a mutex, and the main thread takes the whole batch at once
 * and runs it with the mutex released.
 */
#include "engine/device/MainThreadQueue.h"

#include "engine/core/Assert.h"

namespace eng {

MainThreadQueue::MainThreadQueue() : main_(std::this_thread::get_id()) {}

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!OnMainThread()) ++postedOffMain_;
    queue_.push_back(std::move(fn));
}

size_t MainThreadQueue::Drain() {
    ENG_ASSERT(OnMainThread(), "the main-thread queue is drained on the main thread");
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work.swap(queue_);
    }
    // The mutex is not recursive, so a callback that calls Post would deadlock if it were still
    // held here.
    for (auto& fn : work) fn();
    return work.size();
}

size_t MainThreadQueue::postedOffMain() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return postedOffMain_;
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

}  // namespace eng
