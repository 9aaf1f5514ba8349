#pragma once
// Draws a draw list with an SDL_Renderer: a window's renderer or a software renderer on a
// surface. The logical 1080 x 1920 screen is letterboxed into the output (black bars);
// pictures come from <assetDir>/art, texts are rasterized at output resolution and cached.
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/runtime/DrawList.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlPictures.h"
#include "platform/sdl/SdlTextCache.h"

namespace edgeball {

class SdlPainter : public Painter {
public:
    // Paints on renderer, which must outlive the painter.
    SdlPainter(SDL_Renderer* renderer, const std::string& assetDir);

    // Draws the whole list into the renderer's target (the caller presents a window).
    void Paint(const DrawList& list) override;
    // Writes the target as it is now; call after Paint and before a window's present.
    bool SavePng(const std::string& path) override;

    // Where the logical screen sat in the output at the last paint.
    const Viewport& LastViewport() const { return viewport; }
    const TextCache& Texts() const { return texts; }

private:
    void DrawShape(const DrawCommand& c, Color color);
    void DrawSprite(const DrawCommand& c);
    void DrawText(const DrawCommand& c);
    void DrawLine(const DrawCommand& c);
    void FillPolygon(const std::vector<Vec2>& outline, Color color);
    Rect ToOutput(const Rect& logical) const;

    SDL_Renderer* renderer;
    Viewport viewport;
    PictureCache pictures;
    TextCache texts;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace edgeball
