/*
 * Opens one font per installed face and retunes it on demand. SplitByFace assigns each character a
 * face index and groups neighbours into runs; Width and Metrics take such an index and reach the
 * font through Get, which applies the size and the current bold setting. Since fonts are shared,
 * changing either affects earlier pointers to the same face.
 */
#include "platform/sdl/SdlFonts.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/runtime/Markup.h"

namespace edgeball {

namespace {

constexpr int kMinPixelSize = 3;
constexpr int kMaxPixelSize = 512;
constexpr int kProbeSize = 16;

}  // namespace

FontSet::FontSet() : files(TextFontFiles()) {
    if (TTF_Init() != 0) {
        spdlog::error("SDL_ttf could not start: {}", TTF_GetError());
        return;
    }
    ttfReady = true;
    for (const FontFile& f : files) {
        TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), kProbeSize, f.index);
        if (!font) spdlog::error("cannot open font {}: {}", f.path, TTF_GetError());
        // A face that failed to open still gets an entry, so that indices in faces match those in
        // files.
        faces.push_back({font, kProbeSize, false});
    }
}

FontSet::~FontSet() {
    for (Face& face : faces) {
        if (face.font) TTF_CloseFont(face.font);
    }
    // SDL_ttf must shut down after its fonts are closed.
    if (ttfReady) TTF_Quit();
}

// One open font per face, set to the size and weight asked for: every open font of a large
// CJK face holds its own copy of the face's tables, so a font per size would cost megabytes.
TTF_Font* FontSet::Get(int face, int size) {
    if (!ttfReady || face < 0 || face >= static_cast<int>(faces.size())) return nullptr;
    Face& f = faces[static_cast<std::size_t>(face)];
    if (!f.font) return nullptr;
    // Size 0 becomes 3 and 1000 becomes 512.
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
    // Spaces and control characters stay with the current face, so they never cut a run.
    if (codePoint <= 0x20) return current;
    auto provides = [&](int face) {
        TTF_Font* font = faces[static_cast<std::size_t>(face)].font;
        return font && TTF_GlyphIsProvided32(font, codePoint) != 0;
    };
    // The current face goes first: after a switch to face 1, letters that both faces have stay in
    // face 1 instead of starting another run.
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
    // The view need not end in a null byte, so SDL_ttf gets a terminated copy.
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

LineMetrics FontSet::Metrics(int size, int face) {
    TTF_Font* font = Get(face, size);
    if (!font) return {};
    // SDL_ttf gives the descent as a negative number; -4 becomes 4 here.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

}  // namespace edgeball
