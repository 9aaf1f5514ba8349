#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "platform/sdl/SoftwareBlend.h"

namespace edgeball {

namespace {

// Corner radius of rounded rectangles, in logical pixels (smaller for small boxes).
constexpr float kCornerRadius = 20.0f;
// Time each frame may spend preparing what a scene will show.
constexpr double kPrepareBudget = 0.003;
// Translucent fills from this many pixels on are blended by our own loop on a surface target.
constexpr float kDirectBlendArea = 64.0f;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

float Fill(float fillAmount) { return std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f; }

bool Upright(float rotationDeg) { return rotationDeg == 0.0f || !std::isfinite(rotationDeg); }

// The box with its edges on whole pixels, so pieces drawn side by side neither gap nor overlap.
Box Snapped(const Box& b) {
    float left = std::round(b.x), top = std::round(b.y);
    return {left, top, std::round(b.x + b.w) - left, std::round(b.y + b.h) - top};
}

Box ToBox(const Rect& r) {
    float w = std::fabs(r.size.x), h = std::fabs(r.size.y);
    return {r.center.x - w * 0.5f, r.center.y - h * 0.5f, w, h};
}

SDL_Rect ToSdlRect(const Box& b) {
    Box s = Snapped(b);
    return {static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.w), static_cast<int>(s.h)};
}

SDL_FRect ToSdlFRect(const Box& b) { return {b.x, b.y, b.w, b.h}; }

SDL_Rect ToSrcRect(const Box& b) {
    return {static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)), static_cast<int>(std::lround(b.w)),
            static_cast<int>(std::lround(b.h))};
}

Box SrcBox(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

bool Sliced(const Picture& p) { return p.slice[0] || p.slice[1] || p.slice[2] || p.slice[3]; }

bool White(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// Where the software renderer puts a copy's corner: it cuts the fraction off.
int Truncated(float v) { return static_cast<int>(v); }

// The output pixels the software renderer copies to for dst: each of its numbers cut.
SDL_Rect TruncatedRect(const Box& dst) { return {Truncated(dst.x), Truncated(dst.y), Truncated(dst.w), Truncated(dst.h)}; }

// Where an upright, unflipped copy of picture drawn to out (its share fill of the width) lands
// and, when it is stretched, what it is kept as. The copy is cut to the screen: the software
// renderer stretches a copy reaching past its target through a temporary surface of the whole
// copy's size.
struct UprightCopy {
    bool visible = false;
    SDL_Rect src{0, 0, 0, 0};
    SDL_FRect dst{0.0f, 0.0f, 0.0f, 0.0f};
    Box at;
    bool stretched = false;
    StretchCache::Key key;
    StretchParts parts;
};

UprightCopy PlaceUpright(const Picture& picture, const Rect& out, float fill, const Box& screen) {
    const float w = std::fabs(out.size.x), h = std::fabs(out.size.y);
    const int srcWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.width) * fill)));
    const SDL_Rect src{picture.src.x, picture.src.y, srcWidth, picture.height};
    const CopyRects kept = CropCopy(SrcBox(src), {out.center.x - w * 0.5f, out.center.y - h * 0.5f, w * fill, h}, screen);
    UprightCopy copy;
    if (kept.dst.Empty()) return copy;
    copy.visible = true;
    copy.src = ToSrcRect(kept.src);
    copy.dst = ToSdlFRect(kept.dst);
    copy.at = Snapped(kept.dst);
    copy.key = {picture.texture, copy.src, 0, static_cast<int>(copy.at.w), static_cast<int>(copy.at.h)};
    copy.stretched = copy.key.w != copy.src.w || copy.key.h != copy.src.h;
    if (copy.stretched) copy.parts.Add(copy.src, {0, 0, copy.key.w, copy.key.h});
    return copy;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* r, const std::string& assetDir)
    : renderer(r), pictures(r, assetDir + "/art"), texts(r), shapes(r), stretched(r), layers(LayerPainting()) {
    SDL_RendererInfo info;
    batchOrder = SDL_GetRendererInfo(r, &info) == 0 && std::string(info.name) != "software";
}

void SdlPainter::UseSurfaceTarget(SDL_Surface* surface) {
    directTarget = surface;
    texts.KeepPixels(surface != nullptr);
}

// The surface our own loops draw on: the surface target while no texture is the target.
SDL_Surface* SdlPainter::DirectSurface() const {
    return directTarget && !SDL_GetRenderTarget(renderer) ? directTarget : nullptr;
}

// Lays the part `from` of image at (x, y) over the target, inside the renderer's clip;
// false when the renderer must draw it instead.
bool SdlPainter::BlendDirect(const PremultipliedImage& image, const SDL_Rect& from, int x, int y, SDL_Color tint) {
    SDL_Rect clip;
    SDL_Surface* target = image.Empty() ? nullptr : StartDirect(clip);
    return target && BlendImage(target, clip, image, from, x, y, tint);
}

// The surface to draw on directly, once what the renderer has queued (which lies below) is
// drawn, and the renderer's clip; nullptr when the renderer must draw.
SDL_Surface* SdlPainter::StartDirect(SDL_Rect& clip) {
    SDL_Surface* target = DirectSurface();
    if (!target) return nullptr;
    FlushBatch();
    SDL_RenderFlush(renderer);
    clip = {0, 0, target->w, target->h};
    if (SDL_RenderIsClipEnabled(renderer) == SDL_TRUE) SDL_RenderGetClipRect(renderer, &clip);
    return target;
}

Box SdlPainter::ScreenBox() const {
    return {static_cast<float>(screen.x), static_cast<float>(screen.y), static_cast<float>(screen.w),
            static_cast<float>(screen.h)};
}

Rect SdlPainter::ToOutput(const Rect& logical) const {
    return {LogicalToWindow(viewport, logical.center), {logical.size.x * viewport.scale, logical.size.y * viewport.scale}};
}

void SdlPainter::UpdateViewport() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    viewport = FitViewport(static_cast<float>(w), static_cast<float>(h));
    screen = ToSdlRect({viewport.x, viewport.y, viewport.width, viewport.height});
}

void SdlPainter::Prepare(const DrawList& list) {
    toPrepare.clear();
    afterDecoding.clear();
    stretched.ForgetPrepared();
    // Taken from the back: the texts in the list's order, then the pictures smallest first, so
    // that many small ones (icons, buttons) fit in the cache's share for prepared pictures.
    std::vector<DrawCommand> textsFirst;
    for (auto it = list.commands.rbegin(); it != list.commands.rend(); ++it) {
        if (it->kind == DrawCommand::Kind::Text && !it->text.empty()) textsFirst.push_back(*it);
        if (it->kind == DrawCommand::Kind::Sprite && !it->sprite.empty()) toPrepare.push_back(*it);
    }
    auto area = [](const DrawCommand& c) { return std::fabs(c.rect.size.x * c.rect.size.y); };
    std::stable_sort(toPrepare.begin(), toPrepare.end(),
                     [&](const DrawCommand& a, const DrawCommand& b) { return area(a) > area(b); });
    toPrepare.insert(toPrepare.end(), std::make_move_iterator(textsFirst.begin()), std::make_move_iterator(textsFirst.end()));
    preparation = toPrepare;
    preparedBackdrop = kBackdropUnknown;
}

bool SdlPainter::PrepareSome(double budgetSeconds) {
    pictures.FinishOneDecoded();
    if (toPrepare.empty() && !pictures.Decoding()) std::swap(toPrepare, afterDecoding);
    if (toPrepare.empty()) return afterDecoding.empty() && !pictures.Decoding();
    UpdateViewport();
    if (viewport.scale <= 0.0f) return false;
    auto start = std::chrono::steady_clock::now();
    while (!toPrepare.empty() &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < budgetSeconds) {
        const DrawCommand& c = toPrepare.back();
        if (c.kind == DrawCommand::Kind::Text) {
            texts.Get(c, viewport.scale);
        } else {
            float w = std::fabs(c.rect.size.x) * viewport.scale;
            if (const Picture* p = pictures.Warm(c.sprite, static_cast<int>(std::ceil(std::min(w, 4096.0f))))) {
                PrepareCopy(*p, c);
            } else if (pictures.Decoding(c.sprite)) {
                afterDecoding.push_back(c);  // its page is on the way: prepared once it is here
            }
        }
        toPrepare.pop_back();
    }
    return toPrepare.empty() && afterDecoding.empty() && !pictures.Decoding();
}

// How the layer cache paints: with this painter, on its surface target.
LayerCache::Painting SdlPainter::LayerPainting() {
    LayerCache::Painting p;
    p.clear = [this](bool covered) {
        SDL_RenderSetClipRect(renderer, nullptr);
        ClearScreen(lastClearColor, covered);
        SDL_RenderSetClipRect(renderer, &screen);
    };
    p.draw = [this](const DrawCommand& c) { Draw(c); };
    p.clip = [this](const SDL_Rect* clip) {
        FlushBatch();
        SDL_RenderSetClipRect(renderer, clip ? clip : &screen);
    };
    p.flush = [this] {
        FlushBatch();
        SDL_RenderFlush(renderer);
    };
    p.bounds = [this](const DrawCommand& c) {
        Box b = KeyOf(c).bounds;
        if (!std::isfinite(b.x + b.y + b.w + b.h)) return screen;
        Box s = Intersect(b, ScreenBox());
        if (s.Empty()) return SDL_Rect{0, 0, 0, 0};
        int left = static_cast<int>(std::floor(s.x)), top = static_cast<int>(std::floor(s.y));
        return SDL_Rect{left, top, static_cast<int>(std::ceil(s.x + s.w)) - left,
                        static_cast<int>(std::ceil(s.y + s.h)) - top};
    };
    p.made = [this] { return stretched.Pixels(); };
    p.record = [this](std::vector<StretchCache::Key>* into) { stretched.Record(into); };
    p.keep = [this](const std::vector<StretchCache::Key>& kept) { stretched.Keep(kept); };
    return p;
}

bool SdlPainter::PaintsLayers() const {
    if (!layersOn || batchOrder || !directTarget || viewport.scale <= 0.0f) return false;
    const Uint32 format = directTarget->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

// A backdrop draw covers this share of the logical screen or more.
constexpr float kBackdropDrawShare = 0.4f;

// Only the backdrops on show keep their pages. When one goes, the stretched copies and layers
// go too (they are keyed by textures, and a texture made later may take the address of the
// one let go); the scene's preparation is let go while another backdrop is on show (a match
// on its court has no use for the lobby's panels) and done again once its own is back.
void SdlPainter::KeepBackdropsOnShow(const DrawList& list) {
    for (const DrawCommand& c : list.commands) {
        if (c.kind == DrawCommand::Kind::Sprite &&
            std::fabs(c.rect.size.x * c.rect.size.y) >= kBackdropDrawShare * kScreenWidth * kScreenHeight) {
            pictures.NoteBackdrop(c.sprite);
        }
    }
    bool released = false;
    const int shown = pictures.KeepNotedBackdrops(&released);
    if (shown >= 0 && preparedBackdrop == kBackdropUnknown) preparedBackdrop = shown;
    if (!released) return;
    stretched.Clear();
    layers.Clear();
    afterDecoding.clear();
    if (shown == preparedBackdrop) toPrepare = preparation;
    else toPrepare.clear();
}

void SdlPainter::Paint(const DrawList& list) {
    UpdateViewport();
    KeepBackdropsOnShow(list);
    SDL_RenderSetClipRect(renderer, nullptr);
    std::size_t first = viewport.scale > 0.0f ? FirstVisible(list) : list.commands.size();
    const bool covered = first < list.commands.size() && CoversScreen(list.commands[first]);
    if (PaintsLayers()) {
        lastClearColor = list.clearColor;
        SDL_RenderSetClipRect(renderer, &screen);
        layers.Paint(list, first, covered, directTarget, screen);
        FlushBatch();
        SDL_RenderSetClipRect(renderer, nullptr);
        stretched.EndFrame();
        PrepareSome(kPrepareBudget);
        return;
    }
    ClearScreen(list.clearColor, covered);
    if (viewport.scale <= 0.0f) return;
    SDL_RenderSetClipRect(renderer, &screen);
    if (batchOrder) {
        keys.clear();
        for (std::size_t i = first; i < list.commands.size(); ++i) keys.push_back(KeyOf(list.commands[i]));
        batching.Order(keys, order);
        for (std::size_t i : order) Draw(list.commands[first + i]);
    } else {
        for (std::size_t i = first; i < list.commands.size(); ++i) Draw(list.commands[i]);
    }
    FlushBatch();
    SDL_RenderSetClipRect(renderer, nullptr);
    stretched.EndFrame();
    PrepareSome(kPrepareBudget);
}

void SdlPainter::Draw(const DrawCommand& c) {
    switch (c.kind) {
    case DrawCommand::Kind::Shape: DrawShape(c); break;
    case DrawCommand::Kind::Sprite: DrawSprite(c); break;
    case DrawCommand::Kind::Text: DrawText(c); break;
    case DrawCommand::Kind::Line: AddLine(c); break;
    }
}

// The texture a draw will use (nullptr for fills and lines, which never join others) and
// everything it may touch, for batching.
DrawKey SdlPainter::KeyOf(const DrawCommand& c) {
    Rect out = ToOutput(c.rect);
    DrawKey key{nullptr, ToBox(out)};
    if (c.kind == DrawCommand::Kind::Line) {
        Vec2 a = LogicalToWindow(viewport, c.rect.center), b = LogicalToWindow(viewport, c.lineTo);
        float pad = std::max(c.lineWidth * viewport.scale, 1.0f);
        key.bounds = {std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad, std::fabs(a.x - b.x) + 2 * pad,
                      std::fabs(a.y - b.y) + 2 * pad};
        return key;
    }
    if (c.kind == DrawCommand::Kind::Text) {
        const TextImage& image = texts.Get(c, viewport.scale);
        SDL_FRect place = TextPlace(c, image);
        key = {image.texture, {place.x, place.y, place.w, place.h}};
        out = {{place.x + place.w * 0.5f, out.center.y}, {place.w, place.h}};
    } else if (c.kind == DrawCommand::Kind::Sprite) {
        float w = std::fabs(out.size.x);
        const Picture* p = pictures.Get(c.sprite, static_cast<int>(std::ceil(std::min(w, 4096.0f))));
        if (p && !Sliced(*p)) key.texture = p->texture;
    }
    if (!Upright(c.rotationDeg)) {  // anywhere it may turn to
        float r = 0.5f * std::hypot(out.size.x, out.size.y);
        key.bounds = {out.center.x - r, out.center.y - r, 2 * r, 2 * r};
    }
    return key;
}

// The last draw that hides the whole screen; nothing before it needs drawing.
std::size_t SdlPainter::FirstVisible(const DrawList& list) {
    for (std::size_t i = list.commands.size(); i-- > 0;) {
        if (CoversScreen(list.commands[i])) return i;
    }
    return 0;
}

bool SdlPainter::CoversScreen(const DrawCommand& c) {
    if (!Upright(c.rotationDeg) || Fill(c.fillAmount) < 1.0f || Channel(c.color.a) < 255) return false;
    Box b = ToBox(c.rect);
    if (b.x > 0.0f || b.y > 0.0f || b.x + b.w < kScreenWidth || b.y + b.h < kScreenHeight) return false;
    if (c.kind == DrawCommand::Kind::Shape) return c.shape == ShapeKind::Rect;
    if (c.kind != DrawCommand::Kind::Sprite) return false;
    const Picture* p = pictures.Get(c.sprite, static_cast<int>(std::ceil(std::min(b.w * viewport.scale, 4096.0f))));
    return p ? p->opaque && !Sliced(*p) : c.shape == ShapeKind::Rect;
}

// Black bars around the logical screen and its clear colour inside, unless a draw covers it.
void SdlPainter::ClearScreen(Color color, bool covered) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    bool bars = viewport.scale <= 0.0f || screen.x > 0 || screen.y > 0 || screen.w < w || screen.h < h;
    if (bars) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    if (viewport.scale <= 0.0f || covered) return;
    SDL_Color clear = ToSdl(color);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(renderer, &screen);
}

void SdlPainter::SetFillBlend(SDL_Color color) {
    SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
}

// Narrows the clip to the filled share of box; false when nothing of it is left.
bool SdlPainter::ClipToFill(const Box& box, float fill) {
    if (fill >= 1.0f) return true;
    FlushBatch();
    Box kept = Intersect({box.x, box.y, box.w * fill, box.h},
                         {static_cast<float>(screen.x), static_cast<float>(screen.y), static_cast<float>(screen.w),
                          static_cast<float>(screen.h)});
    if (kept.Empty()) return false;
    SDL_Rect clip = ToSdlRect(kept);
    if (clip.w <= 0 || clip.h <= 0) return false;
    SDL_RenderSetClipRect(renderer, &clip);
    return true;
}

void SdlPainter::RestoreClip() {
    FlushBatch();
    SDL_RenderSetClipRect(renderer, &screen);
}

void SdlPainter::DrawShape(const DrawCommand& c) {
    SDL_Color color = ToSdl(c.color);
    float fill = Fill(c.fillAmount);
    if (color.a == 0 || fill <= 0.0f) return;
    Rect out = ToOutput(c.rect);
    if (!Upright(c.rotationDeg) && c.shape != ShapeKind::Ellipse) {
        UseBatch(nullptr);
        AddFan(ShapeOutline(c.shape, out, c.rotationDeg, fill, kCornerRadius * viewport.scale), color);
        return;
    }
    Box box = ToBox(out);
    if (box.Empty() || !std::isfinite(box.x + box.y + box.w + box.h)) return;
    if (!ClipToFill(box, fill)) return;
    if (c.shape == ShapeKind::Ellipse) {
        FillEllipse(box, color, Upright(c.rotationDeg) ? 0.0 : c.rotationDeg);
    } else {
        DrawUprightShape(c, box, color);
    }
    if (fill < 1.0f) RestoreClip();
}

void SdlPainter::DrawUprightShape(const DrawCommand& c, const Box& box, SDL_Color color) {
    if (c.shape == ShapeKind::RoundedRect) FillRounded(box, color);
    else FillBox(box, color);
}

// Only the part on the screen is filled, however large the box.
void SdlPainter::FillBox(const Box& box, SDL_Color color) {
    Box visible = Intersect(Snapped(box), {static_cast<float>(screen.x), static_cast<float>(screen.y),
                                           static_cast<float>(screen.w), static_cast<float>(screen.h)});
    if (visible.Empty()) return;
    FlushBatch();
    if (color.a < 255 && directTarget && visible.w * visible.h >= kDirectBlendArea) {
        SDL_Rect clip, area = ToSdlRect(visible), inside;
        SDL_RenderGetClipRect(renderer, &clip);
        if (!SDL_IntersectRect(&area, &clip, &inside)) return;
        SDL_RenderFlush(renderer);  // what is queued lies below
        if (BlendFill(directTarget, inside, color)) return;
    }
    SetFillBlend(color);
    SDL_FRect r = ToSdlFRect(visible);
    SDL_RenderFillRectF(renderer, &r);
}

void SdlPainter::FillRounded(const Box& box, SDL_Color color) {
    RoundedPieces pieces = RoundedRectPieces(Snapped(box), kCornerRadius * viewport.scale);
    for (const Box& band : pieces.bands) FillBox(band, color);
    if (pieces.radius <= 0.0f) return;
    int r = static_cast<int>(pieces.radius);
    const SDL_Rect quarters[4] = {{0, 0, r, r}, {r, 0, r, r}, {r, r, r, r}, {0, r, r, r}};
    FlushBatch();
    if (const PremultipliedImage* pixels = DirectSurface() ? shapes.ExactPixels(2 * r, 2 * r, color) : nullptr) {
        bool blended = true;
        for (int i = 0; i < 4 && blended; ++i) {
            const Box& corner = pieces.corners[static_cast<std::size_t>(i)];
            blended = BlendDirect(*pixels, quarters[i], Truncated(corner.x), Truncated(corner.y), {255, 255, 255, 255});
        }
        if (blended) return;
    }
    SDL_Texture* disc = shapes.Exact(2 * r, 2 * r, color);
    if (!disc) {
        for (const Box& corner : pieces.corners) FillBox(corner, color);
        return;
    }
    SDL_SetTextureAlphaMod(disc, 255);
    for (int i = 0; i < 4; ++i) {
        SDL_FRect dst = ToSdlFRect(pieces.corners[static_cast<std::size_t>(i)]);
        SDL_RenderCopyF(renderer, disc, &quarters[i], &dst);
    }
}

void SdlPainter::FillEllipse(const Box& box, SDL_Color color, double angle) {
    FlushBatch();
    Box snapped = Snapped(box);
    bool upright = angle == 0.0 || snapped.w == snapped.h;
    int w = static_cast<int>(snapped.w), h = static_cast<int>(snapped.h);
    if (const PremultipliedImage* pixels = upright && DirectSurface() ? shapes.ExactPixels(w, h, color) : nullptr) {
        const SDL_Color untinted{255, 255, 255, 255};
        if (BlendDirect(*pixels, {0, 0, w, h}, Truncated(snapped.x), Truncated(snapped.y), untinted)) return;
    }
    if (SDL_Texture* exact = upright ? shapes.Exact(w, h, color) : nullptr) {
        SDL_SetTextureAlphaMod(exact, 255);
        SDL_FRect dst = ToSdlFRect(snapped);
        SDL_RenderCopyF(renderer, exact, nullptr, &dst);
        return;
    }
    SDL_Texture* disc = shapes.Ellipse();
    if (!disc) {
        FillBox(box, color);
        return;
    }
    SDL_SetTextureColorMod(disc, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(disc, color.a);
    SDL_FRect dst = ToSdlFRect(box);
    if (angle == 0.0 || box.w == box.h) {
        SDL_RenderCopyF(renderer, disc, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer, disc, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
    }
}

void SdlPainter::DrawSprite(const DrawCommand& c) {
    Rect out = ToOutput(c.rect);
    float w = std::fabs(out.size.x), h = std::fabs(out.size.y);
    float fill = Fill(c.fillAmount);
    if (!(w > 0.0f && h > 0.0f) || fill <= 0.0f || c.color.a <= 0.0f) return;
    const Picture* picture = pictures.Get(c.sprite, static_cast<int>(std::ceil(std::min(w, 4096.0f))));
    if (!picture) {
        DrawShape(c);
        return;
    }
    DrawPicture(*picture, c, out, fill);
}

void SdlPainter::DrawPicture(const Picture& picture, const DrawCommand& c, const Rect& out, float fill) {
    FlushBatch();
    SDL_Color tint = ToSdl(c.color);
    SDL_SetTextureColorMod(picture.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(picture.texture, tint.a);
    SDL_SetTextureBlendMode(picture.texture,
                            picture.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    float w = std::fabs(out.size.x), h = std::fabs(out.size.y);
    if (Sliced(picture) && Upright(c.rotationDeg)) {
        DrawSliced(picture, ToBox(out), fill, tint);
        return;
    }
    if (Upright(c.rotationDeg) && !c.flipX) {
        const UprightCopy copy = PlaceUpright(picture, out, fill, ScreenBox());
        if (!copy.visible) return;
        if (copy.stretched ? CopyStretched(picture, copy.key, copy.at, tint, copy.parts)
                           : CopyExact(picture, copy.src, copy.dst, tint)) {
            return;
        }
        SDL_RenderCopyF(renderer, picture.texture, &copy.src, &copy.dst);
        return;
    }
    int srcWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.width) * fill)));
    SDL_Rect src{picture.src.x + (c.flipX ? picture.width - srcWidth : 0), picture.src.y, srcWidth, picture.height};
    SDL_FRect dst{out.center.x - w * 0.5f, out.center.y - h * 0.5f, w * fill, h};
    SDL_FPoint pivot{w * 0.5f, h * 0.5f};
    double angle = Upright(c.rotationDeg) ? 0.0 : c.rotationDeg;
    if (!c.flipX && fill >= 1.0f && CopyTurned(picture, dst, angle, tint)) return;
    SDL_RenderCopyExF(renderer, picture.texture, &src, &dst, angle, &pivot,
                      c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Corners at their own size, edges and middle stretched; a part fill cuts with the clip.
void SdlPainter::DrawSliced(const Picture& picture, const Box& box, float fill, SDL_Color tint) {
    Box src = SrcBox(picture.src);
    if (fill >= 1.0f && BlendSliced(picture, Snapped(box), tint)) return;
    if (!ClipToFill(box, fill)) return;
    for (const SliceCell& cell : NineSliceCells(src, picture.slice, Snapped(box), viewport.scale)) {
        if (cell.dst.Empty()) continue;
        SDL_Rect s = ToSrcRect(cell.src);
        SDL_FRect d = ToSdlFRect(cell.dst);
        SDL_RenderCopyF(renderer, picture.texture, &s, &d);
    }
    if (fill < 1.0f) RestoreClip();
}

// The nine cells of a nine-slice the size of `at`, from the picture's own pixels to where the
// renderer puts them when it draws them one by one (from at's top left corner).
StretchParts SdlPainter::SliceParts(const Picture& picture, const Box& at) const {
    StretchParts parts;
    const Box whole{0.0f, 0.0f, at.w, at.h};
    for (const SliceCell& cell : NineSliceCells(SrcBox(picture.src), picture.slice, whole, viewport.scale)) {
        if (cell.dst.Empty()) continue;
        SDL_Rect from = ToSrcRect(cell.src);
        from.x -= picture.src.x;
        from.y -= picture.src.y;
        parts.Add(from, TruncatedRect(cell.dst));
    }
    return parts;
}

// On a surface target, a nine-slice is stretched from the picture's own pixels as it is
// blended: no copy of it at the size drawn is made or kept. False when it is drawn as it is.
bool SdlPainter::BlendSliced(const Picture& picture, const Box& at, SDL_Color tint) {
    if (!DirectSurface()) return false;
    const SDL_Surface* source = stretched.Source(picture.texture, picture.src);
    SDL_Rect clip;
    SDL_Surface* target = source ? StartDirect(clip) : nullptr;
    const SDL_Rect dst = ToSdlRect(at);
    return target && slices.Blend(target, clip, source, SliceParts(picture, at), dst.x, dst.y, tint);
}

// What a picture a scene may show (a panel's face, its buttons and icons) needs made for our
// own loops, made ahead on a surface target, so that opening the panel does not make it first:
// a nine-slice's own pixels, a stretched or turned copy at the size drawn, a translucent
// picture's premultiplied pixels. Plain copies of opaque pictures need nothing.
void SdlPainter::PrepareCopy(const Picture& picture, const DrawCommand& c) {
    if (!DirectSurface() || c.flipX) return;
    const float fill = Fill(c.fillAmount);
    if (!Upright(c.rotationDeg)) {  // turned by our loop from a copy at its size
        const Rect out = ToOutput(c.rect);
        const StretchCache::Key key = TurnedKey(picture, std::fabs(out.size.x), std::fabs(out.size.y));
        if (fill >= 1.0f && TurnedByOurLoop(key)) stretched.Prepare(key, WholeParts(picture, key));
        return;
    }
    if (Sliced(picture)) {
        if (fill >= 1.0f) stretched.PrepareSource(picture.texture, picture.src);
        return;
    }
    const UprightCopy copy = PlaceUpright(picture, ToOutput(c.rect), fill, ScreenBox());
    if (!copy.visible) return;
    if (copy.stretched) {
        stretched.Prepare(copy.key, copy.parts);
    } else if (!(picture.opaque && White(ToSdl(c.color)))) {
        stretched.Prepare(ExactKey(picture), ExactParts(picture));
    }
}

// On a surface target, a copy stretched the same way frame after frame is stretched once (from
// copies, at the output size, without tint or blending) and then blended one to one with the
// picture's tint; a translucent or tinted one is made at once, as SDL's own blended stretch
// costs more than making it. False when it is drawn as it is.
bool SdlPainter::CopyStretched(const Picture& picture, const StretchCache::Key& key, const Box& at, SDL_Color tint,
                               const StretchParts& copies) {
    if (!DirectSurface()) return false;
    const PremultipliedImage* image = stretched.Get(key, copies, !(picture.opaque && White(tint)));
    if (!image) return false;
    SDL_Rect dst = ToSdlRect(at);
    return BlendDirect(*image, {0, 0, key.w, key.h}, dst.x, dst.y, tint);
}

// What a picture turned at w x h output pixels is kept as (whatever the angle), and whether it
// is small enough to be turned by our loop.
StretchCache::Key SdlPainter::TurnedKey(const Picture& picture, float w, float h) {
    return {picture.texture, picture.src, 0, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

bool SdlPainter::TurnedByOurLoop(const StretchCache::Key& key) {
    constexpr long kMaxTurnedArea = 128 * 1024;
    return static_cast<long>(key.w) * key.h <= kMaxTurnedArea;
}

// The whole picture stretched to key's size.
StretchParts SdlPainter::WholeParts(const Picture& picture, const StretchCache::Key& key) {
    StretchParts parts;
    parts.Add(picture.src, {0, 0, key.w, key.h});
    return parts;
}

// A picture's premultiplied pixels at its own size, and how they are made.
StretchCache::Key SdlPainter::ExactKey(const Picture& picture) {
    return {picture.texture, picture.src, 0, picture.src.w, picture.src.h};
}

StretchParts SdlPainter::ExactParts(const Picture& picture) { return WholeParts(picture, ExactKey(picture)); }

// On a surface target, a translucent or tinted copy at the picture's own size is blended
// from the picture's premultiplied pixels (kept after the frame it is first seen in); an
// opaque untinted one is left to SDL's plain copy. False when it is drawn as it is.
bool SdlPainter::CopyExact(const Picture& picture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint) {
    if (!DirectSurface() || (picture.opaque && White(tint))) return false;
    const PremultipliedImage* image = stretched.Get(ExactKey(picture), ExactParts(picture), false);
    if (!image) return false;
    const SDL_Rect from{src.x - picture.src.x, src.y - picture.src.y, src.w, src.h};
    return BlendDirect(*image, from, Truncated(dst.x), Truncated(dst.y), tint);
}

// On a surface target, a small turned picture is stretched once to its size (kept while it is
// drawn at that size, whatever the angle) and turned as it is blended; SDL turns through
// several temporary copies. False when it is drawn as it is.
bool SdlPainter::CopyTurned(const Picture& picture, const SDL_FRect& dst, double angle, SDL_Color tint) {
    const StretchCache::Key key = TurnedKey(picture, dst.w, dst.h);
    if (!DirectSurface() || !TurnedByOurLoop(key)) return false;
    const PremultipliedImage* image = stretched.Get(key, WholeParts(picture, key), true);
    SDL_Rect clip;
    SDL_Surface* target = image ? StartDirect(clip) : nullptr;
    return target && BlendTurned(target, clip, *image, {dst.x, dst.y}, {dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f},
                                 angle, tint);
}

// Where a text's image goes: aligned in the command's box, centred vertically.
SDL_FRect SdlPainter::TextPlace(const DrawCommand& c, const TextImage& image) const {
    Rect out = ToOutput(c.rect);
    float left = out.center.x - out.size.x * 0.5f;
    float x = c.align == TextAlign::Left    ? left
              : c.align == TextAlign::Right ? left + out.size.x - static_cast<float>(image.width)
                                            : out.center.x - static_cast<float>(image.width) * 0.5f;
    float y = out.center.y - static_cast<float>(image.height) * 0.5f;
    return {std::round(x), std::round(y), static_cast<float>(image.width), static_cast<float>(image.height)};
}

void SdlPainter::DrawText(const DrawCommand& c) {
    if (c.text.empty() || c.color.a <= 0.0f) return;
    const TextImage& image = texts.Get(c, viewport.scale);
    if (!image.Drawable()) return;
    FlushBatch();
    Rect out = ToOutput(c.rect);
    SDL_FRect dst = TextPlace(c, image);
    const Uint8 alpha = Channel(c.color.a);
    if (Upright(c.rotationDeg) && !image.pixels.Empty() &&
        BlendDirect(image.pixels, {0, 0, image.width, image.height}, Truncated(dst.x), Truncated(dst.y),
                    {255, 255, 255, alpha})) {
        return;
    }
    SDL_Texture* texture = texts.Texture(c, viewport.scale);
    if (!texture) return;
    SDL_SetTextureAlphaMod(texture, alpha);
    if (Upright(c.rotationDeg)) {
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        return;
    }
    SDL_FPoint pivot{out.center.x - dst.x, out.center.y - dst.y};
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, c.rotationDeg, &pivot, SDL_FLIP_NONE);
}

// Lines in a row (a trail's segments) go to the renderer as one batch of quads.
void SdlPainter::AddLine(const DrawCommand& c) {
    SDL_Color color = ToSdl(c.color);
    if (color.a == 0) return;
    Vec2 a = LogicalToWindow(viewport, c.rect.center);
    Vec2 b = LogicalToWindow(viewport, c.lineTo);
    UseBatch(nullptr);
    AddFan(LineOutline(a, b, c.lineWidth * viewport.scale), color);
}

void SdlPainter::UseBatch(SDL_Texture* texture) {
    if (texture != batchTexture) FlushBatch();
    batchTexture = texture;
}

// A convex outline as a fan of untextured triangles.
void SdlPainter::AddFan(const std::vector<Vec2>& outline, SDL_Color color) {
    if (outline.size() < 3 || color.a == 0) return;
    int base = static_cast<int>(vertices.size());
    for (Vec2 p : outline) vertices.push_back(SDL_Vertex{{p.x, p.y}, color, {0.0f, 0.0f}});
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
}

void SdlPainter::FlushBatch() {
    if (indices.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    vertices.clear();
    indices.clear();
}

bool SdlPainter::SavePng(const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    if (ok) {
        // A window's alpha channel means nothing: the picture is opaque.
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
        }
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
    }
    if (!ok) spdlog::error("cannot write the picture {}: {}", path, SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace edgeball
