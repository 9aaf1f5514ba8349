/*
 * Turns a network time reply into a UTC+9 calendar date through two chained requests: reachability
 * first, then the time itself, whose reply goes to TakeAnswer. Both callbacks hold only a weak
 * reference to the object's shared self pointer, so a reply arriving after destruction is dropped
 * without running done. The date fields change only when a reply passes all checks, so a refused
 * one leaves the earlier date in place.
 */
#include "progression/NetTimeFun.h"

#include <spdlog/spdlog.h>

#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"

#ifndef EDGEBALL_BUILD_DATE
#define EDGEBALL_BUILD_DATE 20261224
#endif

namespace edgeball {

const int NetTimeFun::kBuildDate = EDGEBALL_BUILD_DATE;

namespace {

// Packs a date so that integer order is calendar order: 5 January 2027 becomes 20270105, above
// 20261231.
int DateNumber(int year, int month, int day) { return year * 10000 + month * 100 + day; }

// The date of the last daily reward taken (yyyymmdd), or 0 when none is known.
int LastRewardDate() {
    const DataCtrl* data = DataCtrl::dataCtrl;
    // A zero in any part counts as no claim, and the returned 0 lets the comparison in TakeAnswer
    // pass.
    if (data == nullptr || data->yearCheck == 0 || data->monthCheck == 0 || data->dayCheck == 0) return 0;
    return DateNumber(data->yearCheck, data->monthCheck, data->dayCheck);
}

}  // namespace

NetTimeFun::NetTimeFun(World& w) : Behaviour(w, "NetTimeFun"), SingleInstance(this) {
    RegisterContract(*this);
}

NetTimeFun::~NetTimeFun() = default;

void NetTimeFun::OnDestroy() {
    LeaveInstance();
}

void NetTimeFun::GetNetTime(Done done) {
    NetworkTime* source = world.services.networkTime;
    if (source == nullptr) {
        // Still answered on a later frame, like a real source.
        Invoke("NoTimeSource", 0.0f, [done = std::move(done)] { done(false); });
        return;
    }
    std::weak_ptr<NetTimeFun*> weak = self;
    // The lambda is mutable so that done can be moved on into the second request. The source is
    // held as a plain pointer and must outlive the pending check.
    source->CheckReachable([weak, source, done = std::move(done)](bool reachable) mutable {
        const auto alive = weak.lock();
        if (!alive) return;   // the scene went before the answer came
        (*alive)->lastReachable = reachable;
        source->RequestTime([weak, done = std::move(done)](const NetworkTimeAnswer& answer) {
            const auto stillAlive = weak.lock();
            if (!stillAlive) return;
            done((*stillAlive)->TakeAnswer(answer));
        });
    });
}

bool NetTimeFun::TakeAnswer(const NetworkTimeAnswer& answer) {
    if (!answer.ok) {
        spdlog::warn("network time failed: {}", answer.error);
        return false;
    }
    const auto utc = UnixSecondsFromDateTime(answer.utc);
    if (!utc) {
        spdlog::warn("network time answer is not a valid date; ignored");
        return false;
    }
    // Shifting the seconds before splitting them lets day, month and year roll over: 15:30 UTC on
    // 31 December becomes 00:30 on 1 January.
    const UtcDateTime local = DateTimeFromUnixSeconds(*utc + kHoursAheadOfUtc * 3600);
    const int date = DateNumber(local.year, local.month, local.day);
    // Adding 10000 per year raises only the year digits: a build date of 20261224 accepts dates up
    // to 20561224.
    if (date < kBuildDate || date > kBuildDate + kYearsAhead * 10000) {
        spdlog::warn("network time {} is before this build ({}) or decades after it; refused", date, kBuildDate);
        return false;
    }
    // An equal date passes, so asking again on the day of a claim still succeeds.
    if (const int last = LastRewardDate(); date < last) {
        spdlog::warn("network time {} is before the last daily reward ({}); refused", date, last);
        return false;
    }
    year = local.year;
    month = local.month;
    day = local.day;
    hour = local.hour;
    hasDate = true;
    return true;
}

}  // namespace edgeball
