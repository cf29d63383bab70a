#pragma once
// Whether the device is online. Reachable() is the quick answer (is any network there at all);
// Check() is the full one, reported on the main thread. On the desktop a network is there when a
// network interface other than the loopback one is up and running; a check then connects to the
// probe addresses of the device settings, if there are any (none by default: nothing ever
// contacts an outside host unless it was configured to).

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/MainThreadQueue.h"

namespace eng {

class Connectivity {
public:
    virtual ~Connectivity() = default;
    virtual bool Reachable() const = 0;
    /// done(online) runs on the main thread, at the next drain after the answer is known.
    virtual void Check(std::function<void(bool online)> done) = 0;
};

/// A set answer, for tests and for runs that must not look at the machine's network.
class FixedConnectivity : public Connectivity {
public:
    FixedConnectivity(MainThreadQueue& queue, bool online) : queue_(queue), online_(online) {}
    bool Reachable() const override { return online_; }
    void Check(std::function<void(bool online)> done) override {
        queue_.Post([done = std::move(done), online = online_] {
            if (done) done(online);
        });
    }
    void Set(bool online) { online_ = online; }

private:
    MainThreadQueue& queue_;
    bool online_;
};

class DesktopConnectivity : public Connectivity {
public:
    /// probes: "host:port" addresses; a check is online when one of them accepts a connection
    /// within probeSeconds.
    DesktopConnectivity(MainThreadQueue& queue, std::vector<std::string> probes, double probeSeconds);
    ~DesktopConnectivity() override;

    bool Reachable() const override;
    void Check(std::function<void(bool online)> done) override;

    /// Whether a TCP connection to "host:port" opens within seconds.
    static bool Probe(const std::string& address, double seconds);

private:
    MainThreadQueue& queue_;
    std::vector<std::string> probes_;
    double probeSeconds_;
    struct Probing {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex threadsMutex_;
    std::vector<Probing> threads_;  // finished ones are joined at the next check
};

}  // namespace eng
