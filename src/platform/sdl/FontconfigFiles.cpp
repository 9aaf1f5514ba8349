// The text fonts of the desktop: the installed faces found through fontconfig.
#include <algorithm>
#include <initializer_list>
#include <optional>

#include <fontconfig/fontconfig.h>
#include <spdlog/spdlog.h>

#include "platform/sdl/SdlFonts.h"

namespace edgeball {

namespace {

// A font to ask for and the characters it must contain to be accepted.
struct FontWish {
    const char* pattern;                 // fontconfig pattern text
    std::initializer_list<char32_t> mustHave;
};

// A CJK face first (Hangul, kana, Han), then one with Vietnamese and Cyrillic.
constexpr FontWish kPrimaryWishes[] = {
    {"Noto Sans CJK KR:lang=ko", {0xAC00, 0x3042, 0x4E2D}},
    {"Noto Sans CJK JP:lang=ja", {0xAC00, 0x3042, 0x4E2D}},
    {":lang=ko", {0xAC00}},
};
// Tried from the top; the last wish accepts any face that has a plain A.
constexpr FontWish kSecondaryWishes[] = {
    {"Noto Sans:lang=vi", {0x1EA0, 0x0416}},
    {"DejaVu Sans:lang=vi", {0x1EA0, 0x0416}},
    {":lang=vi", {0x1EA0}},
    {"sans-serif", {U'A'}},
};

// Fontconfig answers with the nearest font even when the named family is not installed, so the
// match counts only if its character set holds all of mustHave.
std::optional<FontFile> MatchFont(const FontWish& wish) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wish.pattern));
    if (!pattern) return std::nullopt;
    // Both substitutions must be done before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch) {
        // The face number within the file; it stays 0 if the match gives none.
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        bool covers = std::all_of(wish.mustHave.begin(), wish.mustHave.end(),
                                  [&](char32_t c) { return FcCharSetHasChar(charset, c) == FcTrue; });
        if (covers) found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    // file and charset point into match, so it is released only after their last use.
    FcPatternDestroy(match);
    return found;
}

// The order of the wishes is the order of preference; later ones are not looked up once one fits.
template <std::size_t N>
std::optional<FontFile> FirstMatch(const FontWish (&wishes)[N]) {
    for (const FontWish& wish : wishes) {
        if (auto f = MatchFont(wish)) return f;
    }
    return std::nullopt;
}

std::vector<FontFile> FindFonts() {
    std::vector<FontFile> files;
    if (!FcInit()) {
        spdlog::error("fontconfig could not start; no text will be drawn");
        return files;
    }
    auto primary = FirstMatch(kPrimaryWishes);
    auto secondary = FirstMatch(kSecondaryWishes);
    if (primary) files.push_back(*primary);
    // Both lists can end at the same face, which is then kept once. Two faces of one file differ
    // in index and both stay.
    if (secondary && !(primary && primary->path == secondary->path && primary->index == secondary->index)) {
        files.push_back(*secondary);
    }
    if (!primary) spdlog::warn("no font with Korean, Japanese and Chinese glyphs found");
    for (const FontFile& f : files) spdlog::info("text font: {} (face {})", f.path, f.index);
    if (files.empty()) spdlog::error("no font found; no text will be drawn");
    return files;
}

}  // namespace

// The search runs on the first call only, and an empty result is kept too.
const std::vector<FontFile>& TextFontFiles() {
    static const std::vector<FontFile> files = FindFonts();
    return files;
}

}  // namespace edgeball
