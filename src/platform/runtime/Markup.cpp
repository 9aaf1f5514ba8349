/*
 * Turns marked-up text into styled runs in three passes. Tokenize cuts it into text and tags,
 * PairTags marks the tags that have a partner, and ParseMarkup walks the tokens with a stack of
 * sizes and a stack of colours, feeding RunBuilder. EscapeMarkup hides '<' from the tokenizer
 * behind a private-use character, which RunBuilder turns back once tags are settled. The UTF-8
 * helpers at the end work on plain bytes and share no state with the parser.
 */
#include "platform/runtime/Markup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace edgeball {

namespace {

// Private-use code point that stands for a literal '<' in escaped text (UTF-8 of U+E03C).
constexpr std::string_view kEscapedLess = "\xEE\x80\xBC";
// Counts the bytes between the brackets; the longest forms accepted, such as color=#RRGGBBAA, take
// 15.
constexpr std::size_t kMaxTagLength = 32;

enum class TagKind { Size, Color };

struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    std::string text;      // Text: the characters; Open/Close: the tag as written (for literal fallback)
    TagKind tag = TagKind::Size;
    int size = 0;
    Color color;
    bool honoured = false;  // Open/Close: paired with its partner
};

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// The count must match the entries: a spare slot would have an empty name, and "<color=>" would
// then parse as black.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00FFFF}, {"black", 0x000000}, {"blue", 0x0000FF}, {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF}, {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080}, {"lightblue", 0xADD8E6}, {"lime", 0x00FF00}, {"magenta", 0xFF00FF},
    {"maroon", 0x800000}, {"navy", 0x000080}, {"olive", 0x808000}, {"orange", 0xFFA500},
    {"purple", 0x800080}, {"red", 0xFF0000}, {"silver", 0xC0C0C0}, {"teal", 0x008080},
    {"white", 0xFFFFFF}, {"yellow", 0xFFFF00},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Alpha starts at 1 and is overwritten only by an eight-digit value. Each digit pair is one
// channel: "80" gives 8 * 16 + 0 = 128, then 128 / 255, about 0.5.
std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> ParseColorValue(std::string_view value) {
    if (!value.empty() && value.front() == '#') return ParseHexColor(value.substr(1));
    for (const NamedColor& c : kNamedColors) {
        if (c.name == value) return Color::Hex(c.rgb);
    }
    return std::nullopt;
}

std::optional<int> ParseSizeValue(std::string_view value) {
    // Six digits at most keep n within 999999, so the sum below cannot overflow an int.
    if (value.empty() || value.size() > 6) return std::nullopt;
    int n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The size a tag of value n gives inside text of size enclosing.
int ScaledSize(int enclosing, int n) {
    // Adding half a unit rounds to the nearest pixel: 5 inside 45 gives (225 + 5) / 10 = 23. A
    // value of 0 ends up at the minimum size.
    const long long scaled = (static_cast<long long>(enclosing) * n + kMarkupSizeUnit / 2) / kMarkupSizeUnit;
    return static_cast<int>(std::clamp<long long>(scaled, kMarkupMinSize, kMarkupMaxSize));
}

// The tag between '<' and '>' (body excludes both), or nothing if it is not one we know.
std::optional<Token> ParseTag(std::string_view body) {
    Token t;
    // Matching is exact and case-sensitive, so "Size=8" or "/size " with a blank is no tag and
    // stays text.
    if (body == "/size" || body == "/color") {
        t.type = Token::Type::Close;
        t.tag = body == "/size" ? TagKind::Size : TagKind::Color;
        return t;
    }
    t.type = Token::Type::Open;
    if (body.starts_with("size=")) {
        auto size = ParseSizeValue(body.substr(5));
        if (!size) return std::nullopt;
        t.tag = TagKind::Size;
        t.size = *size;
        return t;
    }
    if (body.starts_with("color=")) {
        auto color = ParseColorValue(body.substr(6));
        if (!color) return std::nullopt;
        t.tag = TagKind::Color;
        t.color = *color;
        return t;
    }
    return std::nullopt;
}

// Rejoins pieces that Tokenize cut at a '<' that opened no tag, so "a<b" ends as one token.
void AppendText(std::vector<Token>& tokens, std::string_view text) {
    if (tokens.empty() || tokens.back().type != Token::Type::Text) tokens.push_back(Token{});
    tokens.back().text += text;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t end = text.find('>', i + 1);
            if (end != std::string_view::npos && end - i - 1 <= kMaxTagLength) {
                std::string_view body = text.substr(i + 1, end - i - 1);
                if (auto tag = ParseTag(body)) {
                    tag->text = std::string(text.substr(i, end - i + 1));
                    tokens.push_back(std::move(*tag));
                    i = end + 1;
                    continue;
                }
            }
        }
        // Searching from i + 1 takes a failed '<' as text and still finds a real tag after it: in
        // "1<2<size=8>" the first '<' is text and the second opens a tag.
        std::size_t next = text.find('<', i + 1);
        if (next == std::string_view::npos) next = text.size();
        AppendText(tokens, text.substr(i, next - i));
        i = next;
    }
    return tokens;
}

// Marks every opening tag that has a closing tag of its kind later, and that closing tag.
void PairTags(std::vector<Token>& tokens) {
    // One stack per kind lets tags of different kinds cross, as in
    // <size=8><color=red>x</size></color>. A closing tag takes the latest open one of its kind, so
    // in <size=8><size=5>x</size> the outer tag stays literal.
    std::vector<std::size_t> open[2];
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        auto& stack = open[t.tag == TagKind::Size ? 0 : 1];
        if (t.type == Token::Type::Open) {
            stack.push_back(i);
        } else if (t.type == Token::Type::Close && !stack.empty()) {
            tokens[stack.back()].honoured = true;
            t.honoured = true;
            stack.pop_back();
        }
    }
}

// Must run after tokenizing, or a restored '<' could start a tag.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, kEscapedLess.size()) == kEscapedLess) {
            out += '<';
            i += kEscapedLess.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

class RunBuilder {
public:
    explicit RunBuilder(std::vector<MarkupRun>& out) : runs(out) {}

    void Text(std::string_view text, int size, Color color) {
        std::size_t start = 0;
        // With <=, text that ends in a line break makes one last pass with an empty piece, which
        // Piece drops.
        while (start <= text.size()) {
            std::size_t nl = text.find('\n', start);
            std::string_view piece = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
            Piece(piece, size, color);
            if (nl == std::string_view::npos) break;
            runs.push_back(MarkupRun{"", size, color, true});
            start = nl + 1;
        }
    }

private:
    void Piece(std::string_view piece, int size, Color color) {
        std::string clean;
        for (char c : piece) {
            // Dropping '\r' makes "\r\n" count as a single break.
            if (c != '\r') clean += c;
        }
        if (clean.empty()) return;
        clean = Unescape(clean);
        // A break run carries a size and colour too, so without the lineBreak test text could be
        // added to it. Merging also works across tags that change nothing: "a<size=10>b</size>"
        // gives one run "ab".
        if (!runs.empty() && !runs.back().lineBreak && runs.back().size == size && runs.back().color == color) {
            runs.back().text += clean;
        } else {
            runs.push_back(MarkupRun{std::move(clean), size, color, false});
        }
    }

    std::vector<MarkupRun>& runs;
};

}  // namespace

std::vector<MarkupRun> ParseMarkup(std::string_view text, int baseSize, Color baseColor) {
    std::vector<Token> tokens = Tokenize(text);
    PairTags(tokens);
    std::vector<MarkupRun> runs;
    RunBuilder builder(runs);
    // The base entries are never popped, because only paired closing tags pop and each has pushed
    // its partner earlier; back() is therefore valid throughout.
    std::vector<int> sizes{std::clamp(baseSize, kMarkupMinSize, kMarkupMaxSize)};
    std::vector<Color> colors{baseColor};
    for (const Token& t : tokens) {
        bool literal = t.type == Token::Type::Text || !t.honoured;
        if (literal) {
            // An unpaired tag is shown as written, in the style in force at that point.
            builder.Text(t.text, sizes.back(), colors.back());
        } else if (t.type == Token::Type::Open) {
            if (t.tag == TagKind::Size) sizes.push_back(ScaledSize(sizes.back(), t.size)); else colors.push_back(t.color);
        } else {
            if (t.tag == TagKind::Size) sizes.pop_back(); else colors.pop_back();
        }
    }
    return runs;
}

// Replacing '<' is enough because a tag cannot start without it. The result is meant for
// ParseMarkup, which restores the character.
std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') out += kEscapedLess; else out += c;
    }
    return out;
}

std::string StripMarkup(std::string_view text) {
    std::string out;
    // The size and colour passed here have no effect on the result, since only text and breaks are
    // kept.
    for (const MarkupRun& run : ParseMarkup(text, 40, Color::White())) {
        out += run.lineBreak ? std::string("\n") : run.text;
    }
    return out;
}

std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& codePoint) {
    // Set first so that every early return of 1 below reports an invalid byte. Only a pos at or
    // past the end returns 0, so loops that stop at the end always advance.
    codePoint = 0xFFFD;
    if (pos >= text.size()) return 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) { codePoint = lead; return 1; }
    // Bytes 0x80 to 0xC1 cannot lead a valid sequence, and 0xF5 and up would pass U+10FFFF.
    std::size_t length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || pos + length > text.size()) return 1;
    char32_t cp = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return 1;
        // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Two-byte overlong forms were already ruled out by the 0xC2 floor. E0 80 BC decodes to 0x3C,
    // below 0x800, and is refused here.
    bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
    codePoint = cp;
    return length;
}

// The lead byte holds the top bits and each later byte six more: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    char32_t cp;
    // An invalid byte counts as one code point, matching how TruncateUtf8 steps.
    for (std::size_t i = 0; i < text.size(); i += DecodeUtf8(text, i, cp)) ++count;
    return count;
}

std::string TruncateUtf8(std::string_view text, std::size_t maxCodePoints) {
    std::size_t i = 0;
    char32_t cp;
    // i moves by whole decoded lengths, so the cut falls between code points; a letter and its
    // combining accent can still be parted.
    for (std::size_t n = 0; n < maxCodePoints && i < text.size(); ++n) i += DecodeUtf8(text, i, cp);
    return std::string(text.substr(0, i));
}

}  // namespace edgeball
