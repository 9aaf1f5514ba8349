// Our blended fill against SDL's own software renderer, pixel for pixel, and our
// premultiplied copies against hand-worked roundings.
#include <vector>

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
    const SDL_Rect area{10, 1, 203, 2};  // not a whole number of vector steps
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

// A w x h ARGB8888 surface holding the given straight-alpha pixels row after row.
SDL_Surface* SurfaceOf(int w, int h, const std::vector<Uint32>& pixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                pixels[static_cast<std::size_t>(y * w + x)];
        }
    }
    return s;
}

PremultipliedImage ImageOf(int w, int h, const std::vector<Uint32>& pixels) {
    SDL_Surface* s = SurfaceOf(w, h, pixels);
    PremultipliedImage image(s);
    SDL_FreeSurface(s);
    return image;
}

// Each channel: source premultiplied, then times the tint (colour x alpha for colours, alpha for
// alpha), then plus target x (255 - alpha); every product / 255 rounded down, as SDL rounds.
TEST(SoftwareBlend, CopiesRoundEveryProductDown) {
    struct Case {
        const char* what;
        Uint32 source;  // straight alpha
        SDL_Color tint;
        Uint32 target, expected;
    };
    const Case cases[] = {
        {"clear source leaves the target", 0x00FFFFFFu, {255, 255, 255, 255}, 0xFF102030u, 0xFF102030u},
        {"opaque source replaces it", 0xFF804020u, {255, 255, 255, 255}, 0xFF102030u, 0xFF804020u},
        {"half red over blue", 0x80FF0000u, {255, 255, 255, 255}, 0xFF0000FFu, 0xFF80007Fu},
        {"alpha mod halves white over black", 0xFFFFFFFFu, {255, 255, 255, 128}, 0xFF000000u, 0xFF808080u},
        {"colour mod alone", 0xFFC8C8C8u, {128, 255, 0, 255}, 0xFF000000u, 0xFF64C800u},
        {"alpha mod zero draws nothing", 0xFFFFFFFFu, {255, 255, 255, 0}, 0xFF102030u, 0xFF102030u},
        {"faintest white adds 1, the target keeps 99 of 100", 0x01FFFFFFu, {255, 255, 255, 255}, 0xFF646464u,
         0xFF646464u},
        {"nearly opaque black lets 1/255 through", 0xFE000000u, {255, 255, 255, 255}, 0xFFFFFFFFu, 0xFF010101u},
        {"colour and alpha mod together", 0x80FF8000u, {255, 128, 255, 192}, 0xFF202020u, 0xFF732B13u},
        {"translucent target gains alpha", 0x40204080u, {255, 255, 255, 255}, 0x80808080u, 0x9F676F7Fu},
    };
    for (const Case& c : cases) {
        SDL_Surface* target = SurfaceOf(1, 1, {c.target});
        PremultipliedImage image = ImageOf(1, 1, {c.source});
        ASSERT_TRUE(BlendImage(target, {0, 0, 1, 1}, image, {0, 0, 1, 1}, 0, 0, c.tint));
        EXPECT_EQ(At(target, 0, 0), c.expected) << c.what << ": got " << std::hex << At(target, 0, 0);
        SDL_FreeSurface(target);
    }
}

// Rows long enough for the vector loop, its scalar tail and the plain copy of opaque runs
// give what the same pixels blended one at a time give.
TEST(SoftwareBlend, WholeRowsMatchPixelByPixel) {
    constexpr int kWidth = 43;
    const Uint8 alphas[] = {0, 255, 255, 255, 255, 255, 1, 127, 128, 254, 255, 0, 77, 255, 200};
    std::vector<Uint32> source(kWidth), target(kWidth);
    for (int x = 0; x < kWidth; ++x) {
        const auto u = static_cast<Uint32>(x);
        source[x] = Uint32{alphas[x % 15]} << 24 | ((u * 53u) & 0xFFu) << 16 | ((u * 29u + 7u) & 0xFFu) << 8 |
                    (u * 91u & 0xFFu);
        target[x] = 0xFF000000u | ((u * 17u) & 0xFFu) << 16 | ((255u - u * 5u) & 0xFFu) << 8 | ((u * 37u) & 0xFFu);
    }
    const PremultipliedImage image = ImageOf(kWidth, 1, source);
    const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 100}, {40, 200, 255, 230}};
    for (SDL_Color tint : tints) {
        SDL_Surface* whole = SurfaceOf(kWidth, 1, target);
        SDL_Surface* single = SurfaceOf(kWidth, 1, target);
        ASSERT_TRUE(BlendImage(whole, {0, 0, kWidth, 1}, image, {0, 0, kWidth, 1}, 0, 0, tint));
        for (int x = 0; x < kWidth; ++x) BlendImage(single, {0, 0, kWidth, 1}, image, {x, 0, 1, 1}, x, 0, tint);
        for (int x = 0; x < kWidth; ++x) {
            EXPECT_EQ(At(whole, x, 0), At(single, x, 0)) << "pixel " << x << " tint alpha " << int(tint.a);
        }
        SDL_FreeSurface(whole);
        SDL_FreeSurface(single);
    }
}

TEST(SoftwareBlend, CopiesStayInsideTheClipTheTargetAndThePicture) {
    const PremultipliedImage image = ImageOf(4, 4, std::vector<Uint32>(16, 0xFFFF0000u));
    SDL_Surface* s = SurfaceOf(4, 4, std::vector<Uint32>(16, 0xFF000000u));
    ASSERT_TRUE(BlendImage(s, {0, 0, 2, 4}, image, {1, 1, 8, 8}, -1, 1, {255, 255, 255, 255}));
    // The picture's part from (1, 1) lands at (-1, 1): columns 0..1 inside the clip, rows 1..3.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool red = x < 2 && y >= 1;
            EXPECT_EQ(At(s, x, y), red ? 0xFFFF0000u : 0xFF000000u) << x << "," << y;
        }
    }
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565);
    EXPECT_FALSE(BlendImage(small, {0, 0, 4, 4}, image, {0, 0, 4, 4}, 0, 0, {255, 255, 255, 255}));
    SDL_FreeSurface(small);
    SDL_FreeSurface(s);
}

// Quarter turns land every pixel centre on a pixel centre, so the turned picture is the grid
// turned, exactly; unturned it is the plain copy.
TEST(SoftwareBlend, TurnedCopiesTurnThePixelGrid) {
    // 4 x 2: a row of four colours over a row of their halves.
    const std::vector<Uint32> pixels{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu,
                                     0x80800000u, 0x80008000u, 0x80000080u, 0x80808080u};
    const PremultipliedImage image = ImageOf(4, 2, pixels);
    struct Case {
        double angle;
        // Where picture pixel (x, y) lands, the picture at (2, 3) turned about (4, 4).
        int (*toX)(int x, int y);
        int (*toY)(int x, int y);
    };
    const Case cases[] = {
        {0.0, [](int x, int) { return 2 + x; }, [](int, int y) { return 3 + y; }},
        {90.0, [](int, int y) { return 4 - y; }, [](int x, int) { return 2 + x; }},
        {180.0, [](int x, int) { return 5 - x; }, [](int, int y) { return 4 - y; }},
        {-90.0, [](int, int y) { return 3 + y; }, [](int x, int) { return 5 - x; }},
    };
    for (const Case& c : cases) {
        SDL_Surface* turned = SurfaceOf(8, 8, std::vector<Uint32>(64, 0xFF000000u));
        SDL_Surface* expected = SurfaceOf(8, 8, std::vector<Uint32>(64, 0xFF000000u));
        const SDL_Color untinted{255, 255, 255, 255};
        ASSERT_TRUE(BlendTurned(turned, {0, 0, 8, 8}, image, {2.0f, 3.0f}, {4.0f, 4.0f}, c.angle, untinted));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                BlendImage(expected, {0, 0, 8, 8}, image, {x, y, 1, 1}, c.toX(x, y), c.toY(x, y), untinted);
            }
        }
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                EXPECT_EQ(At(turned, x, y), At(expected, x, y)) << "turned " << c.angle << " at " << x << "," << y;
            }
        }
        SDL_FreeSurface(turned);
        SDL_FreeSurface(expected);
    }
}

}  // namespace
}  // namespace edgeball
