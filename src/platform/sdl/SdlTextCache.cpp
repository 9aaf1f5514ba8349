/*
 * Turns the text of a draw command into an image and keeps it for later frames. Get hashes the
 * properties that affect the image, looks them up in index and moves a match to the front of
 * entries; a miss is laid out, drawn and put in front, after which Evict trims from the back.
 * Texture builds on Get and relies on that front position. The running total in pixels has to
 * equal the summed Weight of the entries, so whatever gives an image more pixels must add to it.
 */
#include "platform/sdl/SdlTextCache.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/runtime/Markup.h"

namespace edgeball {

namespace {

constexpr int kMaxImageSide = 4096;

// Clamped before the cast, which would wrap a value above 255; 0.5 gives 127.5, rounded to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

float AlignFactor(TextAlign align) {
    return align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? 0.5f : 1.0f;
}

SDL_Surface* NewTransparentSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

}  // namespace

int PixelFontSize(int logicalSize, float scale) {
    float px = static_cast<float>(logicalSize) * scale;
    // std::clamp lets NaN through, and rounding NaN to an integer gives no usable size. An
    // infinite size also ends at 3 here, not at 512.
    if (!std::isfinite(px)) px = 3.0f;
    return static_cast<int>(std::lround(std::clamp(px, 3.0f, 512.0f)));
}

TextCache::TextCache(SDL_Renderer* r) : renderer(r) {}

// The entries own their textures, and SDL frees a renderer's textures along with it, so the cache
// has to go before the renderer does.
TextCache::~TextCache() {
    for (Entry& e : entries) Destroy(e);
}

namespace {

float WrapWidth(const DrawCommand& c, float scale) {
    return c.wrap && c.rect.size.x > 0.0f ? c.rect.size.x * scale : 0.0f;
}

void Mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

// Pixels an image holds: its texture's and its kept pixels.
std::size_t Weight(const TextImage& image) {
    const std::size_t area = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    return (image.texture ? area : 0) + image.pixels.Pixels();
}

}  // namespace

const TextImage& TextCache::Get(const DrawCommand& command, float scale) {
    const float wrapWidth = WrapWidth(command, scale);
    Key probe;  // every field but the text, which is compared in place
    probe.fontSize = command.fontSize;
    // Thousandths make the scale comparable as an integer: 1.25 and 1.2504 both become 1250 and
    // share one image.
    probe.scaleMilli = static_cast<int>(std::lround(scale * 1000.0f));
    // The cap keeps a huge wrap width within the range of int.
    probe.wrapWidth = static_cast<int>(std::lround(std::min(wrapWidth, 1e6f)));
    probe.r = Channel(command.color.r), probe.g = Channel(command.color.g), probe.b = Channel(command.color.b);
    probe.align = command.align;
    probe.bold = command.bold;
    std::size_t hash = std::hash<std::string_view>{}(command.text);
    for (int v : {probe.fontSize, probe.scaleMilli, probe.wrapWidth, probe.r * 65536 + probe.g * 256 + probe.b,
                  static_cast<int>(probe.align) * 2 + (probe.bold ? 1 : 0)}) {
        Mix(hash, static_cast<std::size_t>(v));
    }
    auto [from, to] = index.equal_range(hash);
    // Different texts can have the same hash, so each candidate is compared field by field.
    for (auto it = from; it != to; ++it) {
        const Key& k = it->second->key;
        if (k.text == command.text && k.fontSize == probe.fontSize && k.scaleMilli == probe.scaleMilli &&
            k.wrapWidth == probe.wrapWidth && k.r == probe.r && k.g == probe.g && k.b == probe.b &&
            k.align == probe.align && k.bold == probe.bold) {
            // Splicing relinks the list node without moving it, so the iterators held in index
            // stay valid.
            entries.splice(entries.begin(), entries, it->second);
            return it->second->image;
        }
    }
    probe.text = command.text;
    // An empty result is stored too, so a text that could not be drawn is not tried again while
    // its entry lasts.
    entries.push_front(Entry{std::move(probe), hash, Rasterize(command, scale)});
    index.emplace(hash, entries.begin());
    pixels += Weight(entries.front().image);
    Evict();
    return entries.front().image;
}

SDL_Texture* TextCache::Texture(const DrawCommand& command, float scale) {
    Get(command, scale);  // now the first entry
    TextImage& image = entries.front().image;
    if (image.texture || image.pixels.Empty()) return image.texture;
    // SDL_BLENDMODE_BLEND multiplies colour by alpha itself, so the texture needs pixels that are
    // not premultiplied.
    if (SDL_Surface* straight = image.pixels.Straight()) {
        image.texture = SDL_CreateTextureFromSurface(renderer, straight);
        SDL_FreeSurface(straight);
    }
    if (!image.texture) return nullptr;
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    // Weight counts the texture from now on, so the total grows by the same area that Evict will
    // later subtract.
    pixels += static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    Evict();
    return entries.front().image.texture;
}

void TextCache::Destroy(Entry& entry) {
    if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
    entry.image.texture = nullptr;
}

void TextCache::Forget(const Entry& entry) {
    auto [from, to] = index.equal_range(entry.hash);
    for (auto it = from; it != to; ++it) {
        // Entries with equal hashes sit side by side in index; the address tells which one is
        // meant.
        if (&*it->second == &entry) {
            index.erase(it);
            return;
        }
    }
}

void TextCache::Evict() {
    // The front entry survives even when it is over the limit alone, as 4096 x 2048 pixels would
    // be, so the reference Get returns outlives this call.
    while (entries.size() > 1 && (entries.size() > kMaxEntries || pixels > kMaxPixels)) {
        Entry& last = entries.back();
        // Weighed before Destroy, because Weight leaves out a texture that is already null. Forget
        // needs the entry alive, so it comes before pop_back.
        pixels -= Weight(last.image);
        Destroy(last);
        Forget(last);
        entries.pop_back();
    }
}

TextImage TextCache::Rasterize(const DrawCommand& command, float scale) {
    ++rasterized;
    if (!fonts.Available()) {
        if (!warnedNoFont) spdlog::error("no font available: texts are not drawn");
        warnedNoFont = true;
        return {};
    }
    // Alpha stays 1 because the key holds none: a fading text keeps using one image.
    Color base{command.color.r, command.color.g, command.color.b, 1.0f};
    // Splitting, layout and drawing below all go through fonts, so the weight is set before any of
    // them.
    fonts.SetBold(command.bold);
    std::vector<LayoutRun> runs;
    for (const MarkupRun& run : ParseMarkup(command.text, command.fontSize, base)) {
        int px = PixelFontSize(run.size, scale);
        if (run.lineBreak) {
            runs.push_back(LayoutRun{"", px, run.color, 0, true});
            continue;
        }
        for (LayoutRun& piece : fonts.SplitByFace(run.text, px, run.color)) runs.push_back(std::move(piece));
    }
    float wrapWidth = WrapWidth(command, scale);
    TextBlock block = LayoutText(runs, wrapWidth, fonts);
    // Rounded up so that a block 100.2 wide gets 101 columns; the blits clip whatever lies beyond
    // the cap.
    int w = std::min(static_cast<int>(std::ceil(block.width)), kMaxImageSide);
    int h = std::min(static_cast<int>(std::ceil(block.height)), kMaxImageSide);
    if (w <= 0 || h <= 0) return {};
    SDL_Surface* surface = NewTransparentSurface(w, h);
    if (!surface) return {};
    float align = AlignFactor(command.align);
    for (const LayoutLine& line : block.lines) {
        float offset = (block.width - line.width) * align;
        for (const PlacedRun& run : line.runs) {
            TTF_Font* font = fonts.Get(run.face, run.size);
            if (!font) continue;
            SDL_Color color{Channel(run.color.r), Channel(run.color.g), Channel(run.color.b), Channel(run.color.a)};
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), color);
            if (!glyphs) continue;
            // Copies the glyphs' colour and alpha as they are; blending onto the transparent
            // surface would alter the colour at soft edges.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect dst{static_cast<int>(std::lround(offset + run.x)), static_cast<int>(std::lround(run.y)), glyphs->w,
                         glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, surface, &dst);
            SDL_FreeSurface(glyphs);
        }
    }
    TextImage image{nullptr, w, h, {}};
    if (keepPixels) {
        image.pixels = PremultipliedImage(surface);
    } else {
        image.texture = SDL_CreateTextureFromSurface(renderer, surface);
        if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace edgeball
