#pragma once
// Retained layers for SDL's software renderer painting on a surface. Most of a frame is the
// frame before again: the court at the back, the buttons and texts on top, an open panel over
// a rally that keeps moving. What stayed the same is painted once and kept:
// - the background, from the draw that covers the screen up to the first draw that changed
//   since the frame before, as a copy of the screen's pixels put back with one plain copy;
//   where only a few small draws changed, came or went (a ball, a gauge, a number), the
//   background takes in every draw and only the rectangles they touched are painted again;
// - each later run of draws that was the same in the frames before, painted once into
//   premultiplied pixels and kept in spans of tiles that are empty (skipped), opaque
//   (copied), one colour or mixed (blended over what lies below).
// Nothing is kept in the first frame a draw appears, so a new panel costs what it did without.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <SDL.h>

#include "platform/runtime/DrawList.h"
#include "platform/sdl/StretchCache.h"

namespace edgeball {

class LayerCache {
public:
    // How the painter paints for the cache.
    struct Painting {
        std::function<void(bool covered)> clear;             // the bars, and the clear colour unless covered
        std::function<void(const DrawCommand&)> draw;        // one draw, perhaps only queued
        std::function<void(const SDL_Rect* clip)> clip;      // narrows draws to clip; nullptr: the screen
        std::function<void()> flush;                         // everything queued onto the surface
        std::function<SDL_Rect(const DrawCommand&)> bounds;  // output pixels a draw may touch
        // Grows when the painter keeps something new that makes it draw the same draw another
        // way (a stretched copy made on its second request).
        std::function<std::size_t()> made;
        // Stretched copies asked for from now on go to *into (nullptr: no longer); keep counts
        // them as asked for in this frame, as what they drew is still shown.
        std::function<void(std::vector<StretchCache::Key>* into)> record;
        std::function<void(const std::vector<StretchCache::Key>&)> keep;
    };
    static constexpr int kTile = 32;
    static constexpr std::size_t kMaxLayerBytes = 48u << 20;

    explicit LayerCache(Painting painting);

    // Paints list.commands from `first` on (it covers the whole screen when `covered`) onto
    // surface, whose pixels inside screen show the logical screen; the caller has set the
    // renderer's clip to screen. The surface must be 32 bits per pixel and hold what the last
    // paint left (where only a few draws changed, only those places are painted again).
    void Paint(const DrawList& list, std::size_t first, bool covered, SDL_Surface* surface, const SDL_Rect& screen);
    // Forgets everything kept.
    void Clear();

    // Bytes of layer pixels kept (the background's copy not counted).
    std::size_t LayerBytes() const { return layerBytes; }
    std::size_t LayerCount() const { return layers.size(); }
    // Layers built so far.
    std::size_t Builds() const { return builds; }
    // Frames whose kept background was repaired where a few draws changed.
    std::size_t Repairs() const { return repairs; }
    // Draws the kept background holds (0 when none is kept).
    std::size_t BackgroundDraws() const { return background.commands.size(); }

private:
    enum class SpanKind : std::uint8_t { Opaque, Mixed, Solid };
    // Tiles side by side in one band of tile rows, all of one kind.
    struct Span {
        int x = 0, y = 0, w = 0, h = 0;   // surface pixels
        SpanKind kind = SpanKind::Mixed;
        std::uint32_t colour = 0;          // Solid: every pixel, premultiplied
        std::size_t offset = 0;            // Opaque and Mixed: w * h pixels from here in pixels
    };
    struct Layer {
        std::vector<DrawCommand> commands;
        std::vector<std::uint64_t> hashes;
        SDL_Rect area{0, 0, 0, 0};         // whole tiles inside the screen
        std::vector<Span> spans;
        std::vector<std::uint32_t> pixels;
        std::vector<StretchCache::Key> stretched;  // the stretched copies its draws use
        bool built = false;
        bool used = true;
    };
    struct Background {
        std::vector<DrawCommand> commands;
        std::vector<std::uint64_t> hashes;
        std::vector<SDL_Rect> bounds;       // of each command
        Color clearColor;
        bool covered = false;
        bool whole = false;                 // all draws of the frame it was made in
        std::vector<std::uint32_t> pixels;  // the screen, row after row
        std::vector<StretchCache::Key> stretched;
    };
    struct Step {
        std::size_t begin = 0, end = 0;
        int layer = -1;                     // -1: the draws are painted
    };

    void Reset(SDL_Surface* surface, const SDL_Rect& screen);
    void MarkStable(const std::vector<DrawCommand>& commands, std::size_t first);
    bool SameAsBefore(const std::vector<DrawCommand>& commands, std::size_t i, std::size_t j) const;
    std::size_t KeptBackground(const DrawList& list, std::size_t first, bool covered);
    std::size_t Fit(const DrawList& list, std::size_t first, bool covered, std::size_t now);
    std::size_t RepairableArea() const;
    void MergeDamage();
    bool FewChanges(const std::vector<DrawCommand>& commands, std::size_t from);
    void Align(const std::vector<DrawCommand>& commands, std::size_t first, std::size_t now);
    void Repair(bool inPlace);
    std::uint32_t* BackgroundAt(int x, int y);
    static void CopyRows(const SDL_Rect& r, const std::uint32_t* from, int fromPitch, std::uint32_t* to, int toPitch);
    std::size_t StableEnd(std::size_t from, std::size_t end) const;
    void Plan(const std::vector<DrawCommand>& commands, std::size_t from);
    int LayerAt(const std::vector<DrawCommand>& commands, std::size_t i) const;
    int NewLayer(const std::vector<DrawCommand>& commands, std::size_t begin, std::size_t end);
    void Build(Layer& layer);
    void PaintOver(const Layer& layer, std::uint32_t colour);
    void CopyArea(const SDL_Rect& area, std::vector<std::uint32_t>& to) const;
    void Capture(Layer& layer);
    void Composite(const Layer& layer);
    void PaintBackground(const DrawList& list, std::size_t first, bool covered, std::size_t kept, std::size_t end,
                         bool scribbled);
    void ForgetAgesOfKept(std::size_t first, std::size_t backgroundEnd);
    void SaveBackground(const DrawList& list, std::size_t first, std::size_t end, bool covered);
    void Draw(const std::vector<DrawCommand>& commands, std::size_t begin, std::size_t end);
    void EndFrame(const DrawList& list, std::size_t first);
    std::uint32_t* Row(int y) const;

    Painting painting;
    SDL_Surface* target = nullptr;
    SDL_Rect screen{0, 0, 0, 0};
    Background background;
    std::vector<Layer> layers;
    std::size_t layerBytes = 0;
    std::vector<Step> steps;
    std::vector<std::uint32_t> overBlack, overWhite;  // a layer's draws over each, while it is built
    std::vector<std::uint64_t> hashes;          // of this frame's commands
    std::vector<std::uint16_t> ages;            // frames each of this frame's commands has been drawn the same
    std::vector<std::uint16_t> previousAges;
    std::vector<DrawCommand> previous;          // the frame before's commands
    std::vector<std::uint64_t> previousHashes;
    std::size_t previousFirst = 0;
    std::size_t builds = 0;
    std::size_t repairs = 0;
    std::vector<SDL_Rect> damage;               // where draws of the kept background changed
    std::vector<std::ptrdiff_t> matched;        // the kept draw each of this frame's is (-1: none)
    std::vector<std::size_t> front, back;
    std::vector<std::uint8_t> stillDrawn;
    std::vector<SDL_Rect> newBounds;
    std::vector<SDL_Rect> escaped;              // where repairing draws may have reached beyond the damage
    bool surfaceIsBackground = false;           // the last paint left exactly the kept background
};

}  // namespace edgeball
