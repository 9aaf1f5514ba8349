// Which stretched copies the software canvas keeps, and for how long.
#include <memory>

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/StretchCache.h"

namespace edgeball {
namespace {

// Each test plays out frames by hand: the requests made between two EndFrame calls count as one
// frame. The software renderer draws into a plain surface, so no window is needed.
class StretchCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(red, nullptr, 0x80FF0000u);
        texture = SDL_CreateTextureFromSurface(renderer, red);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);  // copies are made unblended
        // SDL has copied the pixels into the texture by now, so the surface can go.
        SDL_FreeSurface(red);
        cache = std::make_unique<StretchCache>(renderer);
    }
    void TearDown() override {
        // The order matters. The cache was built on the renderer and goes first.
        // SDL_DestroyRenderer also frees the renderer's textures, so destroying the texture
        // afterwards would touch freed memory. The surface goes last because the software renderer
        // draws into it.
        cache.reset();
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // The target size is part of the key, so 20x10 and 30x10 copies of the same picture are two
    // entries.
    StretchCache::Key KeyOf(int w, int h) const { return {texture, {0, 0, 4, 4}, 0, w, h}; }
    static StretchParts Whole(int w, int h) {
        StretchParts copies;
        copies.Add({0, 0, 4, 4}, {0, 0, w, h});
        return copies;
    }
    const PremultipliedImage* Get(int w, int h, bool atOnce) { return cache->Get(KeyOf(w, h), Whole(w, h), atOnce); }
    void Prepare(int w, int h) { cache->Prepare(KeyOf(w, h), Whole(w, h)); }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<StretchCache> cache;
};

TEST_F(StretchCacheTest, KeepsWhatIsAskedForFrameAfterFrame) {
    EXPECT_EQ(Get(20, 10, false), nullptr) << "a size seen once may never come again";
    cache->EndFrame();
    const PremultipliedImage* kept = Get(20, 10, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Width(), 20);
    // Red 0xFF times alpha 0x80 over 255 gives 0x80, so the straight 0x80FF0000 becomes
    // 0x80800000.
    EXPECT_EQ(kept->Row(5)[10], 0x80800000u) << "stretched and premultiplied";
    ASSERT_NE(Get(30, 10, true), nullptr) << "made at once when asked to";
    cache->EndFrame();
    // Both copies were asked for in the frame just ended, so both stay: 200 + 300 pixels.
    EXPECT_EQ(cache->Pixels(), 20u * 10u + 30u * 10u);
    cache->EndFrame();  // neither asked for
    EXPECT_EQ(cache->Pixels(), 0u);
}

TEST_F(StretchCacheTest, PreparedCopiesWaitUntilTheNextPreparation) {
    Prepare(40, 20);
    EXPECT_EQ(cache->Pixels(), 40u * 20u);
    // An unprepared copy would be dropped at the end of the first frame that does not ask for it.
    for (int frame = 0; frame < 5; ++frame) cache->EndFrame();
    ASSERT_NE(Get(40, 20, false), nullptr) << "the first frame that shows it finds it made";
    // This closes the frame that asked for the copy. Otherwise that request would still count when
    // the protection is lifted.
    cache->EndFrame();
    cache->ForgetPrepared();
    cache->EndFrame();
    EXPECT_EQ(cache->Pixels(), 0u) << "after the next preparation it goes like any other";
}

TEST_F(StretchCacheTest, KeepsPicturesOwnPixelsAsTheyAre) {
    const SDL_Surface* source = cache->Source(texture, {1, 1, 2, 3});
    ASSERT_NE(source, nullptr) << "read at once";
    EXPECT_EQ(source->w, 2);
    EXPECT_EQ(source->h, 3);
    EXPECT_EQ(static_cast<const Uint32*>(source->pixels)[0], 0x80FF0000u) << "straight alpha, as the texture holds it";
    EXPECT_EQ(cache->Pixels(), 6u);
    // The first call ends the frame that asked for the pixels, the second ends one that did not.
    cache->EndFrame();
    cache->EndFrame();
    EXPECT_EQ(cache->Pixels(), 0u) << "gone when a frame does not ask for it";
    cache->PrepareSource(texture, {0, 0, 4, 4});
    for (int frame = 0; frame < 3; ++frame) cache->EndFrame();
    EXPECT_EQ(cache->Pixels(), 16u) << "made ahead, kept until the next preparation";
}

}  // namespace
}  // namespace edgeball
