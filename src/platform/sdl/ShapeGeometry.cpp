#include "platform/sdl/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace edgeball {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void AddArc(std::vector<Vec2>& out, Vec2 centre, float rx, float ry, float from, float to, int segments) {
    for (int i = 0; i <= segments; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({centre.x + std::cos(a) * rx, centre.y + std::sin(a) * ry});
    }
}

std::vector<Vec2> LocalOutline(ShapeKind kind, float hw, float hh, float cornerRadius) {
    std::vector<Vec2> out;
    if (kind == ShapeKind::Ellipse) {
        int segments = static_cast<int>(std::clamp((hw + hh) * kPi / 6.0f, 16.0f, 96.0f));
        AddArc(out, {0, 0}, hw, hh, 0.0f, 2.0f * kPi * static_cast<float>(segments - 1) / static_cast<float>(segments),
               segments - 1);
        return out;
    }
    float r = kind == ShapeKind::RoundedRect ? std::clamp(cornerRadius, 0.0f, std::min(hw, hh)) : 0.0f;
    if (r < 0.5f) return {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    int segments = static_cast<int>(std::clamp(r / 3.0f, 3.0f, 16.0f));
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
            float t = (limit - a.x) / (b.x - a.x);
            out.push_back({limit, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

}  // namespace

std::vector<Vec2> ShapeOutline(ShapeKind kind, Rect rect, float rotationDeg, float fillAmount, float cornerRadius) {
    float hw = std::fabs(rect.size.x) * 0.5f, hh = std::fabs(rect.size.y) * 0.5f;
    float fill = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (!(hw > 0.0f && hh > 0.0f && std::isfinite(hw + hh)) || fill <= 0.0f) return {};
    std::vector<Vec2> polygon = LocalOutline(kind, hw, hh, cornerRadius);
    if (fill < 1.0f) polygon = ClipRight(polygon, -hw + 2.0f * hw * fill);
    float angle = std::isfinite(rotationDeg) ? rotationDeg * kPi / 180.0f : 0.0f;
    float c = std::cos(angle), s = std::sin(angle);
    for (Vec2& p : polygon) p = {rect.center.x + p.x * c - p.y * s, rect.center.y + p.x * s + p.y * c};
    return polygon;
}

std::vector<Vec2> LineOutline(Vec2 a, Vec2 b, float width) {
    Vec2 d = b - a;
    float length = d.Length();
    if (length <= 0.0f || !std::isfinite(length)) return {};
    float half = std::max(width, 1.0f) * 0.5f;
    Vec2 n{-d.y / length * half, d.x / length * half};
    return {a + n, b + n, b - n, a - n};
}

}  // namespace edgeball
