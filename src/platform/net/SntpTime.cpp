/*
 * Asks one time server for the date over UDP without blocking, and turns the reply into a UTC
 * date. RequestTime() answers from the last good reply, refuses, joins the query in flight or
 * starts a new one; each Poll() then carries that query through name lookup, sending and reading.
 * FinishQuery() moves the waiting callbacks to ready, and Poll() alone runs callbacks, so no
 * answer arrives inside the call that asked. Reachability checks run beside this with lookups of
 * their own and send the server nothing. A lookup still running must not be destroyed, which is
 * why Abandon() and the destructor treat it specially. The shared state has no lock, so all calls
 * belong on one thread.
 */
#include "platform/net/SntpTime.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

#include <spdlog/spdlog.h>

namespace edgeball {

namespace sntp {

namespace {

// Seconds from 1900-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochInNtp = 2208988800LL;
// The 32-bit seconds field wraps after this many seconds, about 136 years.
constexpr std::int64_t kEraSeconds = 1LL << 32;
constexpr int kModeClient = 3;
constexpr int kModeServer = 4;
constexpr int kLeapUnsynchronized = 3;
constexpr int kMaxStratum = 15;
// Byte offsets into the 48-byte packet; the transmit timestamp fills its last eight bytes.
constexpr std::size_t kOriginateAt = 24;
constexpr std::size_t kTransmitAt = 40;
constexpr std::size_t kReferenceIdAt = 12;

// Reads eight bytes, most significant first, whatever the byte order of the machine: six zero
// bytes followed by 1 and 2 give 258.
std::uint64_t ReadTimestamp(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

Packet BuildRequest(std::uint64_t transmit) {
    Packet p{};
    // Version 4 shifted by three plus mode 3 makes 35; the two leap bits on top stay 0.
    p[0] = static_cast<std::uint8_t>((kVersion << 3) | kModeClient);
    for (std::size_t i = 0; i < 8; ++i) p[kTransmitAt + i] = static_cast<std::uint8_t>(transmit >> (56 - 8 * i));
    return p;
}

// Only an Accepted verdict makes transmit usable: it is filled in before the checks, so a rejected
// reply carries one too.
Reply ParseReply(const std::uint8_t* data, std::size_t size, std::uint64_t sent) {
    Reply r;
    // The default verdict, WrongSize, stands here. Past this line every read lies within the first
    // 48 bytes.
    if (data == nullptr || size < kPacketSize) return r;   // longer ones carry extensions; fine
    r.transmit = ReadTimestamp(data + kTransmitAt);
    // A first byte of 36 splits into leap 0, version 4 and mode 4.
    const int leap = data[0] >> 6;
    const int version = (data[0] >> 3) & 7;
    const int mode = data[0] & 7;
    const int stratum = data[1];
    // The echo of our own number is tested first because MoveQuery() goes on waiting after
    // WrongOriginate, while the verdicts below end the query. A stray datagram with several faults
    // must therefore count as not ours.
    if (ReadTimestamp(data + kOriginateAt) != sent) r.verdict = Verdict::WrongOriginate;
    else if (mode != kModeServer) r.verdict = Verdict::WrongMode;
    else if (version != kVersion) r.verdict = Verdict::WrongVersion;
    else if (stratum == 0) {
        // The code is four raw bytes with no terminator, so the length is given.
        r.kissCode.assign(reinterpret_cast<const char*>(data + kReferenceIdAt), 4);
        if (r.kissCode == "DENY" || r.kissCode == "RSTR") r.verdict = Verdict::KissDeny;
        else if (r.kissCode == "RATE") r.verdict = Verdict::KissRate;
        else r.verdict = Verdict::KissOther;
    } else if (stratum > kMaxStratum) r.verdict = Verdict::BadStratum;
    else if (leap == kLeapUnsynchronized) r.verdict = Verdict::Unsynchronized;
    else if (r.transmit == 0) r.verdict = Verdict::ZeroTransmit;
    else r.verdict = Verdict::Accepted;
    return r;
}

std::int64_t UnixSecondsFromTimestamp(std::uint64_t timestamp) {
    const auto seconds = static_cast<std::int64_t>(timestamp >> 32);
    // Example: seconds 2208988800 have the top bit set and give Unix time 0. Seconds 0 have it
    // clear, so 4294967296 is added and the result is 2085978496, in February 2036. The fraction
    // was already cut off by the shift.
    const bool firstEra = (seconds & 0x80000000LL) != 0;
    return seconds + (firstEra ? 0 : kEraSeconds) - kUnixEpochInNtp;
}

const char* VerdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::Accepted: return "accepted";
    case Verdict::WrongSize: return "too short";
    case Verdict::WrongOriginate: return "not an answer to our request";
    case Verdict::WrongMode: return "not a server reply";
    case Verdict::WrongVersion: return "another protocol version";
    case Verdict::KissDeny: return "the server refuses us";
    case Verdict::KissRate: return "the server asks us to ask less often";
    case Verdict::KissOther: return "a kiss-o'-death reply";
    case Verdict::BadStratum: return "stratum out of range";
    case Verdict::Unsynchronized: return "the server is not synchronized";
    case Verdict::ZeroTransmit: return "no transmit time";
    }
    // Reached only by a value outside the enum. With no default in the switch, compilers can warn
    // when a new verdict lacks its text.
    return "?";
}

std::optional<Server> ParseServer(const std::string& text) {
    Server s;
    std::string rest;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string::npos) return std::nullopt;
        // For "[::1]:123" the bracket closes at index 4, so three characters, "::1", are the host
        // and ":123" is left as the rest.
        s.host = text.substr(1, close - 1);
        rest = text.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return std::nullopt;
    } else {
        const auto colon = text.find(':');
        // A second colon rules out host:port, so the whole text is the host and the default port
        // applies.
        if (colon != std::string::npos && text.find(':', colon + 1) != std::string::npos) {
            s.host = text;   // a bare IPv6 address
        } else {
            s.host = text.substr(0, colon);
            // The rest keeps its colon, so that "host:" ends with an empty port and is rejected,
            // whereas "host" has no rest at all and gets port 123.
            if (colon != std::string::npos) rest = text.substr(colon);
        }
    }
    s.port = rest.empty() ? std::to_string(kPort) : rest.substr(1);
    // At most five characters, all digits, keep std::stol from throwing: the largest value it can
    // see is 99999.
    if (s.host.empty() || s.port.empty() || s.port.size() > 5) return std::nullopt;
    for (char c : s.port)
        if (c < '0' || c > '9') return std::nullopt;
    const long port = std::stol(s.port);
    if (port < 1 || port > 65535) return std::nullopt;
    return s;
}

}  // namespace sntp

// ---- Name lookup ------------------------------------------------------------------------

// Numeric addresses resolve at once; names through glibc's asynchronous lookup, polled.
struct SntpTime::Lookup {
    enum class State { Running, Done, Failed };

    Lookup(const std::string& hostName, const std::string& portName) : host(hostName), port(portName) {
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo numericHints = hints;
        numericHints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
        // With both numeric flags getaddrinfo only parses the text and asks no name server, so it
        // cannot stall the frame. On success async and failed both stay false, which Poll() reads
        // as Done.
        const int numeric = getaddrinfo(host.c_str(), port.c_str(), &numericHints, &result);
        if (numeric == 0) return;
        result = nullptr;
        request.ar_name = this->host.c_str();
        request.ar_service = this->port.c_str();
        request.ar_request = &hints;
        gaicb* list[] = {&request};
        // No notification is requested, so Poll() has to ask gai_error() for the outcome.
        async = getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) == 0;
        if (!async) failed = true;
    }
    // Frees whichever list was filled. It must not run during an asynchronous lookup, because
    // glibc still works on request and writes its result there.
    ~Lookup() {
        if (async && request.ar_result != nullptr) freeaddrinfo(request.ar_result);
        else if (!async && result != nullptr) freeaddrinfo(result);
    }
    // A copy would free the same address list twice, and request points into this very object.
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;

    State Poll() {
        if (failed) return State::Failed;
        if (!async) return State::Done;
        const int status = gai_error(&request);
        if (status == EAI_INPROGRESS) return State::Running;
        if (status != 0 || request.ar_result == nullptr) return State::Failed;
        return State::Done;
    }
    // Stops a running lookup; false when it could not be stopped (it must then stay alive).
    bool Cancel() {
        if (!async || gai_error(&request) != EAI_INPROGRESS) return true;
        // Cancelling can fail because the lookup has just ended; asking for the status again tells
        // that apart from one still running.
        return gai_cancel(&request) == EAI_CANCELED || gai_error(&request) != EAI_INPROGRESS;
    }
    // The first IPv4 or IPv6 address (after Poll() said Done).
    const addrinfo* Address() const {
        // The address returned belongs to this Lookup and is valid only while it lives.
        for (const addrinfo* a = async ? request.ar_result : result; a != nullptr; a = a->ai_next)
            if (a->ai_family == AF_INET || a->ai_family == AF_INET6) return a;
        return nullptr;
    }

    // Request holds pointers into these strings and to hints, so they must stay unchanged until
    // the lookup ends.
    std::string host, port;
    addrinfo hints{};
    gaicb request{};
    addrinfo* result = nullptr;
    bool async = false;
    bool failed = false;
};

// One exchange with the server, which owns its socket. A socket of -1 means that nothing has been
// sent yet, and MoveQuery() tells its two phases apart by it.
struct SntpTime::Query {
    ~Query() {
        if (socket >= 0) close(socket);
    }
    std::unique_ptr<Lookup> lookup;
    int socket = -1;
    // Where the request went; datagrams from elsewhere are dropped.
    sockaddr_storage to{};
    socklen_t toLength = 0;
    std::uint64_t transmit = 0;
    double deadline = 0.0;
};

struct SntpTime::Check {
    ReachableCallback done;
    std::unique_ptr<Lookup> lookup;
    double deadline = 0.0;
};

namespace {

// Bounds the work of one frame when many stray datagrams arrive; the rest stay queued in the
// socket for the next Poll().
constexpr int kMaxDatagramsPerPoll = 16;

// Compares family, port and address only, since the structures also hold padding and other fields.
// Both sides are in network byte order, so nothing needs converting.
bool SameEndpoint(const sockaddr_storage& a, const sockaddr_storage& b) {
    if (a.ss_family != b.ss_family) return false;
    if (a.ss_family == AF_INET) {
        const auto& x = reinterpret_cast<const sockaddr_in&>(a);
        const auto& y = reinterpret_cast<const sockaddr_in&>(b);
        return x.sin_port == y.sin_port && x.sin_addr.s_addr == y.sin_addr.s_addr;
    }
    if (a.ss_family == AF_INET6) {
        const auto& x = reinterpret_cast<const sockaddr_in6&>(a);
        const auto& y = reinterpret_cast<const sockaddr_in6&>(b);
        return x.sin6_port == y.sin6_port && std::memcmp(&x.sin6_addr, &y.sin6_addr, sizeof x.sin6_addr) == 0;
    }
    return false;
}

// Whether a route to the address exists: connecting a UDP socket sends nothing.
bool Routable(const addrinfo& address) {
    const int s = socket(address.ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    // Success says only that the system knows a way to the address, not that a server answers
    // there.
    const bool ok = connect(s, address.ai_addr, address.ai_addrlen) == 0;
    close(s);
    return ok;
}

NetworkTimeAnswer Failure(std::string error) {
    NetworkTimeAnswer a;
    a.error = std::move(error);
    return a;
}

NetworkTimeAnswer Success(std::int64_t unixSeconds) {
    NetworkTimeAnswer a;
    a.ok = true;
    a.utc = DateTimeFromUnixSeconds(unixSeconds);
    return a;
}

}  // namespace

// ---- The client -------------------------------------------------------------------------

SntpTime::SntpTime(SntpOptions opts) : options(std::move(opts)), interval(options.minIntervalSeconds) {
    // With a malformed or empty setting server stays empty: time requests are then refused and
    // reachability checks answer false. Only the malformed one is logged.
    server = sntp::ParseServer(options.server);
    if (!server && !options.server.empty()) spdlog::warn("time server setting is not HOST or HOST:PORT; ignored");
    if (!options.nonce) {
        // The engine is shared so that copies of the nonce function continue one sequence instead
        // of each repeating it.
        auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
        options.nonce = [engine] { return (*engine)(); };
    }
}

// Callbacks still pending are dropped without being called.
SntpTime::~SntpTime() {
    // A lookup that glibc will not cancel is leaked on purpose, since freeing it would leave glibc
    // writing to freed memory.
    auto release = [](std::unique_ptr<Lookup>& lookup) {
        if (lookup && !lookup->Cancel()) (void)lookup.release();   // still running: must outlive us
    };
    if (query) release(query->lookup);
    for (auto& check : checks) release(check->lookup);
    for (auto& lookup : abandoned) release(lookup);
}

// Only differences between two readings count. The steady clock does not jump when the device
// clock is set.
double SntpTime::Now() const {
    if (options.clock) return options.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::size_t SntpTime::Pending() const { return waiting.size() + ready.size() + checks.size(); }

void SntpTime::CheckReachable(ReachableCallback done) {
    auto check = std::make_unique<Check>();
    check->done = std::move(done);
    check->deadline = Now() + options.timeoutSeconds;
    // Without a server the lookup stays null, which the next Poll() answers with false.
    if (server) check->lookup = std::make_unique<Lookup>(server->host, server->port);
    checks.push_back(std::move(check));
}

void SntpTime::Refuse(TimeCallback done, const std::string& error) {
    ready.emplace_back(std::move(done), Failure(error));
}

void SntpTime::RequestTime(TimeCallback done) {
    if (!server) return Refuse(std::move(done), "no time server is set");
    // Nothing clears denied again, so the refusal lasts as long as this object.
    if (denied) return Refuse(std::move(done), "the time server refused service");
    // Requests made during a query share its reply, at the cost of one packet.
    if (query) {
        waiting.push_back(std::move(done));
        return;
    }
    const double now = Now();
    // The interval runs from the start of the last query, whether or not it succeeded.
    if (lastQueryAt && now - *lastQueryAt < interval) {
        if (lastGoodUnix && now - lastGoodAt < interval) {
            // Example: a reply that came at 100.5 on the monotonic clock serves a request at 130
            // with its own time plus 29 whole seconds.
            const auto since = static_cast<std::int64_t>(now - lastGoodAt);
            ready.emplace_back(std::move(done), Success(*lastGoodUnix + since));
        } else {
            Refuse(std::move(done), "the time server was asked too recently");
        }
        return;
    }
    waiting.push_back(std::move(done));
    StartQuery();
}

void SntpTime::StartQuery() {
    query = std::make_unique<Query>();
    // Each query looks the name up afresh; MoveQuery() sends the packet once the address is known.
    query->lookup = std::make_unique<Lookup>(server->host, server->port);
    query->deadline = Now() + options.timeoutSeconds;
    // The field carries a number from nonce instead of our time. The server echoes it, and
    // ParseReply() matches replies by it.
    query->transmit = options.nonce();
    if (query->transmit == 0) query->transmit = 1;   // zero would match an empty originate
    // Set even though the query may fail, so a server that does not answer is not asked again
    // before the interval is over.
    lastQueryAt = Now();
}

void SntpTime::Abandon(std::unique_ptr<Lookup> lookup) {
    // A finished lookup is freed on return; a running one is kept until Poll() sees it end.
    if (lookup && lookup->Poll() == Lookup::State::Running) abandoned.push_back(std::move(lookup));
}

// Needs a query in flight and destroys it, so MoveQuery() returns straight after each call.
void SntpTime::FinishQuery(NetworkTimeAnswer answer) {
    if (!answer.ok) spdlog::warn("network time: {}", answer.error);
    for (auto& done : waiting) ready.emplace_back(std::move(done), answer);
    waiting.clear();
    // Taken out before the reset, which would otherwise destroy a lookup that may still be
    // running.
    Abandon(std::move(query->lookup));
    query.reset();
}

void SntpTime::MoveQuery() {
    if (!query) return;
    // The deadline comes before the socket is read, so it also ends a query whose lookup never
    // finishes.
    if (Now() > query->deadline) return FinishQuery(Failure("no answer from the time server in time"));
    if (query->socket < 0) {
        const Lookup::State state = query->lookup->Poll();
        if (state == Lookup::State::Running) return;
        const addrinfo* address = state == Lookup::State::Done ? query->lookup->Address() : nullptr;
        if (address == nullptr) return FinishQuery(Failure("cannot resolve the time server"));
        query->socket = socket(address->ai_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // Address() returns only IPv4 or IPv6 entries, and sockaddr_storage has room for both.
        std::memcpy(&query->to, address->ai_addr, address->ai_addrlen);
        query->toLength = address->ai_addrlen;
        const sntp::Packet request = sntp::BuildRequest(query->transmit);
        if (query->socket < 0 || sendto(query->socket, request.data(), request.size(), 0, address->ai_addr,
                                        address->ai_addrlen) != static_cast<ssize_t>(request.size()))
            return FinishQuery(Failure(std::string("cannot send to the time server: ") + std::strerror(errno)));
        ++queriesSent;
    }
    for (int i = 0; i < kMaxDatagramsPerPoll; ++i) {
        std::uint8_t buffer[512];
        sockaddr_storage from{};
        socklen_t fromLength = sizeof from;
        const ssize_t got = recvfrom(query->socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from),
                                     &fromLength);
        if (got < 0) return;   // nothing more now (or an ICMP error: wait for the deadline)
        if (!SameEndpoint(from, query->to)) continue;
        const sntp::Reply reply = sntp::ParseReply(buffer, static_cast<std::size_t>(got), query->transmit);
        // Within this switch, continue moves on to the next datagram and keeps the query alive,
        // while break leads to the failure return below.
        switch (reply.verdict) {
        case sntp::Verdict::WrongSize:
        case sntp::Verdict::WrongOriginate: continue;
        case sntp::Verdict::Accepted: {
            lastGoodUnix = sntp::UnixSecondsFromTimestamp(reply.transmit);
            // Pairs the reply with the monotonic clock, so that RequestTime() can count on from
            // it.
            lastGoodAt = Now();
            return FinishQuery(Success(*lastGoodUnix));
        }
        case sntp::Verdict::KissDeny: denied = true; break;
        // With the default options the interval goes 60, 120, 240 and so on to 1920, then stays at
        // 3600. A later good reply does not lower it.
        case sntp::Verdict::KissRate: interval = std::min(interval * 2.0, options.maxIntervalSeconds); break;
        default: break;
        }
        return FinishQuery(Failure(std::string("time server reply rejected: ") + sntp::VerdictText(reply.verdict)));
    }
}

// Returns the answers instead of delivering them, because a callback may call CheckReachable() and
// add to checks during this loop.
std::vector<std::pair<NetworkTime::ReachableCallback, bool>> SntpTime::MoveReachabilityChecks() {
    std::vector<std::pair<ReachableCallback, bool>> answered;
    const double now = Now();
    for (auto it = checks.begin(); it != checks.end();) {
        Check& check = **it;
        const Lookup::State state = check.lookup ? check.lookup->Poll() : Lookup::State::Failed;
        // A lookup still running after the deadline falls through with no address and is answered
        // false.
        if (state == Lookup::State::Running && now <= check.deadline) {
            ++it;
            continue;
        }
        const addrinfo* address = state == Lookup::State::Done ? check.lookup->Address() : nullptr;
        answered.emplace_back(std::move(check.done), address != nullptr && Routable(*address));
        // Routable() reads the address list this lookup owns, so the lookup is given up only
        // afterwards.
        Abandon(std::move(check.lookup));
        it = checks.erase(it);
    }
    return answered;
}

void SntpTime::Poll() {
    auto reachable = MoveReachabilityChecks();
    // Runs before ready is taken below, so a query that finishes now is delivered in this same
    // Poll().
    MoveQuery();
    std::erase_if(abandoned, [](const std::unique_ptr<Lookup>& l) { return l->Poll() != Lookup::State::Running; });
    // Callbacks may make new requests that append to ready. Working on a separate list keeps the
    // loop valid and leaves those answers for the next Poll().
    auto due = std::move(ready);
    ready.clear();
    for (auto& [done, yes] : reachable) done(yes);
    for (auto& [done, answer] : due) done(answer);
}

}  // namespace edgeball
