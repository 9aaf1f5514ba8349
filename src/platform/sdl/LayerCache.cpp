#include "platform/sdl/LayerCache.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/SoftwareBlend.h"

namespace edgeball {

namespace {

// A single draw is kept on its own only when it is this many tiles large.
constexpr int kMinSingleDrawTiles = 16;
// Frames a run must have been drawn the same before it becomes a layer: what changes every
// few frames (a player's pose) is not rebuilt again and again.
constexpr int kLayerAge = 2;
// A kept background is repaired where at most this many of its draws changed, together
// covering at most 1 / kRepairShare of the screen.
constexpr std::size_t kMaxRepairs = 32;
constexpr std::size_t kRepairShare = 3;
// Stretched copies a kept background may list before it is painted afresh.
constexpr std::size_t kMaxKeptStretched = 1024;
// Margin around a draw's bounds for edges that filtering and rounding may reach.
constexpr int kBoundsMargin = 2;

bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameVec(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }

// Every field, exactly.
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && SameVec(a.rect.center, b.rect.center) && SameVec(a.rect.size, b.rect.size) &&
           a.rotationDeg == b.rotationDeg && SameColor(a.color, b.color) && a.flipX == b.flipX &&
           a.shape == b.shape && a.fillAmount == b.fillAmount && a.fontSize == b.fontSize && a.align == b.align &&
           a.bold == b.bold && a.wrap == b.wrap && SameVec(a.lineTo, b.lineTo) && a.lineWidth == b.lineWidth &&
           a.sprite == b.sprite && a.text == b.text;
}

// FNV-1a over the fields SameCommand compares.
class Hasher {
public:
    void Add(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Add(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);  // std::bit_cast is missing from the browser build's library
        Add(bits);
    }
    void Add(const std::string& s) {
        for (char c : s) Byte(static_cast<std::uint8_t>(c));
        Add(static_cast<std::uint32_t>(s.size()));
    }
    std::uint64_t Value() const { return hash; }

private:
    void Byte(std::uint8_t b) { hash = (hash ^ b) * 0x100000001B3ull; }
    std::uint64_t hash = 0xCBF29CE484222325ull;
};

std::uint64_t HashOf(const DrawCommand& c) {
    Hasher h;
    h.Add(static_cast<std::uint32_t>(c.kind));
    for (float v : {c.rect.center.x, c.rect.center.y, c.rect.size.x, c.rect.size.y, c.rotationDeg, c.color.r, c.color.g,
                    c.color.b, c.color.a, c.fillAmount, c.lineTo.x, c.lineTo.y, c.lineWidth}) {
        h.Add(v);
    }
    h.Add(static_cast<std::uint32_t>(c.shape) | static_cast<std::uint32_t>(c.align) << 8 |
          static_cast<std::uint32_t>(c.flipX) << 16 | static_cast<std::uint32_t>(c.bold) << 17 |
          static_cast<std::uint32_t>(c.wrap) << 18);
    h.Add(static_cast<std::uint32_t>(c.fontSize));
    h.Add(c.sprite);
    h.Add(c.text);
    return h.Value();
}

// Channels above the alpha (rounding in some of SDL's blitters) brought down to it.
std::uint32_t Premultiplied(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    std::uint32_t r = std::min((p >> 16) & 0xFFu, a), g = std::min((p >> 8) & 0xFFu, a), b = std::min(p & 0xFFu, a);
    return a << 24 | r << 16 | g << 8 | b;
}

// A premultiplied pixel from the same draws over black and over white: its alpha from the
// channel letting the least of the white through, so no channel exceeds it.
std::uint32_t FromBlackAndWhite(std::uint32_t black, std::uint32_t white) {
    std::uint32_t through = 255;
    for (int shift : {0, 8, 16}) {
        std::uint32_t b = (black >> shift) & 0xFFu, w = (white >> shift) & 0xFFu;
        through = std::min(through, w > b ? w - b : 0u);
    }
    return (255u - through) << 24 | (black & 0x00FFFFFFu);
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

}  // namespace

LayerCache::LayerCache(Painting p) : painting(std::move(p)) {}

void LayerCache::Clear() {
    background = Background{};
    surfaceIsBackground = false;
    layers.clear();
    layerBytes = 0;
    previous.clear();
    previousHashes.clear();
    previousAges.clear();
    previousFirst = 0;
}

void LayerCache::Reset(SDL_Surface* surface, const SDL_Rect& area) {
    const bool same = surface == target && area.x == screen.x && area.y == screen.y && area.w == screen.w &&
                      area.h == screen.h;
    if (same) return;
    Clear();
    target = surface;
    screen = area;
}

std::uint32_t* LayerCache::Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch);
}

void LayerCache::Paint(const DrawList& list, std::size_t first, bool covered, SDL_Surface* surface,
                       const SDL_Rect& area) {
    Reset(surface, area);
    const std::vector<DrawCommand>& commands = list.commands;
    hashes.resize(commands.size());
    for (std::size_t i = first; i < commands.size(); ++i) hashes[i] = HashOf(commands[i]);
    MarkStable(commands, first);
    const std::size_t kept = KeptBackground(list, first, covered);
    std::size_t backgroundEnd = StableEnd(first + kept, commands.size());
    if (covered && FewChanges(commands, backgroundEnd)) backgroundEnd = commands.size();
    Plan(commands, backgroundEnd);
    bool scribbled = false;
    for (Layer& layer : layers) {
        if (layer.built) continue;
        Build(layer);  // on the surface, before this frame is painted over it
        scribbled = true;
    }
    PaintBackground(list, first, covered, kept, backgroundEnd, scribbled);
    for (const Step& step : steps) {
        if (step.layer < 0) Draw(commands, step.begin, step.end);
        else Composite(layers[static_cast<std::size_t>(step.layer)]);
    }
    surfaceIsBackground = steps.empty() && backgroundEnd == commands.size() && !background.commands.empty();
    ForgetAgesOfKept(first, backgroundEnd);
    EndFrame(list, first);
}

// The kept background put back (repaired where needed) or painted, then the draws after it
// that join it, and the whole kept again when it grew.
void LayerCache::PaintBackground(const DrawList& list, std::size_t first, bool covered, std::size_t kept,
                                 std::size_t end, bool scribbled) {
    if (kept > 0) {
        painting.keep(background.stretched);
        const bool noBars = screen.x == 0 && screen.y == 0 && screen.w == target->w && screen.h == target->h;
        const bool inPlace = surfaceIsBackground && !scribbled && noBars;
        Repair(inPlace);
        if (!inPlace) {
            painting.clear(true);
            painting.flush();
            CopyRows(screen, background.pixels.data(), screen.w, Row(screen.y) + screen.x, target->pitch / 4);
        }
    } else {
        painting.clear(covered);
        background.stretched.clear();
    }
    painting.record(&background.stretched);
    Draw(list.commands, first + kept, end);
    painting.record(nullptr);
    if (end > first + kept) SaveBackground(list, first, end, covered);
    else if (kept == 0) background.commands.clear();
}

// What came from kept pixels counts as new should it be drawn again: the frame where it
// changes paints like one without the cache, and it is kept again only frames later.
void LayerCache::ForgetAgesOfKept(std::size_t first, std::size_t backgroundEnd) {
    auto forget = [&](std::size_t begin, std::size_t end) {
        std::fill(ages.begin() + static_cast<std::ptrdiff_t>(begin), ages.begin() + static_cast<std::ptrdiff_t>(end), 0);
    };
    forget(first, backgroundEnd);
    for (const Step& step : steps) {
        if (step.layer >= 0) forget(step.begin, step.end);
    }
}

// How long each command has been drawn the same: found in the frame before at the same place,
// counted from the end (what changed sits in between) or from the draw covering the screen.
void LayerCache::MarkStable(const std::vector<DrawCommand>& commands, std::size_t first) {
    ages.assign(commands.size(), 0);
    const auto n = static_cast<std::ptrdiff_t>(commands.size());
    const auto m = static_cast<std::ptrdiff_t>(previous.size());
    const std::ptrdiff_t offsets[3] = {0, m - n,
                                       static_cast<std::ptrdiff_t>(previousFirst) - static_cast<std::ptrdiff_t>(first)};
    for (std::size_t i = first; i < commands.size(); ++i) {
        for (std::ptrdiff_t offset : offsets) {
            const std::ptrdiff_t j = static_cast<std::ptrdiff_t>(i) + offset;
            if (j < 0 || j >= m || !SameAsBefore(commands, i, static_cast<std::size_t>(j))) continue;
            ages[i] = static_cast<std::uint16_t>(std::min<int>(previousAges[static_cast<std::size_t>(j)] + 1, 1000));
            break;
        }
    }
}

bool LayerCache::SameAsBefore(const std::vector<DrawCommand>& commands, std::size_t i, std::size_t j) const {
    return hashes[i] == previousHashes[j] && SameCommand(commands[i], previous[j]);
}

// How many draws from first on the kept background shows, perhaps once repaired where a few
// of them changed, came or went; 0 when it does not fit this frame.
std::size_t LayerCache::KeptBackground(const DrawList& list, std::size_t first, bool covered) {
    const Background& b = background;
    if (b.commands.empty() || covered != b.covered || b.stretched.size() > kMaxKeptStretched) return 0;
    if (!covered && !SameColor(list.clearColor, b.clearColor)) return 0;
    // All of this frame's draws when it showed all of its own, else as many as it has.
    const std::size_t all = list.commands.size() - first;
    std::size_t kept = 0;
    if (b.whole && all != b.commands.size()) kept = Fit(list, first, covered, all);
    if (kept == 0 && first + b.commands.size() <= list.commands.size()) kept = Fit(list, first, covered, b.commands.size());
    return kept;
}

// The kept background as the `now` draws from first, repaired where needed; 0 when it cannot be.
std::size_t LayerCache::Fit(const DrawList& list, std::size_t first, bool covered, std::size_t now) {
    Background& b = background;
    damage.clear();
    const std::size_t kept = b.commands.size();
    const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(now) - static_cast<std::ptrdiff_t>(kept);
    if (static_cast<std::size_t>(std::abs(shift)) > kMaxRepairs) return 0;
    Align(list.commands, first, now);
    bool unchanged = now == kept;
    for (std::size_t u = 0; u < now && unchanged; ++u) unchanged = matched[u] == static_cast<std::ptrdiff_t>(u);
    if (unchanged) return kept;
    if (!covered) return 0;
    // What was drawn and is not any more, and what is drawn new.
    std::vector<std::uint8_t>& still = stillDrawn;
    still.assign(kept, 0);
    std::size_t changes = 0, area = 0;
    auto add = [&](const SDL_Rect& r) {
        if (r.w <= 0 || r.h <= 0) return;
        damage.push_back(r);
        area += static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h);
    };
    newBounds.resize(now);
    for (std::size_t u = 0; u < now; ++u) {
        if (matched[u] >= 0) {
            still[static_cast<std::size_t>(matched[u])] = 1;
            newBounds[u] = b.bounds[static_cast<std::size_t>(matched[u])];
            continue;
        }
        if (++changes > kMaxRepairs) return 0;
        newBounds[u] = painting.bounds(list.commands[first + u]);
        add(newBounds[u]);
        if (area > RepairableArea()) return 0;
    }
    for (std::size_t t = 0; t < kept; ++t) {
        if (still[t]) continue;
        if (++changes > 2 * kMaxRepairs) return 0;
        add(b.bounds[t]);
        if (area > RepairableArea()) return 0;
    }
    b.commands.assign(list.commands.begin() + static_cast<std::ptrdiff_t>(first),
                      list.commands.begin() + static_cast<std::ptrdiff_t>(first + now));
    b.hashes.assign(hashes.begin() + static_cast<std::ptrdiff_t>(first),
                    hashes.begin() + static_cast<std::ptrdiff_t>(first + now));
    b.bounds.swap(newBounds);
    MergeDamage();
    return now;
}

// Which kept draw each of this frame's `now` draws from first is (-1: none): the same place up
// to a split, and shifted by the difference in count after it, the split chosen so that most
// draws match.
void LayerCache::Align(const std::vector<DrawCommand>& commands, std::size_t first, std::size_t now) {
    const Background& b = background;
    const std::size_t kept = b.commands.size();
    const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(now) - static_cast<std::ptrdiff_t>(kept);
    auto same = [&](std::ptrdiff_t t, std::ptrdiff_t u) {
        if (t < 0 || u < 0 || t >= static_cast<std::ptrdiff_t>(kept) || u >= static_cast<std::ptrdiff_t>(now)) return false;
        const auto ti = static_cast<std::size_t>(t), ui = first + static_cast<std::size_t>(u);
        return hashes[ui] == b.hashes[ti] && SameCommand(commands[ui], b.commands[ti]);
    };
    // front[u]: draws before u matching in place; back[u]: draws from u on matching shifted.
    front.assign(now + 1, 0);
    back.assign(now + 1, 0);
    for (std::size_t u = 0; u < now; ++u) front[u + 1] = front[u] + same(static_cast<std::ptrdiff_t>(u), static_cast<std::ptrdiff_t>(u));
    for (std::size_t u = now; u-- > 0;) {
        back[u] = back[u + 1] + same(static_cast<std::ptrdiff_t>(u) - shift, static_cast<std::ptrdiff_t>(u));
    }
    std::size_t split = 0;
    for (std::size_t k = 0; k <= now; ++k) {
        if (front[k] + back[k] > front[split] + back[split]) split = k;
    }
    matched.assign(now, -1);
    for (std::size_t u = 0; u < now; ++u) {
        const std::ptrdiff_t t = u < split ? static_cast<std::ptrdiff_t>(u) : static_cast<std::ptrdiff_t>(u) - shift;
        if (same(t, static_cast<std::ptrdiff_t>(u))) matched[u] = t;
    }
}

std::size_t LayerCache::RepairableArea() const {
    return static_cast<std::size_t>(screen.w) * static_cast<std::size_t>(screen.h) / kRepairShare;
}

// Rectangles that touch become one.
void LayerCache::MergeDamage() {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < damage.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < damage.size(); ++j) {
                const SDL_Rect& a = damage[i];
                const SDL_Rect grown{damage[j].x - 1, damage[j].y - 1, damage[j].w + 2, damage[j].h + 2};
                if (!SDL_HasIntersection(&a, &grown)) continue;
                SDL_Rect u;
                SDL_UnionRect(&a, &damage[j], &u);
                damage[i] = u;
                damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
}

// Whether the draws from `from` on that changed since the frame before are few and small
// enough to be repaired in place frame after frame rather than painted over a kept background.
bool LayerCache::FewChanges(const std::vector<DrawCommand>& commands, std::size_t from) {
    std::size_t count = 0, area = 0;
    for (std::size_t i = from; i < commands.size(); ++i) {
        if (ages[i] > 0) continue;
        if (++count > kMaxRepairs) return false;
        const SDL_Rect r = painting.bounds(commands[i]);
        area += static_cast<std::size_t>(std::max(r.w, 0)) * static_cast<std::size_t>(std::max(r.h, 0)) * 2;
        if (area > RepairableArea()) return false;
    }
    return count < commands.size() - from;
}

// The damaged places of the kept background painted again, clipped to each, with the draws of
// this frame that reach into them, and copied into it.
// In place (the surface holds the kept background as the last frame left it), pixels outside
// the damage are left as they are; only what a draw narrowing the clip itself (a part fill)
// may have reached beyond it is put back.
void LayerCache::Repair(bool inPlace) {
    if (damage.empty()) return;
    escaped.clear();
    painting.record(&background.stretched);
    for (const SDL_Rect& d : damage) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&d, &screen, &r)) continue;
        painting.clip(&r);
        for (std::size_t t = 0; t < background.commands.size(); ++t) {
            if (!SDL_HasIntersection(&background.bounds[t], &r)) continue;
            const DrawCommand& c = background.commands[t];
            painting.draw(c);
            if (c.kind == DrawCommand::Kind::Line || !(c.fillAmount < 1.0f)) continue;
            escaped.push_back(background.bounds[t]);
            painting.clip(&r);
        }
        painting.flush();
        CopyRows(r, Row(r.y) + r.x, target->pitch / 4, BackgroundAt(r.x, r.y), screen.w);
    }
    painting.record(nullptr);
    painting.clip(nullptr);
    if (inPlace) {
        for (const SDL_Rect& e : escaped) {
            SDL_Rect r;
            if (SDL_IntersectRect(&e, &screen, &r)) CopyRows(r, BackgroundAt(r.x, r.y), screen.w, Row(r.y) + r.x, target->pitch / 4);
        }
    }
    ++repairs;
}

std::uint32_t* LayerCache::BackgroundAt(int x, int y) {
    return background.pixels.data() + static_cast<std::size_t>((y - screen.y) * screen.w + (x - screen.x));
}

// r.h rows of r.w pixels, each `pitch` pixels after the one before.
void LayerCache::CopyRows(const SDL_Rect& r, const std::uint32_t* from, int fromPitch, std::uint32_t* to, int toPitch) {
    for (int y = 0; y < r.h; ++y) {
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toPitch, from + static_cast<std::ptrdiff_t>(y) * fromPitch,
                    static_cast<std::size_t>(r.w) * 4);
    }
}



std::size_t LayerCache::StableEnd(std::size_t from, std::size_t end) const {
    while (from < end && ages[from] > 0) ++from;
    return from;
}

void LayerCache::SaveBackground(const DrawList& list, std::size_t first, std::size_t end, bool covered) {
    painting.flush();
    background.commands.assign(list.commands.begin() + static_cast<std::ptrdiff_t>(first),
                               list.commands.begin() + static_cast<std::ptrdiff_t>(end));
    background.hashes.assign(hashes.begin() + static_cast<std::ptrdiff_t>(first),
                             hashes.begin() + static_cast<std::ptrdiff_t>(end));
    background.bounds.clear();
    for (const DrawCommand& c : background.commands) background.bounds.push_back(painting.bounds(c));
    background.clearColor = list.clearColor;
    background.whole = end == list.commands.size();
    background.covered = covered;
    background.pixels.resize(static_cast<std::size_t>(screen.w) * static_cast<std::size_t>(screen.h));
    for (int y = 0; y < screen.h; ++y) {
        std::memcpy(background.pixels.data() + static_cast<std::size_t>(y * screen.w), Row(screen.y + y) + screen.x,
                    static_cast<std::size_t>(screen.w) * 4);
    }
}

// The steps after the background: kept layers where their draws come again, new layers for
// runs that were drawn the same in the frame before, the rest painted as it is.
void LayerCache::Plan(const std::vector<DrawCommand>& commands, std::size_t from) {
    steps.clear();
    auto draw = [&](std::size_t begin, std::size_t end) {
        if (!steps.empty() && steps.back().layer < 0 && steps.back().end == begin) steps.back().end = end;
        else steps.push_back({begin, end, -1});
    };
    std::size_t i = from;
    while (i < commands.size()) {
        int layer = LayerAt(commands, i);
        if (layer >= 0) {
            Layer& kept = layers[static_cast<std::size_t>(layer)];
            kept.used = true;
            steps.push_back({i, i + kept.commands.size(), layer});
            i += kept.commands.size();
            continue;
        }
        std::size_t end = i;
        while (end < commands.size() && ages[end] >= kLayerAge && (end == i || LayerAt(commands, end) < 0)) ++end;
        if (end > i && (layer = NewLayer(commands, i, end)) >= 0) {
            steps.push_back({i, end, layer});
        } else {
            end = std::max(end, i + 1);
            draw(i, end);
        }
        i = end;
    }
}

int LayerCache::LayerAt(const std::vector<DrawCommand>& commands, std::size_t i) const {
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const Layer& layer = layers[k];
        const std::size_t count = layer.commands.size();
        if (i + count > commands.size() || layer.hashes[0] != hashes[i]) continue;
        if (!std::equal(layer.hashes.begin(), layer.hashes.end(), hashes.begin() + static_cast<std::ptrdiff_t>(i))) {
            continue;
        }
        bool same = true;
        for (std::size_t t = 0; t < count && same; ++t) same = SameCommand(commands[i + t], layer.commands[t]);
        if (same) return static_cast<int>(k);
    }
    return -1;
}

// A layer for commands [begin, end), or -1 when it is not worth keeping or there is no room.
int LayerCache::NewLayer(const std::vector<DrawCommand>& commands, std::size_t begin, std::size_t end) {
    SDL_Rect bounds{0, 0, 0, 0};
    for (std::size_t i = begin; i < end; ++i) {
        SDL_Rect b = painting.bounds(commands[i]);
        bounds = Union(bounds, {b.x - kBoundsMargin, b.y - kBoundsMargin, b.w + 2 * kBoundsMargin,
                                b.h + 2 * kBoundsMargin});
    }
    SDL_Rect inside;
    if (!SDL_IntersectRect(&bounds, &screen, &inside)) return -1;
    // Out to whole tiles of the screen's grid.
    const int left = screen.x + (inside.x - screen.x) / kTile * kTile;
    const int top = screen.y + (inside.y - screen.y) / kTile * kTile;
    const int right = std::min(screen.x + screen.w, screen.x + ((inside.x + inside.w - screen.x + kTile - 1) / kTile) * kTile);
    const int bottom = std::min(screen.y + screen.h, screen.y + ((inside.y + inside.h - screen.y + kTile - 1) / kTile) * kTile);
    const SDL_Rect area{left, top, right - left, bottom - top};
    const std::size_t bytes = static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 4;
    if (end - begin < 2 && static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) <
                               static_cast<std::size_t>(kMinSingleDrawTiles * kTile * kTile)) {
        return -1;
    }
    if (layerBytes + bytes > kMaxLayerBytes) return -1;
    Layer& layer = layers.emplace_back();
    layer.commands.assign(commands.begin() + static_cast<std::ptrdiff_t>(begin),
                          commands.begin() + static_cast<std::ptrdiff_t>(end));
    layer.hashes.assign(hashes.begin() + static_cast<std::ptrdiff_t>(begin),
                        hashes.begin() + static_cast<std::ptrdiff_t>(end));
    layer.area = area;
    layerBytes += bytes;  // what it may hold, until it is built
    return static_cast<int>(layers.size() - 1);
}

// The layer's draws painted twice in its area, over black and over white, by the very blitters
// that paint the frame: over black gives the colour they add (premultiplied), the difference to
// white how much of what lies below shows through. SDL's blitters divide by 256 in places, so
// this matches painting the draws directly more closely than one painting onto transparent
// black, whose alpha such rounding lowers at every step.
void LayerCache::Build(Layer& layer) {
    const SDL_Rect& a = layer.area;
    ++builds;
    painting.record(&layer.stretched);
    PaintOver(layer, 0xFF000000u);
    painting.record(nullptr);
    CopyArea(a, overBlack);
    const std::size_t made = painting.made();
    PaintOver(layer, 0xFFFFFFFFu);
    if (painting.made() != made) {  // drawn another way the second time: over black again, alike
        CopyArea(a, overWhite);
        PaintOver(layer, 0xFF000000u);
        CopyArea(a, overBlack);
        const std::size_t width = static_cast<std::size_t>(a.w);
        for (int y = 0; y < a.h; ++y) std::memcpy(Row(a.y + y) + a.x, overWhite.data() + y * width, width * 4);
    }
    for (int y = 0; y < a.h; ++y) {
        std::uint32_t* row = Row(a.y + y) + a.x;
        const std::uint32_t* black = overBlack.data() + static_cast<std::size_t>(y * a.w);
        for (int x = 0; x < a.w; ++x) row[x] = FromBlackAndWhite(black[x], row[x]);
    }
    std::vector<std::uint32_t>().swap(overBlack);  // builds are rare: no memory held between them
    std::vector<std::uint32_t>().swap(overWhite);
    layerBytes -= static_cast<std::size_t>(a.w) * static_cast<std::size_t>(a.h) * 4;
    Capture(layer);
    layerBytes += layer.pixels.size() * 4;
    layer.built = true;
}

void LayerCache::CopyArea(const SDL_Rect& a, std::vector<std::uint32_t>& to) const {
    const std::size_t width = static_cast<std::size_t>(a.w);
    to.resize(width * static_cast<std::size_t>(a.h));
    for (int y = 0; y < a.h; ++y) std::memcpy(to.data() + y * width, Row(a.y + y) + a.x, width * 4);
}

void LayerCache::PaintOver(const Layer& layer, std::uint32_t colour) {
    painting.flush();
    const SDL_Rect& a = layer.area;
    for (int y = a.y; y < a.y + a.h; ++y) std::fill(Row(y) + a.x, Row(y) + a.x + a.w, colour);
    for (const DrawCommand& c : layer.commands) painting.draw(c);
    painting.flush();
}

// Tiles of the area sorted into spans; what is neither empty nor one colour copied out.
void LayerCache::Capture(Layer& layer) {
    const SDL_Rect& a = layer.area;
    layer.spans.clear();
    layer.pixels.clear();
    for (int ty = a.y; ty < a.y + a.h; ty += kTile) {
        const int th = std::min(kTile, a.y + a.h - ty);
        bool open = false;
        for (int tx = a.x; tx < a.x + a.w; tx += kTile) {
            const int tw = std::min(kTile, a.x + a.w - tx);
            const std::uint32_t firstPixel = Row(ty)[tx];
            std::uint32_t any = 0, all = 0xFFFFFFFFu;
            bool solid = true;
            for (int y = ty; y < ty + th; ++y) {
                const std::uint32_t* row = Row(y) + tx;
                for (int x = 0; x < tw; ++x) {
                    any |= row[x];
                    all &= row[x];
                    solid = solid && row[x] == firstPixel;
                }
            }
            if (any == 0) {
                open = false;
                continue;
            }
            const SpanKind kind = solid ? SpanKind::Solid : (all >> 24) == 0xFFu ? SpanKind::Opaque : SpanKind::Mixed;
            const std::uint32_t colour = solid ? Premultiplied(firstPixel) : 0;
            Span* last = open ? &layer.spans.back() : nullptr;
            if (last && last->kind == kind && last->colour == colour) {
                last->w += tw;
                continue;
            }
            layer.spans.push_back({tx, ty, tw, th, kind, colour, 0});
            open = true;
        }
    }
    for (Span& span : layer.spans) {
        if (span.kind == SpanKind::Solid) continue;
        span.offset = layer.pixels.size();
        for (int y = span.y; y < span.y + span.h; ++y) {
            const std::uint32_t* row = Row(y) + span.x;
            if (span.kind == SpanKind::Opaque) {
                layer.pixels.insert(layer.pixels.end(), row, row + span.w);
            } else {
                for (int x = 0; x < span.w; ++x) layer.pixels.push_back(Premultiplied(row[x]));
            }
        }
    }
    layer.pixels.shrink_to_fit();
}

void LayerCache::Composite(const Layer& layer) {
    painting.keep(layer.stretched);
    painting.flush();  // what is queued lies below
    for (const Span& span : layer.spans) {
        const std::uint32_t* src = layer.pixels.data() + span.offset;
        for (int y = 0; y < span.h; ++y) {
            std::uint32_t* dst = Row(span.y + y) + span.x;
            switch (span.kind) {
            case SpanKind::Opaque:
                std::memcpy(dst, src + static_cast<std::size_t>(y * span.w), static_cast<std::size_t>(span.w) * 4);
                break;
            case SpanKind::Mixed: BlendRowOver(dst, src + static_cast<std::size_t>(y * span.w), span.w); break;
            case SpanKind::Solid:
                if ((span.colour >> 24) == 0xFFu) std::fill(dst, dst + span.w, span.colour);
                else BlendRowSolid(dst, span.w, span.colour);
                break;
            }
        }
    }
}

void LayerCache::Draw(const std::vector<DrawCommand>& commands, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) painting.draw(commands[i]);
}

// Layers this frame did not use are dropped; this frame becomes the one before.
void LayerCache::EndFrame(const DrawList& list, std::size_t first) {
    for (std::size_t k = layers.size(); k-- > 0;) {
        Layer& layer = layers[k];
        if (layer.used) {
            layer.used = false;
            continue;
        }
        layerBytes -= layer.pixels.size() * 4;
        layers.erase(layers.begin() + static_cast<std::ptrdiff_t>(k));
    }
    previous = list.commands;
    previousHashes.swap(hashes);
    previousAges.swap(ages);
    previousFirst = first;
}

}  // namespace edgeball
