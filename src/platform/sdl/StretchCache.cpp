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
    for (int v : {k.src.x, k.src.y, k.src.w, k.src.h, k.slice, k.w, k.h}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

StretchCache::StretchCache(SDL_Renderer* r) : renderer(r), targets(SDL_RenderTargetSupported(r) == SDL_TRUE) {}

const PremultipliedImage* StretchCache::Get(const Key& key, const std::function<void()>& paint, bool atOnce) {
    if (!targets || key.w <= 0 || key.h <= 0) return nullptr;
    if (recording) recording->push_back(key);
    auto it = entries.find(key);
    if (it == entries.end()) {
        it = entries.emplace(key, Entry{}).first;
        if (!atOnce) return nullptr;  // seen once: a size that changes every frame is never kept
    }
    Entry& entry = it->second;
    entry.used = true;
    if (entry.image.Empty() && pixels + AreaOf(key) <= kMaxPixels) {
        entry.image = Make(key, paint);
        pixels += entry.image.Pixels();
    }
    return entry.image.Empty() ? nullptr : &entry.image;
}

StretchCache::~StretchCache() {
    if (scratch) SDL_DestroyTexture(scratch);
}

// A target texture at least w x h, kept while copies are made frame after frame (a new one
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

// Paints into the scratch texture's corner and reads it back.
PremultipliedImage StretchCache::Make(const Key& key, const std::function<void()>& paint) {
    madeThisFrame = true;
    if (!UseScratch(key.w, key.h)) return {};
    SDL_Surface* read = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!read) return {};
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    bool painted = false;
    if (SDL_SetRenderTarget(renderer, scratch) == 0) {
        const SDL_Rect corner{0, 0, key.w, key.h};
        SDL_RenderSetClipRect(renderer, &corner);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer, &corner);
        paint();
        painted = SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch) == 0;
        SDL_SetRenderTarget(renderer, before);
        SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    }
    if (!painted) {
        SDL_FreeSurface(read);
        return {};
    }
    return PremultipliedImage::Adopt(read);
}

void StretchCache::Prepare(const Key& key, const std::function<void()>& paint) {
    if (!targets || key.w <= 0 || key.h <= 0) return;
    auto it = entries.find(key);
    if (it != entries.end() && it->second.prepared) return;
    const std::size_t area = AreaOf(key);
    if (preparedPixels + area > kMaxPreparedPixels) return;
    if (it == entries.end()) {
        if (pixels + area > kMaxPixels) return;
        PremultipliedImage image = Make(key, paint);
        if (image.Empty()) return;
        pixels += image.Pixels();
        it = entries.emplace(key, Entry{std::move(image), false, false}).first;
    }
    if (it->second.image.Empty()) return;
    it->second.prepared = true;
    preparedPixels += it->second.image.Pixels();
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
        pixels -= it->second.image.Pixels();
        it = entries.erase(it);
    }
}

}  // namespace edgeball
