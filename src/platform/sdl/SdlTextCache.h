#pragma once
// Rasterized texts: a marked-up text is laid out and drawn once into a texture, kept while it
// is in use (least recently used ones go first), so a UI of many texts costs one copy each.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include <SDL.h>

#include "platform/runtime/DrawList.h"
#include "platform/sdl/SdlFonts.h"

namespace edgeball {

struct TextImage {
    SDL_Texture* texture = nullptr;   // nullptr when there is nothing to draw
    int width = 0, height = 0;        // output pixels
};

class TextCache {
public:
    static constexpr std::size_t kMaxEntries = 256;
    static constexpr std::size_t kMaxPixels = 16u << 20;

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text of a command at `scale` output pixels per logical pixel, colour alpha left out
    // (the caller applies it); the command's alignment orders the lines inside the image.
    const TextImage& Get(const DrawCommand& command, float scale);
    std::size_t Size() const { return entries.size(); }
    // How many texts have been rasterized so far.
    std::size_t RasterizedCount() const { return rasterized; }

private:
    struct Entry {
        std::string key;
        TextImage image;
    };

    TextImage Rasterize(const DrawCommand& command, float scale);
    void Evict();

    SDL_Renderer* renderer;
    FontSet fonts;
    std::list<Entry> entries;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
    std::size_t pixels = 0;
    std::size_t rasterized = 0;
    bool warnedNoFont = false;
};

// Output pixel size of a logical font size at a scale, clamped to what the font cache opens.
int PixelFontSize(int logicalSize, float scale);

}  // namespace edgeball
