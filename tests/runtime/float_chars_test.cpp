/*
 * Compares portable_chars::ToChars and FromChars with std::to_chars and std::from_chars. The
 * helpers come in pairs, one for each library, and turn a result into a string or a Read that the
 * tests can compare whole. Hand-picked tables cover the edges of the formats, then random bit
 * patterns from fixed seeds cover the rest, the same ones in each run. Two tests need no standard
 * counterpart at run time: the refusal of a small buffer and the round trip of 15-digit texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/runtime/FloatChars.h"

// The portable conversions must give the standard library's texts and values exactly; this
// compares them side by side where the standard ones exist (libstdc++).
namespace edgeball {
namespace {

// Without a format or precision, to_chars writes the shortest text that reads back to the same
// float. It adds no terminating zero, so the string must be cut at the returned end pointer.
std::string StdShortest(float value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string PortableShortest(float value) {
    char buffer[64];
    const auto result = portable_chars::ToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc{});
    return std::string(buffer, result.ptr);
}

std::string StdFormatted(double value, std::chars_format format, int precision) {
    // Far more than the tests need: the longest texts they ask for have 17 digits after the point,
    // plus a sign, a point and an exponent.
    char buffer[400];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, format, precision).ptr);
}

std::string PortableFormatted(double value, std::chars_format format, int precision) {
    char buffer[400];
    return std::string(buffer, portable_chars::ToChars(buffer, buffer + sizeof buffer, value, format, precision).ptr);
}

// Copying the bytes reinterprets the bits without breaking the aliasing rules. A random pattern
// can give any kind of float, including subnormals, infinities and NaN.
float FloatFromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double DoubleFromBits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

TEST(FloatChars, ShortestFloatTextsMatchTheStandardOnes) {
    // Includes both zeros, the smallest subnormal (1e-45), the smallest normal, the largest finite
    // float and both infinities. 8388608.5 cannot be held, since floats are 1 apart there, and is
    // stored as 8388608.
    const float table[] = {0.0f, -0.0f, 1.0f, 0.3f, 1.25f, 2.0f, 0.5f, 100.0f, 1e20f, 1.5e-7f, 123456.7f,
                           16777216.0f, 8388608.5f, 1e-45f, 3.4028235e38f, 1.17549435e-38f, 9.999999e-5f,
                           0.001f, 1234567.0f, 0.1f, 2.5e10f, -7.25f,
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float value : table) EXPECT_EQ(PortableShortest(value), StdShortest(value)) << value;
    // Every power of two (where the gap below is half the gap above) and random bit patterns.
    for (int e = -149; e <= 127; ++e) {
        // From -149, the smallest subnormal, to 127, the largest finite power, ldexp gives each
        // value exactly.
        const float value = std::ldexp(1.0f, e);
        EXPECT_EQ(PortableShortest(value), StdShortest(value)) << value;
    }
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) {
        const float value = FloatFromBits(static_cast<std::uint32_t>(random()));
        // NaN patterns are left out, so this test asks nothing about how NaN is written.
        if (std::isnan(value)) continue;
        ASSERT_EQ(PortableShortest(value), StdShortest(value)) << value;
    }
}

TEST(FloatChars, FormattedDoubleTextsMatchTheStandardOnes) {
    // 1.5, 2.5 and 9.5 are exact ties when scientific keeps no decimals. 999999999999999.9 at 15
    // significant digits carries into a new digit, which pushes the general format over to 1e+15.
    const double table[] = {0.0, -0.0, 1.0, 0.1, 1.0 / 3.0, 123456789012345678.0, 1.7976931348623157e308,
                            5e-324, 2.2250738585072014e-308, 999999999999999.9, 0.000123456789012345,
                            -42.5, 1e15, 1e16, 9.5, 0.5, 1.5, 2.5};
    for (double value : table) {
        for (auto format : {std::chars_format::general, std::chars_format::scientific}) {
            // Precision counts significant digits in general format, where 0 is taken as 1, but
            // digits after the point in scientific format.
            for (int precision : {0, 1, 6, 14, 15, 17}) {
                EXPECT_EQ(PortableFormatted(value, format, precision), StdFormatted(value, format, precision))
                    << value << " precision " << precision;
            }
        }
    }
    std::mt19937_64 random(11);
    for (int i = 0; i < 50000; ++i) {
        const double value = DoubleFromBits(random());
        if (std::isnan(value)) continue;
        ASSERT_EQ(PortableFormatted(value, std::chars_format::general, 15),
                  StdFormatted(value, std::chars_format::general, 15));
        // 16 digits after the point make 17 significant ones, enough to tell any two doubles
        // apart.
        ASSERT_EQ(PortableFormatted(value, std::chars_format::scientific, 16),
                  StdFormatted(value, std::chars_format::scientific, 16));
    }
}

TEST(FloatChars, TooSmallBufferIsRefused) {
    char buffer[3];
    // The text 1234.5 needs six characters and only three are there. The end pointer must then be
    // the end of the buffer, as the standard function returns it.
    const auto result = portable_chars::ToChars(buffer, buffer + sizeof buffer, 1234.5f);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

struct Read {
    double value;
    std::errc ec;
    long used;
};

Read StdRead(const std::string& text) {
    // A start value that no text in the table spells: from_chars leaves the value alone on
    // failure, and a portable reader that writes one anyway is caught by the comparison.
    double value = -7.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    return {value, r.ec, static_cast<long>(r.ptr - text.data())};
}

Read PortableRead(const std::string& text) {
    double value = -7.0;
    const auto r = portable_chars::FromChars(text.data(), text.data() + text.size(), value);
    return {value, r.ec, static_cast<long>(r.ptr - text.data())};
}

void ExpectSameRead(const std::string& text) {
    const Read expected = StdRead(text), got = PortableRead(text);
    EXPECT_EQ(got.ec, expected.ec) << text;
    EXPECT_EQ(got.used, expected.used) << text;
    // NaN never equals itself and its other bits may differ, so only being NaN and the sign are
    // compared.
    if (std::isnan(expected.value)) {
        EXPECT_TRUE(std::isnan(got.value)) << text;
        EXPECT_EQ(std::signbit(got.value), std::signbit(expected.value)) << text;
    } else {
        // Comparing bytes tells -0 from 0, which == would treat as equal.
        EXPECT_EQ(std::memcmp(&got.value, &expected.value, sizeof(double)), 0) << text << " " << got.value;
    }
}

TEST(FloatChars, ReadsTheStandardPatternWithTheStandardResults) {
    // The two texts near 2.47e-324 lie just above and just below half the smallest subnormal, so
    // they round different ways. 9007199254740993 is 2^53 + 1, a tie between two doubles. In "1e+"
    // and "1e-x" the exponent has no digits, so only the "1" is consumed.
    const char* table[] = {"0", "-0", "1", "0.3", "1.79769313486232E+308", "1e400", "-1e400", "1e-400",
                           "4e-320", "2.4703282292062328e-324", "2.4703282292062327e-324", "1e", "1e+",
                           "1e-x", "+1", ".5", "5.", ".", "", "-", " 1", "infinity", "INFx", "-Inf", "nan",
                           "nan(abc)", "nan(", "nan(a b)", "-nan", "0x10", "1,5", "12abc", "0000001.5e0003",
                           "1e-5000000000000000000000", "123456789012345678901234567890",
                           "0.000000000000000000000000000000000000001", "9007199254740993", "1.5E+2"};
    for (const char* text : table) ExpectSameRead(text);
    // Round trips of what the formatted writer produces, and random texts of digits.
    std::mt19937_64 random(3);
    for (int i = 0; i < 50000; ++i) {
        const double value = DoubleFromBits(random());
        if (std::isnan(value)) continue;
        // The texts come from the standard writer, so an error in the portable writer cannot hide
        // one in the reader.
        ExpectSameRead(StdFormatted(value, std::chars_format::general, 15));
        ExpectSameRead(StdFormatted(value, std::chars_format::scientific, 17));
        // ExpectSameRead records failures without stopping, so the loop ends here at the first bad
        // value.
        if (HasFailure()) return;
    }
}

TEST(FloatChars, FifteenDigitTextsOfStoredDoublesReadBackToTheSameText) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 20000; ++i) {
        const double value = DoubleFromBits(random());
        if (!std::isfinite(value)) continue;
        const std::string text = PortableFormatted(value, std::chars_format::general, 15);
        double back = 0.0;
        portable_chars::FromChars(text.data(), text.data() + text.size(), back);
        // Texts are compared, not values, because 15 digits do not identify a double:
        // 0.30000000000000004 is written as 0.3 and reads back as a different double, yet gives
        // 0.3 again.
        ASSERT_EQ(PortableFormatted(back, std::chars_format::general, 15), text);
    }
}

}  // namespace
}  // namespace edgeball
