#include "platform/sdl/ShapeSprites.h"

#include <algorithm>
#include <cmath>

namespace edgeball {

namespace {

// Share of a pixel inside the ellipse of half axes rx, ry centred there, from 4 x 4 samples.
float Coverage(int x, int y, float rx, float ry) {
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

}  // namespace

ShapeSprites::~ShapeSprites() {
    for (auto& [size, texture] : exact) SDL_DestroyTexture(texture);
    if (ellipse) SDL_DestroyTexture(ellipse);
}

SDL_Texture* ShapeSprites::MakeEllipse(int width, int height, Uint32 rgb, SDL_ScaleMode scaleMode, Uint8 opacity) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    float rx = static_cast<float>(width) * 0.5f, ry = static_cast<float>(height) * 0.5f;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x) {
            auto alpha = static_cast<Uint32>(std::lround(Coverage(x, y, rx, ry) * static_cast<float>(opacity)));
            row[x] = (alpha << 24) | rgb;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, scaleMode);
    }
    return texture;
}

SDL_Texture* ShapeSprites::Exact(int width, int height, SDL_Color color) {
    if (width <= 0 || height <= 0 || width > kMaxExactSide || height > kMaxExactSide) return nullptr;
    Uint32 rgb = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
    auto key = std::tuple{width, height, (Uint32{color.a} << 24) | rgb};
    if (auto it = exact.find(key); it != exact.end()) return it->second;
    std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (exact.size() >= kMaxExact || exactPixels + pixels > kMaxExactPixels) return nullptr;
    SDL_Texture* texture = MakeEllipse(width, height, rgb, SDL_ScaleModeNearest, color.a);
    if (!texture) return nullptr;
    exact.emplace(key, texture);
    exactPixels += pixels;
    return texture;
}

SDL_Texture* ShapeSprites::Ellipse() {
    if (!ellipse) ellipse = MakeEllipse(kEllipseSide, kEllipseSide, 0x00FFFFFFu, SDL_ScaleModeLinear);
    return ellipse;
}

}  // namespace edgeball

