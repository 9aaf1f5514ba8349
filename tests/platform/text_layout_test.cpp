/*
 * Checks how runs of text are broken into lines and where the lines and runs are placed. A made-up
 * font with simple arithmetic stands in for real metrics, so every expected number can be worked
 * out by hand. One test compares only the text of each line over a table of cases, the other only
 * positions and sizes.
 */
#include "platform/sdl/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/runtime/Markup.h"

namespace edgeball {
namespace {

// Every code point is half the size wide; ascent 0.8, descent 0.2 and line skip 1.2 of the size.
class FixedMetrics : public TextMetrics {
public:
    // Counting code points rather than bytes matters for the non-Latin cases: two ideographs at
    // size 20 are 20 wide, although they take six bytes in UTF-8.
    float Width(std::string_view text, int size, int) override {
        return static_cast<float>(Utf8Length(text)) * static_cast<float>(size) * 0.5f;
    }
    // At size 20 this gives ascent 16, descent 4 and line skip 24.
    LineMetrics Metrics(int size, int) override {
        float s = static_cast<float>(size);
        return {0.8f * s, 0.2f * s, 1.2f * s};
    }
};

LayoutRun Text(std::string text, int size = 20) { return LayoutRun{std::move(text), size, Color::White(), 0, false}; }
// The last field is what makes a run a line break; its text stays empty.
LayoutRun Break() { return LayoutRun{"", 20, Color::White(), 0, true}; }

// Joins the runs of each line, so a case says nothing about where one run ends and the next
// begins. An empty line gives an empty string.
std::vector<std::string> LineTexts(const TextBlock& block) {
    std::vector<std::string> lines;
    for (const LayoutLine& line : block.lines) {
        std::string text;
        for (const PlacedRun& run : line.runs) text += run.text;
        lines.push_back(text);
    }
    return lines;
}

struct WrapCase {
    const char* name;
    std::vector<LayoutRun> runs;
    // Zero means no limit, so only explicit breaks split the text.
    float maxWidth;
    std::vector<std::string> lines;
};

TEST(TextLayout, BreaksLinesWhereAReaderExpects) {
    // Size 20: every character is 10 wide.
    const std::vector<WrapCase> cases = {
        {"no wrapping", {Text("aaa bbb ccc")}, 0, {"aaa bbb ccc"}},
        {"fits exactly", {Text("aaa bbb")}, 70, {"aaa bbb"}},
        {"wraps at spaces", {Text("aaa bbb ccc")}, 75, {"aaa bbb", "ccc"}},
        {"spaces at the break vanish", {Text("aaa    bbb")}, 45, {"aaa", "bbb"}},
        {"long word is cut", {Text("abcdefghij")}, 35, {"abc", "def", "ghi", "j"}},
        {"narrower than one character", {Text("ab")}, 5, {"a", "b"}},
        {"between ideographs", {Text("中文字符")}, 25, {"中文", "字符"}},
        {"a full stop stays with its sentence", {Text("中文字。")}, 35, {"中文", "字。"}},
        {"small kana and closing brackets stay behind", {Text("もらっ」た")}, 35, {"も", "らっ」", "た"}},
        {"an opening bracket goes with what it opens", {Text("中「文字」")}, 25, {"中", "「文", "字」"}},
        {"Hangul wraps at spaces", {Text("가나 다라")}, 35, {"가나", "다라"}},
        {"explicit breaks", {Text("a"), Break(), Text("b")}, 0, {"a", "b"}},
        {"empty line between breaks", {Text("a"), Break(), Break(), Text("b")}, 0, {"a", "", "b"}},
        {"trailing break gives an empty last line", {Text("a"), Break()}, 0, {"a", ""}},
        {"a run that does not fit moves down", {Text("aaa "), Text("bbb")}, 55, {"aaa ", "bbb"}},
        {"runs share a line when they fit", {Text("aa "), Text("bb")}, 55, {"aa bb"}},
        {"nothing", {}, 100, {""}},
    };
    FixedMetrics metrics;
    for (const WrapCase& c : cases) {
        // For "中文字。" at 35, three characters (30) would fit, but the full stop would then start a
        // line, so "字" moves down with it. The name in the message tells which row failed.
        EXPECT_EQ(LineTexts(LayoutText(c.runs, c.maxWidth, metrics)), c.lines) << c.name;
    }
}

TEST(TextLayout, LinesStackAndRunsShareOneBaseline) {
    FixedMetrics metrics;
    TextBlock block = LayoutText({Text("ab", 20), Text("CD", 40), Break(), Text("e", 20)}, 0, metrics);
    ASSERT_EQ(block.lines.size(), 2u);
    const LayoutLine& first = block.lines[0];
    ASSERT_EQ(first.runs.size(), 2u);
    EXPECT_FLOAT_EQ(first.runs[0].x, 0.0f);
    // The second run starts where the first ends: two characters of 10.
    EXPECT_FLOAT_EQ(first.runs[1].x, 20.0f);
    EXPECT_FLOAT_EQ(first.width, 60.0f);
    // Baseline at the larger ascent (32): the small run's box starts 32 - 16 lower.
    EXPECT_FLOAT_EQ(first.runs[0].y, 16.0f);
    EXPECT_FLOAT_EQ(first.runs[1].y, 0.0f);
    // The larger run sets the line height: 1.2 times 40.
    EXPECT_FLOAT_EQ(first.height, 48.0f);
    EXPECT_FLOAT_EQ(block.lines[1].top, 48.0f);
    // Alone on its line, the small run is no longer pushed down, so its box starts at the line's
    // top.
    EXPECT_FLOAT_EQ(block.lines[1].runs[0].y, 48.0f);
    EXPECT_FLOAT_EQ(block.height, 48.0f + 24.0f);
    // The block is as wide as its widest line, 60 against 10.
    EXPECT_FLOAT_EQ(block.width, 60.0f);
}

}  // namespace
}  // namespace edgeball
