/*
 * Converts between Unix seconds and UTC calendar fields with integer arithmetic alone, in both
 * directions and also before 1970. Both ways count years from March, which puts the leap day at
 * the end of the year, and group them into eras of 400 years or 146097 days.
 */
#include "platform/net/NetworkTime.h"

namespace edgeball {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// The year range answers may name; far outside it the day arithmetic would overflow.
constexpr int kMinYear = 1900;
constexpr int kMaxYear = 9999;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a civil date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February belong to the year before: 1970-01-01 is counted in 1969, as day 306
    // from 1 March. That gives era 4, yoe 369 and doe 135080, and 4 * 146097 + 135080 - 719468 is
    // 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

UtcDateTime DateTimeFromUnixSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // Division rounds towards zero, so times before 1970 need a step back: -1 gives day 0 and rest
    // -1, which become day -1 and 86399, that is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    // H. Hinnant's civil_from_days.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March as 0, so 10 and 11 are January and February, and the year goes
    // up by one for them below.
    const std::int64_t mp = (5 * doy + 2) / 153;
    UtcDateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::optional<std::int64_t> UnixSecondsFromDateTime(const UtcDateTime& t) {
    // The month is checked before DaysInMonth uses it as an index.
    if (t.year < kMinYear || t.year > kMaxYear || t.month < 1 || t.month > 12) return std::nullopt;
    if (t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return std::nullopt;
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60)
        return std::nullopt;   // 60: a leap second
    // Second 60 gives the same number as second 0 of the next minute.
    return DaysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

}  // namespace edgeball
