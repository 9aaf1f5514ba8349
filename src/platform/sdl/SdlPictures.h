#pragma once
// Pictures of sprites by name: <artDir>/<name>.png or .svg, loaded once per renderer.
// SVG art is rasterized at the size it is drawn at and redone when drawn much larger.
#include <array>
#include <set>
#include <string>
#include <unordered_map>

#include <SDL.h>

namespace edgeball {

struct Picture {
    SDL_Texture* texture = nullptr;  // an atlas page shared with other pictures, or its own texture
    SDL_Rect src{0, 0, 0, 0};        // where the picture sits in texture, in texture pixels
    int width = 0, height = 0;       // texture pixels (src.w, src.h)
    std::array<int, 4> slice{};      // nine-slice insets (left, top, right, bottom); all 0: stretched whole
    bool opaque = false;             // no transparent pixel: may be drawn without blending
    bool vector = false;             // rasterized from SVG
    std::string svg;                 // the SVG source, kept for rasterizing again
};

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, std::string artDir);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture, at least wantedWidth pixels wide if it is vector art; nullptr if it is
    // missing or unreadable (logged once per name).
    const Picture* Get(const std::string& name, int wantedWidth);

private:
    Picture Load(const std::string& name, int wantedWidth);
    bool Rasterize(Picture& picture, int width);

    SDL_Renderer* renderer;
    std::string dir;
    std::unordered_map<std::string, Picture> pictures;
};

}  // namespace edgeball
