#include "platform/sdl/StretchCache.h"

namespace edgeball {

namespace {

// Texture pixels all stretched copies may hold together (32 MB).
constexpr std::size_t kMaxPixels = 8u << 20;

}  // namespace

std::size_t StretchCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.texture);
    for (int v : {k.src.x, k.src.y, k.src.w, k.src.h, k.slice, k.w, k.h}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

StretchCache::StretchCache(SDL_Renderer* r) : renderer(r), targets(SDL_RenderTargetSupported(r) == SDL_TRUE) {}

StretchCache::~StretchCache() {
    for (auto& [key, entry] : entries) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* StretchCache::Get(const Key& key, const std::function<void()>& paint) {
    if (!targets || key.w <= 0 || key.h <= 0) return nullptr;
    if (recording) recording->push_back(key);
    auto it = entries.find(key);
    if (it == entries.end()) {
        entries.emplace(key, Entry{});  // seen once: a size that changes every frame is never kept
        return nullptr;
    }
    it->second.used = true;
    if (!it->second.texture) it->second.texture = Make(key, paint);
    return it->second.texture;
}

SDL_Texture* StretchCache::Make(const Key& key, const std::function<void()>& paint) {
    const std::size_t size = static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h);
    if (pixels + size > kMaxPixels) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
    if (!texture) return nullptr;
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    if (SDL_SetRenderTarget(renderer, texture) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    paint();
    SDL_SetRenderTarget(renderer, before);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    pixels += size;
    return texture;
}

void StretchCache::Keep(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
        auto it = entries.find(key);
        if (it != entries.end()) it->second.used = true;
    }
}

void StretchCache::EndFrame() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        if (it->second.texture) {
            SDL_DestroyTexture(it->second.texture);
            pixels -= static_cast<std::size_t>(it->first.w) * static_cast<std::size_t>(it->first.h);
        }
        it = entries.erase(it);
    }
}

}  // namespace edgeball
