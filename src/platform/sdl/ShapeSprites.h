#pragma once
// Antialiased ellipses made once per renderer: the corners of rounded rectangles (a disc of
// exactly twice the corner radius, copied a quarter at a time) and ellipses at their exact
// size and colour, copied without scaling or tint (what a software renderer copies fast);
// and one large white disc, tinted and scaled, for everything beyond those. For a surface
// target the exact ones are also kept as premultiplied pixels, which we blend ourselves.
#include <map>
#include <tuple>

#include <SDL.h>

#include "platform/sdl/SoftwareBlend.h"

namespace edgeball {

class ShapeSprites {
public:
    explicit ShapeSprites(SDL_Renderer* target) : renderer(target) {}
    ~ShapeSprites();
    ShapeSprites(const ShapeSprites&) = delete;
    ShapeSprites& operator=(const ShapeSprites&) = delete;

    // An ellipse exactly width x height pixels in colour, its alpha included (so it is copied
    // with no tint at all); nullptr when it cannot be made or too many are made already.
    SDL_Texture* Exact(int width, int height, SDL_Color color);
    // The same ellipse as premultiplied pixels; nullptr as for Exact.
    const PremultipliedImage* ExactPixels(int width, int height, SDL_Color color);
    // The large disc ellipses are scaled from, and its side in pixels.
    SDL_Texture* Ellipse();
    static constexpr int kEllipseSide = 256;

private:
    static constexpr std::size_t kMaxExact = 256;
    static constexpr std::size_t kMaxExactPixels = 1u << 20;   // 4 MB of texture in all
    static constexpr int kMaxExactSide = 512;
    using ExactKey = std::tuple<int, int, Uint32>;
    // The key of an exact ellipse, false when none may be made.
    bool Admit(int width, int height, SDL_Color color, ExactKey& key) const;
    SDL_Texture* MakeEllipse(int width, int height, Uint32 rgb, SDL_ScaleMode scaleMode, Uint8 opacity = 255);

    SDL_Renderer* renderer;
    std::map<ExactKey, SDL_Texture*> exact;
    std::map<ExactKey, PremultipliedImage> exactPixels;
    std::size_t exactArea = 0;
    SDL_Texture* ellipse = nullptr;
};

}  // namespace edgeball
