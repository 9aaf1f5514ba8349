// SNTP packets built and checked without a network: the request's fields, every reason a
// reply is refused, the era of timestamps, the server setting and the calendar helpers.
#include <gtest/gtest.h>

#include <functional>

#include "platform/net/SntpTime.h"

namespace edgeball {
namespace {

// Exercises the parts of the SNTP client that need no socket or clock: bytes or text go in, and a
// verdict, time or server setting comes out. This value stands for the transmit time of our
// request. BuildRequest must place it in the packet, and ParseReply accepts a reply only if it
// comes back as the originate time. The refusal tests start from GoodReply and alter it, so the
// verdict can be traced to that one change. The calendar tests at the end cover the date
// conversions that the timestamps are checked with.
constexpr std::uint64_t kSent = 0xE5A1B2C3D4E5F607ULL;
// 2026-12-23 03:46:12 UTC as NTP seconds.
constexpr std::uint64_t kServerSeconds = 1797997572ULL + 2208988800ULL;

void PutTimestamp(sntp::Packet& p, std::size_t at, std::uint64_t v) {
    // The highest byte goes first. For kSent at offset 40, byte 40 becomes 0xE5 and byte 47
    // becomes 0x07, the two bytes the request test looks at.
    for (std::size_t i = 0; i < 8; ++i) p[at + i] = static_cast<std::uint8_t>(v >> (56 - 8 * i));
}

// A reply a well-behaved stratum 2 server sends to our request.
sntp::Packet GoodReply() {
    sntp::Packet p{};
    // Leap indicator 0, version 4 and mode 4 (server) give 0x24.
    p[0] = (0 << 6) | (4 << 3) | 4;
    p[1] = 2;
    // The three times are originate at 24, receive at 32 and transmit at 40. Originate must equal
    // what the client sent.
    PutTimestamp(p, 24, kSent);
    PutTimestamp(p, 32, kServerSeconds << 32);
    // 0x80000000 in the fraction half is half a second. The conversion to Unix seconds is expected
    // to drop it, not round up.
    PutTimestamp(p, 40, (kServerSeconds << 32) | 0x80000000u);
    return p;
}

TEST(SntpPacket, TheRequestIsVersionFourClientModeWithOurTransmitOnly) {
    const sntp::Packet p = sntp::BuildRequest(kSent);
    EXPECT_EQ(p[0], 0x23);   // LI 0, VN 4, mode 3
    // Apart from the first byte and the transmit time at 40 to 47, the request carries only zeros.
    for (std::size_t i = 1; i < 40; ++i) EXPECT_EQ(p[i], 0) << i;
    EXPECT_EQ(p[40], 0xE5);
    EXPECT_EQ(p[47], 0x07);
}

TEST(SntpPacket, AGoodReplyIsAcceptedWithTheServersTransmitTime) {
    const sntp::Packet p = GoodReply();
    const sntp::Reply r = sntp::ParseReply(p.data(), p.size(), kSent);
    EXPECT_EQ(r.verdict, sntp::Verdict::Accepted);
    EXPECT_EQ(sntp::UnixSecondsFromTimestamp(r.transmit), 1797997572);
}

TEST(SntpPacket, EveryFaultOfAReplyIsNamed) {
    struct Case {
        const char* name;
        std::function<void(sntp::Packet&)> change;
        sntp::Verdict verdict;
    };
    // Builds a change that turns a good reply into a kiss-o'-death: stratum 0 makes bytes 12 to 15
    // a four-letter code. The code must have at least four characters, since the loop doesn't look
    // for the terminator.
    auto kiss = [](const char* code) {
        return [code](sntp::Packet& p) {
            p[1] = 0;
            for (std::size_t i = 0; i < 4; ++i) p[12 + i] = static_cast<std::uint8_t>(code[i]);
        };
    };
    // The rows marked fine guard the edges: stratum 1 and 15 pass while 16 fails, and leap
    // indicator 1 (0x24 | 0x40 = 0x64) passes while 3 (0xE4) fails.
    const Case cases[] = {
        {"originate is not our transmit", [](sntp::Packet& p) { PutTimestamp(p, 24, kSent + 1); },
         sntp::Verdict::WrongOriginate},
        {"originate zero (our own request echoed)", [](sntp::Packet& p) { PutTimestamp(p, 24, 0); },
         sntp::Verdict::WrongOriginate},
        {"client mode", [](sntp::Packet& p) { p[0] = (4 << 3) | 3; }, sntp::Verdict::WrongMode},
        {"broadcast mode", [](sntp::Packet& p) { p[0] = (4 << 3) | 5; }, sntp::Verdict::WrongMode},
        {"version 3", [](sntp::Packet& p) { p[0] = (3 << 3) | 4; }, sntp::Verdict::WrongVersion},
        {"kiss DENY", kiss("DENY"), sntp::Verdict::KissDeny},
        {"kiss RSTR", kiss("RSTR"), sntp::Verdict::KissDeny},
        {"kiss RATE", kiss("RATE"), sntp::Verdict::KissRate},
        {"kiss INIT", kiss("INIT"), sntp::Verdict::KissOther},
        {"stratum 16", [](sntp::Packet& p) { p[1] = 16; }, sntp::Verdict::BadStratum},
        {"stratum 255", [](sntp::Packet& p) { p[1] = 255; }, sntp::Verdict::BadStratum},
        {"leap indicator 3", [](sntp::Packet& p) { p[0] = static_cast<std::uint8_t>(p[0] | 0xC0); },
         sntp::Verdict::Unsynchronized},
        {"zero transmit", [](sntp::Packet& p) { PutTimestamp(p, 40, 0); }, sntp::Verdict::ZeroTransmit},
        {"stratum 1 is fine", [](sntp::Packet& p) { p[1] = 1; }, sntp::Verdict::Accepted},
        {"stratum 15 is fine", [](sntp::Packet& p) { p[1] = 15; }, sntp::Verdict::Accepted},
        {"leap indicator 1 is fine", [](sntp::Packet& p) { p[0] = static_cast<std::uint8_t>(p[0] | 0x40); },
         sntp::Verdict::Accepted},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, so that changes don't add up.
        sntp::Packet p = GoodReply();
        c.change(p);
        const sntp::Reply r = sntp::ParseReply(p.data(), p.size(), kSent);
        EXPECT_EQ(r.verdict, c.verdict) << c.name << ": " << sntp::VerdictText(r.verdict);
    }
}

TEST(SntpPacket, ShortRepliesAreRefusedAndExtensionsIgnored) {
    const sntp::Packet p = GoodReply();
    // One byte below the 48-byte minimum. A null pointer gets the same verdict even when the
    // length given is large enough.
    EXPECT_EQ(sntp::ParseReply(p.data(), 47, kSent).verdict, sntp::Verdict::WrongSize);
    EXPECT_EQ(sntp::ParseReply(nullptr, 48, kSent).verdict, sntp::Verdict::WrongSize);
    // 48 bytes of packet and 20 zero bytes after it, which must not affect the verdict.
    std::uint8_t longer[68] = {};
    std::copy(p.begin(), p.end(), longer);
    EXPECT_EQ(sntp::ParseReply(longer, sizeof longer, kSent).verdict, sntp::Verdict::Accepted);
}

TEST(SntpPacket, TimestampsWithoutTheTopBitBelongToTheEraFrom2036) {
    // With the top bit set the seconds count from 1900: 2147483648 - 2208988800 = -61505152, a
    // moment in 1968. With it clear, 2^32 is added first, so 0 becomes 4294967296 - 2208988800 =
    // 2085978496.
    EXPECT_EQ(sntp::UnixSecondsFromTimestamp(0x80000000ULL << 32), 2147483648LL - 2208988800LL);
    // Era 1 starts at 2036-02-07 06:28:16 UTC.
    EXPECT_EQ(sntp::UnixSecondsFromTimestamp(0), 2085978496LL);
    // One second into the new era, hence second 17 and not 16.
    const UtcDateTime t = DateTimeFromUnixSeconds(sntp::UnixSecondsFromTimestamp(1ULL << 32));
    EXPECT_EQ(t.year, 2036);
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.day, 7);
    EXPECT_EQ(t.hour, 6);
    EXPECT_EQ(t.minute, 28);
    EXPECT_EQ(t.second, 17);
}

TEST(SntpServerSetting, HostAndPortForms) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        const char* port;
    };
    // Without a port, 123 is used. An IPv6 address needs brackets only when a port follows, so a
    // bare "::1" is all host. Ports run from 1 to 65535, and an empty host, an unclosed bracket or
    // text after the bracket is refused.
    const Case cases[] = {
        {"pool.ntp.org", true, "pool.ntp.org", "123"},
        {"127.0.0.1:40123", true, "127.0.0.1", "40123"},
        {"[::1]:5000", true, "::1", "5000"},
        {"[::1]", true, "::1", "123"},
        {"::1", true, "::1", "123"},
        {"", false, "", ""},
        {"host:", false, "", ""},
        {"host:0", false, "", ""},
        {"host:65536", false, "", ""},
        {"host:12a", false, "", ""},
        {":123", false, "", ""},
        {"[::1", false, "", ""},
        {"[::1]x", false, "", ""},
    };
    for (const Case& c : cases) {
        const auto server = sntp::ParseServer(c.text);
        // ASSERT ends the test here on a mismatch, so the lines below never read an empty
        // optional.
        ASSERT_EQ(server.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(server->host, c.host) << c.text;
        EXPECT_EQ(server->port, c.port) << c.text;
    }
}

TEST(CalendarHelpers, DatesRoundTripAndBadFieldsAreRefused) {
    struct Case {
        UtcDateTime time;
        std::int64_t unix;
    };
    // Includes leap days in 2000 and 2028, and the second before the epoch, where -1 must become
    // the last second of the previous day.
    const Case good[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{2000, 2, 29, 12, 0, 0}, 951825600},
        {{2026, 12, 23, 3, 46, 12}, 1797997572},
        {{2028, 2, 29, 23, 59, 59}, 1835481599},
        {{1969, 12, 31, 23, 59, 59}, -1},
    };
    for (const Case& c : good) {
        EXPECT_EQ(UnixSecondsFromDateTime(c.time), c.unix) << c.unix;
        const UtcDateTime back = DateTimeFromUnixSeconds(c.unix);
        EXPECT_EQ(back.year, c.time.year);
        EXPECT_EQ(back.month, c.time.month);
        EXPECT_EQ(back.day, c.time.day);
        // The time of day is compared as one number of seconds: 03:46:12 is 13572.
        EXPECT_EQ(back.hour * 3600 + back.minute * 60 + back.second,
                  c.time.hour * 3600 + c.time.minute * 60 + c.time.second);
    }
    // 1900 had no 29 February, since a century is a leap year only when divisible by 400, as 2000
    // is. The last two rows have valid fields except for the year, which is out of range.
    const UtcDateTime bad[] = {
        {2027, 0, 1, 0, 0, 0},  {2027, 13, 1, 0, 0, 0}, {2027, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0},
        {2027, 4, 31, 0, 0, 0}, {2027, 1, 0, 0, 0, 0},  {2027, 1, 1, 24, 0, 0}, {2027, 1, 1, -1, 0, 0},
        {2027, 1, 1, 0, 60, 0}, {2027, 1, 1, 0, 0, 61}, {-5, 1, 1, 0, 0, 0},    {2147483647, 1, 1, 0, 0, 0},
    };
    for (const UtcDateTime& t : bad)
        EXPECT_FALSE(UnixSecondsFromDateTime(t).has_value()) << t.year << "-" << t.month << "-" << t.day;
}

}  // namespace
}  // namespace edgeball
