#include "platform/sdl/StretchCache.h"

#include <algorithm>
#include <utility>

namespace edgeball {

namespace {

// Pixels all stretched copies may hold together (32 MB), and those made ahead (16 MB).
constexpr std::size_t kMaxPixels = 8u << 20;
constexpr std::size_t kMaxPreparedPixels = 4u << 20;

std::size_t AreaOf(const StretchCache::Key& key) {
    return static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h);
}

}  // namespace

std::size_t StretchCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.texture);
    for (int v : {k.src.x, k.src.y, k.src.w, k.src.h, k.slice, k.w, k.h, k.straight ? 1 : 0}) {
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    }
    return h;
}

StretchCache::StretchCache(SDL_Renderer* r) : renderer(r), targets(SDL_RenderTargetSupported(r) == SDL_TRUE) {}

std::size_t StretchCache::Entry::Pixels() const {
    return image.Pixels() + (straight ? static_cast<std::size_t>(straight->w) * static_cast<std::size_t>(straight->h) : 0);
}

StretchCache::Key StretchCache::SourceKey(SDL_Texture* texture, const SDL_Rect& src) {
    return {texture, src, 0, src.w, src.h, true};
}

// The entry for key, counted as asked for in this frame; nullptr when nothing may be made for
// it now (a key seen for the first time, unless atOnce).
StretchCache::Entry* StretchCache::Use(const Key& key, bool atOnce) {
    if (!targets || key.w <= 0 || key.h <= 0) return nullptr;
    if (recording) recording->push_back(key);
    auto it = entries.find(key);
    if (it == entries.end()) {
        it = entries.emplace(key, Entry{}).first;
        if (!atOnce) return nullptr;  // seen once: a size that changes every frame is never kept
    }
    it->second.used = true;
    return &it->second;
}

// Makes the entry's picture (or reads its pixels, without copies) when the cache has room.
void StretchCache::Fill(Entry& entry, const Key& key, const StretchParts* copies) {
    if (!entry.Empty() || pixels + AreaOf(key) > kMaxPixels) return;
    if (copies) entry.image = Make(key, *copies);
    else entry.straight.reset(ReadTexture(key.texture, key.src));
    pixels += entry.Pixels();
}

const PremultipliedImage* StretchCache::Get(const Key& key, const StretchParts& copies, bool atOnce) {
    Entry* entry = Use(key, atOnce);
    if (!entry) return nullptr;
    Fill(*entry, key, &copies);
    return entry->image.Empty() ? nullptr : &entry->image;
}

const SDL_Surface* StretchCache::Source(SDL_Texture* texture, const SDL_Rect& src) {
    const Key key = SourceKey(texture, src);
    Entry* entry = Use(key, true);
    if (!entry) return nullptr;
    Fill(*entry, key, nullptr);
    return entry->straight.get();
}

StretchCache::~StretchCache() {
    if (scratch) SDL_DestroyTexture(scratch);
}

// A target texture at least w x h, kept while pictures are made frame after frame (a new one
// costs more than the copy: its pixels are fresh memory).
bool StretchCache::UseScratch(int w, int h) {
    if (scratch && w <= scratchW && h <= scratchH) return true;
    if (scratch) SDL_DestroyTexture(scratch);
    scratchW = std::max(w, scratchW);
    scratchH = std::max(h, scratchH);
    scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scratchW, scratchH);
    if (!scratch) scratchW = scratchH = 0;
    return scratch != nullptr;
}

// The straight-alpha pixels of area of the texture, copied into the scratch texture's corner
// without blending or tint and read back; nullptr on failure.
SDL_Surface* StretchCache::ReadTexture(SDL_Texture* texture, const SDL_Rect& area) {
    if (!UseScratch(area.w, area.h)) return nullptr;
    SDL_Surface* read = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!read) return nullptr;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    bool done = false;
    if (SDL_SetRenderTarget(renderer, scratch) == 0) {
        const SDL_Rect corner{0, 0, area.w, area.h};
        SDL_RenderSetClipRect(renderer, &corner);
        done = SDL_RenderCopy(renderer, texture, &area, &corner) == 0 &&
               SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch) == 0;
        SDL_SetRenderTarget(renderer, before);
        SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    }
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, blend);
    if (done) return read;
    SDL_FreeSurface(read);
    return nullptr;
}

// Reads the part of the texture the copies take and stretches each copy onto the picture.
PremultipliedImage StretchCache::Make(const Key& key, const StretchParts& copies) {
    madeThisFrame = true;
    if (copies.count <= 0) return {};
    SDL_Rect area = copies.parts[0].from;
    for (const StretchPart& copy : copies) SDL_UnionRect(&area, &copy.from, &area);
    if (area.w <= 0 || area.h <= 0) return {};
    SDL_Surface* source = ReadTexture(key.texture, area);
    if (!source) return {};
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(key.texture, &mode);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    bool made = picture != nullptr;
    for (const StretchPart& copy : copies) {
        if (!made) break;
        if (copy.from.w <= 0 || copy.from.h <= 0 || copy.to.w <= 0 || copy.to.h <= 0) continue;
        SDL_Rect from{copy.from.x - area.x, copy.from.y - area.y, copy.from.w, copy.from.h};
        SDL_Rect to = copy.to;
        made = mode == SDL_ScaleModeNearest ? SDL_BlitScaled(source, &from, picture, &to) == 0
                                            : StretchLinear(source, from, picture, to);
    }
    SDL_FreeSurface(source);
    if (!made) {
        SDL_FreeSurface(picture);
        return {};
    }
    return PremultipliedImage::Adopt(picture);
}

// The entry to make ahead for key; nullptr when it is prepared already or does not fit.
StretchCache::Entry* StretchCache::ToPrepare(const Key& key) {
    if (!targets || key.w <= 0 || key.h <= 0) return nullptr;
    auto it = entries.find(key);
    if (it != entries.end() && it->second.prepared) return nullptr;
    if (preparedPixels + AreaOf(key) > kMaxPreparedPixels) return nullptr;
    if (it == entries.end()) it = entries.emplace(key, Entry{{}, nullptr, false, false}).first;
    return &it->second;
}

void StretchCache::Prepare(const Key& key, const StretchParts& copies) {
    Entry* entry = ToPrepare(key);
    if (!entry) return;
    Fill(*entry, key, &copies);
    if (entry->Empty()) return;
    entry->prepared = true;
    preparedPixels += entry->Pixels();
}

void StretchCache::PrepareSource(SDL_Texture* texture, const SDL_Rect& src) {
    const Key key = SourceKey(texture, src);
    Entry* entry = ToPrepare(key);
    if (!entry) return;
    Fill(*entry, key, nullptr);
    if (entry->Empty()) return;
    entry->prepared = true;
    preparedPixels += entry->Pixels();
}

void StretchCache::ForgetPrepared() {
    for (auto& [key, entry] : entries) entry.prepared = false;
    preparedPixels = 0;
}

void StretchCache::Keep(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
        auto it = entries.find(key);
        if (it != entries.end()) it->second.used = true;
    }
}

void StretchCache::EndFrame() {
    if (!madeThisFrame && scratch) {
        SDL_DestroyTexture(scratch);
        scratch = nullptr;
        scratchW = scratchH = 0;
    }
    madeThisFrame = false;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.used || it->second.prepared) {
            it->second.used = false;
            ++it;
            continue;
        }
        pixels -= it->second.Pixels();
        it = entries.erase(it);
    }
}

void StretchCache::Clear() {
    entries.clear();
    pixels = 0;
    preparedPixels = 0;
    if (scratch) SDL_DestroyTexture(scratch);
    scratch = nullptr;
    scratchW = scratchH = 0;
}

}  // namespace edgeball
