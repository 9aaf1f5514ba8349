#include "platform/sdl/SdlTextCache.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/runtime/Markup.h"

namespace edgeball {

namespace {

constexpr int kMaxImageSide = 4096;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

float AlignFactor(TextAlign align) {
    return align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? 0.5f : 1.0f;
}

std::string CacheKey(const DrawCommand& c, float scale, float wrapWidth) {
    std::string key = c.text;
    key += '\x1f';
    key += std::to_string(c.fontSize) + ',' + std::to_string(std::lround(scale * 1000.0f)) + ',' +
           std::to_string(Channel(c.color.r)) + ',' + std::to_string(Channel(c.color.g)) + ',' +
           std::to_string(Channel(c.color.b)) + ',' + std::to_string(static_cast<int>(c.align)) + ',' +
           (c.bold ? "b" : "r") + ',' + std::to_string(std::lround(wrapWidth));
    return key;
}

SDL_Surface* NewTransparentSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

}  // namespace

int PixelFontSize(int logicalSize, float scale) {
    float px = static_cast<float>(logicalSize) * scale;
    if (!std::isfinite(px)) px = 3.0f;
    return static_cast<int>(std::lround(std::clamp(px, 3.0f, 512.0f)));
}

TextCache::TextCache(SDL_Renderer* r) : renderer(r) {}

TextCache::~TextCache() {
    for (Entry& e : entries) {
        if (e.image.texture) SDL_DestroyTexture(e.image.texture);
    }
}

const TextImage& TextCache::Get(const DrawCommand& command, float scale) {
    float wrapWidth = command.wrap && command.rect.size.x > 0.0f ? command.rect.size.x * scale : 0.0f;
    std::string key = CacheKey(command, scale, wrapWidth);
    if (auto it = index.find(key); it != index.end()) {
        entries.splice(entries.begin(), entries, it->second);
        return it->second->image;
    }
    entries.push_front(Entry{key, Rasterize(command, scale)});
    index.emplace(std::move(key), entries.begin());
    pixels += static_cast<std::size_t>(entries.front().image.width) * static_cast<std::size_t>(entries.front().image.height);
    Evict();
    return entries.front().image;
}

void TextCache::Evict() {
    while (entries.size() > 1 && (entries.size() > kMaxEntries || pixels > kMaxPixels)) {
        Entry& last = entries.back();
        pixels -= static_cast<std::size_t>(last.image.width) * static_cast<std::size_t>(last.image.height);
        if (last.image.texture) SDL_DestroyTexture(last.image.texture);
        index.erase(last.key);
        entries.pop_back();
    }
}

TextImage TextCache::Rasterize(const DrawCommand& command, float scale) {
    ++rasterized;
    if (!fonts.Available()) {
        if (!warnedNoFont) spdlog::error("no font available: texts are not drawn");
        warnedNoFont = true;
        return {};
    }
    Color base{command.color.r, command.color.g, command.color.b, 1.0f};
    fonts.SetBold(command.bold);
    std::vector<LayoutRun> runs;
    for (const MarkupRun& run : ParseMarkup(command.text, command.fontSize, base)) {
        int px = PixelFontSize(run.size, scale);
        if (run.lineBreak) {
            runs.push_back(LayoutRun{"", px, run.color, 0, true});
            continue;
        }
        for (LayoutRun& piece : fonts.SplitByFace(run.text, px, run.color)) runs.push_back(std::move(piece));
    }
    float wrapWidth = command.wrap && command.rect.size.x > 0.0f ? command.rect.size.x * scale : 0.0f;
    TextBlock block = LayoutText(runs, wrapWidth, fonts);
    int w = std::min(static_cast<int>(std::ceil(block.width)), kMaxImageSide);
    int h = std::min(static_cast<int>(std::ceil(block.height)), kMaxImageSide);
    if (w <= 0 || h <= 0) return {};
    SDL_Surface* surface = NewTransparentSurface(w, h);
    if (!surface) return {};
    float align = AlignFactor(command.align);
    for (const LayoutLine& line : block.lines) {
        float offset = (block.width - line.width) * align;
        for (const PlacedRun& run : line.runs) {
            TTF_Font* font = fonts.Get(run.face, run.size);
            if (!font) continue;
            SDL_Color color{Channel(run.color.r), Channel(run.color.g), Channel(run.color.b), Channel(run.color.a)};
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), color);
            if (!glyphs) continue;
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect dst{static_cast<int>(std::lround(offset + run.x)), static_cast<int>(std::lround(run.y)), glyphs->w,
                         glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, surface, &dst);
            SDL_FreeSurface(glyphs);
        }
    }
    TextImage image{SDL_CreateTextureFromSurface(renderer, surface), w, h};
    SDL_FreeSurface(surface);
    if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    return image;
}

}  // namespace edgeball
