#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "platform/sdl/ShapeGeometry.h"

namespace edgeball {

namespace {

// Corner radius of rounded rectangles, in logical pixels (smaller for small boxes).
constexpr float kCornerRadius = 20.0f;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

SDL_Rect RoundRect(const Viewport& v) {
    int x = static_cast<int>(std::lround(v.x)), y = static_cast<int>(std::lround(v.y));
    return {x, y, static_cast<int>(std::lround(v.x + v.width)) - x, static_cast<int>(std::lround(v.y + v.height)) - y};
}

float Fill(float fillAmount) { return std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f; }

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* r, const std::string& assetDir)
    : renderer(r), pictures(r, assetDir + "/art"), texts(r) {}

Rect SdlPainter::ToOutput(const Rect& logical) const {
    return {LogicalToWindow(viewport, logical.center), {logical.size.x * viewport.scale, logical.size.y * viewport.scale}};
}

void SdlPainter::Paint(const DrawList& list) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    viewport = FitViewport(static_cast<float>(w), static_cast<float>(h));
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (viewport.scale <= 0.0f) return;
    SDL_Rect screen = RoundRect(viewport);
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(renderer, &screen);
    SDL_RenderSetClipRect(renderer, &screen);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& c : list.commands) {
        switch (c.kind) {
        case DrawCommand::Kind::Shape: DrawShape(c, c.color); break;
        case DrawCommand::Kind::Sprite: DrawSprite(c); break;
        case DrawCommand::Kind::Text: DrawText(c); break;
        case DrawCommand::Kind::Line: DrawLine(c); break;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlPainter::FillPolygon(const std::vector<Vec2>& outline, Color color) {
    if (outline.size() < 3 || color.a <= 0.0f) return;
    SDL_Color sdl = ToSdl(color);
    vertices.clear();
    indices.clear();
    for (Vec2 p : outline) vertices.push_back(SDL_Vertex{{p.x, p.y}, sdl, {0.0f, 0.0f}});
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlPainter::DrawShape(const DrawCommand& c, Color color) {
    FillPolygon(ShapeOutline(c.shape, ToOutput(c.rect), c.rotationDeg, c.fillAmount, kCornerRadius * viewport.scale),
                color);
}

void SdlPainter::DrawSprite(const DrawCommand& c) {
    Rect out = ToOutput(c.rect);
    float w = std::fabs(out.size.x), h = std::fabs(out.size.y);
    float fill = Fill(c.fillAmount);
    if (!(w > 0.0f && h > 0.0f) || fill <= 0.0f || c.color.a <= 0.0f) return;
    const Picture* picture = pictures.Get(c.sprite, static_cast<int>(std::ceil(std::min(w, 4096.0f))));
    if (!picture) {
        DrawShape(c, c.color);
        return;
    }
    SDL_Color tint = ToSdl(c.color);
    SDL_SetTextureColorMod(picture->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(picture->texture, tint.a);
    int srcWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture->width) * fill)));
    SDL_Rect src{picture->src.x + (c.flipX ? picture->width - srcWidth : 0), picture->src.y, srcWidth,
                 picture->height};
    SDL_FRect dst{out.center.x - w * 0.5f, out.center.y - h * 0.5f, w * fill, h};
    SDL_FPoint pivot{w * 0.5f, h * 0.5f};
    double angle = std::isfinite(c.rotationDeg) ? c.rotationDeg : 0.0;
    SDL_RenderCopyExF(renderer, picture->texture, &src, &dst, angle, &pivot,
                      c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlPainter::DrawText(const DrawCommand& c) {
    if (c.text.empty() || c.color.a <= 0.0f) return;
    const TextImage& image = texts.Get(c, viewport.scale);
    if (!image.texture) return;
    Rect out = ToOutput(c.rect);
    float left = out.center.x - out.size.x * 0.5f;
    float x = c.align == TextAlign::Left    ? left
              : c.align == TextAlign::Right ? left + out.size.x - static_cast<float>(image.width)
                                            : out.center.x - static_cast<float>(image.width) * 0.5f;
    float y = out.center.y - static_cast<float>(image.height) * 0.5f;
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(image.width), static_cast<float>(image.height)};
    SDL_SetTextureAlphaMod(image.texture, Channel(c.color.a));
    if (c.rotationDeg == 0.0f || !std::isfinite(c.rotationDeg)) {
        SDL_RenderCopyF(renderer, image.texture, nullptr, &dst);
        return;
    }
    SDL_FPoint pivot{out.center.x - dst.x, out.center.y - dst.y};
    SDL_RenderCopyExF(renderer, image.texture, nullptr, &dst, c.rotationDeg, &pivot, SDL_FLIP_NONE);
}

void SdlPainter::DrawLine(const DrawCommand& c) {
    Vec2 a = LogicalToWindow(viewport, c.rect.center);
    Vec2 b = LogicalToWindow(viewport, c.lineTo);
    FillPolygon(LineOutline(a, b, c.lineWidth * viewport.scale), c.color);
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
