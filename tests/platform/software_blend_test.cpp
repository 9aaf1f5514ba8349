// Our blended fill and linear stretch against SDL's own, pixel for pixel, and our
// premultiplied copies against hand-worked roundings.
#include <algorithm>
#include <cstdlib>
#include <string>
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

// A w x h straight-alpha picture with every alpha, runs of one colour (along rows and down
// columns, as a stretched face has) and pixels unlike their neighbours.
SDL_Surface* Speckled(int w, int h) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(w * h));
    Uint32 seed = 12345u;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const bool plain = (y / 3) % 2 == 1 && x > w / 4;
            Uint32 p = plain ? 0xC0204060u + static_cast<Uint32>(y / 6) : seed >> 1;
            if (!plain && x % 5 == 0) p &= 0x00FFFFFFu;  // clear
            if (!plain && x % 7 == 1) p |= 0xFF000000u;  // opaque
            pixels[static_cast<std::size_t>(y * w + x)] = p;
        }
    }
    return SurfaceOf(w, h, pixels);
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b, const SDL_Rect& area, int tolerance, std::string& where) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Uint32 p = At(a, x, y), q = At(b, x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > tolerance) {
                    where = std::to_string(x) + "," + std::to_string(y);
                    return false;
                }
            }
        }
    }
    return true;
}

#ifdef __SSE2__
constexpr int kStretchTolerance = 0;  // SDL's vector loop, whose roundings ours follows
#else
constexpr int kStretchTolerance = 1;
#endif

TEST(SoftwareBlend, StretchesAsSdlsLinearStretch) {
    struct Case {
        SDL_Rect from, to;
    };
    const Case cases[] = {
        {{0, 0, 4, 3}, {0, 0, 13, 7}},      // up
        {{2, 1, 17, 9}, {3, 2, 5, 4}},      // down, parts of both surfaces
        {{5, 0, 1, 6}, {0, 0, 9, 11}},      // one pixel wide
        {{0, 0, 8, 8}, {1, 1, 8, 8}},       // as it is
        {{1, 3, 30, 3}, {0, 5, 13, 2}},     // a thin strip, far down
        {{0, 0, 24, 24}, {0, 0, 110, 77}},  // a face's middle, far up
    };
    SDL_Surface* source = Speckled(32, 24);
    for (const Case& c : cases) {
        SDL_Surface* ours = SurfaceOf(120, 80, std::vector<Uint32>(120 * 80, 0x11223344u));
        SDL_Surface* theirs = SurfaceOf(120, 80, std::vector<Uint32>(120 * 80, 0x11223344u));
        SDL_Rect to = c.to;
        ASSERT_TRUE(StretchLinear(source, c.from, ours, c.to));
        ASSERT_EQ(SDL_SoftStretchLinear(source, &c.from, theirs, &to), 0) << SDL_GetError();
        std::string where;
        EXPECT_TRUE(SamePixels(ours, theirs, {0, 0, 120, 80}, kStretchTolerance, where))
            << c.from.w << "x" << c.from.h << " to " << c.to.w << "x" << c.to.h << " differs at " << where;
        SDL_FreeSurface(ours);
        SDL_FreeSurface(theirs);
    }
    // Reaching past the target, the part inside is what the whole stretch has there.
    SDL_Surface* whole = SurfaceOf(40, 40, std::vector<Uint32>(1600, 0u));
    SDL_Surface* cut = SurfaceOf(20, 20, std::vector<Uint32>(400, 0u));
    ASSERT_TRUE(StretchLinear(source, {0, 0, 32, 24}, whole, {0, 0, 37, 29}));
    ASSERT_TRUE(StretchLinear(source, {0, 0, 32, 24}, cut, {-10, -5, 37, 29}));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) ASSERT_EQ(At(cut, x, y), At(whole, x + 10, y + 5)) << x << "," << y;
    }
    EXPECT_FALSE(StretchLinear(source, {20, 0, 13, 4}, whole, {0, 0, 5, 5})) << "a part outside the source";
    SDL_FreeSurface(whole);
    SDL_FreeSurface(cut);
    SDL_FreeSurface(source);
}

// The parts of a nine-slice stretched as they are blended give what the picture made first
// and then blended gives, whatever the tint and the clip.
TEST(SoftwareBlend, StretchedPartsBlendAsTheirPictureBlends) {
    SDL_Surface* source = Speckled(30, 24);
    const int kW = 70, kH = 47;
    StretchParts parts;
    const int fromX[] = {0, 6, 24, 30}, fromY[] = {0, 5, 18, 24}, toX[] = {0, 6, kW - 6, kW}, toY[] = {0, 5, kH - 6, kH};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            parts.Add({fromX[col], fromY[row], fromX[col + 1] - fromX[col], fromY[row + 1] - fromY[row]},
                      {toX[col], toY[row], toX[col + 1] - toX[col], toY[row + 1] - toY[row]});
        }
    }
    SDL_Surface* made = SurfaceOf(kW, kH, std::vector<Uint32>(kW * kH, 0u));
    for (const StretchPart& part : parts) ASSERT_TRUE(StretchLinear(source, part.from, made, part.to));
    const PremultipliedImage picture = PremultipliedImage::Adopt(made);
    ASSERT_FALSE(picture.Empty());
    struct Case {
        SDL_Color tint;
        SDL_Rect clip;
    };
    const Case cases[] = {
        {{255, 255, 255, 255}, {0, 0, 90, 60}},
        {{255, 255, 255, 120}, {0, 0, 90, 60}},
        {{40, 200, 255, 230}, {0, 0, 90, 60}},
        {{255, 255, 255, 255}, {13, 9, 41, 17}},  // cuts every band
    };
    StretchBlender blender;
    for (const Case& c : cases) {
        SDL_Surface* background = Background();
        SDL_Surface* ours = SDL_ConvertSurfaceFormat(background, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* theirs = SDL_ConvertSurfaceFormat(background, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_TRUE(blender.Blend(ours, c.clip, source, parts, 9, -2, c.tint));
        ASSERT_TRUE(BlendImage(theirs, c.clip, picture, {0, 0, kW, kH}, 9, -2, c.tint));
        std::string where;
        EXPECT_TRUE(SamePixels(ours, theirs, {0, 0, ours->w, ours->h}, 0, where))
            << "tint alpha " << int(c.tint.a) << " clip " << c.clip.x << " differs at " << where;
        SDL_FreeSurface(background);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(theirs);
    }
    SDL_FreeSurface(source);
}

// Premultiplying four pixels at a time, and finding each row's seen part and its longest
// opaque run in blocks, give what a pixel at a time gives.
TEST(SoftwareBlend, PremultipliedRowsMatchPixelByPixel) {
    constexpr int kWidth = 37;
    const std::vector<const char*> rows{
        ".....................................",  // clear
        "##########.######################..##",  // the longest run after a short one
        "..###....####....####..............++",  // equal runs: the first counts
        "+++++++++++++++++++++++++++++++++++++",  // seen, nothing opaque
        "...............#.....................",
        "....####+++++++++#######+++++++######",
    };
    std::vector<Uint32> pixels;
    for (const char* row : rows) {
        for (int x = 0; x < kWidth; ++x) {
            const auto u = static_cast<Uint32>(x);
            const Uint32 colour = ((u * 53u) & 0xFFu) << 16 | ((u * 29u + 7u) & 0xFFu) << 8 | (u * 91u & 0xFFu);
            pixels.push_back(row[x] == '#' ? 0xFF000000u | colour : row[x] == '+' ? (u * 7u % 254u + 1u) << 24 | colour : colour);
        }
    }
    const PremultipliedImage image = ImageOf(kWidth, static_cast<int>(rows.size()), pixels);
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        PremultipliedImage::Span expected{kWidth, 0, 0, 0};
        int run = 0;
        for (int x = 0; x < kWidth; ++x) {
            const Uint32 p = pixels[static_cast<std::size_t>(y * kWidth + x)], a = p >> 24;
            const Uint32 premultiplied = a << 24 | ((p >> 16 & 0xFFu) * a / 255u) << 16 | ((p >> 8 & 0xFFu) * a / 255u) << 8 |
                                         ((p & 0xFFu) * a / 255u);
            EXPECT_EQ(image.Row(y)[x], a == 0 ? 0u : premultiplied) << "pixel " << x << " of row " << y;
            if (a != 0) expected.begin = std::min(expected.begin, x), expected.end = x + 1;
            run = a == 255 ? run + 1 : 0;
            if (run > expected.solidEnd - expected.solidBegin) expected.solidBegin = x + 1 - run, expected.solidEnd = x + 1;
        }
        if (expected.end == 0) expected.begin = 0;
        const PremultipliedImage::Span span = image.RowSpan(y);
        EXPECT_EQ(span.begin, expected.begin) << "row " << y;
        EXPECT_EQ(span.end, expected.end) << "row " << y;
        EXPECT_EQ(span.solidBegin, expected.solidBegin) << "row " << y;
        EXPECT_EQ(span.solidEnd, expected.solidEnd) << "row " << y;
    }
}

}  // namespace
}  // namespace edgeball
