#pragma once
// NetworkTime for tests and offline runs: every request gets the answer set at the time it
// is delivered, at the next Poll() like real ones.
#include <utility>
#include <vector>

#include "platform/net/NetworkTime.h"

namespace edgeball {

class ScriptedNetworkTime : public NetworkTime {
public:
    // A good answer for a UTC time.
    static NetworkTimeAnswer At(int year, int month, int day, int hour, int minute = 0) {
        NetworkTimeAnswer a;
        a.ok = true;
        a.utc = UtcDateTime{year, month, day, hour, minute, 0};
        return a;
    }
    static NetworkTimeAnswer Failed(std::string error = "no network") {
        NetworkTimeAnswer a;
        a.error = std::move(error);
        return a;
    }

    void CheckReachable(ReachableCallback done) override {
        ++reachabilityChecks;
        reachWaiting.push_back(std::move(done));
    }
    void RequestTime(TimeCallback done) override {
        ++timeRequests;
        timeWaiting.push_back(std::move(done));
    }
    void Poll() override {
        auto reach = std::move(reachWaiting);
        auto time = std::move(timeWaiting);
        reachWaiting.clear();
        timeWaiting.clear();
        for (auto& done : reach) done(reachable);
        for (auto& done : time) done(answer);
    }
    std::size_t Pending() const override { return reachWaiting.size() + timeWaiting.size(); }

    bool reachable = true;
    NetworkTimeAnswer answer = Failed();
    int reachabilityChecks = 0;
    int timeRequests = 0;

private:
    std::vector<ReachableCallback> reachWaiting;
    std::vector<TimeCallback> timeWaiting;
};

}  // namespace edgeball
