/*
 * Stands in for the real network behind eng::AdNetwork and answers nothing by itself. Load files
 * the caller's listener in the slot of its format, and Finish, Reward and Close later call that
 * listener, so they have an effect only after a Load. Show uses up a slot that Finish made ready,
 * and the slot needs another Load and Finish before its next full-screen show. Ad unit ids are
 * ignored, so a format has one slot whatever id is passed.
 */
#pragma once
// An advertising network the test drives by hand: loads finish, videos reward and screens close
// when the test says so, on the test's thread, and every show and tracked event is kept.

#include <map>
#include <string>
#include <vector>

#include "engine/device/AdNetwork.h"

namespace test {

class FakeAdNetwork : public eng::AdNetwork {
public:
    struct Slot {
        eng::AdListener listener;
        bool ready = false;
        int loads = 0;
    };
    struct Event {
        std::string name, details;
    };
    std::map<eng::AdFormat, Slot> slots;
    std::vector<Event> events;
    std::vector<eng::AdFormat> shows;  ///< full-screen shows that went up
    // One entry per Load, holding the answer in force at that moment; a later change of the answer
    // does not alter earlier entries.
    std::vector<bool> personalisedAtLoad;
    std::function<void(bool)> initialised;
    bool showing = false;

    void Initialise(std::function<void(bool ok)> done) override { initialised = std::move(done); }
    void Load(eng::AdFormat format, const std::string&, eng::AdListener listener) override {
        Slot& slot = slots[format];
        slot.listener = std::move(listener);
        slot.ready = false;
        ++slot.loads;
        personalisedAtLoad.push_back(personalised_);
    }
    bool IsReady(eng::AdFormat format, const std::string&) const override {
        auto it = slots.find(format);
        return it != slots.end() && it->second.ready;
    }
    void Show(eng::AdFormat format, const std::string&) override {
        Slot& slot = slots[format];
        // A copy, because a callback may call Load for the same format and so replace the stored
        // listener while it is still running.
        eng::AdListener l = slot.listener;
        if (!slot.ready) {
            if (l.showFailed) l.showFailed(eng::AD_NOT_READY, "not ready");
            return;
        }
        // A banner stays ready and leaves showing and shows alone, since both are about
        // full-screen ads.
        if (format == eng::AdFormat::Banner) return;
        slot.ready = false;
        showing = true;
        shows.push_back(format);
        if (l.shown) l.shown();
    }
    void HideBanner(const std::string&) override {}
    bool Showing() const override { return showing; }
    void TrackEvent(const std::string& name, const std::string& details) override { events.push_back({name, details}); }

    // --- what the network does, when the test says ---
    void Started(bool ok) {
        if (initialised) initialised(ok);
    }
    void Finish(eng::AdFormat format, bool ok = true) {
        Slot& slot = slots[format];
        // Set before the callback, so a listener that calls Show from loaded finds the slot ready.
        slot.ready = ok;
        eng::AdListener l = slot.listener;
        if (ok && l.loaded) l.loaded();
        if (!ok && l.loadFailed) l.loadFailed(eng::AD_NO_FILL, "no fill");
    }
    void Reward() {
        eng::AdListener l = slots[eng::AdFormat::Rewarded].listener;
        if (l.rewarded) l.rewarded(true);
    }
    void Close(eng::AdFormat format) {
        // Cleared first, so Showing() already answers false inside the closed callback.
        showing = false;
        eng::AdListener l = slots[format].listener;
        if (l.closed) l.closed();
    }
    int Loads(eng::AdFormat format) { return slots[format].loads; }
};

}  // namespace test
