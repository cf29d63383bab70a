#pragma once
// What the game core announces, and the channel that carries it. Core says what happened; the
// screens, effects, sound and economy that care subscribe, so core never calls up into them.
//
//   a listener:  started_ = Listen<LevelStarted>([this](const LevelStarted& e) { ... });
//   core:        Announce(LevelStarted{level, mode});
//
// A Subscription ends its listening when it is destroyed (keep it as a member of the listener).
// A listener may subscribe or end a subscription while an announcement runs: one that ended is
// not called any more, one that began hears the next announcement.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/core/GameTypes.h"

namespace eng {
class AudioClip;
}

namespace game {

// --- the events ---

/// A level is about to be set up (what the last one left running ends).
struct LevelStarting {
    int level;
    GameMode mode;
};
/// A level has been set up and shown.
struct LevelStarted {
    int level;
    GameMode mode;
};
/// The level map and the HUD go out of sight (the level stays loaded).
struct LevelHidden {};
/// The player leaves the level for a screen: Leaving before the level hides, Left after.
struct LevelLeaving {
    enum To { Home, LevelList, PackList };
    To to;
};
struct LevelLeft {
    LevelLeaving::To to;
};
/// Someone asked for the HUD over a level.
struct HudWanted {};
/// A level was chosen from a menu; `playable` false when the mode has no such level.
struct LevelChosen {
    int level;
    GameMode mode;
    bool playable;
};
/// The home screen is wanted (the app starts, a level is left).
struct HomeWanted {};
/// There is nothing more to play in the mode.
struct ContentEnded {};
/// The play was won; `coins` is what the result screen pays.
struct LevelWon {
    int level;
    GameMode mode;
    int coins;
};
/// The win sequence reached the result screen; ResultSettled follows 1.2 s later.
struct ResultDue {
    int level;
    int coins;
};
struct ResultSettled {};
/// Coins earned outside the result screen (a skipped level): paid at once.
struct CoinsEarned {
    int coins;
};
/// The map decided a loss; the restart follows.
struct LossDecided {};
/// The play was lost (and is about to restart).
struct LevelLost {
    int level;
    GameMode mode;
};
/// The level restarts after a loss or on request (a natural break for an interstitial).
struct LevelRetried {};
/// The IQ-pack run's hearts are spent: the continue offer is due.
struct ContinueOffered {};
/// A level component wants one of its own clips played.
struct ClipWanted {
    std::shared_ptr<eng::AudioClip> clip;
    float volume;
};
/// The player's hint stock is now `stock`.
struct HintStockChanged {
    int stock;
};
/// The player's coins are now `coins`.
struct CoinsChanged {
    int coins;
};
/// Hearts: the stored ones (`run` false) or those left in the current IQ-pack run.
struct HeartsChanged {
    int hearts;
    bool run;
};
/// A wrong move was answered: its mechanic shows its mark and plays its sound; listeners add
/// the rest of the reaction (the camera's shake).
struct WrongMove {};
/// A challenge mode has been opened to the player by the level just won.
struct ModeUnlocked {
    GameMode mode;
};
/// The level just won was the last open level of a challenge mode.
struct ChallengeFinished {
    GameMode mode;
};

// --- the channel ---

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            end_ = std::exchange(other.end_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Stops listening now.
    void Reset() {
        if (end_) std::exchange(end_, nullptr)();
    }

private:
    std::function<void()> end_;
};

template <class Event>
class Channel {
public:
    using Handler = std::function<void(const Event&)>;

    static Subscription Listen(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        Entries().push_back(entry);
        std::weak_ptr<Entry> weak = entry;
        return Subscription([weak] {
            std::shared_ptr<Entry> e = weak.lock();
            if (!e) return;
            e->live = false;
            auto& all = Entries();
            for (auto it = all.begin(); it != all.end(); ++it)
                if (*it == e) {
                    all.erase(it);
                    break;
                }
        });
    }

    static void Announce(const Event& event) {
        // A copy: listeners may come and go while it runs.
        std::vector<std::shared_ptr<Entry>> now = Entries();
        for (const auto& e : now)
            if (e->live) e->handler(event);
    }

    static int ListenerCount() { return static_cast<int>(Entries().size()); }

private:
    struct Entry {
        Handler handler;
        bool live;
    };
    static std::vector<std::shared_ptr<Entry>>& Entries() {
        static std::vector<std::shared_ptr<Entry>> entries;
        return entries;
    }
};

template <class Event>
Subscription Listen(typename Channel<Event>::Handler handler) {
    return Channel<Event>::Listen(std::move(handler));
}

template <class Event>
void Announce(const Event& event) {
    Channel<Event>::Announce(event);
}

}  // namespace game
