#include "platform/sdl/SdlFonts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include <fontconfig/fontconfig.h>
#include <spdlog/spdlog.h>

#include "platform/runtime/Markup.h"

namespace edgeball {

namespace {

constexpr int kMinPixelSize = 3;
constexpr int kMaxPixelSize = 512;
constexpr int kProbeSize = 16;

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
constexpr FontWish kSecondaryWishes[] = {
    {"Noto Sans:lang=vi", {0x1EA0, 0x0416}},
    {"DejaVu Sans:lang=vi", {0x1EA0, 0x0416}},
    {":lang=vi", {0x1EA0}},
    {"sans-serif", {U'A'}},
};

std::optional<FontFile> MatchFont(const FontWish& wish) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wish.pattern));
    if (!pattern) return std::nullopt;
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
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        bool covers = std::all_of(wish.mustHave.begin(), wish.mustHave.end(),
                                  [&](char32_t c) { return FcCharSetHasChar(charset, c) == FcTrue; });
        if (covers) found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return found;
}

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
    if (secondary && !(primary && primary->path == secondary->path && primary->index == secondary->index)) {
        files.push_back(*secondary);
    }
    if (!primary) spdlog::warn("no font with Korean, Japanese and Chinese glyphs found");
    for (const FontFile& f : files) spdlog::info("text font: {} (face {})", f.path, f.index);
    if (files.empty()) spdlog::error("no font found; no text will be drawn");
    return files;
}

}  // namespace

const std::vector<FontFile>& TextFontFiles() {
    static const std::vector<FontFile> files = FindFonts();
    return files;
}

FontSet::FontSet() : files(TextFontFiles()) {
    if (TTF_Init() != 0) {
        spdlog::error("SDL_ttf could not start: {}", TTF_GetError());
        return;
    }
    ttfReady = true;
    for (const FontFile& f : files) {
        TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), kProbeSize, f.index);
        if (!font) spdlog::error("cannot open font {}: {}", f.path, TTF_GetError());
        faces.push_back({font, kProbeSize, false});
    }
}

FontSet::~FontSet() {
    for (Face& face : faces) {
        if (face.font) TTF_CloseFont(face.font);
    }
    if (ttfReady) TTF_Quit();
}

// One open font per face, set to the size and weight asked for: every open font of a large
// CJK face holds its own copy of the face's tables, so a font per size would cost megabytes.
TTF_Font* FontSet::Get(int face, int size) {
    if (!ttfReady || face < 0 || face >= static_cast<int>(faces.size())) return nullptr;
    Face& f = faces[static_cast<std::size_t>(face)];
    if (!f.font) return nullptr;
    size = std::clamp(size, kMinPixelSize, kMaxPixelSize);
    if (f.size != size) {
        if (TTF_SetFontSize(f.font, size) != 0) return nullptr;
        f.size = size;
    }
    if (f.bold != bold) {
        TTF_SetFontStyle(f.font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        f.bold = bold;
    }
    return f.font;
}

int FontSet::FaceFor(char32_t codePoint, int current) {
    if (codePoint <= 0x20) return current;
    auto provides = [&](int face) {
        TTF_Font* font = faces[static_cast<std::size_t>(face)].font;
        return font && TTF_GlyphIsProvided32(font, codePoint) != 0;
    };
    if (provides(current)) return current;
    for (int face = 0; face < static_cast<int>(faces.size()); ++face) {
        if (provides(face)) return face;
    }
    return current;
}

std::vector<LayoutRun> FontSet::SplitByFace(std::string_view text, int size, Color color) {
    std::vector<LayoutRun> pieces;
    int face = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        i += DecodeUtf8(text, i, cp);
        int chosen = faces.empty() ? 0 : FaceFor(cp, face);
        if (pieces.empty() || chosen != face) pieces.push_back(LayoutRun{"", size, color, chosen, false});
        face = chosen;
        AppendUtf8(pieces.back().text, cp);
    }
    return pieces;
}

float FontSet::Width(std::string_view text, int size, int face) {
    TTF_Font* font = Get(face, size);
    if (!font || text.empty()) return 0.0f;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

LineMetrics FontSet::Metrics(int size, int face) {
    TTF_Font* font = Get(face, size);
    if (!font) return {};
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

}  // namespace edgeball
