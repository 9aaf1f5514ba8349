#pragma once
// NetworkTime over SNTP (RFC 4330): one UDP query to the configured server on a
// non-blocking socket, moved on by Poll(). A query waits a few seconds at most, and the
// server is asked at most once a minute; a request inside that minute is answered from
// the last good reply plus the monotonic time since, or refused when there is none.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/NetworkTime.h"

namespace edgeball {

namespace sntp {

inline constexpr std::size_t kPacketSize = 48;
inline constexpr int kVersion = 4;
inline constexpr std::uint16_t kPort = 123;
using Packet = std::array<std::uint8_t, kPacketSize>;

// All zero but the version, client mode and our transmit timestamp.
Packet BuildRequest(std::uint64_t transmit);

enum class Verdict {
    Accepted,
    WrongSize,
    WrongOriginate,    // not an answer to our request (stale or forged): ignored
    WrongMode,
    WrongVersion,
    KissDeny,          // stratum 0 "DENY" or "RSTR": stop asking this server
    KissRate,          // stratum 0 "RATE": ask less often
    KissOther,         // any other stratum 0 code
    BadStratum,        // above 15
    Unsynchronized,    // leap indicator 3
    ZeroTransmit,
};

struct Reply {
    Verdict verdict = Verdict::WrongSize;
    std::uint64_t transmit = 0;   // the server's transmit timestamp
    std::string kissCode;         // the reference id of a stratum 0 reply
};

// Checks a reply to the request whose transmit timestamp was `sent`.
Reply ParseReply(const std::uint8_t* data, std::size_t size, std::uint64_t sent);
// A 64-bit NTP timestamp as Unix seconds; seconds with the top bit clear are taken as the
// era that starts in February 2036.
std::int64_t UnixSecondsFromTimestamp(std::uint64_t timestamp);
const char* VerdictText(Verdict verdict);

// "host", "host:port", "[v6]" or "[v6]:port"; empty when malformed.
struct Server {
    std::string host;
    std::string port;
};
std::optional<Server> ParseServer(const std::string& text);

}  // namespace sntp

struct SntpOptions {
    std::string server;                    // the timeServer setting
    double timeoutSeconds = 4.0;           // name lookup and reply together
    double minIntervalSeconds = 60.0;      // between two queries to the server
    double maxIntervalSeconds = 3600.0;    // the longest back-off after "RATE"
    std::function<double()> clock;         // monotonic seconds; steady_clock when empty
    std::function<std::uint64_t()> nonce;  // transmit timestamps; random when empty
};

class SntpTime : public NetworkTime {
public:
    explicit SntpTime(SntpOptions options);
    ~SntpTime() override;
    SntpTime(const SntpTime&) = delete;
    SntpTime& operator=(const SntpTime&) = delete;

    void CheckReachable(ReachableCallback done) override;
    void RequestTime(TimeCallback done) override;
    void Poll() override;
    std::size_t Pending() const override;

    // Queries sent to the server so far.
    int QueriesSent() const { return queriesSent; }
    // Seconds that must pass between two queries (grows after a "RATE" reply).
    double MinInterval() const { return interval; }

    struct Lookup;   // a name lookup in progress (defined with the socket code)
    struct Query;    // the query in flight
    struct Check;    // a reachability check in flight

private:
    double Now() const;
    void StartQuery();
    void MoveQuery();
    std::vector<std::pair<ReachableCallback, bool>> MoveReachabilityChecks();
    void Abandon(std::unique_ptr<Lookup> lookup);
    void FinishQuery(NetworkTimeAnswer answer);
    void Refuse(TimeCallback done, const std::string& error);

    SntpOptions options;
    std::optional<sntp::Server> server;
    double interval;
    bool denied = false;                   // the server sent a DENY or RSTR kiss
    std::optional<double> lastQueryAt;
    std::optional<std::int64_t> lastGoodUnix;   // the last good reply and when it came
    double lastGoodAt = 0.0;
    int queriesSent = 0;
    std::unique_ptr<Query> query;
    std::vector<TimeCallback> waiting;     // callbacks of the query in flight
    std::vector<std::pair<TimeCallback, NetworkTimeAnswer>> ready;   // for the next Poll
    std::vector<std::unique_ptr<Check>> checks;
    std::vector<std::unique_ptr<Lookup>> abandoned;   // lookups given up on, freed once done
};

}  // namespace edgeball
