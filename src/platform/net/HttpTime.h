#pragma once
// NetworkTime from the Date of an HTTP answer, where UDP (and so SNTP) is not available, as
// in a browser. The same rules as the SNTP source: a request waits a few seconds at most, the
// server is asked at most once a minute, and a request inside that minute is answered from
// the last good answer plus the monotonic time since, or refused when there is none.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/NetworkTime.h"

namespace edgeball {

// "Sun, 06 Nov 1994 08:49:37 GMT" (the IMF-fixdate of HTTP); empty for anything else.
std::optional<std::int64_t> ParseHttpDate(const std::string& text);

struct HttpDateAnswer {
    bool ok = false;
    std::string date;    // the Date header
    std::string error;   // why there is none, for the log
};

struct HttpTimeOptions {
    std::string url;                       // a server whose answers carry a Date the page may read
    double timeoutSeconds = 4.0;
    double minIntervalSeconds = 60.0;
    std::function<double()> clock;         // monotonic seconds; steady_clock when empty
    // Asks url for its Date; the callback may run later (between frames) or from a later Poll.
    std::function<void(const std::string& url, std::function<void(HttpDateAnswer)> done)> fetchDate;
};

class HttpTime final : public NetworkTime {
public:
    explicit HttpTime(HttpTimeOptions options);

    void CheckReachable(ReachableCallback done) override;
    void RequestTime(TimeCallback done) override;
    void Poll() override;
    std::size_t Pending() const override;

    int QueriesSent() const { return queriesSent; }

private:
    double Now() const;
    void StartQuery();
    void Finish(NetworkTimeAnswer answer);

    HttpTimeOptions options;
    std::optional<double> lastQueryAt;
    std::optional<std::int64_t> lastGoodUnix;
    double lastGoodAt = 0.0;
    int queriesSent = 0;
    int queryId = 0;                       // answers of abandoned queries are ignored
    bool inFlight = false;
    std::vector<TimeCallback> waiting;     // callbacks of the query in flight
    std::vector<std::pair<TimeCallback, NetworkTimeAnswer>> ready;   // for the next Poll
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);   // answers after destruction are dropped
};

}  // namespace edgeball
