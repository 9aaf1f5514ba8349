#pragma once
// Draws a draw list with an SDL_Renderer: a window's renderer or a software renderer on a
// surface. The logical 1080 x 1920 screen is letterboxed into the output (black bars);
// pictures come from <assetDir>/art, texts are rasterized at output resolution and cached.
// Only what every SDL renderer offers is used (copies, fills, textured geometry), so the
// same painter serves OpenGL, OpenGL ES 2 in a browser and the software renderer.
//
// Shapes never reach beyond the screen: upright ones are fills (without blending when opaque)
// and copies of antialiased discs made once at their exact size and colour (what every
// renderer, the software one most of all, copies fastest); only turned shapes and lines are
// triangles. Pictures with insets are nine-sliced; opaque ones are drawn without blending;
// draws hidden under a later opaque full-screen draw are skipped; on GPU renderers draws of
// one texture are brought together where order allows, so SDL sends them as one batch. On a
// surface target (the software canvas) translucent and tinted copies, texts, discs and small
// turned pictures are blended by our own loops from premultiplied pixels kept at their size.
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/runtime/DrawList.h"
#include "platform/sdl/BatchOrder.h"
#include "platform/sdl/LayerCache.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlPictures.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/ShapeGeometry.h"
#include "platform/sdl/ShapeSprites.h"
#include "platform/sdl/StretchCache.h"

namespace edgeball {

class SdlPainter : public Painter {
public:
    // Paints on renderer, which must outlive the painter.
    SdlPainter(SDL_Renderer* renderer, const std::string& assetDir);

    // Draws the whole list into the renderer's target (the caller presents a window).
    void Paint(const DrawList& list) override;
    // Queues the pictures and texts of list to be loaded and rasterized without drawing
    // them, a few milliseconds' worth after each paint so that no frame stalls.
    void Prepare(const DrawList& list) override;
    // Works through the queue for at most budgetSeconds, and makes at most one page decoded in
    // the background a texture; true when nothing is left to prepare.
    bool PrepareSome(double budgetSeconds);
    // Whether something queued by Prepare is still to be made ready.
    bool Preparing() const { return !toPrepare.empty() || !afterDecoding.empty() || pictures.Decoding(); }
    // Writes the target as it is now; call after Paint and before a window's present.
    bool SavePng(const std::string& path) override;

    // Drawing goes to this surface through a software renderer: translucent fills and copies
    // may write its pixels directly (while no texture is the renderer's target).
    void UseSurfaceTarget(SDL_Surface* surface);
    // Draws of one texture brought together where order allows (on for GPU renderers; off
    // draws the list as it is).
    void UseBatchOrder(bool on) { batchOrder = on; }
    // What stays the same frame after frame kept as pixels (on by default; only on a surface
    // target of ARGB8888 or RGB888 pixels).
    void UseLayerCache(bool on) { layersOn = on; }

    // Where the logical screen sat in the output at the last paint.
    const Viewport& LastViewport() const { return viewport; }
    const TextCache& Texts() const { return texts; }
    const StretchCache& Stretched() const { return stretched; }
    PictureCache& Pictures() { return pictures; }
    const PictureCache& Pictures() const { return pictures; }
    const LayerCache& Layers() const { return layers; }

private:
    void UpdateViewport();
    void KeepBackdropsOnShow(const DrawList& list);
    LayerCache::Painting LayerPainting();
    bool PaintsLayers() const;
    std::size_t FirstVisible(const DrawList& list);
    bool CoversScreen(const DrawCommand& c);
    void ClearScreen(Color color, bool covered);
    void Draw(const DrawCommand& c);
    DrawKey KeyOf(const DrawCommand& c);
    SDL_FRect TextPlace(const DrawCommand& c, const TextImage& image) const;
    void DrawShape(const DrawCommand& c);
    void DrawUprightShape(const DrawCommand& c, const Box& box, SDL_Color color);
    void DrawSprite(const DrawCommand& c);
    void DrawPicture(const Picture& picture, const DrawCommand& c, const Rect& out, float fill);
    void DrawSliced(const Picture& picture, const Box& box, float fill, SDL_Color tint);
    StretchParts SliceParts(const Picture& picture, const Box& at) const;
    bool BlendSliced(const Picture& picture, const Box& at, SDL_Color tint);
    void PrepareCopy(const Picture& picture, const DrawCommand& c);
    static StretchCache::Key TurnedKey(const Picture& picture, float w, float h);
    static bool TurnedByOurLoop(const StretchCache::Key& key);
    static StretchParts WholeParts(const Picture& picture, const StretchCache::Key& key);
    static StretchCache::Key ExactKey(const Picture& picture);
    static StretchParts ExactParts(const Picture& picture);
    bool CopyStretched(const Picture& picture, const StretchCache::Key& key, const Box& at, SDL_Color tint,
                       const StretchParts& copies);
    bool CopyExact(const Picture& picture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint);
    bool CopyTurned(const Picture& picture, const SDL_FRect& dst, double angle, SDL_Color tint);
    SDL_Surface* DirectSurface() const;
    SDL_Surface* StartDirect(SDL_Rect& clip);
    bool BlendDirect(const PremultipliedImage& image, const SDL_Rect& from, int x, int y, SDL_Color tint);
    void DrawText(const DrawCommand& c);
    void AddLine(const DrawCommand& c);
    void UseBatch(SDL_Texture* texture);
    void AddFan(const std::vector<Vec2>& outline, SDL_Color color);
    void FlushBatch();
    Box ScreenBox() const;
    void FillBox(const Box& box, SDL_Color color);
    void FillRounded(const Box& box, SDL_Color color);
    void FillEllipse(const Box& box, SDL_Color color, double angle);
    void SetFillBlend(SDL_Color color);
    bool ClipToFill(const Box& box, float fill);
    void RestoreClip();
    Rect ToOutput(const Rect& logical) const;

    SDL_Renderer* renderer;
    SDL_Surface* directTarget = nullptr;
    Viewport viewport;
    SDL_Rect screen{0, 0, 0, 0};   // the logical screen in output pixels, the clip of every draw
    PictureCache pictures;
    TextCache texts;
    ShapeSprites shapes;
    StretchCache stretched;
    StretchBlender slices;
    std::vector<DrawCommand> toPrepare;      // texts and sprites, taken from the back
    std::vector<DrawCommand> afterDecoding;  // sprites whose page was still being decoded
    std::vector<DrawCommand> preparation;    // what the scene's Prepare queued, for its backdrop
    static constexpr int kBackdropUnknown = -2;
    int preparedBackdrop = kBackdropUnknown; // the backdrop page on show when it was queued
    bool batchOrder = false;
    BatchOrder batching;
    std::vector<DrawKey> keys;
    std::vector<std::size_t> order;
    SDL_Texture* batchTexture = nullptr;  // of the triangles waiting in vertices
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool layersOn = true;
    Color lastClearColor;
    LayerCache layers;
};

}  // namespace edgeball
