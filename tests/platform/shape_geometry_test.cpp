// The pieces upright rounded rectangles and nine-slice pictures are drawn from.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/sdl/ShapeGeometry.h"

namespace edgeball {
namespace {

// An empty box counts as zero, so a negative width or height cannot lower the sums that the tests
// compare.
float Area(const Box& b) { return b.Empty() ? 0.0f : b.w * b.h; }

// Three checks together prove a tiling: the pieces lie inside the box, no two overlap, and their
// areas add up to the whole. A gap would lower the sum, and an overlap would blend twice in a
// translucent colour.
TEST(ShapeGeometry, RoundedPiecesTileTheBoxWithoutOverlap) {
    struct Case {
        const char* name;
        Box box;
        // The radius used is cut to half the shorter side and rounded down: 20 in a box 30 high
        // becomes 15, and 12.7 becomes 12. Below one pixel, or not a number, it becomes 0.
        float radius, expectedRadius;
    };
    const Case cases[] = {
        {"button", {10, 20, 300, 100}, 20, 20},
        {"radius larger than half the height", {0, 0, 300, 30}, 20, 15},
        {"fractional radius rounds down", {0, 0, 100, 100}, 12.7f, 12},
        {"no radius: one band", {5, 5, 50, 40}, 0.4f, 0},
        {"bad radius", {5, 5, 50, 40}, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        RoundedPieces p = RoundedRectPieces(c.box, c.radius);
        EXPECT_FLOAT_EQ(p.radius, c.expectedRadius) << c.name;
        std::vector<Box> all(p.bands.begin(), p.bands.end());
        // With no radius the bands alone must cover the box, so the corners are left out of the
        // sum.
        if (p.radius > 0) all.insert(all.end(), p.corners.begin(), p.corners.end());
        float sum = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            sum += Area(all[i]);
            // A piece inside the box is unchanged by intersecting it with the box. Empty pieces
            // may sit anywhere, so for them the result is compared with a default Box.
            EXPECT_EQ(Intersect(all[i], c.box), all[i].Empty() ? Box{} : all[i]) << c.name << ": piece " << i << " inside";
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                EXPECT_TRUE(Intersect(all[i], all[j]).Empty()) << c.name << ": pieces " << i << " and " << j;
            }
        }
        EXPECT_FLOAT_EQ(sum, Area(c.box)) << c.name;
    }
}

TEST(ShapeGeometry, NineSliceKeepsCornersAndStretchesTheRest) {
    const Box src{100, 50, 60, 40};                   // in an atlas page
    const std::array<int, 4> insets{10, 8, 12, 6};    // left, top, right, bottom
    // The nine cells run row by row: 0 is the top left, 4 the middle, 8 the bottom right.
    auto cells = NineSliceCells(src, insets, {0, 0, 400, 200}, 2.0f);
    EXPECT_EQ(cells[0].src, (Box{100, 50, 10, 8}));
    EXPECT_EQ(cells[0].dst, (Box{0, 0, 20, 16})) << "corners at their size times the scale";
    // Insets of 12 and 6 at scale 2 give 24 x 12, placed at 400 - 24 = 376 and 200 - 12 = 188.
    EXPECT_EQ(cells[8].dst, (Box{376, 188, 24, 12}));
    // The source is cut by unscaled insets: 60 - 10 - 12 = 38 wide and 40 - 8 - 6 = 26 high,
    // starting at (100 + 10, 50 + 8).
    EXPECT_EQ(cells[4].src, (Box{110, 58, 38, 26}));
    EXPECT_EQ(cells[4].dst, (Box{20, 16, 356, 172})) << "the middle takes the rest";
    float srcSum = 0, dstSum = 0;
    for (const SliceCell& c : cells) srcSum += Area(c.src), dstSum += Area(c.dst);
    EXPECT_FLOAT_EQ(srcSum, Area(src));
    EXPECT_FLOAT_EQ(dstSum, 400.0f * 200.0f);

    // The side insets need 10 + 12 = 22 but have 11, so both corners give way and nothing is left
    // for the middle column.
    auto small = NineSliceCells(src, insets, {0, 0, 11, 200}, 1.0f);  // narrower than both side insets
    EXPECT_FLOAT_EQ(small[0].dst.w + small[2].dst.w, 11.0f) << "corners shrink together";
    EXPECT_TRUE(small[1].dst.Empty());

    auto past = NineSliceCells(src, {200, 0, 0, -5}, {0, 0, 100, 100}, 1.0f);  // insets beyond the picture
    for (const SliceCell& c : past) {
        if (!c.src.Empty()) {
            EXPECT_EQ(Intersect(c.src, src), c.src) << "never reads outside the picture";
        }
    }
    // A left inset of 200 is held to the picture's width of 60, so the left column takes all of
    // it.
    EXPECT_FLOAT_EQ(past[3].src.w, 60.0f);
}

// At a window's scale the insets land between pixels; the cells must still meet edge to edge on
// whole pixels, or each one rounded on its own leaves a seam through the button.
TEST(ShapeGeometry, NineSliceCellsMeetOnWholePixelsAtAnyScale) {
    const Box src{0, 0, 60, 40};
    const std::array<int, 4> insets{13, 9, 17, 11};
    for (float scale : {0.5f, 0.9f, 0.937f, 1.0f, 1.333f, 2.71f}) {
        const Box dst{31, 57, 333, 121};
        auto cells = NineSliceCells(src, insets, dst, scale);
        for (int row = 0; row < 3; ++row) {
            // x carries the right edge of the last non-empty cell, so each following cell has to
            // start exactly there, and the row has to end at the right edge of dst.
            float x = dst.x;
            for (int col = 0; col < 3; ++col) {
                const Box& d = cells[static_cast<std::size_t>(row * 3 + col)].dst;
                if (d.Empty()) continue;
                EXPECT_FLOAT_EQ(d.x, x) << "scale " << scale << " row " << row << " col " << col;
                EXPECT_FLOAT_EQ(d.x, std::round(d.x)) << "scale " << scale;
                EXPECT_FLOAT_EQ(d.w, std::round(d.w)) << "scale " << scale;
                x = d.x + d.w;
            }
            EXPECT_FLOAT_EQ(x, dst.x + dst.w) << "scale " << scale << " row " << row;
        }
        // The loop above checks the joins along rows; the middle column stands for the joins
        // between rows.
        EXPECT_FLOAT_EQ(cells[1].dst.y + cells[1].dst.h, cells[4].dst.y) << "scale " << scale;
        EXPECT_FLOAT_EQ(cells[4].dst.y + cells[4].dst.h, cells[7].dst.y) << "scale " << scale;
    }
}

TEST(ShapeGeometry, CopiesAreCutToTheAreaTheyReach) {
    const Box screen{0, 0, 1080, 1920};
    const Box src{2, 2, 945, 1620};  // stretched about twice onto a box past every edge
    // The box runs from -376.5 to 1456.5 across and from -611 to 2531 down, so all four sides are
    // cut.
    const Box dst{-376.5f, -611.0f, 1833.0f, 3142.0f};
    CopyRects cut = CropCopy(src, dst, screen);
    EXPECT_EQ(cut.dst, screen);
    // Texture pixels per screen pixel, about 0.516 both ways. The 376.5 hidden on the left are
    // about 194 texture pixels, so the source starts near 196.
    const float sx = src.w / dst.w, sy = src.h / dst.h;
    EXPECT_NEAR(cut.src.x, src.x + 376.5f * sx, 0.5f);
    // Wider than the tolerance for the start, because both ends of the source part are rounded to
    // whole pixels.
    EXPECT_NEAR(cut.src.w, 1080.0f * sx, 1.0f);
    EXPECT_NEAR(cut.src.y, src.y + 611.0f * sy, 0.5f);
    EXPECT_NEAR(cut.src.h, 1920.0f * sy, 1.0f);
    EXPECT_EQ(cut.src.x, std::round(cut.src.x)) << "whole texture pixels";
    EXPECT_EQ(Intersect(cut.src, src), cut.src) << "never reads outside the picture";

    const Box inside{10.5f, 20.25f, 300, 100};
    CopyRects kept = CropCopy(src, inside, screen);
    EXPECT_EQ(kept.src, src) << "a copy on the screen is left as it is";
    // The fractional position survives too: nothing is rounded when nothing has to be cut.
    EXPECT_EQ(kept.dst, inside);

    EXPECT_TRUE(CropCopy(src, {1100, 0, 50, 50}, screen).dst.Empty());
    // The box ends at x = 0.2, so it does overlap the screen, but too little to be worth a copy.
    EXPECT_TRUE(CropCopy(src, {-50, 0, 50.2f, 50}, screen).dst.Empty()) << "a sliver under one pixel";
}

}  // namespace
}  // namespace edgeball
