/*
 * Pins down how a double becomes text and comes back. FormatDouble is compared with texts written
 * out by hand, ParseDouble with hand-written numbers, and the tests in between feed one into the
 * other to show what a round trip keeps and what it loses. ParseDouble returns an optional, so a
 * refused text is an empty result and not a number such as 0.
 */
#include "profile/DoubleText.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace edgeball {
namespace {

struct FormatCase {
    double value;
    const char* text;
};

TEST(DoubleTextFormat, WritesFifteenSignificantDigitsWithExponentPastThem) {
    // 0.1 + 0.2 is really 0.30000000000000004 and becomes 0.3 at fifteen digits. The exponent form
    // starts at 1E+15 on the large side and at 1E-05 on the small side, with at least two exponent
    // digits.
    const FormatCase cases[] = {
        {0.0, "0"},
        {100.0, "100"},
        {0.5, "0.5"},
        {-2.25, "-2.25"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {static_cast<double>(0.3f), "0.300000011920929"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {9999999999999999.0, "1E+16"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e20, "1E+20"},
        {1.5e20, "1.5E+20"},
        {-1.5e20, "-1.5E+20"},
        {1e100, "1E+100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDouble(c.value), c.text) << "value " << c.value;
}

TEST(DoubleTextFormat, DigitsPastTheFifteenthAreLostOnTheWayBack) {
    const std::string text = FormatDouble(123456789012345678.0);
    ASSERT_EQ(text, "1.23456789012346E+17");
    // The text holds ...346 followed by three zeros, so the value comes back 322 larger than it
    // went in.
    EXPECT_EQ(ParseDouble(text), 123456789012346000.0);
}

TEST(DoubleTextFormat, ValuesOfFifteenDigitsOrFewerSurviveTheRoundTrip) {
    const double values[] = {0.0, 1e20, 1.5e20, -7.25, 1e-300, 123456789012345.0, 0.1, 2.5e-8, -0.0};
    for (double value : values) {
        const auto back = ParseDouble(FormatDouble(value));
        ASSERT_TRUE(back.has_value()) << FormatDouble(value);
        EXPECT_EQ(*back, value) << FormatDouble(value);
        // 0.0 == -0.0 is true, so only the sign bit shows whether the minus of -0.0 survived.
        EXPECT_EQ(std::signbit(*back), std::signbit(value)) << FormatDouble(value);
    }
}

// The largest doubles are written with their fifteenth digit rounded up, past the largest
// double; they still read back as themselves, not as an unreadable text.
TEST(DoubleTextFormat, TheLargestDoublesReadBackAsThemselves) {
    const double largest = std::numeric_limits<double>::max();
    for (double value : {largest, -largest, std::nextafter(largest, 0.0)}) {
        const auto back = ParseDouble(FormatDouble(value));
        ASSERT_TRUE(back.has_value()) << FormatDouble(value);
        // The comparison is relative because the largest double and its neighbour share one
        // fifteen-digit text, so they cannot both come back exactly.
        EXPECT_NEAR(*back / value, 1.0, 1e-14) << FormatDouble(value);
    }
    EXPECT_EQ(ParseDouble("1.79769313486233E+308"), std::nullopt);
    EXPECT_EQ(ParseDouble("-1.8E+308"), std::nullopt);
}

struct ParseCase {
    const char* text;
    double value;
};

TEST(DoubleTextParse, AcceptsSignsSpacesExponentsAndBothSeparators) {
    // With both separators present the last one is the decimal point: 1.234.567,5 is 1234567.5.
    // One that repeats alone only groups digits, and a single one is decimal, so 0,5 is 0.5.
    const ParseCase cases[] = {
        {"100", 100.0},
        {"  42\t\n", 42.0},
        {"+5", 5.0},
        {"-5", -5.0},
        {"0.5", 0.5},
        {"0,5", 0.5},
        {".5", 0.5},
        {",5", 0.5},
        {"5.", 5.0},
        {"1E+20", 1e20},
        {"1e20", 1e20},
        {"1,5E+20", 1.5e20},
        {"-1.5E-07", -1.5e-7},
        {"1.23456789012346E+17", 123456789012346000.0},
        {"1,234,567.5", 1234567.5},
        {"1.234.567,5", 1234567.5},
        {"1,234,567", 1234567.0},
        {"1.234.567", 1234567.0},
        {"-1.234,5", -1234.5},
    };
    for (const auto& c : cases) {
        const auto value = ParseDouble(c.text);
        ASSERT_TRUE(value.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*value, c.value) << '"' << c.text << '"';
    }
}

TEST(DoubleTextParse, ReadsTheNamesOfNonFiniteValues) {
    // NaN equals nothing, itself included, so isnan is needed; the fallback 0.0 makes a refused
    // text fail.
    EXPECT_TRUE(std::isnan(ParseDouble("NaN").value_or(0.0)));
    EXPECT_EQ(ParseDouble("Infinity"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseDouble(" -infinity "), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseDouble("inf"), std::numeric_limits<double>::infinity());
}

TEST(DoubleTextParse, RejectsTextThatIsNotOneNumber) {
    // Overflow counts as unreadable (5e400), and so does a number with anything but spaces around
    // it.
    const char* cases[] = {"",     "   ",   "abc",   "1e",    "1e+",      "--1",   "+-1",  "1 2",
                           "0x10", ",",     ".",     "1.2.3,4,5", "1,5.2,3", "1e5.5", ",123,456",
                           "1,,2", "5e400", "1.5E+20x", "nan1",  "E5",    "1..2,3"};
    for (const char* text : cases) EXPECT_FALSE(ParseDouble(text).has_value()) << '"' << text << '"';
}

}  // namespace
}  // namespace edgeball
