#include "platform/sdl/SoftwareBlend.h"

#include <cstdint>

namespace edgeball {

namespace {

// x / 255 rounded down, exact for every product of two bytes.
constexpr std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// The same for two products held in the 16-bit halves of x.
constexpr std::uint32_t Div255Pair(std::uint32_t x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

}  // namespace

namespace {

#if defined(__clang__)
#define EDGEBALL_VECTORIZE
#else
#define EDGEBALL_VECTORIZE [[gnu::optimize("O3")]]
#endif

// One row; written so the compiler turns it into vector code.
EDGEBALL_VECTORIZE void BlendRow(std::uint32_t* row, int count, std::uint32_t inverse, std::uint32_t source) {
    for (int x = 0; x < count; ++x) {
        std::uint32_t p = row[x];
        std::uint32_t redBlue = Div255Pair((p & 0x00FF00FFu) * inverse);
        std::uint32_t alphaGreen = Div255Pair(((p >> 8) & 0x00FF00FFu) * inverse);
        row[x] = ((alphaGreen << 8) | redBlue) + source;  // no channel carries: each stays <= 255
    }
}

}  // namespace

bool BlendFill(SDL_Surface* surface, const SDL_Rect& area, SDL_Color color) {
    if (!surface || (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                     surface->format->format != SDL_PIXELFORMAT_RGB888)) {
        return false;
    }
    SDL_Rect clip{0, 0, surface->w, surface->h};
    SDL_Rect r;
    if (!SDL_IntersectRect(&area, &clip, &r)) return true;
    const std::uint32_t a = color.a, inverse = 255u - a;
    const std::uint32_t sr = Div255(color.r * a), sg = Div255(color.g * a), sb = Div255(color.b * a);
    const std::uint32_t source = (a << 24) | (sr << 16) | (sg << 8) | sb;  // premultiplied
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch) + r.x;
        BlendRow(row, r.w, inverse, source);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace edgeball
