#pragma once
// Asks the network time source for today's date and keeps the last answer as a date and
// hour in UTC+9, the calendar of the daily attendance reward. Never reads the device clock.
#include <functional>
#include <memory>

#include "platform/net/NetworkTime.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

class NetTimeFun : public Behaviour, public SingleInstance<NetTimeFun> {
public:
    static inline NetTimeFun*& netTimeFun = instance;
    static constexpr int kHoursAheadOfUtc = 9;

    explicit NetTimeFun(World& world);
    ~NetTimeFun() override;
    void OnDestroy() override;

    using Done = std::function<void(bool ok)>;
    // Asks whether the network is reachable and then, whatever the answer, the current
    // time. `done` runs on a later frame: true once the date below is today's.
    void GetNetTime(Done done);
    // Takes a time answer: records its UTC+9 date, or rejects (with a log line) a failed or
    // malformed one, one dated before this build or more than kYearsAhead years after it, and
    // one dated before the last daily reward taken.
    bool TakeAnswer(const NetworkTimeAnswer& answer);

    // The earliest date a time answer may give (yyyymmdd): the day this build was made.
    static const int kBuildDate;
    static constexpr int kYearsAhead = 30;

    // The last good answer in UTC+9; zero until one came in this run.
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    bool hasDate = false;
    bool lastReachable = false;   // the last connectivity answer, for the log and the dump

private:
    std::shared_ptr<NetTimeFun*> self = std::make_shared<NetTimeFun*>(this);

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(NetTimeFun) {
        EDGEBALL_FIELD(year);
        EDGEBALL_FIELD(month);
        EDGEBALL_FIELD(day);
        EDGEBALL_FIELD(hour);
        EDGEBALL_FIELD(hasDate);
    }
};

}  // namespace edgeball
