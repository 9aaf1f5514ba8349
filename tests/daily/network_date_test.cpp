// Which dates from the time server the attendance reward believes.
#include <gtest/gtest.h>

#include "daily_fixture.h"

namespace edgeball::testing {
namespace {

// Feeds dates through the panel's normal opening and claiming path and compares the outcome with
// the believed flag of each case. One test checks the limits around the build date, the other the
// order of dates after a paid claim.
struct DateCase {
    const char* what;
    int year, month, day;
    bool believed;
};

TEST_F(DailyRewardTest, DatesBeforeTheBuildOrDecadesAheadAreRefused) {
    // The date is packed as year, month and day digits: 20270310 would split into 20270310 / 10000
    // = 2027, 202703 % 100 = 3 and 20270310 % 100 = 10.
    const int build = NetTimeFun::kBuildDate;
    const DateCase cases[] = {
        {"the build day", build / 10000, build / 100 % 100, build % 100, true},
        {"a year later", build / 10000 + 1, 3, 1, true},
        {"the day before the build", build / 10000, build / 100 % 100, build % 100 - 1, false},
        {"the epoch", 1970, 1, 2, false},
        {"forty years ahead", build / 10000 + 40, 1, 1, false},
    };
    LoadDaily();
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (Shown()) daily->DailyRewardPanelOnOff();
        // Cleared so that a date accepted in an earlier case cannot pass for this one's.
        NetTimeFun::netTimeFun->hasDate = false;
        OpenAt(c.year, c.month, c.day, 12);
        EXPECT_EQ(Shown(), c.believed);
        EXPECT_EQ(NetTimeFun::netTimeFun->hasDate, c.believed);
    }
}

TEST_F(DailyRewardTest, ADateBeforeTheLastRewardIsRefusedAndPaysNothing) {
    LoadDaily();
    ClaimAt(2027, 6, 2, 3);
    ASSERT_EQ(static_cast<int>(data->yearCheck), 2027);
    const int gems = Gems();
    // The accepted date comes last, since its claim moves the saved date and the gem count on.
    for (const DateCase& c : {DateCase{"a month earlier", 2027, 5, 1, false}, DateCase{"a year earlier", 2026, 12, 31, false},
                              DateCase{"the next day", 2027, 6, 3, true}}) {
        SCOPED_TRACE(c.what);
        ClaimAt(c.year, c.month, c.day, 3);
        EXPECT_EQ(Gems() > gems, c.believed);
    }
}

}  // namespace
}  // namespace edgeball::testing
