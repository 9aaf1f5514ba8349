#pragma once
// Lays styled text runs out into lines: explicit line breaks, and word wrapping at a maximum
// width (at spaces, between CJK ideographs, or anywhere when one word is too wide).
// Pure: the font measurements come through TextMetrics, so it runs without any font.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

namespace edgeball {

struct LineMetrics {
    float ascent = 0.0f;    // above the baseline
    float descent = 0.0f;   // below the baseline, positive
    float lineSkip = 0.0f;  // distance from one baseline to the next
};

// Font measurements in output pixels; face picks one of the loaded fonts.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Width(std::string_view text, int size, int face) = 0;
    virtual LineMetrics Metrics(int size, int face) = 0;
};

struct LayoutRun {
    std::string text;
    int size = 40;
    Color color;
    int face = 0;
    bool lineBreak = false;  // ends the line; text is empty
};

struct PlacedRun {
    std::string text;
    int size = 40;
    Color color;
    int face = 0;
    float x = 0.0f;      // from the line's left edge
    float y = 0.0f;      // top of the run's glyph box, from the block's top
    float width = 0.0f;
};

struct LayoutLine {
    std::vector<PlacedRun> runs;
    float width = 0.0f;
    float top = 0.0f;
    float height = 0.0f;
};

struct TextBlock {
    std::vector<LayoutLine> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;
};

// Breaks and places runs; maxWidth <= 0 means no wrapping.
TextBlock LayoutText(const std::vector<LayoutRun>& runs, float maxWidth, TextMetrics& metrics);

}  // namespace edgeball
