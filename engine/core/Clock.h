#pragma once
// Wall-clock dates, behind an interface so tests and headless runs can fix "now". A fixed clock
// starts at a given local time and moves on with the engine's real time, so timers that compare
// dates (refills, daily gifts) behave as they would on a device.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace eng {

/// A local date and time to the second.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    /// Seconds since 1970-01-01 00:00:00 of this local time, read as if it were UTC (for differences).
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds);
    /// The one fixed text form "YYYY-MM-DD HH:MM:SS" used everywhere dates are stored.
    std::string ToString() const;
    static std::optional<DateTime> Parse(const std::string& text);
    bool operator==(const DateTime&) const = default;
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime Now() const = 0;
};

/// The machine's local time.
class SystemClock : public IClock {
public:
    DateTime Now() const override;
};

/// Starts at a given time and advances with the engine's real time since it was made.
class FixedClock : public IClock {
public:
    explicit FixedClock(DateTime start);
    DateTime Now() const override;
    /// Moves the start (tests that jump ahead in time).
    void Advance(int64_t seconds) { startSeconds_ += seconds; }

private:
    int64_t startSeconds_;
    double realAtStart_;
};

namespace clock {
/// The clock in use (the system clock unless one was installed).
const IClock& Current();
void Install(std::unique_ptr<IClock> clock);
}  // namespace clock

}  // namespace eng
