/*
 * Checks the number texts for four patterns on one shared table of values, then the float,
 * non-finite and digit-grouping cases on their own. Each row of kCases holds one value and its
 * expected text per formatter, so rounding, grouping and blank zeros can be compared side by side.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/NumberFormat.h"

namespace edgeball {
namespace {

struct FormatCase {
    double value;
    const char* whole;          // "{0:#0}"
    const char* grouped;        // "{0:#,###0}"
    const char* oneDecimal;     // "{0:#,###0.0}"
    const char* orBlank;        // "{0:#,###}"
};

// Rounding comes before grouping: 9999.95 carries to 10,000.0 at one decimal, while 9999.94 stays
// 9,999.9.
constexpr FormatCase kCases[] = {
    {0.0, "0", "0", "0.0", ""},
    {0.4, "0", "0", "0.4", ""},
    {0.5, "1", "1", "0.5", "1"},                  // halves away from zero
    {2.5, "3", "3", "2.5", "3"},
    {-0.4, "0", "0", "-0.4", ""},                 // no "-0"
    {-2.5, "-3", "-3", "-2.5", "-3"},
    {1234.0, "1234", "1,234", "1,234.0", "1,234"},
    {9999.95, "10000", "10,000", "10,000.0", "10,000"},
    {9999.94, "10000", "10,000", "9,999.9", "10,000"},
    {1234567.0, "1234567", "1,234,567", "1,234,567.0", "1,234,567"},
    // 15 significant digits: the 16th and later read as zeros.
    {123456789012345678.0, "123456789012346000", "123,456,789,012,346,000", "123,456,789,012,346,000.0",
     "123,456,789,012,346,000"},
    {1e20, "100000000000000000000", "100,000,000,000,000,000,000", "100,000,000,000,000,000,000.0",
     "100,000,000,000,000,000,000"},
};

TEST(NumberFormat, PatternsOfTheGame) {
    for (const FormatCase& c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatWhole(c.value), c.whole);
        EXPECT_EQ(FormatGrouped(c.value), c.grouped);
        EXPECT_EQ(FormatGroupedOneDecimal(c.value), c.oneDecimal);
        EXPECT_EQ(FormatGroupedOrBlank(c.value), c.orBlank);
    }
}

TEST(NumberFormat, FloatsKeepSevenDigits) {
    // A float cannot hold 16777217 and stores 16777216. Seven digits of that round to 1677722, and
    // a zero fills the last place.
    EXPECT_EQ(FormatWhole(16777217.0f), "16777220");
    EXPECT_EQ(FormatWhole(123456.7f), "123457");
    EXPECT_EQ(FormatWhole(static_cast<double>(123456.7f)), "123457");
}

TEST(NumberFormat, NonFiniteValuesHaveTexts) {
    EXPECT_EQ(FormatWhole(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatGrouped(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(FormatGroupedOneDecimal(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(NumberFormat, GroupDigits) {
    // Leading zeros go before the commas are set. With true an all-zero text becomes blank, with
    // false one zero stays.
    EXPECT_EQ(GroupDigits("0000", true), "");
    EXPECT_EQ(GroupDigits("0000", false), "0");
    EXPECT_EQ(GroupDigits("0042", true), "42");
    EXPECT_EQ(GroupDigits("1000", true), "1,000");
}

}  // namespace
}  // namespace edgeball
