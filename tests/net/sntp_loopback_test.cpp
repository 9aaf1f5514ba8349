// The SNTP client against a small UDP responder on the loopback interface: the answer, the
// once-a-minute limit, the timeout, kiss-o'-death replies and a forged reply from another port.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "platform/net/SntpTime.h"

namespace edgeball {
namespace {

// 2026-12-23 03:46:12 UTC.
constexpr std::int64_t kUnixNow = 1797997572;
// NTP counts seconds from 1900 and Unix time from 1970, and 2208988800 seconds lie between them.
// The sum, 4006986372, still fits in the 32-bit seconds half of a timestamp.
constexpr std::uint64_t kNtpNow = static_cast<std::uint64_t>(kUnixNow) + 2208988800ULL;

void PutTimestamp(sntp::Packet& p, std::size_t at, std::uint64_t v) {
    // Network byte order: i = 0 shifts by 56 and writes the highest byte, i = 7 shifts by 0 and
    // writes the lowest.
    for (std::size_t i = 0; i < 8; ++i) p[at + i] = static_cast<std::uint8_t>(v >> (56 - 8 * i));
}

// A server reply to `request` carrying `seconds` (NTP seconds) as its transmit time.
sntp::Packet ReplyTo(const sntp::Packet& request, std::uint64_t seconds, int stratum = 2, const char* kiss = "") {
    sntp::Packet p{};
    // Leap indicator 0, version 4, mode 4 (server), which makes 0x24.
    p[0] = (4 << 3) | 4;
    p[1] = static_cast<std::uint8_t>(stratum);
    // The kiss code goes in the reference ID, bytes 12 to 15. The default empty string stops the
    // loop at once and leaves them zero.
    for (std::size_t i = 0; i < 4 && kiss[i] != '\0'; ++i) p[12 + i] = static_cast<std::uint8_t>(kiss[i]);
    // The request's transmit time comes back as the originate time, which is how a client matches
    // a reply to its request.
    std::copy(request.begin() + 40, request.end(), p.begin() + 24);
    // The upper 32 bits hold the seconds and the lower 32 the fraction, which is zero here.
    PutTimestamp(p, 40, seconds << 32);
    return p;
}

// Returns a UDP socket on a port the system picks, and writes the bound address, port included,
// into `address`.
int LoopbackSocket(sockaddr_in& address) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    // Receiving gives up after 50 ms, so Serve regularly gets back to its loop condition and
    // notices `stop`.
    timeval wait{0, 50 * 1000};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return s;
}

// Answers requests on 127.0.0.1 until destroyed (10 seconds at most). `answer` returns the
// reply or nothing; with `forgeFirst` a reply with another time first comes from another port.
class Responder {
public:
    using Answer = std::function<std::optional<sntp::Packet>(const sntp::Packet& request)>;
    explicit Responder(Answer reply, bool forgeOnce = false) : answer(std::move(reply)), forgeFirst(forgeOnce) {
        sockaddr_in address{};
        server = LoopbackSocket(address);
        port = ntohs(address.sin_port);
        sockaddr_in other{};
        forger = LoopbackSocket(other);
        // Started last, because Serve uses both sockets and the answer function from its first
        // round.
        worker = std::thread([this] { Serve(); });
    }
    ~Responder() {
        // An idle worker sees the flag after at most one receive timeout. The sockets are closed
        // only after the join, as Serve may still be using them.
        stop = true;
        worker.join();
        close(server);
        close(forger);
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port); }

    // Written by the worker and read by the test thread while it runs, hence atomic.
    std::atomic<int> requests{0};
    std::atomic<int> firstByte{-1};
    std::atomic<int> requestSize{0};

private:
    void Serve() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stop && std::chrono::steady_clock::now() < end) {
            sntp::Packet request{};
            sockaddr_in client{};
            socklen_t length = sizeof client;
            const ssize_t got =
                recvfrom(server, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&client), &length);
            // A receive timeout also lands here and leads back to the check of `stop` and the
            // deadline.
            if (got <= 0) continue;
            requestSize = static_cast<int>(got);
            firstByte = request[0];
            ++requests;
            if (forgeFirst) {
                // The forged reply echoes the right originate time, so only its source port gives
                // it away. It is a day ahead (86400 seconds), so accepting it would show up as a
                // wrong time.
                const sntp::Packet forged = ReplyTo(request, kNtpNow + 86400);
                sendto(forger, forged.data(), forged.size(), 0, reinterpret_cast<sockaddr*>(&client), length);
                // Gives the forged reply time to arrive before the genuine one.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (const auto reply = answer(request))
                sendto(server, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&client), length);
        }
    }
    Answer answer;
    bool forgeFirst;
    int server = -1;
    int forger = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::thread worker;
};

class SntpLoopback : public ::testing::Test {
protected:
    // Must be called before Ask, which uses `client`. Another call destroys the earlier client, so
    // a reference from before is no longer valid. The clock reads `now` at each call, which lets a
    // test move time by changing that field.
    SntpTime& Client(const std::string& server) {
        SntpOptions options;
        options.server = server;
        options.clock = [this] { return now; };
        client = std::make_unique<SntpTime>(options);
        return *client;
    }
    // Asks for the time and polls (on real time, the fake clock standing still) until it comes.
    NetworkTimeAnswer Ask() {
        std::optional<NetworkTimeAnswer> got;
        client->RequestTime([&](const NetworkTimeAnswer& a) { got = a; });
        EXPECT_FALSE(got) << "answers come from Poll, never from RequestTime";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!got && std::chrono::steady_clock::now() < end) {
            client->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // If no callback came in 3 real seconds, the caller gets a failed answer instead of an
        // empty optional.
        return got.value_or(NetworkTimeAnswer{false, "no callback", {}});
    }
    static std::int64_t Unix(const NetworkTimeAnswer& a) { return UnixSecondsFromDateTime(a.utc).value_or(-1); }

    double now = 1000.0;
    std::unique_ptr<SntpTime> client;
};

TEST_F(SntpLoopback, AnswersTheServersTimeAndIgnoresAReplyFromAnotherPort) {
    Responder responder([](const sntp::Packet& r) { return ReplyTo(r, kNtpNow); }, true);
    SntpTime& sntp = Client(responder.Address());
    std::optional<bool> reachable;
    sntp.CheckReachable([&](bool yes) { reachable = yes; });
    // A single Poll with no waiting has to settle this, before any time has been requested.
    sntp.Poll();
    EXPECT_EQ(reachable, true);

    const NetworkTimeAnswer a = Ask();
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(Unix(a), kUnixNow);
    EXPECT_EQ(a.utc.year, 2026);
    EXPECT_EQ(a.utc.hour, 3);
    EXPECT_EQ(responder.requestSize, 48);
    // Leap indicator 0, version 4 (4 << 3 = 0x20) and mode 3, client.
    EXPECT_EQ(responder.firstByte, 0x23);
}

TEST_F(SntpLoopback, AskingAgainWithinAMinuteDoesNotReachTheServer) {
    Responder responder([](const sntp::Packet& r) { return ReplyTo(r, kNtpNow); });
    SntpTime& sntp = Client(responder.Address());
    ASSERT_TRUE(Ask().ok);
    now += 30.0;
    const NetworkTimeAnswer cached = Ask();
    ASSERT_TRUE(cached.ok);
    EXPECT_EQ(Unix(cached), kUnixNow + 30);   // the last reply plus the monotonic time since
    EXPECT_EQ(sntp.QueriesSent(), 1);
    // 61 seconds after the first query in all, so the minute is over and a new query goes out.
    now += 31.0;
    ASSERT_TRUE(Ask().ok);
    EXPECT_EQ(sntp.QueriesSent(), 2);
    EXPECT_EQ(responder.requests, 2);
}

TEST_F(SntpLoopback, RequestsWhileAQueryIsOutShareIt) {
    Responder responder([](const sntp::Packet& r) { return ReplyTo(r, kNtpNow); });
    SntpTime& sntp = Client(responder.Address());
    int answered = 0;
    // Both requests are made before the first Poll, and the one reply must answer both callbacks.
    sntp.RequestTime([&](const NetworkTimeAnswer& a) { answered += a.ok ? 1 : 0; });
    sntp.RequestTime([&](const NetworkTimeAnswer& a) { answered += a.ok ? 1 : 0; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (answered < 2 && std::chrono::steady_clock::now() < end) sntp.Poll();
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(sntp.QueriesSent(), 1);
}

TEST_F(SntpLoopback, NoReplyFailsAfterTheTimeoutAndIsNotRetriedWithinTheMinute) {
    Responder responder([](const sntp::Packet&) { return std::nullopt; });
    SntpTime& sntp = Client(responder.Address());
    std::optional<NetworkTimeAnswer> got;
    sntp.RequestTime([&](const NetworkTimeAnswer& a) { got = a; });
    // Waits up to about 250 ms of real time for the request to arrive, so the later failure is
    // that of a query that was really sent. The fake clock stands still, so the timeout can't
    // strike yet.
    for (int i = 0; i < 50 && responder.requests == 0; ++i) {
        sntp.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(got);
    now += 5.0;
    sntp.Poll();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    // 15 seconds after the query: the request fails at once from within the minute, and the count
    // of queries stays at 1.
    now += 10.0;
    EXPECT_FALSE(Ask().ok);
    EXPECT_EQ(sntp.QueriesSent(), 1);
}

TEST_F(SntpLoopback, KissOfDeathRepliesStopOrSlowTheQueries) {
    {
        Responder responder([](const sntp::Packet& r) { return ReplyTo(r, kNtpNow, 0, "DENY"); });
        SntpTime& sntp = Client(responder.Address());
        EXPECT_FALSE(Ask().ok);
        // An hour is far beyond the usual minute, yet after DENY no second query may go out.
        now += 3600.0;
        EXPECT_FALSE(Ask().ok);
        EXPECT_EQ(sntp.QueriesSent(), 1);
    }
    {
        Responder responder([](const sntp::Packet& r) { return ReplyTo(r, kNtpNow, 0, "RATE"); });
        SntpTime& sntp = Client(responder.Address());
        EXPECT_FALSE(Ask().ok);
        EXPECT_EQ(sntp.MinInterval(), 120.0);
        // 90 seconds would be enough for the one-minute limit but not for the 120 seconds that
        // RATE has brought about.
        now += 90.0;
        EXPECT_FALSE(Ask().ok);
        EXPECT_EQ(sntp.QueriesSent(), 1);
    }
}

TEST_F(SntpLoopback, AnUnsynchronizedServerIsRefusedAtOnce) {
    Responder responder([](const sntp::Packet& r) {
        sntp::Packet p = ReplyTo(r, kNtpNow);
        // Sets both top bits, leap indicator 3, which means the server's clock is not
        // synchronized: 0x24 becomes 0xE4.
        p[0] = static_cast<std::uint8_t>(p[0] | 0xC0);
        return p;
    });
    Client(responder.Address());
    // `now` is not moved, so this failure can't be the timeout; the error text confirms the
    // reason.
    const NetworkTimeAnswer a = Ask();
    EXPECT_FALSE(a.ok);
    EXPECT_NE(a.error.find("not synchronized"), std::string::npos) << a.error;
}

TEST_F(SntpLoopback, WithoutAUsableServerSettingNothingIsSent) {
    for (const char* setting : {"", "host:notaport"}) {
        SntpTime& sntp = Client(setting);
        std::optional<bool> reachable;
        sntp.CheckReachable([&](bool yes) { reachable = yes; });
        // The polling inside Ask also delivers the reachability answer, so `reachable` is checked
        // only afterwards.
        EXPECT_FALSE(Ask().ok) << setting;
        EXPECT_EQ(reachable, false) << setting;
        EXPECT_EQ(sntp.QueriesSent(), 0);
    }
}

}  // namespace
}  // namespace edgeball
