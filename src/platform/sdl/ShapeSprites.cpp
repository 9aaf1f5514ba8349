/*
 * Rasterizes antialiased ellipses into SDL surfaces by counting samples per pixel, and keeps the
 * results as textures or premultiplied pixels. Exact and ExactPixels each look up size and colour
 * in a map of their own and make what is absent. Both draw on one pixel budget, exactArea, and
 * nothing is evicted, so the caller must be ready for nullptr. Ellipse makes its single white disc
 * at first use.
 */
#include "platform/sdl/ShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace edgeball {

namespace {

// Share of a pixel inside the ellipse of half axes rx, ry centred there, from 4 x 4 samples.
float Coverage(int x, int y, float rx, float ry) {
    // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel. In a 2 x 2 disc (rx = ry = 1) 13 of a
    // pixel's 16 samples lie inside, so it gets 0.8125, which is alpha 207 at full opacity.
    constexpr int kSamples = 4;
    int inside = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            float px = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples - rx) / rx;
            float py = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples - ry) / ry;
            if (px * px + py * py <= 1.0f) ++inside;
        }
    }
    return static_cast<float>(inside) / (kSamples * kSamples);
}

// An antialiased ellipse of the given colour filling a surface of its size.
SDL_Surface* EllipseSurface(int width, int height, Uint32 rgb, Uint8 opacity) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    float rx = static_cast<float>(width) * 0.5f, ry = static_cast<float>(height) * 0.5f;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x) {
            auto alpha = static_cast<Uint32>(std::lround(Coverage(x, y, rx, ry) * static_cast<float>(opacity)));
            // rgb must come with its top byte clear. It is stored even where alpha is 0, so
            // scaling does not mix a dark colour into the rim.
            row[x] = (alpha << 24) | rgb;
        }
    }
    return s;
}

Uint32 RgbOf(SDL_Color color) { return (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b; }

}  // namespace

ShapeSprites::~ShapeSprites() {
    // The renderer must still exist here, since SDL frees a renderer's textures along with it.
    for (auto& [size, texture] : exact) SDL_DestroyTexture(texture);
    if (ellipse) SDL_DestroyTexture(ellipse);
}

SDL_Texture* ShapeSprites::MakeEllipse(int width, int height, Uint32 rgb, SDL_ScaleMode scaleMode, Uint8 opacity) {
    SDL_Surface* s = EllipseSurface(width, height, rgb, opacity);
    if (!s) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, scaleMode);
    }
    return texture;
}

bool ShapeSprites::Admit(int width, int height, SDL_Color color, ExactKey& key) const {
    if (width <= 0 || height <= 0 || width > kMaxExactSide || height > kMaxExactSide) return false;
    key = ExactKey{width, height, (Uint32{color.a} << 24) | RgbOf(color)};
    return true;
}

SDL_Texture* ShapeSprites::Exact(int width, int height, SDL_Color color) {
    ExactKey key;
    if (!Admit(width, height, color, key)) return nullptr;
    if (auto it = exact.find(key); it != exact.end()) return it->second;
    std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Tested after the lookup, so a full cache still serves what it holds. Four 512 x 512 ellipses
    // use up the budget exactly and a fifth is refused.
    if (exact.size() >= kMaxExact || exactArea + pixels > kMaxExactPixels) return nullptr;
    SDL_Texture* texture = MakeEllipse(width, height, RgbOf(color), SDL_ScaleModeNearest, color.a);
    if (!texture) return nullptr;
    exact.emplace(key, texture);
    exactArea += pixels;
    return texture;
}

const PremultipliedImage* ShapeSprites::ExactPixels(int width, int height, SDL_Color color) {
    ExactKey key;
    if (!Admit(width, height, color, key)) return nullptr;
    if (auto it = exactPixels.find(key); it != exactPixels.end()) return &it->second;
    std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (exactPixels.size() >= kMaxExact || exactArea + pixels > kMaxExactPixels) return nullptr;
    SDL_Surface* s = EllipseSurface(width, height, RgbOf(color), color.a);
    PremultipliedImage image(s);
    if (s) SDL_FreeSurface(s);
    if (image.Empty()) return nullptr;
    exactArea += pixels;
    // The pointer stays valid as long as this object: map nodes do not move and nothing is erased.
    return &exactPixels.emplace(key, std::move(image)).first->second;
}

SDL_Texture* ShapeSprites::Ellipse() {
    if (!ellipse) ellipse = MakeEllipse(kEllipseSide, kEllipseSide, 0x00FFFFFFu, SDL_ScaleModeLinear);
    return ellipse;
}

}  // namespace edgeball

