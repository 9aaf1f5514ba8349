#pragma once
// Where the logical portrait screen sits inside a window of any size: scaled to fit with its
// aspect kept and centred, the rest black bars. Pure functions, shared by drawing and input.
#include <algorithm>

#include "platform/runtime/Math.h"

namespace edgeball {

// The logical screen's place in window (or output) pixels.
struct Viewport {
    float x = 0.0f, y = 0.0f;           // top-left corner
    float width = 0.0f, height = 0.0f;
    float scale = 0.0f;                 // window pixels per logical pixel
    bool operator==(const Viewport&) const = default;
};

// The largest centred rectangle of the logical aspect inside a window of the given size.
inline Viewport FitViewport(float windowWidth, float windowHeight) {
    if (windowWidth <= 0.0f || windowHeight <= 0.0f) return {};
    float scale = std::min(windowWidth / kScreenWidth, windowHeight / kScreenHeight);
    Viewport v;
    v.scale = scale;
    v.width = kScreenWidth * scale;
    v.height = kScreenHeight * scale;
    v.x = (windowWidth - v.width) * 0.5f;
    v.y = (windowHeight - v.height) * 0.5f;
    return v;
}

// A window point in logical pixels; points on the bars clamp to the screen's edge.
inline Vec2 WindowToLogical(const Viewport& v, Vec2 window) {
    if (v.scale <= 0.0f) return {0.0f, 0.0f};
    Vec2 p{(window.x - v.x) / v.scale, (window.y - v.y) / v.scale};
    return {std::clamp(p.x, 0.0f, kScreenWidth), std::clamp(p.y, 0.0f, kScreenHeight)};
}

// A logical point in window pixels.
inline Vec2 LogicalToWindow(const Viewport& v, Vec2 logical) {
    return {v.x + logical.x * v.scale, v.y + logical.y * v.scale};
}

}  // namespace edgeball
