/*
 * Blends fills, images, turned images and linear stretches straight into the memory of 32-bit SDL
 * surfaces. Sources are turned into premultiplied pixels first, so one formula, source + target *
 * (255 - alpha) / 255, serves all blending. The public functions clip to the target, lock it, and
 * hand each row to the row helpers, which have an SSE2 form and a scalar form that must give the
 * same bytes. Blending functions return false when they cannot handle a surface, and true when
 * they drew or had nothing to draw.
 */
#include "platform/sdl/SoftwareBlend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
// MSVC does not define __SSE2__ for 64-bit x86, where SSE2 is always present, so _M_X64 is tested
// as well.
#define EDGEBALL_SSE2 1
#endif

namespace edgeball {

namespace {

// x / 255 rounded down, exact for every product of two bytes. SDL's blitters and fills round
// every product down, so ours do too: the same picture, not one a shade lighter.
constexpr std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Both formats keep red, green and blue in the same bits of a 32-bit pixel; RGB888 merely leaves
// the top byte unused. The row helpers can therefore treat the two alike. A null surface is
// refused here too.
bool Blendable(const SDL_Surface* s) {
    return s && (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

// Steps by pitch in bytes, since rows may be padded beyond width * 4. The product is taken in
// ptrdiff_t so that it does not overflow int on a tall surface.
std::uint32_t* RowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// Locks a surface for the lifetime of the guard when SDL asks for it.
class SurfaceLock {
public:
    // Remembers the surface only when a lock was both needed and obtained, so the destructor
    // unlocks exactly what was locked here.
    explicit SurfaceLock(SDL_Surface* s) : surface(SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0 ? s : nullptr) {}
    ~SurfaceLock() {
        if (surface) SDL_UnlockSurface(surface);
    }
    // A copy would unlock the same surface a second time.
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    SDL_Surface* surface;
};

std::uint32_t Channel(std::uint32_t p, int shift) { return (p >> shift) & 0xFFu; }

// ---- Fills ------------------------------------------------------------------------------

// Every channel (alpha too) becomes source + d * inverse / 255 rounded down; source is the
// fill colour premultiplied the same way.
void FillRowScalar(std::uint32_t* row, int count, std::uint32_t inverse, std::uint32_t source) {
    // Requires inverse = 255 - alpha and a source whose channels do not exceed alpha. White at
    // alpha 128 gives source 128 and inverse 127: a target channel of 100 becomes 49 + 128 = 177,
    // and one of 255 becomes 127 + 128 = 255, the most there can be. A source that is not
    // premultiplied would carry into the next channel.
    for (int x = 0; x < count; ++x) {
        std::uint32_t p = row[x], out = 0;
        for (int shift = 0; shift < 32; shift += 8) out |= Div255(Channel(p, shift) * inverse) << shift;
        row[x] = out + source;  // no channel carries: each stays <= 255
    }
}

#ifdef EDGEBALL_SSE2
// x / 255 rounded down in each 16-bit lane (x <= 65025).
inline __m128i Div255x8(__m128i x) {
    // The high half of (x + 1) * 257 is the quotient: 254 gives 65535, so 0; 255 gives 65792, so
    // 1; 65025 gives 16711682, so 255. x + 1 still fits an unsigned lane.
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_set1_epi16(257));
}

// Widens four pixels to 16-bit lanes, two pixels to a register, because a product of two bytes
// needs up to 65025. Loads and stores are unaligned since a row may begin at any x.
void FillRow(std::uint32_t* row, int count, std::uint32_t inverse, std::uint32_t source) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i inv = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source)), zero);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + x);
        __m128i d = _mm_loadu_si128(at);
        __m128i lo = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv)), src);
        __m128i hi = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inv)), src);
        _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
    }
    // The last 0 to 3 pixels. Both forms round alike, so no seam shows where the vector loop
    // stops.
    FillRowScalar(row + x, count - x, inverse, source);
}
#else
void FillRow(std::uint32_t* row, int count, std::uint32_t inverse, std::uint32_t source) {
    FillRowScalar(row, count, inverse, source);
}
#endif

// One colour over every pixel of a row (the compiler does not vectorize std::fill_n here).
void FillOpaque(std::uint32_t* row, int count, std::uint32_t colour) {
    // Writes the colour as it is, alpha byte included, so it suits only colours that are already
    // opaque.
    int x = 0;
#ifdef EDGEBALL_SSE2
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    for (; x + 4 <= count; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
#endif
    for (; x < count; ++x) row[x] = colour;
}

// ---- Copies -----------------------------------------------------------------------------

// A tint as per-channel factors for premultiplied pixels: colour channels by colour x alpha,
// alpha by alpha (each / 255).
struct Factors {
    // The colour factors include the tint's alpha because premultiplied colour must shrink
    // together with alpha. identity marks a tint that changes nothing, which lets callers skip the
    // multiplications and copy opaque runs.
    std::uint32_t b, g, r, a;
    bool identity;
};

// Tint red 128, green 255, blue 255, alpha 128 gives factors 64, 128, 128 and 128. No colour
// factor exceeds the alpha factor, so a tinted pixel remains validly premultiplied.
Factors FactorsOf(SDL_Color tint) {
    return {Div255(std::uint32_t{tint.b} * tint.a), Div255(std::uint32_t{tint.g} * tint.a),
            Div255(std::uint32_t{tint.r} * tint.a), tint.a,
            tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255};
}

// One premultiplied pixel times a tint.
std::uint32_t Tinted(std::uint32_t s, const Factors& f) {
    return Div255(Channel(s, 0) * f.b) | Div255(Channel(s, 8) * f.g) << 8 | Div255(Channel(s, 16) * f.r) << 16 |
           Div255(Channel(s, 24) * f.a) << 24;
}

// One premultiplied source pixel, tinted, over one target pixel.
std::uint32_t OverPixel(std::uint32_t d, std::uint32_t s, const Factors& f) {
    // The tint comes first, because it can lower the alpha on which the shortcuts below depend.
    if (!f.identity) s = Tinted(s, f);
    // Half red 0x80800000 over opaque blue 0xFF0000FF has inverse 127: alpha 128 + 127 = 255, red
    // 128, blue 127, so 0xFF80007F. Channels cannot carry as long as the source's colour does not
    // exceed its alpha.
    const std::uint32_t inverse = 255u - (s >> 24);
    if (inverse == 0) return s;
    if (inverse == 255) return d;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        out |= (Channel(s, shift) + Div255(Channel(d, shift) * inverse)) << shift;
    }
    return out;
}

void OverRowScalar(std::uint32_t* dst, const std::uint32_t* src, int count, const Factors& f) {
    for (int x = 0; x < count; ++x) dst[x] = OverPixel(dst[x], src[x], f);
}

#ifdef EDGEBALL_SSE2
// Two premultiplied pixels widened to 16-bit lanes over two target pixels.
inline __m128i Over16(__m128i s, __m128i d) {
    // Copies lane 3 of each pixel, its alpha, over all four of its lanes, so that every channel of
    // the target is multiplied by that pixel's own inverse.
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(d, inverse)));
}

// kTinted is a template argument so that the choice is settled at compile time and not tested for
// each group of pixels. The untinted form does not use the factors in its vector loop.
template <bool kTinted>
void OverRowVector(std::uint32_t* dst, const std::uint32_t* src, int count, const Factors& f) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i factors = _mm_setr_epi16(
        static_cast<short>(f.b), static_cast<short>(f.g), static_cast<short>(f.r), static_cast<short>(f.a),
        static_cast<short>(f.b), static_cast<short>(f.g), static_cast<short>(f.r), static_cast<short>(f.a));
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        // A clear pixel is wholly zero once premultiplied, so comparing whole pixels is enough,
        // and the target is neither read nor written.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;  // all clear
        auto* at = reinterpret_cast<__m128i*>(dst + x);
        // 0x8888 picks byte 3, the alpha, of each of the four pixels. Only the untinted form may
        // store them directly: a tint could change their colour or make them translucent.
        if (!kTinted && (_mm_movemask_epi8(_mm_cmpeq_epi8(s, ones)) & 0x8888) == 0x8888) {
            _mm_storeu_si128(at, s);  // all opaque
            continue;
        }
        __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
        if (kTinted) {
            lo = Div255x8(_mm_mullo_epi16(lo, factors));
            hi = Div255x8(_mm_mullo_epi16(hi, factors));
        }
        // The target is read only now, so that groups taken by the shortcuts above cost no load of
        // it.
        __m128i d = _mm_loadu_si128(at);
        lo = Over16(lo, _mm_unpacklo_epi8(d, zero));
        hi = Over16(hi, _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
    }
    OverRowScalar(dst + x, src + x, count - x, f);
}

// Picks the form once per row. src must be premultiplied, and a count of 0 does nothing.
void OverRow(std::uint32_t* dst, const std::uint32_t* src, int count, const Factors& f) {
    if (f.identity) OverRowVector<false>(dst, src, count, f);
    else OverRowVector<true>(dst, src, count, f);
}
#else
void OverRow(std::uint32_t* dst, const std::uint32_t* src, int count, const Factors& f) {
    OverRowScalar(dst, src, count, f);
}
#endif

// 0x80FF4000 becomes 0x80802000: red 255 * 128 / 255 = 128, green 64 * 128 / 255 = 32. Alpha 0
// drops the colour altogether, and the tests for clear pixels in SpanOf, ClearMask and BlendTurned
// rely on that zero.
std::uint32_t Premultiplied(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    return a << 24 | Div255(Channel(p, 16) * a) << 16 | Div255(Channel(p, 8) * a) << 8 | Div255(Channel(p, 0) * a);
}

// Rounds to nearest, adding half the divisor: with alpha 128, channel 32 gives (8160 + 64) / 128 =
// 64. The cap at 255 keeps a channel larger than its alpha from spilling over. What premultiplying
// rounded away at low alpha does not come back.
std::uint32_t Unpremultiplied(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) return p;
    auto undo = [a](std::uint32_t c) { return std::min(255u, (c * 255u + a / 2) / a); };
    return a << 24 | undo(Channel(p, 16)) << 16 | undo(Channel(p, 8)) << 8 | undo(Channel(p, 0));
}

// The image's pixel at (x, y), clear outside it.
std::uint32_t PixelOrClear(const PremultipliedImage& image, int x, int y) {
    // Reading clear pixels beyond the border lets BlendTurned mix the outermost pixels with
    // nothing, which smooths the turned image's edges.
    if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return 0;
    return image.Row(y)[x];
}

// Four premultiplied pixels mixed by weights fx, fy in 1/256 (0 takes the first of a pair).
std::uint32_t Mix(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, std::uint32_t fx,
                  std::uint32_t fy) {
    // The four weights add up to 65536 for any fx, fy from 0 to 256, so the largest sum plus the
    // rounding half still fits 32 bits. Halfway between 255 and 0 (fx 128, fy 0) gives 128.
    // Rounding here is to nearest, unlike Div255.
    const std::uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sum = Channel(p00, shift) * w00 + Channel(p10, shift) * w10 + Channel(p01, shift) * w01 +
                                  Channel(p11, shift) * w11;
        out |= ((sum + 32768) >> 16) << shift;
    }
    return out;
}

// A row with no pixel less than opaque needs no premultiplying (a quick test: vectorized).
bool AllOpaque(const std::uint32_t* row, int count) {
    // The alpha bits survive the AND only if they are set in every pixel. There is no early exit,
    // which is what keeps the loop easy to vectorize.
    std::uint32_t all = 0xFFFFFFFFu;
    for (int x = 0; x < count; ++x) all &= row[x];
    return (all >> 24) == 255;
}

void PremultiplyRowScalar(std::uint32_t* row, int count) {
    for (int x = 0; x < count; ++x) row[x] = Premultiplied(row[x]);
}

#ifdef EDGEBALL_SSE2
// Which of four pixels are clear and which opaque, a bit each (bit i: pixel i).
inline int ClearMask(__m128i p) { return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(p, _mm_setzero_si128()))); }
// Looks at alpha alone, so it holds for straight and premultiplied pixels alike, whereas ClearMask
// needs clear pixels to have no colour left.
inline int OpaqueMask(__m128i p) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(p, alpha), alpha)));
}

// Each colour channel times its pixel's alpha / 255 rounded down, alpha kept: four at a time.
void PremultiplyRow(std::uint32_t* row, int count) {
    const __m128i zero = _mm_setzero_si128();
    // Marks the alpha lanes. The multiplication below also squares alpha, turning 128 into 64, so
    // those lanes are taken from the original pixel instead.
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    auto half = [&](__m128i p) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF);
        const __m128i product = Div255x8(_mm_mullo_epi16(p, alpha));
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, product), _mm_and_si128(alphaLanes, p));
    };
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + x);
        const __m128i p = _mm_loadu_si128(at);
        // Opaque pixels are unchanged by premultiplying, so they are not written back.
        if (OpaqueMask(p) == 0xF) continue;
        _mm_storeu_si128(at, _mm_packus_epi16(half(_mm_unpacklo_epi8(p, zero)), half(_mm_unpackhi_epi8(p, zero))));
    }
    PremultiplyRowScalar(row + x, count - x);
}
#else
void PremultiplyRow(std::uint32_t* row, int count) { PremultiplyRowScalar(row, count); }
#endif

// The seen part of a premultiplied row and its first longest run of opaque pixels.
PremultipliedImage::Span SpanOf(const std::uint32_t* row, int count) {
    // Trims clear pixels from both ends, four at a time from the left where SSE2 allows, then
    // singly. The row must be premultiplied already, since clear is tested as the whole pixel
    // being 0.
    int begin = 0, end = count;
#ifdef EDGEBALL_SSE2
    while (begin + 4 <= end && ClearMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + begin))) == 0xF) {
        begin += 4;
    }
#endif
    while (begin < end && row[begin] == 0) ++begin;
    while (end > begin && row[end - 1] == 0) --end;
    if (begin == end) return {};
    PremultipliedImage::Span span{begin, end, 0, 0};
    int runStart = -1;
    // Ends the current run at position at and keeps it only if it is longer than the best so far,
    // so the first of equal runs wins. Alphas 0, 255, 255, 128, 255, 255, 255, 0 give begin 1, end
    // 7 and a solid run from 4 to 7. Calling it with no run open changes nothing.
    auto closeRun = [&](int at) {
        if (runStart >= 0 && at - runStart > span.solidEnd - span.solidBegin) span.solidBegin = runStart, span.solidEnd = at;
        runStart = -1;
    };
    for (int x = begin; x < end;) {
#ifdef EDGEBALL_SSE2
        if (x + 4 <= end) {
            const int opaque = OpaqueMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)));
            // Four alike are handled in one step. A mixed group falls through to the single-pixel
            // test, which finds the exact place where a run starts or stops.
            if (opaque == 0xF || opaque == 0) {
                if (opaque == 0) closeRun(x);
                else if (runStart < 0) runStart = x;
                x += 4;
                continue;
            }
        }
#endif
        if ((row[x] >> 24) == 255) {
            if (runStart < 0) runStart = x;
        } else {
            closeRun(x);
        }
        ++x;
    }
    // A run that reaches the last seen pixel has nothing after it to close it.
    closeRun(end);
    return span;
}

// ---- Linear stretch ---------------------------------------------------------------------

// Where SDL's linear stretch reads one output pixel along an axis: a source pixel, its
// neighbour and the neighbour's weight in 1/128 (past the edges, the outermost pixel alone).
struct Sample {
    int first = 0, second = 0;
    std::uint32_t weight = 0;
    // Equal samples read the same pixels with the same weight, so the stretch loops can reuse the
    // row they made last.
    bool operator==(const Sample& o) const { return first == o.first && second == o.second && weight == o.weight; }
};

// How SDL's linear stretch walks one axis: from the first output pixel's centre in source
// pixels (16.16 fixed point, rounded as SDL rounds it, less half a pixel) by a fixed step.
class Axis {
public:
    // Stretching 2 pixels to 4 gives step 32768 (half a pixel) and start -16384 (a quarter pixel
    // before the first centre). targetLength must not be 0, and a sourceLength below 32768 keeps
    // the step within 32 bits.
    Axis(int sourceLength, int targetLength)
        : length(sourceLength),
          step(static_cast<std::int32_t>((static_cast<std::uint32_t>(sourceLength) << 16) /
                                         static_cast<std::uint32_t>(targetLength))),
          start(static_cast<std::int32_t>((static_cast<std::int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000) {}

    Sample At(int i) const {
        const std::int64_t at = start + static_cast<std::int64_t>(step) * i;
        // In the 2 to 4 example, output 0 lies before the first centre and takes pixel 0 alone,
        // outputs 1 and 2 mix pixels 0 and 1 with weights 32 and 96, and output 3 takes pixel 1
        // alone.
        if (at < 0) return {0, 0, 0};
        const auto index = static_cast<int>(at >> 16);
        // Keeps second inside the source. With a length of 1 every output pixel ends up here or in
        // the case above, and reads pixel 0.
        if (index > length - 2) return {length - 1, length - 1, 0};
        return {index, index + 1, static_cast<std::uint32_t>(at >> 9) & 127u};
    }

private:
    int length;
    // step has to stay declared before start, because members are initialized in this order and
    // start is computed from step.
    std::int32_t step, start;
};

void MixRowsScalar(const std::uint32_t* first, const std::uint32_t* second, int count, std::uint32_t weight,
                   std::uint64_t* out) {
    for (int x = 0; x < count; ++x) {
        std::uint64_t mixed = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            // A lane is at most 255 * 128 = 32640, so it fits 16 bits, and even a signed 16-bit
            // lane, as MixPixels needs.
            const std::uint64_t lane = Channel(first[x], shift) * (128u - weight) + Channel(second[x], shift) * weight;
            // Doubling the shift moves the byte at bit 8 to the lane at bit 16, and so on, the
            // same layout the vector loop stores.
            mixed |= lane << (shift * 2);
        }
        out[x] = mixed;
    }
}

// Two source rows mixed by weight (of the second, in 1/128): each channel of each pixel in a
// 16-bit lane, not rounded (SDL's vector loop rounds only after the second pass).
void MixRows(const std::uint32_t* first, const std::uint32_t* second, int count, std::uint32_t weight,
             std::uint64_t* out) {
    int x = 0;
#ifdef EDGEBALL_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(static_cast<short>(128u - weight)), take = _mm_set1_epi16(static_cast<short>(weight));
    for (; x + 4 <= count; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + x));
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), keep),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), take));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), keep),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), take));
        // A mixed pixel takes 64 bits, so one register holds two of them and four source pixels
        // need two stores.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 2), hi);
    }
#endif
    MixRowsScalar(first + x, second + x, count - x, weight, out + x);
}

// A mixed pixel with every lane back in bytes (what a pixel mixed with its equal gives).
std::uint32_t Unmixed(std::uint64_t lanes) {
    // The 7 extra bits of shift divide by 128. For two equal mixed pixels MixPixels computes 128 *
    // a >> 14, which is the same as a >> 7, so StretchRow may take this shorter way without
    // changing the result.
    std::uint32_t p = 0;
    for (int shift = 0; shift < 32; shift += 8) p |= static_cast<std::uint32_t>((lanes >> (shift * 2 + 7)) & 0xFFu) << shift;
    return p;
}

// Two mixed pixels mixed again by weight, rounded down to bytes.
std::uint32_t MixPixels(std::uint64_t first, std::uint64_t second, std::uint32_t weight) {
#ifdef EDGEBALL_SSE2
    // Interleaves the lanes of the two pixels so that the multiply-add below yields first * (128 -
    // weight) + second * weight for each channel in 32 bits.
    const __m128i pairs = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&first)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&second)));
    const __m128i weights = _mm_set1_epi32(static_cast<int>(weight << 16 | (128u - weight)));
    // Shifting by 14 undoes both passes, 7 bits each. A first lane of 32640 (a full 255) against 0
    // at weight 32 gives 96 * 32640 >> 14 = 191.
    const __m128i sum = _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 14);
    const __m128i words = _mm_packs_epi32(sum, sum);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
    std::uint32_t p = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint64_t a = (first >> (shift * 2)) & 0xFFFFu, b = (second >> (shift * 2)) & 0xFFFFu;
        p |= static_cast<std::uint32_t>(((128u - weight) * a + weight * b) >> 14) << shift;
    }
    return p;
#endif
}

// Output pixels [begin, end) of a stretched row, straight alpha, from its mixed source row.
void StretchRow(const std::uint64_t* mixed, const Axis& across, int begin, int end, std::uint32_t* out) {
    // begin and end count from the left edge of the whole stretched row, not of its visible part,
    // while out receives the pixel for begin first. A clipped row therefore shows the same pixels
    // as an unclipped one.
    for (int i = begin; i < end; ++i) {
        const Sample at = across.At(i);
        const std::uint64_t a = mixed[at.first], b = mixed[at.second];
        *out++ = a == b ? Unmixed(a) : MixPixels(a, b, at.weight);
    }
}

// y counts from the top of from, and the returned pointer is already at its left column.
const std::uint32_t* SourceRow(const SDL_Surface* source, const SDL_Rect& from, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(source->pixels) +
                                                  static_cast<std::ptrdiff_t>(from.y + y) * source->pitch) +
           from.x;
}

// Requires a rectangle that is not empty and lies wholly inside the source. The stretch loops rely
// on this and do no bounds checks of their own.
bool Holds(const SDL_Surface* source, const SDL_Rect& from) {
    return from.w > 0 && from.h > 0 && from.x >= 0 && from.y >= 0 && from.x + from.w <= source->w &&
           from.y + from.h <= source->h;
}

// The sample as one that reads the same pixels: a row mixed with its equal is that row, and
// the row `last` read alone when it is the same (a gradient stretched far repeats its rows).
Sample SameRows(const SDL_Surface* source, const SDL_Rect& from, Sample at, const Sample& last) {
    // Compares just the columns inside from, since the rest of the row is not read.
    const auto bytes = static_cast<std::size_t>(from.w) * 4;
    auto alike = [&](int a, int b) {
        return a == b || std::memcmp(SourceRow(source, from, a), SourceRow(source, from, b), bytes) == 0;
    };
    if (at.weight == 0 || alike(at.first, at.second)) at = {at.first, at.first, 0};
    // The test of last.first leaves out the starting value, whose -1 is not a row. Returning last
    // itself makes the caller's comparison succeed, so it keeps its finished row even though the
    // row number differs.
    if (at.weight == 0 && last.weight == 0 && last.first >= 0 && alike(at.first, last.first)) return last;
    return at;
}

// A premultiplied colour over count target pixels, tinted as copies are.
void FillTinted(std::uint32_t* out, int count, std::uint32_t colour, const Factors& f) {
    // The tint can change the alpha, so the choice between nothing, a plain fill and a blend is
    // made after it.
    if (!f.identity) colour = Tinted(colour, f);
    const std::uint32_t alpha = colour >> 24;
    if (alpha == 0 || count <= 0) return;
    if (alpha == 255) FillOpaque(out, count, colour);
    else FillRow(out, count, 255u - alpha, colour);
}

}  // namespace

// Works on a converted copy, so the caller still owns straight and must free it. Null, an empty
// surface or a failed conversion leaves the image empty.
PremultipliedImage::PremultipliedImage(SDL_Surface* straight) {
    if (!straight || straight->w <= 0 || straight->h <= 0) return;
    *this = Adopt(SDL_ConvertSurfaceFormat(straight, SDL_PIXELFORMAT_ARGB8888, 0));
}

// Takes ownership of straight in every case: it is either kept as the image's storage and
// premultiplied in place, or freed when refused. The caller must not use its straight pixels
// afterwards.
PremultipliedImage PremultipliedImage::Adopt(SDL_Surface* straight) {
    PremultipliedImage image;
    if (!straight) return image;
    // Rows are later read as ARGB words without a lock, so other formats and surfaces that need
    // locking are refused.
    if (straight->format->format != SDL_PIXELFORMAT_ARGB8888 || straight->w <= 0 || straight->h <= 0 ||
        SDL_MUSTLOCK(straight)) {
        SDL_FreeSurface(straight);
        return image;
    }
    image.surface = straight;
    image.Premultiply();
    return image;
}

// Premultiplies the pixels in place and notes each row's span and longest opaque run.
void PremultipliedImage::Premultiply() {
    spans.assign(static_cast<std::size_t>(surface->h), Span{});
    opaque = true;
    for (int y = 0; y < surface->h; ++y) {
        std::uint32_t* row = RowOf(surface, y);
        // An opaque row stays as it is, and its whole width is both seen and solid, so the slower
        // scan is skipped.
        if (AllOpaque(row, surface->w)) {
            spans[static_cast<std::size_t>(y)] = Span{0, surface->w, 0, surface->w};
            continue;
        }
        opaque = false;
        // This must come before SpanOf, which recognizes a clear pixel by its being wholly 0.
        // Before premultiplying, such a pixel may still carry colour.
        PremultiplyRow(row, surface->w);
        spans[static_cast<std::size_t>(y)] = SpanOf(row, surface->w);
    }
}

PremultipliedImage::~PremultipliedImage() {
    if (surface) SDL_FreeSurface(surface);
}

// Leaves other without a surface, so that only one of the two frees it.
PremultipliedImage::PremultipliedImage(PremultipliedImage&& other) noexcept
    : surface(std::exchange(other.surface, nullptr)), spans(std::move(other.spans)), opaque(other.opaque) {}

PremultipliedImage& PremultipliedImage::operator=(PremultipliedImage&& other) noexcept {
    // Without this test, assigning an image to itself would free the surface it is meant to keep.
    if (this != &other) {
        if (surface) SDL_FreeSurface(surface);
        surface = std::exchange(other.surface, nullptr);
        spans = std::move(other.spans);
        opaque = other.opaque;
    }
    return *this;
}

// Does no checks: the image must not be empty and y must be one of its rows.
const std::uint32_t* PremultipliedImage::Row(int y) const { return RowOf(surface, y); }

// Builds a new surface that the caller has to free; the image keeps its premultiplied pixels.
// Gives nullptr for an empty image or when the surface cannot be created.
SDL_Surface* PremultipliedImage::Straight() const {
    if (!surface) return nullptr;
    SDL_Surface* straight = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!straight) return nullptr;
    for (int y = 0; y < surface->h; ++y) {
        const std::uint32_t* in = RowOf(surface, y);
        std::uint32_t* out = RowOf(straight, y);
        for (int x = 0; x < surface->w; ++x) out[x] = Unpremultiplied(in[x]);
    }
    return straight;
}

// src must be premultiplied. The white opaque tint yields identity factors, which selects the
// untinted row loop.
void BlendRowOver(std::uint32_t* dst, const std::uint32_t* src, int count) {
    OverRow(dst, src, count, FactorsOf(SDL_Color{255, 255, 255, 255}));
}

// colour must be premultiplied, or its channels could carry. Alpha 255 needs no special case: the
// inverse is 0 and the target drops out.
void BlendRowSolid(std::uint32_t* dst, int count, std::uint32_t colour) { FillRow(dst, count, 255u - (colour >> 24), colour); }

bool BlendFill(SDL_Surface* surface, const SDL_Rect& area, SDL_Color color) {
    if (!Blendable(surface)) return false;
    SDL_Rect clip{0, 0, surface->w, surface->h};
    SDL_Rect r;
    // An area wholly off the surface counts as done, so false is left to mean that the surface
    // cannot be handled.
    if (!SDL_IntersectRect(&area, &clip, &r)) return true;
    const std::uint32_t a = color.a, inverse = 255u - a;
    // Red 200, green 100, blue 50 at alpha 128 becomes 0x80643219, that is 100, 50 and 25 beside
    // alpha 128. It is computed once, since every pixel of the area gets the same source.
    const std::uint32_t source = a << 24 | Div255(color.r * a) << 16 | Div255(color.g * a) << 8 |
                                 Div255(color.b * a);  // premultiplied
    SurfaceLock lock(surface);
    for (int y = r.y; y < r.y + r.h; ++y) FillRow(RowOf(surface, y) + r.x, r.w, inverse, source);
    return true;
}

// Copies from, a part of the image, so that its top left lands at (x, y) on the target, unscaled.
// Each row is cut to the image's seen span, and untinted opaque stretches are copied without
// blending.
bool BlendImage(SDL_Surface* target, const SDL_Rect& clip, const PremultipliedImage& image, const SDL_Rect& from,
                int x, int y, SDL_Color tint) {
    if (!Blendable(target)) return false;
    if (image.Empty() || tint.a == 0) return true;
    // The source part inside the image, and where it lands.
    const SDL_Rect whole{0, 0, image.Width(), image.Height()};
    SDL_Rect src;
    if (!SDL_IntersectRect(&from, &whole, &src)) return true;
    // Cutting from at the image's edge must shift the landing place by as much. With from.x = -2
    // and x = 5, src.x is 0 and placed.x is 7, so the image's column 0 still lands where it would
    // have.
    SDL_Rect placed{x + src.x - from.x, y + src.y - from.y, src.w, src.h};
    const SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect inside, dst;
    if (!SDL_IntersectRect(&clip, &bounds, &inside) || !SDL_IntersectRect(&placed, &inside, &dst)) return true;
    // In that example dx is -7, and target column 7 reads image column 0.
    const int dx = src.x - placed.x, dy = src.y - placed.y;  // target to source coordinates
    const Factors factors = FactorsOf(tint);
    SurfaceLock lock(target);
    for (int ty = dst.y; ty < dst.y + dst.h; ++ty) {
        const int sy = ty + dy;
        const PremultipliedImage::Span span = image.RowSpan(sy);
        // Both limits are in image columns: the visible part of the row, narrowed to where it has
        // anything to show.
        const int begin = std::max(dst.x + dx, span.begin), end = std::min(dst.x + dst.w + dx, span.end);
        if (begin >= end) continue;
        std::uint32_t* out = RowOf(target, ty) + (begin - dx);
        const std::uint32_t* in = image.Row(sy) + begin;
        // Untinted, the opaque run is a plain copy.
        const int solidBegin = factors.identity ? std::clamp(span.solidBegin, begin, end) - begin : end - begin;
        // Offsets from begin. A span seen from 2 to 10 with a solid run from 4 to 20 gives 2 and
        // 8: blend two pixels, copy six, blend none. With a tint both offsets equal the full
        // length, so the first OverRow does the whole row and the copy and the last call do
        // nothing.
        const int solidEnd = factors.identity ? std::clamp(span.solidEnd, begin, end) - begin : end - begin;
        OverRow(out, in, solidBegin, factors);
        if (solidEnd > solidBegin) {
            std::memcpy(out + solidBegin, in + solidBegin, static_cast<std::size_t>(solidEnd - solidBegin) * 4);
        }
        OverRow(out + solidEnd, in + solidEnd, end - begin - solidEnd, factors);
    }
    return true;
}

// at is where the unturned image's top left would be, and pivot is the point it turns about, both
// in target pixels. Each target pixel in the turned bounds is traced back into the image and mixed
// from its four neighbours, so the result has no holes.
bool BlendTurned(SDL_Surface* target, const SDL_Rect& clip, const PremultipliedImage& image, SDL_FPoint at,
                 SDL_FPoint pivot, double angleDeg, SDL_Color tint) {
    if (!Blendable(target)) return false;
    if (image.Empty() || tint.a == 0 || !std::isfinite(angleDeg)) return true;
    const double radians = angleDeg * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    // The turned image's bounds.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    // Turns the four corners to find the box that the loop has to visit. With y pointing down, a
    // positive angle turns clockwise.
    for (float u : {0.0f, static_cast<float>(image.Width())}) {
        for (float v : {0.0f, static_cast<float>(image.Height())}) {
            const float dx = at.x + u - pivot.x, dy = at.y + v - pivot.y;
            const float x = pivot.x + c * dx - s * dy, y = pivot.y + s * dx + c * dy;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // A turned image 100000 pixels or more wide or high is not drawn, which limits the size of the
    // box computed below.
    if (!(right - left < 1e5f && bottom - top < 1e5f)) return true;
    const SDL_Rect bounds{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                          static_cast<int>(std::ceil(right)) - static_cast<int>(std::floor(left)),
                          static_cast<int>(std::ceil(bottom)) - static_cast<int>(std::floor(top))};
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect inside, area;
    if (!SDL_IntersectRect(&clip, &whole, &inside) || !SDL_IntersectRect(&bounds, &inside, &area)) return true;
    const Factors factors = FactorsOf(tint);
    SurfaceLock lock(target);
    for (int ty = area.y; ty < area.y + area.h; ++ty) {
        std::uint32_t* row = RowOf(target, ty);
        // Where this row's first pixel centre comes from in the image (turned back), and the step.
        const float dx = static_cast<float>(area.x) + 0.5f - pivot.x, dy = static_cast<float>(ty) + 0.5f - pivot.y;
        // The inverse rotation of the pixel's centre. Taking off another half makes a whole u or v
        // fall on an image pixel's centre, as the mixing below expects.
        float u = pivot.x + c * dx + s * dy - at.x - 0.5f, v = pivot.y - s * dx + c * dy - at.y - 0.5f;
        // One pixel to the right in the target moves by (c, -s) in the image, so no rotation is
        // needed per pixel. At 90 degrees this walks straight up an image column.
        for (int tx = area.x; tx < area.x + area.w; ++tx, u += c, v -= s) {
            const float fu = std::floor(u), fv = std::floor(v);
            const int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
            // Index -1 is let through because its right or lower neighbour may be the image's
            // first column or row; mixing that with clear gives the soft edge.
            if (x0 < -1 || y0 < -1 || x0 >= image.Width() || y0 >= image.Height()) continue;
            const std::uint32_t p00 = PixelOrClear(image, x0, y0), p10 = PixelOrClear(image, x0 + 1, y0);
            const std::uint32_t p01 = PixelOrClear(image, x0, y0 + 1), p11 = PixelOrClear(image, x0 + 1, y0 + 1);
            if ((p00 | p10 | p01 | p11) == 0) continue;  // the clear margin of a turned box
            // u = 2.25 gives weight 64, so a quarter of column 3 and three quarters of column 2.
            // Rounding can give 256, which Mix takes as the second pixel alone.
            const auto wx = static_cast<std::uint32_t>((u - fu) * 256.0f + 0.5f);
            const auto wy = static_cast<std::uint32_t>((v - fv) * 256.0f + 0.5f);
            const std::uint32_t p = Mix(p00, p10, p01, p11, wx, wy);
            if (p != 0) row[tx] = OverPixel(row[tx], p, factors);
        }
    }
    return true;
}

// Replaces target pixels and does not blend them. Channels are mixed byte by byte without being
// reordered, so source and target should share one pixel layout.
bool StretchLinear(const SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, const SDL_Rect& to) {
    if (!source || !target || source->format->BytesPerPixel != 4 || target->format->BytesPerPixel != 4 ||
        SDL_MUSTLOCK(source) || !Holds(source, from)) {
        return false;
    }
    const SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect seen;
    if (to.w <= 0 || to.h <= 0 || !SDL_IntersectRect(&to, &bounds, &seen)) return true;
    SurfaceLock lock(target);
    // How many stretched columns are cut off on the left.
    const int left = seen.x - to.x;
    if (from.w == to.w && from.h == to.h) {  // a plain copy
        for (int ty = seen.y; ty < seen.y + seen.h; ++ty) {
            std::memcpy(RowOf(target, ty) + seen.x, SourceRow(source, from, ty - to.y) + left,
                        static_cast<std::size_t>(seen.w) * 4);
        }
        return true;
    }
    // Built from the full target size, not the visible part, so clipping does not alter the scale
    // or the sampling positions.
    const Axis across(from.w, to.w), down(from.h, to.h);
    std::vector<std::uint64_t> mixed(static_cast<std::size_t>(from.w));
    // Axis::At does not return -1, so the first visible row is always computed.
    Sample last{-1, -1, 0};
    for (int ty = seen.y; ty < seen.y + seen.h; ++ty) {
        std::uint32_t* out = RowOf(target, ty) + seen.x;
        const Sample row = down.At(ty - to.y);
        if (row == last) {  // the same rows mixed the same way
            // The row above holds the same result and was written by this loop, because the first
            // row cannot take this branch.
            std::memcpy(out, RowOf(target, ty - 1) + seen.x, static_cast<std::size_t>(seen.w) * 4);
            continue;
        }
        last = row;
        // The vertical mix is done first, over the full source width, and StretchRow then takes
        // from it the columns that are visible.
        MixRows(SourceRow(source, from, row.first), SourceRow(source, from, row.second), from.w, row.weight,
                mixed.data());
        StretchRow(mixed.data(), across, left, left + seen.w, out);
    }
    return true;
}

// Stretches each part of source and blends it over the target at (x, y) plus the part's own
// offset. Straight pixels are stretched first and premultiplied afterwards. Finished rows are
// reused while the source rows repeat, and the longest run of one colour is filled instead of
// sampled.
bool StretchBlender::Blend(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* source,
                           const StretchParts& parts, int x, int y, SDL_Color tint) {
    if (!Blendable(target) || !source || source->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(source)) {
        return false;
    }
    // Checks every part before drawing any, so a false return leaves the target untouched and the
    // caller can draw the whole in another way.
    for (const StretchPart& part : parts) {
        if (!Holds(source, part.from)) return false;
    }
    const SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect inside;
    if (tint.a == 0 || !SDL_IntersectRect(&clip, &bounds, &inside)) return true;
    const Factors factors = FactorsOf(tint);
    SurfaceLock lock(target);
    for (const StretchPart& part : parts) {
        const SDL_Rect placed{x + part.to.x, y + part.to.y, part.to.w, part.to.h};
        SDL_Rect seen;
        // A part with no width or height does not intersect anything, so the divisions in Axis do
        // not meet a 0.
        if (!SDL_IntersectRect(&placed, &inside, &seen)) continue;
        const Axis across(part.from.w, part.to.w), down(part.from.h, part.to.h);
        const int left = seen.x - placed.x;
        // mixed and row outlive this call, so later parts and calls can reuse their storage.
        mixed.resize(static_cast<std::size_t>(part.from.w));
        row.resize(static_cast<std::size_t>(seen.w));
        // Starts afresh for each part, because the finished row belongs to the previous part's
        // rectangle and scale.
        Sample last{-1, -1, 0};
        int solidBegin = 0, solidEnd = 0;  // of the row: one colour, not in `row`
        std::uint32_t solid = 0;
        for (int ty = seen.y; ty < seen.y + seen.h; ++ty) {
            const Sample at = SameRows(source, part.from, down.At(ty - placed.y), last);
            // When the sample equals last, mixed, row, solid and the two limits still hold for
            // this line and only the blending is repeated.
            if (!(at == last)) {
                last = at;
                MixRows(SourceRow(source, part.from, at.first), SourceRow(source, part.from, at.second), part.from.w,
                        at.weight, mixed.data());
                // The longest run of equal mixed pixels: output pixels that read only from it are its colour.
                int runBegin = 0, runEnd = 0;
                for (int c = 0; c < part.from.w;) {
                    int e = c + 1;
                    while (e < part.from.w && mixed[static_cast<std::size_t>(e)] == mixed[static_cast<std::size_t>(c)]) ++e;
                    // The strict comparison keeps the first of equally long runs. There is always
                    // one of at least a single pixel, so runBegin is a valid index below.
                    if (e - c > runEnd - runBegin) runBegin = c, runEnd = e;
                    c = e;
                }
                // Finds the first visible column from which pred holds, or seen.w if there is
                // none. Halving works because sample positions do not decrease from left to right.
                auto firstWhere = [&](int from, auto&& pred) {
                    int lo = from, hi = seen.w;  // pred is false, then true, along the row
                    while (lo < hi) {
                        const int mid = lo + (hi - lo) / 2;
                        if (pred(across.At(left + mid))) hi = mid;
                        else lo = mid + 1;
                    }
                    return lo;
                };
                solidBegin = firstWhere(0, [&](const Sample& s) { return s.first >= runBegin; });
                // Between the two limits both pixels read lie in the run. Four source pixels A B B
                // B stretched to 8 have the run 1 to 4: output 3 is the first to read pixels 1 and
                // 2, and none reads past the run, so 3 to 8 is solid.
                solidEnd = firstWhere(solidBegin, [&](const Sample& s) { return s.second >= runEnd; });
                // Goes through the same steps as the sampled pixels, stretch and then premultiply,
                // so the filled part matches its neighbours.
                solid = Premultiplied(Unmixed(mixed[static_cast<std::size_t>(runBegin)]));
                // Only the columns outside the solid run are written. What lies between them in
                // row is left over from earlier and must not be read.
                StretchRow(mixed.data(), across, left, left + solidBegin, row.data());
                StretchRow(mixed.data(), across, left + solidEnd, left + seen.w, row.data() + solidEnd);
                PremultiplyRow(row.data(), solidBegin);
                PremultiplyRow(row.data() + solidEnd, seen.w - solidEnd);
            }
            std::uint32_t* out = RowOf(target, ty) + seen.x;
            // Left piece, solid run and right piece together cover the visible width once. The
            // tint is applied here and not to the kept row, which stays reusable for the next
            // line.
            OverRow(out, row.data(), solidBegin, factors);
            FillTinted(out + solidBegin, solidEnd - solidBegin, solid, factors);
            OverRow(out + solidEnd, row.data() + solidEnd, seen.w - solidEnd, factors);
        }
    }
    return true;
}

}  // namespace edgeball
