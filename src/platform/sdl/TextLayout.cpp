/*
 * Breaks styled runs into lines greedily and places each piece in a block. LayoutText feeds the
 * runs in order to one LineBreaker, which keeps the open line and its pen position x. Add splits a
 * run where the width runs out, Wrap and EndLine close lines, and Finish closes the last one and
 * hands the block over. Vertical positions are set only when a line closes, since its tallest
 * ascent is not known earlier.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>

#include "platform/runtime/Markup.h"

namespace edgeball {

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Han, kana, CJK punctuation and full-width forms: a line may break before or after them.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing marks, small kana and the prolonged sound mark never start a line; opening brackets
// never end one.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view closing =
        U"、。，．！？：；）」』】〉》〕］｝ー…・％!?.,:;)]}%"
        U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
    return closing.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view opening = U"（「『【〈《〔［｛([{";
    return opening.find(c) != std::u32string_view::npos;
}

std::string_view TrimTrailingSpaces(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string_view SkipLeadingSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// Byte offsets inside s where a line may end, in increasing order.
std::vector<std::size_t> BreakOpportunities(std::string_view s) {
    std::vector<std::size_t> out;
    char32_t previous = 0;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        std::size_t len = DecodeUtf8(s, i, cp);
        bool between = IsSpace(previous) || IsIdeographic(previous) || IsIdeographic(cp);
        // Offset 0 is kept out, so a cut taken from this list always moves forward. In "ab cd" the
        // only offset is 3, just after the space.
        if (i > 0 && between && !NoBreakBefore(cp) && !NoBreakAfter(previous)) out.push_back(i);
        previous = cp;
        i += len;
    }
    return out;
}

class LineBreaker {
public:
    LineBreaker(float maxWidth, TextMetrics& metrics) : limit(maxWidth), fonts(metrics) {}

    void Add(const LayoutRun& run) {
        // Kept for line break runs too, so that a line without runs still gets a height.
        lastSize = run.size;
        lastFace = run.face;
        if (run.lineBreak) {
            EndLine();
            return;
        }
        std::string_view rest = run.text;
        // Spaces right after a wrap belong to the break and go. After an explicit line break
        // afterWrap is false, so there they stay as indentation.
        if (afterWrap && LineEmpty()) rest = SkipLeadingSpaces(rest);
        while (!rest.empty()) {
            float width = fonts.Width(rest, run.size, run.face);
            if (limit <= 0.0f || x + width <= limit) {
                Place(run, rest, width);
                return;
            }
            std::size_t cut = LongestFit(run, rest, limit - x);
            // Nothing more fits behind what is already on the line, so the same text is tried
            // again on a new one.
            if (cut == 0 && !LineEmpty()) {
                Wrap();
                rest = SkipLeadingSpaces(rest);
                continue;
            }
            // Takes at least one code point, so the loop moves on even when the limit is narrower
            // than a glyph.
            if (cut == 0) cut = LongestCodePointFit(run, rest);
            std::string_view piece = TrimTrailingSpaces(rest.substr(0, cut));
            Place(run, piece, fonts.Width(piece, run.size, run.face));
            rest = SkipLeadingSpaces(rest.substr(cut));
            // When only spaces were left, no new line is opened for them.
            if (!rest.empty()) Wrap();
        }
    }

    TextBlock Finish() {
        EndLine();
        return std::move(block);
    }

private:
    bool LineEmpty() const { return line.runs.empty() && x <= 0.0f; }

    void Place(const LayoutRun& run, std::string_view piece, float width) {
        if (piece.empty()) return;
        line.runs.push_back(PlacedRun{std::string(piece), run.size, run.color, run.face, x, 0.0f, width});
        x += width;
        line.width = x;
    }

    // The longest prefix that ends at a break opportunity and fits; 0 if none does.
    std::size_t LongestFit(const LayoutRun& run, std::string_view s, float available) {
        std::size_t best = 0;
        for (std::size_t p : BreakOpportunities(s)) {
            // Spaces at the cut do not count. With 10 per character and 55 available, "aa bb cc"
            // has offsets 3 and 6; "aa bb" measures 50, so 6 is returned.
            if (fonts.Width(TrimTrailingSpaces(s.substr(0, p)), run.size, run.face) > available) break;
            best = p;
        }
        return best;
    }

    // For a word wider than a whole line: as many code points as fit, at least one.
    std::size_t LongestCodePointFit(const LayoutRun& run, std::string_view s) {
        char32_t cp;
        std::size_t best = DecodeUtf8(s, 0, cp);
        for (std::size_t i = best; i < s.size();) {
            std::size_t next = i + DecodeUtf8(s, i, cp);
            if (fonts.Width(s.substr(0, next), run.size, run.face) > limit) break;
            best = next;
            i = next;
        }
        return best;
    }

    void Wrap() {
        EndLine();
        // Has to follow EndLine, which clears the flag.
        afterWrap = true;
    }

    void EndLine() {
        LineMetrics lineMetrics;
        std::vector<float> ascents;
        if (line.runs.empty()) lineMetrics = fonts.Metrics(lastSize, lastFace);
        for (const PlacedRun& r : line.runs) {
            LineMetrics m = fonts.Metrics(r.size, r.face);
            ascents.push_back(m.ascent);
            lineMetrics.ascent = std::max(lineMetrics.ascent, m.ascent);
            lineMetrics.descent = std::max(lineMetrics.descent, m.descent);
            lineMetrics.lineSkip = std::max(lineMetrics.lineSkip, m.lineSkip);
        }
        line.top = block.height;
        // The skip alone could be smaller than the glyph box, and the lines would then overlap.
        line.height = std::max(lineMetrics.lineSkip, lineMetrics.ascent + lineMetrics.descent);
        for (std::size_t i = 0; i < line.runs.size(); ++i) {
            // Puts runs of different sizes on one baseline: with ascents 30 and 20 on a line at
            // top 100, they get y 100 and 110.
            line.runs[i].y = line.top + lineMetrics.ascent - ascents[i];
        }
        block.height += line.height;
        block.width = std::max(block.width, line.width);
        block.lines.push_back(std::move(line));
        line = LayoutLine{};
        x = 0.0f;
        afterWrap = false;
    }

    float limit;
    TextMetrics& fonts;
    TextBlock block;
    LayoutLine line;
    float x = 0.0f;
    // Together with lastFace, gives the height of the single empty line that comes out when there
    // are no runs at all.
    int lastSize = 40;
    int lastFace = 0;
    bool afterWrap = false;
};

}  // namespace

TextBlock LayoutText(const std::vector<LayoutRun>& runs, float maxWidth, TextMetrics& metrics) {
    LineBreaker breaker(maxWidth, metrics);
    for (const LayoutRun& run : runs) breaker.Add(run);
    return breaker.Finish();
}

}  // namespace edgeball
