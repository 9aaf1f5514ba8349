#pragma once
// Outlines of the filled shapes as convex polygons, ready to be drawn as a triangle fan.
// Pure geometry in output pixels (y down): no renderer needed.
#include <vector>

#include "platform/runtime/DrawList.h"

namespace edgeball {

// The shape filling rect, cut at fillAmount of its width from the left, then turned clockwise
// by rotationDeg around the rect's centre. Empty when nothing is left to draw.
std::vector<Vec2> ShapeOutline(ShapeKind kind, Rect rect, float rotationDeg, float fillAmount, float cornerRadius);

// The quad of a line from a to b, width wide (at least one pixel); empty for a zero-length line.
std::vector<Vec2> LineOutline(Vec2 a, Vec2 b, float width);

}  // namespace edgeball
