// Our blended fill against SDL's own software renderer, pixel for pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/SoftwareBlend.h"

namespace edgeball {
namespace {

// Every byte value appears in every channel of the background somewhere.
SDL_Surface* Background() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 4; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (Uint32 x = 0; x < 256; ++x) {
            Uint32 v = (x + static_cast<Uint32>(y) * 67u) & 0xFFu;
            row[x] = (v << 24) | (((v * 7u) & 0xFFu) << 16) | ((255u - v) << 8) | ((v * 13u) & 0xFFu);
        }
    }
    return s;
}

Uint32 At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

TEST(SoftwareBlend, GivesTheSamePixelsAsSdlsBlendedFill) {
    const SDL_Color colours[] = {{255, 255, 255, 1},  {0, 0, 0, 128},    {200, 100, 50, 245},
                                 {17, 250, 3, 254},   {255, 0, 255, 77}, {90, 90, 90, 255}};
    const SDL_Rect area{10, 1, 200, 2};
    for (SDL_Color c : colours) {
        SDL_Surface* theirs = Background();
        SDL_Surface* ours = Background();
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &area);
        SDL_RenderFlush(renderer);
        ASSERT_TRUE(BlendFill(ours, area, c));
        int differing = 0;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 256; ++x) differing += At(ours, x, y) != At(theirs, x, y);
        }
        EXPECT_EQ(differing, 0) << "colour " << int(c.r) << "," << int(c.g) << "," << int(c.b) << " alpha " << int(c.a)
                                << ", first pixel ours " << std::hex << At(ours, 10, 1) << " SDL's " << At(theirs, 10, 1);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(ours);
    }
}

TEST(SoftwareBlend, StaysInsideTheSurfaceAndRefusesOtherFormats) {
    SDL_Surface* s = Background();
    Uint32 corner = At(s, 0, 0);
    ASSERT_TRUE(BlendFill(s, {200, 2, 500, 500}, {255, 0, 0, 128}));  // runs off two edges
    EXPECT_EQ(At(s, 0, 0), corner);
    EXPECT_NE(At(s, 255, 3), 0u);
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565);
    EXPECT_FALSE(BlendFill(small, {0, 0, 4, 4}, {255, 0, 0, 128}));
    SDL_FreeSurface(small);
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace edgeball
