#pragma once
// The current date and time from the network, answered on the main loop: Poll() once per
// frame delivers every finished request to its callback. Nothing blocks, and no answer
// comes from the device clock.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace edgeball {

// A calendar date and time of day (UTC unless said otherwise).
struct UtcDateTime {
    int year = 1970;
    int month = 1;    // 1 to 12
    int day = 1;      // 1 to the month's length
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct NetworkTimeAnswer {
    bool ok = false;
    std::string error;   // why it failed, for the log
    UtcDateTime utc;     // meaningful only when ok
};

class NetworkTime {
public:
    using ReachableCallback = std::function<void(bool reachable)>;
    using TimeCallback = std::function<void(const NetworkTimeAnswer&)>;
    virtual ~NetworkTime() = default;
    // Whether the time source can be reached now; answered from a later Poll().
    virtual void CheckReachable(ReachableCallback done) = 0;
    // The current UTC date and time; answered from a later Poll(), never from inside the call.
    virtual void RequestTime(TimeCallback done) = 0;
    // Moves requests on and delivers the finished ones.
    virtual void Poll() = 0;
    // Requests started and not yet delivered.
    virtual std::size_t Pending() const = 0;
};

// Seconds since 1970-01-01 00:00 UTC and back (proleptic Gregorian calendar).
UtcDateTime DateTimeFromUnixSeconds(std::int64_t seconds);
// Empty when a field is out of its range (month 13, 30 February, hour 24, ...).
std::optional<std::int64_t> UnixSecondsFromDateTime(const UtcDateTime& time);

}  // namespace edgeball
