#pragma once
// Stretched copies kept at their exact output size, premultiplied for our own blending on the
// software renderer. SDL stretches with linear filtering pixel by pixel, many times slower
// than a plain copy, and a blended stretch (or one with a tint) even goes through a temporary
// copy of the whole texture it reads: a picture drawn at the same size frame after frame (a
// background, a button) is stretched once without blending and then blended one to one. The
// same cache keeps translucent pictures at their own size (a stretch to w x h of src).
// Pictures are made by our own linear stretch (the pixels SDL's gives) from the texture's
// pixels, read back once; only textures that filter by the nearest pixel use SDL's stretch.
// It also keeps pictures' own pixels as they are (straight alpha), for nine-slices that are
// stretched as they are blended: those cost a small picture's memory at any size drawn.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/sdl/SoftwareBlend.h"

namespace edgeball {

class StretchCache {
public:
    // What is stretched: a texture's source rect (and the insets of a nine-slice) drawn w x h,
    // or (straight) the source rect's own pixels.
    struct Key {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{0, 0, 0, 0};
        int slice = 0;  // insets packed, 0 for a plain stretch
        int w = 0, h = 0;
        bool straight = false;
        bool operator==(const Key& o) const {
            return texture == o.texture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
                   src.h == o.src.h && slice == o.slice && w == o.w && h == o.h && straight == o.straight;
        }
    };

    // Draws on renderer, which must outlive the cache.
    explicit StretchCache(SDL_Renderer* renderer);
    ~StretchCache();
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    // The stretched picture for key, made of copies (parts of the texture, in texture pixels,
    // onto a w x h picture that starts transparent, without blending or tint) at once when
    // atOnce, else when key was asked for in the frame before too; nullptr until then, when the
    // cache is full or the renderer has no targets (the texture's pixels are read through one).
    const PremultipliedImage* Get(const Key& key, const StretchParts& copies, bool atOnce);
    // The straight-alpha ARGB8888 pixels of src of texture, read at once and kept as pictures
    // are; nullptr when the cache is full or the renderer has no targets.
    const SDL_Surface* Source(SDL_Texture* texture, const SDL_Rect& src);
    // Makes key's picture (or src's pixels) ahead and keeps it, asked for or not, until
    // ForgetPrepared; nothing when prepared pictures fill their share of the cache.
    void Prepare(const Key& key, const StretchParts& copies);
    void PrepareSource(SDL_Texture* texture, const SDL_Rect& src);
    // Prepared pictures from now on go when a frame does not ask for them.
    void ForgetPrepared();
    // Forgets what was not asked for during the frame that ends, unless prepared (and the
    // texture copies are painted in, when none was made).
    void EndFrame();
    // Forgets every picture, prepared or not: the textures they were made from may be gone.
    void Clear();
    // Adds the keys asked for from now on to *into (nullptr: no longer).
    void Record(std::vector<Key>* into) { recording = into; }
    // Counts keys as asked for in this frame: their pictures are still shown, kept as pixels.
    void Keep(const std::vector<Key>& keys);
    std::size_t Pixels() const { return pixels; }

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct FreeSurface {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct Entry {
        PremultipliedImage image;
        std::unique_ptr<SDL_Surface, FreeSurface> straight;
        bool used = true;
        bool prepared = false;
        bool Empty() const { return image.Empty() && !straight; }
        std::size_t Pixels() const;
    };
    static Key SourceKey(SDL_Texture* texture, const SDL_Rect& src);
    Entry* Use(const Key& key, bool atOnce);
    Entry* ToPrepare(const Key& key);
    void Fill(Entry& entry, const Key& key, const StretchParts* copies);
    PremultipliedImage Make(const Key& key, const StretchParts& copies);
    SDL_Surface* ReadTexture(SDL_Texture* texture, const SDL_Rect& area);
    bool UseScratch(int w, int h);

    SDL_Renderer* renderer;
    bool targets;
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::size_t pixels = 0;
    std::vector<Key>* recording = nullptr;
    std::size_t preparedPixels = 0;
    SDL_Texture* scratch = nullptr;  // textures are read through its top left corner
    int scratchW = 0, scratchH = 0;
    bool madeThisFrame = false;
};

}  // namespace edgeball
