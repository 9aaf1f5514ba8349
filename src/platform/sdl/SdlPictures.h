#pragma once
// Pictures of sprites by name, from the baked texture atlases: manifest.json names each
// picture's page and rectangle; a page is loaded the first time one of its pictures is asked
// for. A name the manifest lacks is loaded from <artDir>/<name>.png or .svg (art being drawn),
// its SVG rasterized at the size it is drawn at and redone when drawn much larger.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

namespace edgeball {

struct Picture {
    SDL_Texture* texture = nullptr;  // an atlas page shared with other pictures, or its own texture
    SDL_Rect src{0, 0, 0, 0};        // where the picture sits in texture, in texture pixels
    int width = 0, height = 0;       // texture pixels (src.w, src.h)
    std::array<int, 4> slice{};      // nine-slice insets (left, top, right, bottom); all 0: stretched whole
    bool opaque = false;             // no transparent pixel: may be drawn without blending
    float scale = 1.0f;              // texture pixels per logical pixel of the drawing
    bool vector = false;             // rasterized from SVG
    std::string svg;                 // the SVG source, kept for rasterizing again
};

// Where the baked atlases are: <assets>/atlas beside the art folder if it holds a
// manifest.json, else the build tree's bake; empty when neither has one.
std::string FindAtlasDir(const std::string& artDir);

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, std::string artDir);
    // With the atlases of atlasDir (none when empty) instead of the ones FindAtlasDir finds.
    PictureCache(SDL_Renderer* renderer, std::string artDir, const std::string& atlasDir);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture, at least wantedWidth pixels wide if it is vector art; nullptr if it is
    // missing or unreadable (logged once per name).
    const Picture* Get(const std::string& name, int wantedWidth);

    // The folder whose manifest is used; empty when pictures come from the art folder only.
    const std::string& AtlasDir() const { return atlasDir; }

private:
    struct AtlasPage {
        std::string file;
        SDL_Texture* texture = nullptr;
        bool tried = false;
    };
    struct AtlasPlace {
        int page = 0;
        SDL_Rect src{0, 0, 0, 0};
        std::array<int, 4> slice{};
        bool opaque = false;
        float scale = 1.0f;
    };

    void LoadManifest(const std::string& dir);
    SDL_Texture* PageTexture(int page);
    bool FromAtlas(const std::string& name, Picture& picture);
    Picture Load(const std::string& name, int wantedWidth);
    bool Rasterize(Picture& picture, int width);

    SDL_Renderer* renderer;
    std::string dir;
    std::string atlasDir;
    std::vector<AtlasPage> pages;
    std::unordered_map<std::string, AtlasPlace> atlas;
    std::unordered_map<std::string, Picture> pictures;
};

}  // namespace edgeball
