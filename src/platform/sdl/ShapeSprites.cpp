#include "platform/sdl/ShapeSprites.h"

#include <algorithm>
#include <cmath>

namespace edgeball {

namespace {

// Share of a pixel inside the circle, from 4 x 4 samples.
float Coverage(int x, int y, float centre, float radius) {
    constexpr int kSamples = 4;
    int inside = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples - centre;
            float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples - centre;
            if (px * px + py * py <= radius * radius) ++inside;
        }
    }
    return static_cast<float>(inside) / (kSamples * kSamples);
}

}  // namespace

ShapeSprites::~ShapeSprites() {
    for (auto& [radius, texture] : discs) SDL_DestroyTexture(texture);
    if (ellipse) SDL_DestroyTexture(ellipse);
}

SDL_Texture* ShapeSprites::MakeDisc(int diameter, SDL_ScaleMode scaleMode) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    float centre = static_cast<float>(diameter) * 0.5f;
    for (int y = 0; y < diameter; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < diameter; ++x) {
            auto alpha = static_cast<Uint32>(std::lround(Coverage(x, y, centre, centre) * 255.0f));
            row[x] = (alpha << 24) | 0x00FFFFFFu;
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

SDL_Texture* ShapeSprites::Disc(int diameter) {
    if (diameter <= 0 || diameter > 1024) return nullptr;
    if (auto it = discs.find(diameter); it != discs.end()) return it->second;
    if (discs.size() >= kMaxDiscs) return nullptr;
    SDL_Texture* texture = MakeDisc(diameter, SDL_ScaleModeNearest);
    if (texture) discs.emplace(diameter, texture);
    return texture;
}

SDL_Texture* ShapeSprites::Ellipse() {
    if (!ellipse) ellipse = MakeDisc(kEllipseSide, SDL_ScaleModeLinear);
    return ellipse;
}

}  // namespace edgeball
