#pragma once
// White antialiased discs made once per renderer and tinted when drawn: the corners of
// rounded rectangles (a disc of exactly twice the corner radius, copied a quarter at a time
// without scaling), circles at their exact size, and ellipses of any size (one large disc,
// scaled).
#include <map>

#include <SDL.h>

namespace edgeball {

class ShapeSprites {
public:
    explicit ShapeSprites(SDL_Renderer* renderer) : renderer(renderer) {}
    ~ShapeSprites();
    ShapeSprites(const ShapeSprites&) = delete;
    ShapeSprites& operator=(const ShapeSprites&) = delete;

    // A disc exactly diameter pixels wide; nullptr when it cannot be made (or too many
    // sizes are made already).
    SDL_Texture* Disc(int diameter);
    // The large disc ellipses are scaled from, and its side in pixels.
    SDL_Texture* Ellipse();
    static constexpr int kEllipseSide = 256;

private:
    static constexpr std::size_t kMaxDiscs = 48;
    SDL_Texture* MakeDisc(int diameter, SDL_ScaleMode scaleMode);

    SDL_Renderer* renderer;
    std::map<int, SDL_Texture*> discs;
    SDL_Texture* ellipse = nullptr;
};

}  // namespace edgeball
