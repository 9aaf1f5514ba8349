/*
 * Computes the geometry for drawing shapes and pictures, without touching a renderer or keeping
 * state. Outlines are built around the origin, clipped there, then turned and moved into place,
 * and come back as convex polygons. The box functions cut a rounded rectangle, a nine-slice
 * picture or a partly visible copy into axis-aligned rectangles. Input with nothing to show yields
 * an empty result, which callers have to expect.
 */
#include "platform/sdl/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace edgeball {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Both ends are included, so this adds segments + 1 points; segments must be above zero.
void AddArc(std::vector<Vec2>& out, Vec2 centre, float rx, float ry, float from, float to, int segments) {
    for (int i = 0; i <= segments; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({centre.x + std::cos(a) * rx, centre.y + std::sin(a) * ry});
    }
}

std::vector<Vec2> LocalOutline(ShapeKind kind, float hw, float hh, float cornerRadius) {
    std::vector<Vec2> out;
    if (kind == ShapeKind::Ellipse) {
        // The perimeter is about pi * (hw + hh), so this gives a side for roughly every 6 units: a
        // circle of radius 30 gets 31.
        int segments = static_cast<int>(std::clamp((hw + hh) * kPi / 6.0f, 16.0f, 96.0f));
        // Stops one step before the full turn, as the polygon closes itself and a last point equal
        // to the first would make a side of no length.
        AddArc(out, {0, 0}, hw, hh, 0.0f, 2.0f * kPi * static_cast<float>(segments - 1) / static_cast<float>(segments),
               segments - 1);
        return out;
    }
    float r = kind == ShapeKind::RoundedRect ? std::clamp(cornerRadius, 0.0f, std::min(hw, hh)) : 0.0f;
    if (r < 0.5f) return {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    // A radius of 12 gives 4 segments, thus 5 points a corner and 20 in all.
    int segments = static_cast<int>(std::clamp(r / 3.0f, 3.0f, 16.0f));
    // The arcs follow one another by rising angle, each starting where a straight side ends.
    // Another order would make the sides cross, and ClipRight needs a convex polygon.
    AddArc(out, {hw - r, hh - r}, r, r, 0.0f, kPi * 0.5f, segments);
    AddArc(out, {-hw + r, hh - r}, r, r, kPi * 0.5f, kPi, segments);
    AddArc(out, {-hw + r, -hh + r}, r, r, kPi, kPi * 1.5f, segments);
    AddArc(out, {hw - r, -hh + r}, r, r, kPi * 1.5f, kPi * 2.0f, segments);
    return out;
}

// Keeps the part of a convex polygon with x <= limit (one edge of Sutherland-Hodgman).
std::vector<Vec2> ClipRight(const std::vector<Vec2>& polygon, float limit) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i];
        Vec2 b = polygon[(i + 1) % polygon.size()];
        bool aIn = a.x <= limit, bIn = b.x <= limit;
        if (aIn) out.push_back(a);
        if (aIn != bIn) {
            // The two ends lie on different sides of limit, so b.x - a.x is not zero. From (-10,
            // -5) to (10, -5) with limit 0, t is 0.5 and the new point (0, -5).
            float t = (limit - a.x) / (b.x - a.x);
            out.push_back({limit, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

}  // namespace

Box Intersect(const Box& a, const Box& b) {
    float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    float right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    // Boxes that only touch do not intersect. The negated test also catches NaN, for which both
    // comparisons are false.
    if (!(right > left && bottom > top)) return {};
    return {left, top, right - left, bottom - top};
}

std::vector<Vec2> ShapeOutline(ShapeKind kind, Rect rect, float rotationDeg, float fillAmount, float cornerRadius) {
    // A negative size gives the same outline as a positive one.
    float hw = std::fabs(rect.size.x) * 0.5f, hh = std::fabs(rect.size.y) * 0.5f;
    float fill = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (!(hw > 0.0f && hh > 0.0f && std::isfinite(hw + hh)) || fill <= 0.0f) return {};
    std::vector<Vec2> polygon = LocalOutline(kind, hw, hh, cornerRadius);
    // Cut before turning, so the fill runs along the shape's own x axis. With hw 50 and fill 0.25
    // the limit is -25, which keeps the left quarter.
    if (fill < 1.0f) polygon = ClipRight(polygon, -hw + 2.0f * hw * fill);
    float angle = std::isfinite(rotationDeg) ? rotationDeg * kPi / 180.0f : 0.0f;
    float c = std::cos(angle), s = std::sin(angle);
    // The new point is complete before it is assigned, so both sums use the old p.x and p.y.
    for (Vec2& p : polygon) p = {rect.center.x + p.x * c - p.y * s, rect.center.y + p.x * s + p.y * c};
    return polygon;
}

// Widens the segment by half the width to each side: (0, 0) to (10, 0) at width 4 gives corners at
// y 2 and -2. The ends are not extended, and widths below 1 count as 1.
std::vector<Vec2> LineOutline(Vec2 a, Vec2 b, float width) {
    Vec2 d = b - a;
    float length = d.Length();
    if (length <= 0.0f || !std::isfinite(length)) return {};
    float half = std::max(width, 1.0f) * 0.5f;
    Vec2 n{-d.y / length * half, d.x / length * half};
    return {a + n, b + n, b - n, a - n};
}

RoundedPieces RoundedRectPieces(const Box& box, float cornerRadius) {
    RoundedPieces p;
    float r = std::isfinite(cornerRadius) ? std::clamp(cornerRadius, 0.0f, std::min(box.w, box.h) * 0.5f) : 0.0f;
    // With a whole radius, the inner edges keep the same fraction of a pixel as the box's own
    // edges.
    r = std::floor(r);
    if (r < 1.0f) {
        p.bands[0] = box;
        return p;
    }
    p.radius = r;
    float right = box.x + box.w, bottom = box.y + box.h;
    // The pieces meet without overlapping, so a translucent fill is not blended twice. A 100 x 40
    // box with radius 12 gives a 100 x 16 middle, two 76 x 12 bands and four 12 x 12 corners,
    // clockwise from the top left.
    p.bands[0] = {box.x, box.y + r, box.w, box.h - 2.0f * r};
    p.bands[1] = {box.x + r, box.y, box.w - 2.0f * r, r};
    p.bands[2] = {box.x + r, bottom - r, box.w - 2.0f * r, r};
    p.corners = {Box{box.x, box.y, r, r}, Box{right - r, box.y, r, r}, Box{right - r, bottom - r, r, r},
                 Box{box.x, bottom - r, r, r}};
    return p;
}

std::array<SliceCell, 9> NineSliceCells(const Box& src, const std::array<int, 4>& insets, const Box& dst, float scale) {
    auto inset = [&](int i, float limit) { return std::clamp(static_cast<float>(insets[i]), 0.0f, limit); };
    // The left and top insets are served first; right and bottom get at most what is left of the
    // source, so the borders never overlap in it.
    float sl = inset(0, src.w), sr = inset(2, src.w - sl), st = inset(1, src.h), sb = inset(3, src.h - st);
    float dl = sl * scale, dr = sr * scale, dt = st * scale, db = sb * scale;
    // Borders too big for the target shrink together: 20 + 20 into a width of 30 gives a factor of
    // 0.75, or 15 each.
    float shrinkX = dl + dr > dst.w && dl + dr > 0.0f ? dst.w / (dl + dr) : 1.0f;
    float shrinkY = dt + db > dst.h && dt + db > 0.0f ? dst.h / (dt + db) : 1.0f;
    dl *= shrinkX, dr *= shrinkX, dt *= shrinkY, db *= shrinkY;
    const std::array<float, 4> sx{src.x, src.x + sl, src.x + src.w - sr, src.x + src.w};
    const std::array<float, 4> sy{src.y, src.y + st, src.y + src.h - sb, src.y + src.h};
    // The inner edges on whole pixels: a renderer rounds each cell on its own, and cells with
    // fractional edges at a window's scale leave a one-pixel seam between them.
    const float left = dst.x + std::round(dl), right = std::max(left, dst.x + dst.w - std::round(dr));
    // Rounding can make the borders overlap: two of 15.5 in a height of 31 both become 16, putting
    // bottom at 15, so it is raised to top and the middle row vanishes.
    const float top = dst.y + std::round(dt), bottom = std::max(top, dst.y + dst.h - std::round(db));
    const std::array<float, 4> dx{dst.x, std::min(left, dst.x + dst.w), right, dst.x + dst.w};
    const std::array<float, 4> dy{dst.y, std::min(top, dst.y + dst.h), bottom, dst.y + dst.h};
    std::array<SliceCell, 9> cells{};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SliceCell cell{{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                           {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]}};
            // An empty cell keeps its place, so the index is still row * 3 + col.
            if (cell.src.Empty() || cell.dst.Empty()) cell = {};
            cells[static_cast<std::size_t>(row * 3 + col)] = cell;
        }
    }
    return cells;
}

CopyRects CropCopy(const Box& src, const Box& dst, const Box& area) {
    Box seen = Intersect(dst, area);
    if (seen.Empty() || src.Empty()) return {};
    // A copy seen whole is passed on unrounded, so cropping does not shift it.
    if (seen == dst) return {src, dst};
    const float sx = src.w / dst.w, sy = src.h / dst.h;
    // Maps the visible edges back to whole source pixels: a source 64 wide drawn 128 wide and seen
    // from 32 on starts at pixel 16. The clamp keeps rounding from reaching into a neighbour on
    // the same atlas page.
    auto along = [](float from, float to, float dstStart, float srcStart, float perPixel, float srcEnd) {
        float a = std::clamp(std::round(srcStart + (from - dstStart) * perPixel), srcStart, srcEnd);
        float b = std::clamp(std::round(srcStart + (to - dstStart) * perPixel), srcStart, srcEnd);
        return std::pair{a, b};
    };
    auto [left, right] = along(seen.x, seen.x + seen.w, dst.x, src.x, sx, src.x + src.w);
    auto [top, bottom] = along(seen.y, seen.y + seen.h, dst.y, src.y, sy, src.y + src.h);
    if (!(right > left && bottom > top)) return {};
    Box cut{std::round(seen.x), std::round(seen.y), 0.0f, 0.0f};
    // Rounds the far edge, not the width, so that areas sharing an edge also meet after rounding:
    // 10.4 to 20.6 becomes 10 to 21, width 11.
    cut.w = std::round(seen.x + seen.w) - cut.x;
    cut.h = std::round(seen.y + seen.h) - cut.y;
    if (cut.Empty()) return {};
    return {{left, top, right - left, bottom - top}, cut};
}

}  // namespace edgeball
