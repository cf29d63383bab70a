#pragma once
// A stopwatch on real time (it goes on at time scale 0), for level components that time the
// player.

#include <cstdint>

namespace game {

class TimerHelper {
public:
    /// A stopwatch started now.
    static TimerHelper Create();
    /// Starts again from now.
    void Reset();
    /// Real seconds since the start.
    float Get() const;
    /// The same in whole milliseconds.
    int64_t GetMillisecs() const;

    double time = 0;  ///< real time since the app started at the (re)start, in seconds
};

}  // namespace game
