#pragma once
// Our own compositing on a 32-bit surface, for the software renderer: SDL's generic blitter
// handles translucent copies with a colour or alpha mod a pixel at a time with divisions,
// and blended fills little faster. Pictures are kept premultiplied, so laying one over the
// target is a multiply and an add per channel, four pixels at a time where SSE2 exists.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace edgeball {

// A picture's pixels premultiplied by their alpha (ARGB8888), with the span of each row that
// is not fully transparent, so blending skips clear borders.
class PremultipliedImage {
public:
    struct Span {
        int begin = 0, end = 0;            // pixels [begin, end) of a row may be seen
        int solidBegin = 0, solidEnd = 0;  // the longest run of fully opaque pixels in it
    };

    PremultipliedImage() = default;
    // Premultiplies a copy of a straight-alpha surface of any format SDL can convert; empty
    // on failure.
    explicit PremultipliedImage(SDL_Surface* straight);
    // Takes over a straight-alpha ARGB8888 surface and premultiplies it in place (freed on
    // failure, when the image is empty).
    static PremultipliedImage Adopt(SDL_Surface* straight);
    ~PremultipliedImage();
    PremultipliedImage(PremultipliedImage&& other) noexcept;
    PremultipliedImage& operator=(PremultipliedImage&& other) noexcept;
    PremultipliedImage(const PremultipliedImage&) = delete;
    PremultipliedImage& operator=(const PremultipliedImage&) = delete;

    bool Empty() const { return surface == nullptr; }
    int Width() const { return surface ? surface->w : 0; }
    int Height() const { return surface ? surface->h : 0; }
    std::size_t Pixels() const { return static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()); }
    // Every pixel fully opaque.
    bool Opaque() const { return opaque; }
    const std::uint32_t* Row(int y) const;
    Span RowSpan(int y) const { return spans[static_cast<std::size_t>(y)]; }
    // A new straight-alpha copy (for making a texture), nullptr on failure; the caller frees it.
    SDL_Surface* Straight() const;

private:
    void Premultiply();

    SDL_Surface* surface = nullptr;
    std::vector<Span> spans;
    bool opaque = false;
};

// One row of premultiplied ARGB pixels: src laid over dst, untinted; one premultiplied colour
// laid over dst.
void BlendRowOver(std::uint32_t* dst, const std::uint32_t* src, int count);
void BlendRowSolid(std::uint32_t* dst, int count, std::uint32_t colour);

// Blends (r, g, b) at alpha a over area of an ARGB8888 or XRGB8888 surface, the same pixels
// SDL's software renderer gives for a blended fill; false, with nothing drawn, for any other
// format. Only the part inside the surface is touched.
bool BlendFill(SDL_Surface* surface, const SDL_Rect& area, SDL_Color color);

// Lays the part `from` of image with its top left corner at (x, y) over an ARGB8888 or
// XRGB8888 target ("over" of premultiplied colour), only inside clip and the target. Every
// source pixel is multiplied by tint first: its colour (a colour mod) and its alpha (an alpha
// mod). False, with nothing drawn, for other target formats.
bool BlendImage(SDL_Surface* target, const SDL_Rect& clip, const PremultipliedImage& image, const SDL_Rect& from,
                int x, int y, SDL_Color tint);

// Lays image turned by angleDeg (clockwise on screen) about pivot over the target, inside clip:
// unturned, its top left corner would be at `at` (target pixels, fractions kept). Pixels are
// sampled linearly between the four nearest (premultiplied, so edges keep their colour) and
// tinted as by BlendImage. False, with nothing drawn, for other target formats.
bool BlendTurned(SDL_Surface* target, const SDL_Rect& clip, const PremultipliedImage& image, SDL_FPoint at,
                 SDL_FPoint pivot, double angleDeg, SDL_Color tint);

// Pictures made of stretched parts of a straight-alpha source, filtered linearly: the pixels
// SDL's own linear stretch gives with its vector loop (a nine-slice is nine such parts).
struct StretchPart {
    SDL_Rect from{0, 0, 0, 0};  // in the source
    SDL_Rect to{0, 0, 0, 0};    // in the picture; parts do not overlap
};
struct StretchParts {
    std::array<StretchPart, 9> parts{};
    int count = 0;
    void Add(const SDL_Rect& from, const SDL_Rect& to) {
        if (count < static_cast<int>(parts.size())) parts[static_cast<std::size_t>(count++)] = {from, to};
    }
    const StretchPart* begin() const { return parts.data(); }
    const StretchPart* end() const { return parts.data() + count; }
};

// Stretches the part `from` of a straight-alpha 32-bit surface onto the part `to` of another
// 32-bit surface (channels taken as they lie); only the part of `to` inside the target is
// written. False, with nothing drawn, for other pixel sizes or a `from` not inside the source.
bool StretchLinear(const SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, const SDL_Rect& to);

// Lays the picture the parts make of an ARGB8888 straight-alpha source (as StretchLinear would
// paint them on a clear picture, then premultiplied) with its top left corner at (x, y) over
// the target, inside clip, tinted as by BlendImage: the same pixels, without making the
// picture. A row that is one colour across (a face's middle) is blended as a fill. Rows are
// worked out in rows, whose buffers it keeps between calls.
class StretchBlender {
public:
    bool Blend(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* source, const StretchParts& parts, int x,
               int y, SDL_Color tint);

private:
    std::vector<std::uint64_t> mixed;
    std::vector<std::uint32_t> row;
};

}  // namespace edgeball
