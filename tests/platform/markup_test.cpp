/*
 * Pins down how tagged text becomes a flat list of styled runs and how UTF-8 is counted, cut,
 * decoded and encoded. ParseMarkup takes the text with a base size and colour, and the tests
 * compare its runs with hand-built ones or check bounds on random input. EscapeMarkup output is
 * fed back through the parser or StripMarkup to show that the original characters come out. The
 * UTF-8 tests share one rule for malformed input: a bad byte is consumed alone.
 */
#include "platform/runtime/Markup.h"

#include <cctype>
#include <random>

#include <gtest/gtest.h>

namespace edgeball {
namespace {

const Color kBase = Color::White();
constexpr int kSize = 40;

// The defaults equal the base style passed to ParseMarkup, so an expected run names only what its
// tags change.
MarkupRun Styled(std::string text, int size = kSize, Color color = kBase) { return {std::move(text), size, color, false}; }
// A line break is a run of its own with empty text, yet it still carries the size and colour in
// force where it occurs.
MarkupRun Break(int size = kSize, Color color = kBase) { return {"", size, color, true}; }

// One row of the parser table; the name doubles as the failure message and, once cleaned up, as
// the test's suffix.
struct MarkupCase {
    const char* name;
    std::string input;
    std::vector<MarkupRun> expected;
};

class MarkupParse : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupParse, GivesRuns) {
    const MarkupCase& c = GetParam();
    EXPECT_EQ(ParseMarkup(c.input, kSize, kBase), c.expected) << c.name;
}

const Color kRed = Color::Hex(0xFF0000);
const Color kGreen = Color::Hex(0x00FF00);

// A size tag is in tenths of the enclosing size: with base 40, size=15 gives 40 * 15 / 10 = 60,
// and size=15 inside size=5 gives 20 * 15 / 10 = 30. A tag counts only when a closing tag of its
// kind matches it; otherwise its characters stay as text and leave the style alone. That is why
// the unclosed size=20 in the last case does not double the 60 of the tag after it. Neighbouring
// text of equal style is expected as one run, as in "ab".
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupParse,
    ::testing::Values(
        MarkupCase{"plain", "Hello", {Styled("Hello")}},
        MarkupCase{"empty", "", {}},
        MarkupCase{"size", "a<size=15>b</size>c", {Styled("a"), Styled("b", 60), Styled("c")}},
        MarkupCase{"colour", "<color=#FF0000>r</color>", {Styled("r", kSize, kRed)}},
        MarkupCase{"colour with alpha", "<color=#00FF0080>g</color>",
                   {Styled("g", kSize, Color{0, 1, 0, 128.0f / 255.0f})}},
        MarkupCase{"lower-case hex", "<color=#ff0000>r</color>", {Styled("r", kSize, kRed)}},
        MarkupCase{"named colour", "<color=red>r</color>", {Styled("r", kSize, kRed)}},
        MarkupCase{"nested", "<color=#FF0000>r<size=5>s</size>t</color>",
                   {Styled("r", kSize, kRed), Styled("s", 20, kRed), Styled("t", kSize, kRed)}},
        MarkupCase{"same kind nested", "<size=5>a<size=15>b</size>c</size>", {Styled("a", 20), Styled("b", 30), Styled("c", 20)}},
        MarkupCase{"crossed tags close their own kind", "<size=5><color=#00FF00>a</size>b</color>",
                   {Styled("a", 20, kGreen), Styled("b", kSize, kGreen)}},
        MarkupCase{"line breaks keep the style", "<size=5>a\nb</size>", {Styled("a", 20), Break(20), Styled("b", 20)}},
        MarkupCase{"carriage return dropped", "a\r\nb", {Styled("a"), Break(), Styled("b")}},
        MarkupCase{"trailing break", "a\n", {Styled("a"), Break()}},
        MarkupCase{"unclosed tag is literal", "<size=60>abc", {Styled("<size=60>abc")}},
        MarkupCase{"stray closing tag is literal", "x</color>", {Styled("x</color>")}},
        MarkupCase{"unknown tag is literal", "<b>x</b>", {Styled("<b>x</b>")}},
        MarkupCase{"bad size is literal", "<size=abc>x</size>", {Styled("<size=abc>x</size>")}},
        MarkupCase{"bad colour is literal", "<color=#GG0000>x</color>", {Styled("<color=#GG0000>x</color>")}},
        MarkupCase{"short colour is literal", "<color=#F00>x</color>", {Styled("<color=#F00>x</color>")}},
        MarkupCase{"huge size is clamped", "<size=100000>x</size>", {Styled("x", kMarkupMaxSize)}},
        MarkupCase{"too many digits is literal", "<size=1234567>x</size>", {Styled("<size=1234567>x</size>")}},
        MarkupCase{"zero size is clamped", "<size=0>x</size>", {Styled("x", kMarkupMinSize)}},
        MarkupCase{"angle brackets as text", "a < b > c", {Styled("a < b > c")}},
        MarkupCase{"bracket before a tag", "<<size=5>x</size>>", {Styled("<"), Styled("x", 20), Styled(">")}},
        MarkupCase{"lone bracket at the end", "x<", {Styled("x<")}},
        MarkupCase{"empty styled part", "a<size=5></size>b", {Styled("ab")}},
        MarkupCase{"one of two opens closed", "<size=20><size=15>a</size>",
                   {Styled("<size=20>"), Styled("a", 60)}}),
    [](const ::testing::TestParamInfo<MarkupCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here, so "lower-case hex"
        // becomes lower_case_hex. Names must stay distinct after this replacement, since duplicate
        // test names are rejected.
        std::string n;
        for (char ch : std::string(param.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

// The same tag must give different pixel sizes in different surroundings: size=8 is 48 in text of
// 60 but 36 in text of 45. In the nested row 60 is halved to 30, then doubled back to 60.
TEST(MarkupSize, ScalesWithTheTextItSitsIn) {
    struct Case { int base; const char* text; int size; };
    const Case cases[] = {
        {60, "<size=8>x</size>", 48},
        {30, "<size=8>x</size>", 24},
        {60, "<size=10>x</size>", 60},
        {45, "<size=8>x</size>", 36},
        {60, "<size=5><size=20>x</size></size>", 60},   // nested tags scale the enclosing size
    };
    for (const Case& c : cases) {
        const std::vector<MarkupRun> runs = ParseMarkup(c.text, c.base, kBase);
        // Stops the test here on a wrong count, because the next check indexes the first run.
        ASSERT_EQ(runs.size(), 1u) << c.text;
        EXPECT_EQ(runs[0].size, c.size) << c.text << " in " << c.base;
    }
}

// Parsing the escaped name must give back its exact characters in the base style, as a single run
// with no trace of the escaping.
TEST(MarkupEscape, PlayerTextIsShownVerbatim) {
    const std::string name = "<color=#FF0000>x</color>";
    EXPECT_EQ(ParseMarkup(EscapeMarkup(name), kSize, kBase), std::vector<MarkupRun>{Styled(name)});
}

// The name holds a closing colour tag that would end the green early if it were parsed. Expecting
// the whole name in one green run, and "!" back in the base colour, shows that only the outer tags
// took effect.
TEST(MarkupEscape, EscapedTextCannotCloseTheSurroundingTags) {
    const std::string name = "</color><size=300>big";
    std::string text = "<color=#00FF00>" + EscapeMarkup(name) + "</color>!";
    EXPECT_EQ(ParseMarkup(text, kSize, kBase), (std::vector<MarkupRun>{Styled(name, kSize, kGreen), Styled("!")}));
}

// Stripping drops recognised tags but keeps line breaks, and it also undoes escaping, so an
// escaped tag reads as its plain characters.
TEST(MarkupEscape, StripShowsWhatThePlayerReads) {
    EXPECT_EQ(StripMarkup("<size=50>Gold</size> <color=#FFD700>+10</color>\nok"), "Gold +10\nok");
    EXPECT_EQ(StripMarkup(EscapeMarkup("<b>")), "<b>");
}

TEST(MarkupRobustness, RandomTextNeverGrowsAndAlwaysEnds) {
    const std::string alphabet = "<>/=#sizecolorF0A9\n x";
    // A fixed seed makes the sequence of texts the same on each run, so a failure can be repeated.
    // The alphabet holds just the characters tags are built from, plus a few others, which makes
    // near-tags frequent.
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        int length = static_cast<int>(random() % 48);
        for (int k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
        std::size_t chars = 0;
        for (const MarkupRun& run : ParseMarkup(text, kSize, kBase)) {
            // A break has empty text but stands for one newline in the input, so it counts as 1.
            // With that, the total cannot exceed the input's bytes unless the parser invents or
            // repeats text.
            chars += run.lineBreak ? 1 : run.text.size();
            EXPECT_TRUE(run.lineBreak || !run.text.empty()) << text;
            EXPECT_GE(run.size, kMarkupMinSize);
            EXPECT_LE(run.size, kMarkupMaxSize);
        }
        EXPECT_LE(chars, text.size()) << text;
    }
}

// Both length and keep are in code points, not bytes, so a Hangul syllable of three bytes counts
// as 1.
struct Utf8Case {
    std::string text;
    std::size_t length;
    std::size_t keep;
    std::string truncated;
};

// A cut falls between code points, so keeping 2 of "a가b" leaves four bytes. A keep value above the
// length returns the text whole. In a broken sequence the single bytes are the units: F0 9F 98 has
// length 3, and keeping 2 leaves F0 9F.
TEST(MarkupUtf8, LengthAndTruncationNeverSplitACodePoint) {
    const std::vector<Utf8Case> cases = {
        {"abc", 3, 2, "ab"},
        {"가나다", 3, 2, "가나"},
        {"a가b", 3, 2, "a가"},
        {"Việt", 4, 3, "Việ"},
        {"😀x", 2, 1, "😀"},
        {"가", 1, 5, "가"},
        {"\xE0\x80", 2, 1, "\xE0"},        // broken sequence: each bad byte counts alone
        {"\xF0\x9F\x98", 3, 2, "\xF0\x9F"},
        {"", 0, 3, ""},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(Utf8Length(c.text), c.length) << c.text;
        EXPECT_EQ(TruncateUtf8(c.text, c.keep), c.truncated) << c.text;
    }
}

// Malformed input yields U+FFFD and a length of 1, so a caller stepping by the returned length
// still moves forward and retries at the next byte. C0 AF is an overlong slash, ED A0 80 would be
// the surrogate D800, and F5 starts a value beyond 10FFFF.
TEST(MarkupUtf8, DecodeRejectsOverlongAndSurrogates) {
    struct Decode { std::string bytes; char32_t cp; std::size_t length; };
    const std::vector<Decode> cases = {
        {"A", U'A', 1},          {"\xC3\xA9", 0xE9, 2},      {"\xEA\xB0\x80", 0xAC00, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},                    {"\xC0\xAF", 0xFFFD, 1},
        {"\xE0\x80\xAF", 0xFFFD, 1}, {"\xED\xA0\x80", 0xFFFD, 1}, {"\xF5\x80\x80\x80", 0xFFFD, 1},
        {"\x80", 0xFFFD, 1},
    };
    for (const Decode& c : cases) {
        char32_t cp = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes, 0, cp), c.length);
        EXPECT_EQ(cp, c.cp);
    }
}

// The rows sit on both sides of each change in length: 7F is the last one-byte value and 80 the
// first of two bytes, then 7FF and 800, then FFFF and 10000. 10FFFF is the highest code point.
TEST(MarkupUtf8, EncodeWritesTheShortestFormAtEveryLengthBoundary) {
    struct Encode { char32_t cp; std::string bytes; };
    const std::vector<Encode> cases = {
        {0x7F, "\x7F"},         {0x80, "\xC2\x80"},         {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"}, {0xFFFF, "\xEF\xBF\xBF"},  {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const Encode& c : cases) {
        // The leading "x" shows that encoding appends rather than overwrites, and it makes the
        // decode below start at offset 1.
        std::string out = "x";
        AppendUtf8(out, c.cp);
        EXPECT_EQ(out, "x" + c.bytes) << static_cast<unsigned>(c.cp);
        char32_t back = 0;
        EXPECT_EQ(DecodeUtf8(out, 1, back), c.bytes.size());
        EXPECT_EQ(back, c.cp);
    }
}

}  // namespace
}  // namespace edgeball
