#pragma once
// Checks shared by the layout tests: boxes against boxes, and texts laid out as the
// renderer lays them out against the box they are drawn in.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/Markup.h"
#include "platform/runtime/Node.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/TextLayout.h"

namespace edgeball::testing::layout_check {

inline constexpr float kSlack = 1.0f;

inline bool Inside(const Rect& inner, const Rect& outer) {
    return inner.center.x - inner.size.x * 0.5f >= outer.center.x - outer.size.x * 0.5f - kSlack &&
           inner.center.x + inner.size.x * 0.5f <= outer.center.x + outer.size.x * 0.5f + kSlack &&
           inner.center.y - inner.size.y * 0.5f >= outer.center.y - outer.size.y * 0.5f - kSlack &&
           inner.center.y + inner.size.y * 0.5f <= outer.center.y + outer.size.y * 0.5f + kSlack;
}

inline bool Overlap(const Rect& a, const Rect& b) {
    return std::fabs(a.center.x - b.center.x) * 2.0f < a.size.x + b.size.x - 2.0f * kSlack &&
           std::fabs(a.center.y - b.center.y) * 2.0f < a.size.y + b.size.y - 2.0f * kSlack;
}

inline bool IsAncestor(const Node* a, const Node* b) {
    for (const Node* p = b->parent(); p != nullptr; p = p->parent())
        if (p == a) return true;
    return false;
}

// Text without spaces between ideographs and kana wraps between characters, so such a
// "word" may be wider than its box.
inline bool HasCjk(const std::string& word) {
    for (std::size_t i = 0; i < word.size();) {
        char32_t c = 0;
        i += DecodeUtf8(word, i, c);
        if (c >= 0x2E80) return true;
    }
    return false;
}

// How the words of a text are checked against the width of its box.
struct WordRules {
    bool stripMarkup = false;   // check the words as shown, without their markup
    bool cjkMayBreak = false;   // words with ideographs or kana may wrap inside
};

// Problems of text `t` (shown as `name`) laid out at `fontSize` in a box of `box`: taller
// than the box once wrapped, or a word the box is too narrow for (the layout breaks it).
inline std::string Fit(FontSet& fonts, const std::string& name, const UIText& t, int fontSize, Vec2 box,
                       WordRules rules = {}) {
    fonts.SetBold(t.bold);
    std::vector<LayoutRun> runs;
    for (const MarkupRun& run : ParseMarkup(t.text, fontSize, t.color)) {
        if (run.lineBreak) {
            runs.push_back(LayoutRun{"", run.size, run.color, 0, true});
            continue;
        }
        for (LayoutRun& piece : fonts.SplitByFace(run.text, run.size, run.color)) runs.push_back(piece);
    }
    const TextBlock block = LayoutText(runs, box.x, fonts);
    std::ostringstream out;
    if (block.height > box.y + kSlack)
        out << name << " '" << t.text << "' is " << block.height << " tall in " << box.y << "\n";
    std::istringstream words(rules.stripMarkup ? StripMarkup(t.text) : t.text);
    for (std::string word; words >> word;) {
        if (rules.cjkMayBreak && HasCjk(word)) continue;
        if (fonts.Width(word, fontSize, 0) > box.x + kSlack) out << name << " breaks '" << word << "'\n";
    }
    return out.str();
}

}  // namespace edgeball::testing::layout_check
