/*
 * Checks the arithmetic that fits a 1080 by 1920 logical screen into a window of another shape and
 * carries points between the two. FitViewport turns a window size into an offset, a drawn size and
 * one scale; WindowToLogical and LogicalToWindow then take that viewport with a point. The first
 * two tests walk tables of worked cases, and the last runs both point mappings in a row.
 */
#include "platform/sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace edgeball {
namespace {

struct ViewportCase {
    const char* name;
    float windowWidth, windowHeight;
    Viewport expected;
};

// The smaller of the two window-to-logical ratios becomes the scale, and the space left over is
// split evenly. For 1920 by 1080 the ratios are 1.78 and 0.5625, so the width is 1080 * 0.5625 =
// 607.5 and x is (1920 - 607.5) / 2 = 656.25. A zero or negative size must give a default
// Viewport.
TEST(Letterbox, FitsTheLogicalScreenKeepingItsAspect) {
    const std::vector<ViewportCase> cases = {
        {"exact", 1080, 1920, {0, 0, 1080, 1920, 1.0f}},
        {"half size", 540, 960, {0, 0, 540, 960, 0.5f}},
        {"taller portrait: bars above and below", 1080, 2400, {0, 240, 1080, 1920, 1.0f}},
        {"wider portrait: bars left and right", 1200, 1920, {60, 0, 1080, 1920, 1.0f}},
        {"landscape", 1920, 1080, {656.25f, 0, 607.5f, 1080, 0.5625f}},
        {"larger than logical", 2160, 3840, {0, 0, 2160, 3840, 2.0f}},
        {"minimised", 0, 0, {}},
        {"negative", -5, 100, {}},
    };
    for (const ViewportCase& c : cases) {
        Viewport v = FitViewport(c.windowWidth, c.windowHeight);
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.name;
        EXPECT_FLOAT_EQ(v.width, c.expected.width) << c.name;
        EXPECT_FLOAT_EQ(v.height, c.expected.height) << c.name;
        EXPECT_FLOAT_EQ(v.scale, c.expected.scale) << c.name;
    }
}

struct PointCase {
    const char* name;
    float windowWidth, windowHeight;
    Vec2 window;
    Vec2 logical;
};

// The offset comes off before dividing by the scale, and the result is clamped to the logical
// screen. In the 1080 by 2400 window, y 100 lies above the offset of 240 and becomes 0, while y
// 2300 gives 2060 and becomes 1920.
TEST(Letterbox, MapsWindowPointsToLogicalAndClampsTheBars) {
    const std::vector<PointCase> cases = {
        {"exact centre", 1080, 1920, {540, 960}, {540, 960}},
        {"half size corner", 540, 960, {540, 960}, {1080, 1920}},
        {"half size inside", 540, 960, {100, 200}, {200, 400}},
        {"landscape centre", 1920, 1080, {960, 540}, {540, 960}},
        {"landscape left bar clamps to the left edge", 1920, 1080, {10, 540}, {0, 960}},
        {"landscape right bar clamps to the right edge", 1920, 1080, {1900, 540}, {1080, 960}},
        {"portrait top bar", 1080, 2400, {540, 100}, {540, 0}},
        {"portrait below the screen", 1080, 2400, {540, 2300}, {540, 1920}},
        {"portrait just inside", 1080, 2400, {0, 240}, {0, 0}},
        {"outside the window", 540, 960, {-50, 2000}, {0, 1920}},
        {"minimised window", 0, 0, {10, 10}, {0, 0}},
    };
    for (const PointCase& c : cases) {
        Vec2 p = WindowToLogical(FitViewport(c.windowWidth, c.windowHeight), c.window);
        EXPECT_NEAR(p.x, c.logical.x, 1e-3f) << c.name;
        EXPECT_NEAR(p.y, c.logical.y, 1e-3f) << c.name;
    }
}

// The round trip starts from logical points because clamping makes the other direction lossy: many
// points on a bar share one edge point.
TEST(Letterbox, LogicalToWindowUndoesWindowToLogical) {
    for (Vec2 size : {Vec2{1920, 1080}, Vec2{777, 1333}, Vec2{1080, 1920}}) {
        Viewport v = FitViewport(size.x, size.y);
        for (Vec2 logical : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{123.5f, 1500}}) {
            Vec2 back = WindowToLogical(v, LogicalToWindow(v, logical));
            EXPECT_NEAR(back.x, logical.x, 1e-2f);
            EXPECT_NEAR(back.y, logical.y, 1e-2f);
        }
    }
}

}  // namespace
}  // namespace edgeball
