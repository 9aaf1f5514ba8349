/*
 * Gets the time from the Date of an HTTP answer and limits how often the server is asked.
 * RequestTime joins a query in flight, answers from the last good time, or starts a query;
 * callbacks sit in waiting while the query runs and move to ready when Finish gets its outcome.
 * Only Poll calls them, so it has to be called regularly, also because it ends a query that takes
 * too long.
 */
#include "platform/net/HttpTime.h"

#include <array>
#include <chrono>
#include <memory>

namespace edgeball {

namespace {

constexpr std::array<const char*, 7> kDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads a fixed number of digits without checking the length of text; ParseHttpDate has made sure
// of 29 characters. Signs and blanks are refused.
std::optional<int> Number(const std::string& text, std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

template <std::size_t N>
int NameIndex(const std::array<const char*, N>& names, const std::string& text, std::size_t at) {
    for (std::size_t i = 0; i < N; ++i) {
        if (text.compare(at, 3, names[i]) == 0) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::optional<std::int64_t> ParseHttpDate(const std::string& text) {
    // 0123456789012345678901234567890
    // Sun, 06 Nov 1994 08:49:37 GMT
    if (text.size() != 29 || text.compare(3, 2, ", ") != 0 || text[7] != ' ' || text[11] != ' ' ||
        text[16] != ' ' || text[19] != ':' || text[22] != ':' || text.compare(25, 4, " GMT") != 0) {
        return std::nullopt;
    }
    // Names are matched exactly, capitals included, and their indexes count from 0 with Monday and
    // January first, hence the month + 1 below.
    const int weekday = NameIndex(kDays, text, 0), month = NameIndex(kMonths, text, 8);
    const auto day = Number(text, 5, 2), year = Number(text, 12, 4);
    const auto hour = Number(text, 17, 2), minute = Number(text, 20, 2), second = Number(text, 23, 2);
    if (weekday < 0 || month < 0 || !day || !year || !hour || !minute || !second) return std::nullopt;
    const auto seconds = UnixSecondsFromDateTime({*year, month + 1, *day, *hour, *minute, *second});
    if (!seconds) return std::nullopt;
    // 1970-01-01 was a Thursday; a date whose weekday does not match is refused.
    const std::int64_t days = *seconds >= 0 ? *seconds / 86400 : (*seconds - 86399) / 86400;
    // The 3 is Thursday's index in kDays, and the + 7 keeps the remainder positive before 1970. 6
    // November 1994 is day 9075: 9075 % 7 is 3, and (3 + 7 + 3) % 7 is 6, Sunday.
    if (((days % 7 + 7 + 3) % 7) != weekday) return std::nullopt;
    return seconds;
}

HttpTime::HttpTime(HttpTimeOptions opts) : options(std::move(opts)) {}

double HttpTime::Now() const {
    if (options.clock) return options.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Goes through RequestTime, so it shares the query and the interval limit; within the interval a
// remembered good time also counts as reachable.
void HttpTime::CheckReachable(ReachableCallback done) {
    RequestTime([done = std::move(done)](const NetworkTimeAnswer& answer) {
        if (done) done(answer.ok);
    });
}

void HttpTime::RequestTime(TimeCallback done) {
    const double now = Now();
    if (inFlight) {
        waiting.push_back(std::move(done));
        return;
    }
    // The interval runs from the start of the last query, whether or not that one succeeded, so a
    // failing server is not asked more often.
    if (lastQueryAt && now - *lastQueryAt < options.minIntervalSeconds) {
        NetworkTimeAnswer answer;
        if (lastGoodUnix) {
            answer.ok = true;
            // With 1000 received at clock 50.0, a request at 62.7 gets 1012: the fraction is cut
            // off.
            answer.utc = DateTimeFromUnixSeconds(*lastGoodUnix + static_cast<std::int64_t>(now - lastGoodAt));
        } else {
            answer.error = "the time server was asked less than a minute ago and gave no time";
        }
        ready.emplace_back(std::move(done), std::move(answer));
        return;
    }
    // Has to come before StartQuery, which may call Finish at once, and Finish serves only the
    // callbacks already in waiting.
    waiting.push_back(std::move(done));
    StartQuery();
}

void HttpTime::StartQuery() {
    inFlight = true;
    lastQueryAt = Now();
    ++queriesSent;
    const int id = ++queryId;
    if (!options.fetchDate || options.url.empty()) {
        Finish({false, "no time server", {}});
        return;
    }
    // Lets the reply notice that this object is gone: lifetime is the only owner, so guard expires
    // with it.
    std::weak_ptr<int> guard = lifetime;
    options.fetchDate(options.url, [this, guard, id](HttpDateAnswer reply) {
        // The guard is tested first, because queryId and inFlight are members and may be read only
        // while the object exists.
        if (guard.expired() || id != queryId || !inFlight) return;   // gone, or given up on already
        NetworkTimeAnswer answer;
        if (!reply.ok) {
            answer.error = reply.error.empty() ? "no answer" : reply.error;
        } else if (auto seconds = ParseHttpDate(reply.date)) {
            answer.ok = true;
            answer.utc = DateTimeFromUnixSeconds(*seconds);
            // Kept with the clock reading of its arrival, so later requests can add the time
            // since.
            lastGoodUnix = *seconds;
            lastGoodAt = Now();
        } else {
            answer.error = "the answer's Date is missing or malformed: '" + reply.date + "'";
        }
        Finish(std::move(answer));
    });
}

// Gives every waiting callback the same answer but calls none of them; that is left to Poll, even
// when fetchDate replies at once.
void HttpTime::Finish(NetworkTimeAnswer answer) {
    inFlight = false;
    for (TimeCallback& done : waiting) ready.emplace_back(std::move(done), answer);
    waiting.clear();
}

void HttpTime::Poll() {
    if (inFlight && lastQueryAt && Now() - *lastQueryAt >= options.timeoutSeconds) {
        // The new number makes a late reply to the abandoned query fail its id check, so it cannot
        // end a later query.
        ++queryId;
        Finish({false, "the time server did not answer in time", {}});
    }
    // Callbacks may call RequestTime, which can append to ready; looping over a separate vector
    // keeps the iteration valid and leaves such answers for the next Poll.
    auto due = std::move(ready);
    ready.clear();
    for (auto& [done, answer] : due) {
        if (done) done(answer);
    }
}

std::size_t HttpTime::Pending() const { return waiting.size() + ready.size(); }

}  // namespace edgeball
