// The network time from an HTTP answer's Date: the date format, the once-a-minute limit with
// answers from the last good one, the timeout, and answers only from Poll().
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpTime.h"

namespace edgeball {
namespace {

TEST(HttpDate, ReadsOnlyWellFormedFixDates) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Wed, 23 Dec 2026 03:46:12 GMT", 1797997572},
        {"Mon, 29 Feb 2016 12:00:00 GMT", 1456747200},
        {"Mon, 06 Nov 1994 08:49:37 GMT", std::nullopt},    // the weekday does not match
        {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
        {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt},   // the obsolete forms are refused
        {"Sun Nov  6 08:49:37 1994", std::nullopt},
        {"Tue, 30 Feb 2016 12:00:00 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
        {"Sun, 06 Foo 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 19x4 08:49:37 GMT", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHttpDate(c.text), c.seconds) << c.text;
}

// A server whose answers the test hands out by hand, and a clock it moves.
class HttpTimeSource : public ::testing::Test {
protected:
    HttpTime Make(std::string url = "https://time.example/") {
        HttpTimeOptions o;
        o.url = std::move(url);
        o.clock = [this] { return now; };
        o.fetchDate = [this](const std::string&, std::function<void(HttpDateAnswer)> done) {
            pending.push_back(std::move(done));
        };
        return HttpTime(std::move(o));
    }
    void Answer(HttpDateAnswer answer) {
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(std::move(answer));
    }
    std::vector<NetworkTimeAnswer> answers;
    HttpTime::TimeCallback Record() {
        return [this](const NetworkTimeAnswer& a) { answers.push_back(a); };
    }
    double now = 100.0;
    std::vector<std::function<void(HttpDateAnswer)>> pending;
};

TEST_F(HttpTimeSource, AnswersFromPollAndFromTheLastGoodDateWithinTheMinute) {
    HttpTime time = Make();
    time.RequestTime(Record());
    time.RequestTime(Record());   // joins the query in flight
    ASSERT_EQ(pending.size(), 1u);
    Answer({true, "Wed, 23 Dec 2026 03:46:12 GMT", ""});
    EXPECT_TRUE(answers.empty());   // never from inside the answer
    time.Poll();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].ok && answers[1].ok);
    EXPECT_EQ(answers[0].utc.hour, 3);
    EXPECT_EQ(answers[0].utc.second, 12);

    now += 30.0;   // inside the minute: no query, the last date moved on by the clock
    time.RequestTime(Record());
    EXPECT_TRUE(pending.empty());
    time.Poll();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[2].ok);
    EXPECT_EQ(answers[2].utc.minute, 46);
    EXPECT_EQ(answers[2].utc.second, 42);

    now += 31.0;   // a minute on: the server is asked again
    time.RequestTime(Record());
    EXPECT_EQ(pending.size(), 1u);
    EXPECT_EQ(time.QueriesSent(), 2);
}

TEST_F(HttpTimeSource, RefusesBadAnswersLateAnswersAndQuestionsTooSoon) {
    HttpTime time = Make();
    time.RequestTime(Record());
    Answer({true, "yesterday", ""});
    time.Poll();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok);

    now += 10.0;   // a failed query gives nothing to answer from inside the minute
    time.RequestTime(Record());
    time.Poll();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].ok);
    EXPECT_TRUE(pending.empty());

    now += 60.0;
    time.RequestTime(Record());
    now += 5.0;    // past the timeout
    time.Poll();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers[2].ok);
    Answer({true, "Wed, 23 Dec 2026 03:46:12 GMT", ""});   // too late: ignored
    time.Poll();
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_EQ(time.Pending(), 0u);
}

TEST_F(HttpTimeSource, ReachabilityIsAnAnsweredQuery) {
    HttpTime time = Make();
    std::vector<bool> reachable;
    time.CheckReachable([&](bool r) { reachable.push_back(r); });
    Answer({false, "", "offline"});
    time.Poll();
    EXPECT_EQ(reachable, std::vector<bool>{false});
}

TEST_F(HttpTimeSource, AnAnswerAfterTheSourceIsGoneIsDropped) {
    {
        HttpTime time = Make();
        time.RequestTime(Record());
    }
    Answer({true, "Wed, 23 Dec 2026 03:46:12 GMT", ""});
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace edgeball
