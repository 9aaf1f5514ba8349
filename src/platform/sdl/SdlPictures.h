#pragma once
// Pictures of sprites by name, from the baked texture atlases: manifest.json names each
// picture's page and rectangle; a page is loaded the first time one of its pictures is asked
// for, or decoded in the background when one is warmed (a scene's panels about to be used).
// Pages that carry a backdrop (an opaque picture over most of the screen) belong to one scene
// each and are not warmed: the scene that shows one loads it, and one goes once another is
// on show (KeepNotedBackdrops), so memory holds only the backdrops on show. A name the
// manifest lacks is loaded from <artDir>/<name>.png or .svg (art being drawn), its SVG
// rasterized at the size it is drawn at and redone when drawn much larger.
#include <array>
#include <cstddef>
#include <future>
#include <string>
#include <unordered_map>
#include <utility>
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

// Starts reading the manifest of the atlases FindAtlasDir(artDir) finds on a background thread;
// the next PictureCache of that folder takes it instead of reading it itself.
void ReadManifestAhead(const std::string& artDir);

// Page files (paths) being decoded on background threads.
using PageDecodes = std::vector<std::pair<std::string, std::future<SDL_Surface*>>>;
// Starts decoding each path on a thread of its own; needs no renderer. With a cacheDir, a page
// is read from its decoded copy there when that copy is of the page as it is now (reading is
// several times quicker than decoding), and the copy is made otherwise; copies of pages not
// asked for are removed.
PageDecodes DecodePagesAhead(const std::vector<std::string>& paths, const std::string& cacheDir = {});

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

    // Gets the picture ready to be drawn without stalling a frame: its atlas page decoded in
    // the background (unless it carries a backdrop); pictures of their own are loaded now.
    // The picture when it is ready to draw already, else nullptr.
    const Picture* Warm(const std::string& name, int wantedWidth);
    // Makes one page decoded in the background a texture (a few milliseconds of this thread,
    // so at most one a frame); false when none was waiting.
    bool FinishOneDecoded();
    // Whether the page of name (or of any picture, when name is empty) is being decoded.
    bool Decoding(const std::string& name = {}) const;
    // Takes over pages DecodePagesAhead started, so that asking for one waits for it.
    void Adopt(PageDecodes decodes);
    // The files of the pages loaded so far (paths), in the order they were loaded.
    const std::vector<std::string>& LoadedPages() const { return loadedPages; }

    // The folder whose manifest is used; empty when pictures come from the art folder only.
    const std::string& AtlasDir() const { return atlasDir; }

    // Counts name's page as a backdrop on show in the frame being drawn, when it is a backdrop page.
    void NoteBackdrop(const std::string& name);
    // Ends the noting: when a backdrop page was noted, the loaded backdrop pages that were not
    // go (a match on its own court lets the lobby's court go). The backdrop page noted first,
    // or -1 when none was; *released tells whether a page went. Pictures got before a release
    // must not be drawn any more.
    int KeepNotedBackdrops(bool* released);
    // Bytes of the atlas pages loaded now (four a pixel).
    std::size_t PageBytes() const;

private:
    struct AtlasPage {
        std::string file;
        SDL_Texture* texture = nullptr;
        bool tried = false;
        bool backdrop = false;
        double usedArea = 0.0, backdropArea = 0.0;  // of its pictures, in texture pixels
        std::future<SDL_Surface*> decoding;   // valid while decoded in the background
        bool noted = false;                   // a backdrop on show in this frame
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
    void FinishDecoded();
    bool FromAtlas(const std::string& name, Picture& picture);
    Picture Load(const std::string& name, int wantedWidth);
    bool Rasterize(Picture& picture, int width);
    void Release(AtlasPage& page);

    SDL_Renderer* renderer;
    std::string dir;
    std::string atlasDir;
    std::vector<AtlasPage> pages;
    std::unordered_map<std::string, AtlasPlace> atlas;
    std::unordered_map<std::string, Picture> pictures;
    std::vector<std::string> loadedPages;
    int firstNoted = -1;
};

}  // namespace edgeball
