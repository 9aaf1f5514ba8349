#pragma once
// Rich text of UI labels: <size=N>...</size> and <color=#RRGGBB[AA]>...</color> tags, nestable,
// and '\n' line breaks. Tags that are unknown, malformed or never closed stay literal text.
// A size tag scales with the text it sits in: N is in tenths of the enclosing size, so
// <size=8> in a 60-pixel label gives 48 pixels and <size=10> changes nothing.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

namespace edgeball {

// A piece of text in one style, or a line break (then text is empty).
struct MarkupRun {
    std::string text;
    int size = 40;
    Color color;
    bool lineBreak = false;
    bool operator==(const MarkupRun&) const = default;
};

// Sizes from tags are clamped to this range so a bad tag cannot ask for a giant font.
inline constexpr int kMarkupMinSize = 1;
inline constexpr int kMarkupMaxSize = 400;
// The value of a size tag that keeps the enclosing size.
inline constexpr int kMarkupSizeUnit = 10;

// Splits marked-up text into styled runs; adjacent runs of one style are merged.
std::vector<MarkupRun> ParseMarkup(std::string_view text, int baseSize, Color baseColor);

// Makes player-entered text show literally: no tag in it is ever interpreted.
std::string EscapeMarkup(std::string_view text);

// The text with its tags removed, as the player would read it.
std::string StripMarkup(std::string_view text);

// Reads the code point at pos; returns its byte length (invalid bytes read as U+FFFD, length 1).
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& codePoint);

// Appends the UTF-8 bytes of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// Number of code points.
std::size_t Utf8Length(std::string_view text);

// At most maxCodePoints code points, never cutting one in half.
std::string TruncateUtf8(std::string_view text, std::size_t maxCodePoints);

}  // namespace edgeball
