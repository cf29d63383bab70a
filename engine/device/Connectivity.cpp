/*
 * Finds out whether the device is online, first from its network interfaces and then, when probes
 * are given, by opening TCP connections on a worker thread. Check delivers both kinds of answer
 * through queue_ and does not call done itself. Workers sit in threads_ until a later Check or the
 * destructor joins them.
 */
#include "engine/device/Connectivity.h"

#include <cerrno>
#include <cstring>
#include <memory>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include "engine/core/Log.h"

namespace eng {

DesktopConnectivity::DesktopConnectivity(MainThreadQueue& queue, std::vector<std::string> probes, double probeSeconds)
    : queue_(queue), probes_(std::move(probes)), probeSeconds_(probeSeconds) {}

DesktopConnectivity::~DesktopConnectivity() {
    std::lock_guard<std::mutex> lock(threadsMutex_);
    // Workers use probes_ and queue_ through this, so destruction waits for them, for as long as
    // their probes take. The queue must outlive this object.
    for (auto& t : threads_) t.thread.join();
}

bool DesktopConnectivity::Reachable() const {
#ifdef __EMSCRIPTEN__
    return true;  // the browser has the network; the page would not have loaded without it
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An interface may have no address, and loopback says nothing about an outside network.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        int family = a->ifa_addr->sa_family;
        up = running && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return up;
#endif
}

bool DesktopConnectivity::Probe(const std::string& address, double seconds) {
#ifdef __EMSCRIPTEN__
    return false;
#else
    // The last colon splits off the port, so "[::1]:443" gives "[::1]" and "443"; the brackets are
    // removed further down, before the lookup.
    size_t colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == address.size()) {
        LogErrorOnce("connectivity: probe \"" + address + "\" is not host:port");
        return false;
    }
    std::string host = address.substr(0, colon), port = address.substr(colon + 1);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> hold(found, freeaddrinfo);
    // The limit holds for each address, not the whole probe: with 1.5 seconds, a host with three
    // addresses can take 4.5, plus the name lookup.
    int timeoutMs = static_cast<int>(seconds * 1000);
    for (addrinfo* a = found; a; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0) continue;
        // Non-blocking, so connect returns at once and poll can limit the wait.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
        bool ok = connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        if (!ok && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, timeoutMs) == 1) {
                int err = 0;
                socklen_t len = sizeof err;
                // A socket also turns writable when its connection fails; SO_ERROR tells the two
                // apart.
                ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
            }
        }
        close(fd);
        if (ok) return true;
    }
    return false;
#endif
}

void DesktopConnectivity::Check(std::function<void(bool online)> done) {
    bool reachable = Reachable();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    bool canProbe = false;  // no threads to wait on the network with
#else
    bool canProbe = true;
#endif
    if (!reachable || probes_.empty() || !canProbe) {
        // Posted even though the answer is known, so callers get it the same way in both cases.
        queue_.Post([done = std::move(done), reachable] {
            if (done) done(reachable);
        });
        return;
    }
    // Probes wait on the network; they run off the main thread and report back through the queue.
    std::lock_guard<std::mutex> lock(threadsMutex_);
    // Joins workers that have reported, which would otherwise pile up with each Check. The flag is
    // the last thing a worker sets, so the join hardly waits.
    std::erase_if(threads_, [](Probing& p) {
        if (!p.finished->load()) return false;
        p.thread.join();
        return true;
    });
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, finished, done = std::move(done)] {
        bool online = false;
        // The first probe that answers settles it; offline means that every one failed.
        for (const std::string& p : probes_)
            if ((online = Probe(p, probeSeconds_))) break;
        queue_.Post([done, online] {
            if (done) done(online);
        });
        finished->store(true);
    });
    threads_.push_back({std::move(thread), finished});
}

}  // namespace eng
