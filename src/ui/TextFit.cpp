#include "ui/TextFit.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Markup.h"
#include "platform/runtime/Node.h"

namespace edgeball {

namespace {

// Width of one character in ems, rounded up from the widest of the game's fonts.
float EmWidth(char32_t c) {
    if (c == ' ' || c == ',' || c == '.' || c == ':' || c == ';' || c == '!' || c == '\'' || c == '|') return 0.34f;
    if (c == 'W' || c == 'M' || c == 'm' || c == 'w' || c == '@' || c == '%') return 1.0f;
    if (c >= '0' && c <= '9') return 0.64f;
    if (c >= 'A' && c <= 'Z') return 0.8f;
    if (c >= 'a' && c <= 'z') return 0.66f;
    if (c >= 0x2E80) return 1.05f;   // ideographs, kana, Hangul and full-width forms
    return 1.1f;                      // accented Latin, Cyrillic and the rest
}

}  // namespace

float EstimatedTextWidth(std::string_view text, int fontSize) {
    float ems = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        i += DecodeUtf8(text, i, c);
        ems += EmWidth(c);
    }
    return ems * static_cast<float>(fontSize);
}

int FittingFontSize(std::string_view text, int fontSize, float width) {
    const float needed = EstimatedTextWidth(text, fontSize);
    if (needed <= width || needed <= 0.0f) return fontSize;
    const float scaled = static_cast<float>(fontSize) * width / needed;
    return std::max(1, static_cast<int>(std::floor(scaled)));
}

void SetFittedText(Node* node, const std::string& text, int fontSize) {
    if (node == nullptr || !node->text) return;
    node->text->text = text;
    node->text->fontSize = FittingFontSize(text, fontSize, node->size.x);
}

}  // namespace edgeball
