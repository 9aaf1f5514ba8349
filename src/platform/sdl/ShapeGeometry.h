#pragma once
// Geometry of the filled shapes in output pixels (y down), pure, no renderer needed: convex
// outlines for turned shapes, and the flat pieces and nine-slice cells of upright ones.
#include <array>
#include <vector>

#include "platform/runtime/DrawList.h"

namespace edgeball {

// An upright box: left, top, width, height.
struct Box {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    bool Empty() const { return !(w > 0.0f && h > 0.0f); }
    bool operator==(const Box&) const = default;
};

// The part of a that lies in b (empty when they do not meet).
Box Intersect(const Box& a, const Box& b);

// The shape filling rect, cut at fillAmount of its width from the left, then turned clockwise
// by rotationDeg around the rect's centre. Empty when nothing is left to draw.
std::vector<Vec2> ShapeOutline(ShapeKind kind, Rect rect, float rotationDeg, float fillAmount, float cornerRadius);

// The quad of a line from a to b, width wide (at least one pixel); empty for a zero-length line.
std::vector<Vec2> LineOutline(Vec2 a, Vec2 b, float width);

// An upright rounded rectangle as three flat bands (middle, top, bottom) and four corner
// squares (top left, top right, bottom right, bottom left), none overlapping another.
struct RoundedPieces {
    float radius = 0.0f;           // corner squares' side; 0: the bands are the whole box
    std::array<Box, 3> bands;
    std::array<Box, 4> corners;
};
RoundedPieces RoundedRectPieces(const Box& box, float cornerRadius);

// The nine cells of a nine-slice picture: src inside the texture with insets (left, top,
// right, bottom) drawn into dst, corners at their size times scale (shrunk together when dst
// is too small). Cells with no area are left empty.
struct SliceCell {
    Box src, dst;
};
std::array<SliceCell, 9> NineSliceCells(const Box& src, const std::array<int, 4>& insets, const Box& dst, float scale);

// A copy of src (texture pixels) stretched onto dst, cut to the part of dst inside area: the
// source edges on whole texture pixels (as copies take them), dst the area they cover, edges
// rounded to whole output pixels. Empty when nothing of dst lies in area.
struct CopyRects {
    Box src, dst;
};
CopyRects CropCopy(const Box& src, const Box& dst, const Box& area);

}  // namespace edgeball
