#pragma once
// Texts of unbounded length (amounts, names, counts) in boxes of fixed width: the font size
// is lowered until the text fits on one line. Widths are estimated from generous per-letter
// widths, so a fitted text never runs past its box in any of the game's fonts.
#include <string>
#include <string_view>

namespace edgeball {

class Node;

// An upper bound of the width of `text` on one line at `fontSize` pixels.
float EstimatedTextWidth(std::string_view text, int fontSize);

// `fontSize` when the text fits `width`, else the largest smaller size that fits (at least 1).
int FittingFontSize(std::string_view text, int fontSize, float width);

// Sets a node's text at the largest size up to `fontSize` that fits its box's width.
void SetFittedText(Node* node, const std::string& text, int fontSize);

}  // namespace edgeball
