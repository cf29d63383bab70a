/*
 * Measures elapsed real time by keeping the start moment in seconds and subtracting it from the
 * clock at each read, so reading never stops it.
 */
#include "game/core/TimerHelper.h"

#include "engine/core/Time.h"

namespace game {

TimerHelper TimerHelper::Create() {
    TimerHelper timer;
    timer.Reset();
    return timer;
}

void TimerHelper::Reset() {
    time = eng::Time::realtimeAsDouble();
}

float TimerHelper::Get() const {
    return static_cast<float>(eng::Time::realtimeAsDouble() - time);
}

int64_t TimerHelper::GetMillisecs() const {
    return static_cast<int64_t>((eng::Time::realtimeAsDouble() - time) * 1000.0);
}

}  // namespace game
