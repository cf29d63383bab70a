/*
 * Converts between calendar fields and a count of seconds from 1970, and holds the one
 * process-wide clock that tells what time it is now. The conversions are plain arithmetic with no
 * time zone or daylight saving, so a real date passes through ToSeconds and FromSeconds unchanged;
 * Parse relies on that to check its input. A fixed clock stores its start as such a count and adds
 * the real time elapsed.
 */
#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace eng {
namespace {
// Days from civil date, proleptic Gregorian (H. Hinnant's algorithm).
int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the last months of the year before, so a leap day comes at the
    // very end: 2024-02-29 becomes year 2023, doy 365.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
std::unique_ptr<IClock>& Installed() {
    static std::unique_ptr<IClock> c = std::make_unique<SystemClock>();
    return c;
}
}  // namespace

int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t seconds) {
    // Rounds down, not toward zero, so rest stays within 0..86399: -1 gives day -1 and rest 86399,
    // which is 1969-12-31 23:59:59.
    int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    int64_t rest = seconds - days * 86400;
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    DateTime dt;
    dt.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    dt.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    dt.year = static_cast<int>(yoe + era * 400 + (dt.month <= 2));
    dt.hour = static_cast<int>(rest / 3600);
    dt.minute = static_cast<int>(rest / 60 % 60);
    dt.second = static_cast<int>(rest % 60);
    return dt;
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    DateTime dt;
    char tail = 0;
    // The final %c matches only when text is left after the seconds; the count is then 7 and the
    // text is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &dt.year, &dt.month, &dt.day, &dt.hour, &dt.minute,
                    &dt.second, &tail) != 6)
        return std::nullopt;
    if (dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.day > 31 || dt.hour > 23 || dt.minute > 59 ||
        dt.second > 59 || dt.hour < 0 || dt.minute < 0 || dt.second < 0)
        return std::nullopt;
    // Reject dates like 02-30 by a round trip.
    if (FromSeconds(dt.ToSeconds()) != dt) return std::nullopt;
    return dt;
}

DateTime SystemClock::Now() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

FixedClock::FixedClock(DateTime start) : startSeconds_(start.ToSeconds()), realAtStart_(Time::realtimeAsDouble()) {}

DateTime FixedClock::Now() const {
    return DateTime::FromSeconds(startSeconds_ + static_cast<int64_t>(Time::realtimeAsDouble() - realAtStart_));
}

namespace clock {
const IClock& Current() {
    return *Installed();
}
void Install(std::unique_ptr<IClock> c) {
    // The clock replaced is destroyed here, so a reference from Current() must not be kept across
    // this call. Null brings back the system clock, so Current() has one to return.
    Installed() = c ? std::move(c) : std::make_unique<SystemClock>();
}
}  // namespace clock

}  // namespace eng
