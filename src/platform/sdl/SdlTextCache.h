#pragma once
// Rasterized texts: a marked-up text is laid out and drawn once into a texture, kept while it
// is in use (least recently used ones go first), so a UI of many texts costs one copy each.
// Texts are found by content (text, size, scale, colour, alignment, weight, wrap width)
// without building a key, so a frame of known texts allocates nothing.
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include <SDL.h>

#include "platform/runtime/DrawList.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SoftwareBlend.h"

namespace edgeball {

struct TextImage {
    SDL_Texture* texture = nullptr;   // nullptr when there is nothing to draw, or pixels are kept instead
    int width = 0, height = 0;        // output pixels
    PremultipliedImage pixels;        // when kept for our own blending
    bool Drawable() const { return texture || !pixels.Empty(); }
};

class TextCache {
public:
    static constexpr std::size_t kMaxEntries = 1024;
    static constexpr std::size_t kMaxPixels = 6u << 20;   // 24 MB of texture

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Texts from now on kept as premultiplied pixels instead of textures (for a surface
    // target, where we blend them ourselves).
    void KeepPixels(bool on) { keepPixels = on; }
    // The text of a command at `scale` output pixels per logical pixel, colour alpha left out
    // (the caller applies it); the command's alignment orders the lines inside the image.
    const TextImage& Get(const DrawCommand& command, float scale);
    // The same text as a texture, made from its pixels when only those are kept (for the
    // renderer to turn it); nullptr when there is nothing to draw.
    SDL_Texture* Texture(const DrawCommand& command, float scale);
    std::size_t Size() const { return entries.size(); }
    // Texture pixels held (four bytes each).
    std::size_t Pixels() const { return pixels; }
    // How many texts have been rasterized so far.
    std::size_t RasterizedCount() const { return rasterized; }

private:
    struct Key {
        std::string text;
        int fontSize = 0, scaleMilli = 0, wrapWidth = 0;
        Uint8 r = 0, g = 0, b = 0;
        TextAlign align = TextAlign::Center;
        bool bold = false;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::size_t hash = 0;
        TextImage image;
    };

    TextImage Rasterize(const DrawCommand& command, float scale);
    void Evict();
    void Forget(const Entry& entry);
    void Destroy(Entry& entry);

    SDL_Renderer* renderer;
    FontSet fonts;
    std::list<Entry> entries;  // most recently used first
    std::unordered_multimap<std::size_t, std::list<Entry>::iterator> index;
    std::size_t pixels = 0;
    std::size_t rasterized = 0;
    bool warnedNoFont = false;
    bool keepPixels = false;
};

// Output pixel size of a logical font size at a scale, clamped to what the font cache opens.
int PixelFontSize(int logicalSize, float scale);

}  // namespace edgeball
