// Drawing a list off screen with the software renderer and reading the pixels back.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/runtime/Markup.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SoftwareCanvas.h"

namespace edgeball {
namespace {

namespace fs = std::filesystem;

// Channels are signed ints, so sums and differences of two colours cannot wrap as bytes would.
// Alpha is left out because the tests compare what is seen on the screen.
struct Rgb {
    int r, g, b;
};

// A picture 100 x 50: left half red, right half blue.
constexpr const char* kHalvesSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'>"
    "<rect x='0' y='0' width='50' height='50' fill='#FF0000'/>"
    "<rect x='50' y='0' width='50' height='50' fill='#0000FF'/></svg>";

// Tests fill list, call Paint, then read the canvas with Pixel or LitBox. Rectangles are given as
// centre and size, so {{200, 300}, {200, 200}} covers x 100 to 300 and y 200 to 400. The sample
// points in the tests are worked out from that.
class SdlPainterTest : public ::testing::Test {
protected:
    // Runs once before the first test, because the pictures must be on disk before a canvas is
    // created on the folder and asked for them by name.
    static void SetUpTestSuite() {
        // The process id keeps two runs of the test program at the same time from writing to, or
        // deleting, each other's folder.
        assets = fs::temp_directory_path() / ("edgeball_painter_" + std::to_string(::getpid()));
        fs::create_directories(assets / "art");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a painter can open it.
        std::ofstream(assets / "art" / "halves.svg") << kHalvesSvg;
        SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(green, nullptr, 0xFF00FF00u);
        IMG_SavePNG(green, (assets / "art" / "green.png").c_str());
        SDL_FreeSurface(green);
        SDL_Surface* checks = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int i = 0; i < 16; ++i) {  // 2 x 2 squares in four colours, one of them half clear
            SDL_Rect square{(i % 4) * 2, (i / 4) * 2, 2, 2};
            const Uint32 colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu};
            // Adding the row number shifts the colours by one square per row, giving diagonals: i
            // = 5 is column 1 of row 1 and takes (5 + 1) % 4 = 2, blue, while row 0 has green in
            // that column. A stretch that mixed up rows or columns would therefore show.
            SDL_FillRect(checks, &square, colours[(i + i / 4) % 4]);
        }
        IMG_SavePNG(checks, (assets / "art" / "checks.png").c_str());
        SDL_FreeSurface(checks);
    }
    static void TearDownTestSuite() { fs::remove_all(assets); }

    void SetUp() override {
        // A new canvas for each test means that caches and painter switches set by one test do not
        // reach the next. The count of rasterized texts relies on this.
        canvas = SoftwareCanvas::Create(assets.string());
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // canvas without checking it again.
        ASSERT_NE(canvas, nullptr);
        // LitBox tells drawn from undrawn by brightness, so tests that use it need this black
        // background. Tests that set another clear colour read single pixels or compare whole
        // frames instead.
        list.clearColor = Color::Black();
    }

    // Reads what the last Paint left on the surface. There is no bounds check, so x and y must lie
    // inside the surface, and they are surface pixels, not logical units, which matters once the
    // canvas is letterboxed.
    Rgb Pixel(int x, int y) {
        SDL_Surface* s = canvas->Surface();
        // The pitch is in bytes and may include padding, so the row step is pitch / 4 four-byte
        // pixels rather than the width.
        Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

    // Columns and rows of the lit (non-black) pixels inside a box; -1 when none is lit.
    SDL_Rect LitBox(int x0, int y0, int x1, int y1) {
        int left = -1, right = -1, top = -1, bottom = -1;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                Rgb p = Pixel(x, y);
                // The threshold drops the faint rim of smoothed glyph edges, which would widen the
                // box: (29, 29, 29) sums to 87 and is skipped, (30, 30, 30) sums to 90 and counts.
                if (p.r + p.g + p.b < 90) continue;
                // Rows are scanned from the top, so top is set once and bottom is simply the last
                // lit row. The leftmost pixel can turn up in a later row, hence the comparison
                // here.
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
                if (top < 0) top = y;
                bottom = y;
            }
        }
        // With nothing lit the width and height come out as -1 - (-1) + 1 = 1, not 0. Callers must
        // test x or y for -1 to see that the box is empty.
        return {left, top, right - left + 1, bottom - top + 1};
    }

    // The reference leads to the command held in the list, so callers set the remaining fields
    // through it. The tests finish with it before adding the next command, which could move the
    // stored ones.
    DrawCommand& Add(DrawCommand::Kind kind, Rect rect, Color color) {
        DrawCommand& c = list.Add(kind);
        c.rect = rect;
        c.color = color;
        return c;
    }

    DrawCommand& AddText(const std::string& text, Rect rect, TextAlign align = TextAlign::Center, int size = 60) {
        DrawCommand& c = Add(DrawCommand::Kind::Text, rect, Color::White());
        c.text = text;
        c.fontSize = size;
        c.align = align;
        return c;
    }

    void Paint() { canvas->GetPainter().Paint(list); }

    // Static because SetUpTestSuite runs without a fixture object, and the path has to outlive the
    // separate object made for each test.
    static inline fs::path assets;
    std::unique_ptr<SoftwareCanvas> canvas;
    DrawList list;
};

// Channels are checked one by one, so a failure shows which is off. The default tolerance leaves
// room for rounding in blending and scaling.
void ExpectColor(Rgb got, Rgb want, const char* what, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST_F(SdlPainterTest, ScreenshotIsAPngOfTheLogicalScreen) {
    // Three different channel values, so a picture saved with red and blue swapped would fail the
    // background check below.
    list.clearColor = Color::Hex(0x102030);
    Add(DrawCommand::Kind::Shape, {{200, 300}, {200, 200}}, Color::Hex(0xFF0000));
    AddText("안녕하세요 Hello 日本語 中文 Привет Việt Nam", {{540, 1000}, {1000, 200}});
    fs::path png = assets / "shot.png";
    ASSERT_TRUE(canvas->Screenshot(list, png.string()));

    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    // A loaded PNG may come in another channel order or depth. Converting it first lets the reader
    // below treat each pixel as one ARGB word.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 1080);
    EXPECT_EQ(argb->h, 1920);
    auto at = [&](int x, int y) { return static_cast<Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x]; };
    // Both samples lie in opaque flat colour away from the text, and PNG is lossless, so they must
    // match exactly, alpha included.
    EXPECT_EQ(at(200, 300), 0xFFFF0000u);
    EXPECT_EQ(at(1000, 1800), 0xFF102030u);
    SDL_FreeSurface(argb);
}

TEST_F(SdlPainterTest, ShapesFillTheirOutlineWithBlending) {
    Add(DrawCommand::Kind::Shape, {{200, 200}, {200, 100}}, Color{1, 1, 1, 0.5f});
    // The box spans 500 to 700 by 100 to 300. The point (515, 115) checked below is inside the box
    // but about 120 from the centre, beyond the radius of 100.
    Add(DrawCommand::Kind::Shape, {{600, 200}, {200, 200}}, Color::Hex(0x00FF00)).shape = ShapeKind::Ellipse;
    Add(DrawCommand::Kind::Shape, {{600, 600}, {300, 100}}, Color::Hex(0x0000FF)).shape = ShapeKind::RoundedRect;
    // Turned about its centre, the 200 x 20 bar covers x 190 to 210 and y 500 to 700. That is why
    // (200, 520) is red and (280, 600) is black.
    Add(DrawCommand::Kind::Shape, {{200, 600}, {200, 20}}, Color::Hex(0xFF0000)).rotationDeg = 90.0f;
    // The bar runs from x 340 to 740 and a quarter of 400 is 100, so the fill ends at 440, between
    // the samples at 350 and 450.
    Add(DrawCommand::Kind::Shape, {{540, 900}, {400, 40}}, Color::Hex(0xFFFF00)).fillAmount = 0.25f;
    // A line uses the rectangle's position as its start and lineTo as its end, so the size stays
    // empty. With a width of 10 it covers y 1195 to 1205: 1203 is on it, 1210 is beside it.
    Add(DrawCommand::Kind::Line, {{100, 1200}, {}}, Color::Hex(0x00FFFF)).lineTo = {900, 1200};
    list.commands.back().lineWidth = 10.0f;
    // Half of the span 340 to 740 ends at 540. The fill must cut the shape there rather than
    // squeeze it: the left corner stays round and the cut edge is straight.
    DrawCommand& cut = Add(DrawCommand::Kind::Shape, {{540, 1500}, {400, 100}}, Color::Hex(0xFF00FF));
    cut.shape = ShapeKind::RoundedRect;
    cut.fillAmount = 0.5f;
    // Unequal half-axes of 60 and 30 show whether both are used. At (955, 1500) the sum of squares
    // is (55/60)² = 0.84, inside; at (955, 1475) adding (25/30)² gives 1.53, outside.
    Add(DrawCommand::Kind::Shape, {{900, 1500}, {120, 60}}, Color::Hex(0x00FF00)).shape = ShapeKind::Ellipse;
    {
        Paint();
        ExpectColor(Pixel(200, 200), {128, 128, 128}, "half-transparent white over black", 2);
        ExpectColor(Pixel(600, 200), {0, 255, 0}, "ellipse centre");
        ExpectColor(Pixel(515, 115), {0, 0, 0}, "ellipse leaves its bounding box corner");
        ExpectColor(Pixel(600, 600), {0, 0, 255}, "rounded rect centre");
        ExpectColor(Pixel(452, 552), {0, 0, 0}, "rounded corner");
        ExpectColor(Pixel(200, 520), {255, 0, 0}, "rotated rect reaches up");
        ExpectColor(Pixel(280, 600), {0, 0, 0}, "rotated rect no longer reaches sideways");
        ExpectColor(Pixel(350, 900), {255, 255, 0}, "filled quarter");
        ExpectColor(Pixel(450, 900), {0, 0, 0}, "beyond the fill");
        ExpectColor(Pixel(500, 1203), {0, 255, 255}, "wide line");
        ExpectColor(Pixel(500, 1210), {0, 0, 0}, "beside the line");
        ExpectColor(Pixel(343, 1453), {0, 0, 0}, "half-filled rounded rect keeps its left corner");
        ExpectColor(Pixel(400, 1500), {255, 0, 255}, "half-filled rounded rect");
        ExpectColor(Pixel(545, 1500), {0, 0, 0}, "cut straight in the middle");
        ExpectColor(Pixel(955, 1500), {0, 255, 0}, "wide ellipse reaches its side");
        ExpectColor(Pixel(955, 1475), {0, 0, 0}, "wide ellipse is round");
    }
}

// Batching may draw commands in another order to save texture changes, but it may not move one
// across another that it overlaps. The list mixes shapes, pictures and text, many of them
// translucent, so a wrong swap changes the blended result.
TEST_F(SdlPainterTest, BatchingByTextureKeepsThePictureExactlyTheSame) {
    list.clearColor = Color::Hex(0x203040);
    for (int i = 0; i < 4; ++i) {  // a row of buttons with labels, as panels have
        float x = 150.0f + 260.0f * static_cast<float>(i);
        Add(DrawCommand::Kind::Shape, {{x, 300}, {240, 100}}, Color{0.9f, 0.8f, 0.2f, 0.9f}).shape = ShapeKind::RoundedRect;
        // The picture covers y 175 to 225 and the face starts at y 250, so they do not touch and
        // their order is free. The label added next lies on its face and has to stay after it.
        Add(DrawCommand::Kind::Sprite, {{x - 80, 200}, {50, 50}}, Color::White()).sprite = "green";  // above its face
        AddText("Go " + std::to_string(i), {{x + 20, 300}, {160, 80}}, TextAlign::Center, 40);
    }
    AddText("across every button", {{540, 300}, {1000, 60}}, TextAlign::Center, 50);  // overlaps them all
    Add(DrawCommand::Kind::Shape, {{540, 330}, {900, 30}}, Color{1, 0, 0, 0.5f});
    Add(DrawCommand::Kind::Sprite, {{300, 800}, {400, 200}}, Color::White()).sprite = "halves";
    Add(DrawCommand::Kind::Shape, {{300, 800}, {100, 100}}, Color{0, 0, 1, 0.6f}).shape = ShapeKind::Ellipse;
    Add(DrawCommand::Kind::Sprite, {{800, 800}, {100, 100}}, Color::White()).sprite = "green";
    Add(DrawCommand::Kind::Line, {{100, 1000}, {}}, Color::Hex(0x00FFFF)).lineTo = {900, 700};
    Add(DrawCommand::Kind::Sprite, {{800, 1200}, {100, 100}}, Color{1, 1, 1, 0.5f}).sprite = "green";
    list.commands.back().rotationDeg = 30.0f;
    // The pixels are copied out because both runs paint on the same surface, and the second would
    // overwrite the first.
    auto pixels = [&](bool batched) {
        canvas->GetPainter().UseBatchOrder(batched);
        Paint();
        SDL_Surface* s = canvas->Surface();
        const auto* p = static_cast<const Uint32*>(s->pixels);
        return std::vector<Uint32>(p, p + s->h * (s->pitch / 4));
    };
    std::vector<Uint32> inOrder = pixels(false);
    std::vector<Uint32> batched = pixels(true);
    // Fatal on purpose: the loop below indexes both vectors by the size of the first.
    ASSERT_EQ(inOrder.size(), batched.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < inOrder.size(); ++i) differing += inOrder[i] != batched[i];
    EXPECT_EQ(differing, 0u);
    // Two blank frames would also be equal, so this makes sure something was drawn. It reads the
    // batched frame, which was painted last.
    ExpectColor(Pixel(800, 800), {0, 255, 0}, "a picture drawn");
}

// The first frame is compared with the third, by which time the painter has had earlier frames in
// which to make and keep its stretched copies.
TEST_F(SdlPainterTest, StretchedPicturesKeptAtTheirSizeLookTheSameFrameAfterFrame) {
    list.clearColor = Color::Hex(0x203040);
    // Centred on the screen, it spans x -310 to 1390 and y -590 to 2510, so the part outside has
    // to be cut off alike in both ways of drawing.
    Add(DrawCommand::Kind::Sprite, {{540, 960}, {1700, 3100}}, Color::White()).sprite = "checks";  // past every edge
    Add(DrawCommand::Kind::Sprite, {{300, 500}, {334, 202}}, Color{0.8f, 1.0f, 0.6f, 0.7f}).sprite = "checks";
    Add(DrawCommand::Kind::Sprite, {{800, 1400}, {150, 90}}, Color::White()).sprite = "checks";
    canvas->GetPainter().UseLayerCache(false);  // a frame kept whole would not ask for its stretched copies
    auto pixels = [&] {
        Paint();
        SDL_Surface* s = canvas->Surface();
        const auto* p = static_cast<const Uint32*>(s->pixels);
        return std::vector<Uint32>(p, p + s->h * (s->pitch / 4));
    };
    std::vector<Uint32> first = pixels();
    pixels();
    std::vector<Uint32> kept = pixels();
    EXPECT_GT(canvas->GetPainter().Stretched().Pixels(), 0u) << "the stretched copies are kept";
    ASSERT_EQ(first.size(), kept.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The shifts pick blue, green and red; alpha is not compared. The break below counts a
        // pixel once even if several channels differ.
        for (int shift : {0, 8, 16}) {
            int a = static_cast<int>((first[i] >> shift) & 0xFF), b = static_cast<int>((kept[i] >> shift) & 0xFF);
            if (std::abs(a - b) > 6) {  // tint and blending rounded in another order
                ++differing;
                break;
            }
        }
    }
    EXPECT_EQ(differing, 0u) << "same pixels, give or take rounding";
}

TEST_F(SdlPainterTest, SpritesDrawTheirPictureTintedFlippedAndFilled) {
    // The picture covers x 100 to 500 with its colour change at 300, so the samples at 150 and 450
    // sit well inside either half.
    Add(DrawCommand::Kind::Sprite, {{300, 300}, {400, 200}}, Color::White()).sprite = "halves";
    DrawCommand& flipped = Add(DrawCommand::Kind::Sprite, {{300, 700}, {400, 200}}, Color::White());
    flipped.sprite = "halves";
    flipped.flipX = true;
    // The fill is measured on the screen after the flip: x 100 to 300 stays and shows the blue
    // half. Cutting the picture before flipping it would leave red on the right instead.
    flipped.fillAmount = 0.5f;
    Add(DrawCommand::Kind::Sprite, {{800, 300}, {100, 100}}, Color{1, 1, 1, 1}).sprite = "green";
    // The tint multiplies the picture: 255 x 0.5 is 127.5, hence the expected 128 with a small
    // tolerance.
    Add(DrawCommand::Kind::Sprite, {{800, 700}, {100, 100}}, Color{0.5f, 0.5f, 0.5f, 1}).sprite = "green";
    Paint();
    ExpectColor(Pixel(150, 300), {255, 0, 0}, "left half of the picture");
    ExpectColor(Pixel(450, 300), {0, 0, 255}, "right half of the picture");
    ExpectColor(Pixel(150, 700), {0, 0, 255}, "flipped: the right half shows on the left");
    ExpectColor(Pixel(450, 700), {0, 0, 0}, "flipped and half filled: nothing on the right");
    ExpectColor(Pixel(800, 300), {0, 255, 0}, "png picture");
    ExpectColor(Pixel(800, 700), {0, 128, 0}, "tinted picture", 2);
}

TEST_F(SdlPainterTest, MissingPictureFallsBackToItsShape) {
    DrawCommand& c = Add(DrawCommand::Kind::Sprite, {{300, 300}, {200, 200}}, Color::Hex(0xFF8000));
    c.sprite = "no_such_picture";
    c.shape = ShapeKind::Ellipse;
    // No shape is set here, so the default one has to fill the box in the command's colour.
    Add(DrawCommand::Kind::Sprite, {{700, 300}, {100, 100}}, Color::Hex(0x00FF00)).sprite = "../escape";
    Paint();
    Paint();  // the second frame takes the remembered miss
    ExpectColor(Pixel(300, 300), {255, 128, 0}, "shape in the sprite's colour");
    // The point is 90 left of and 90 above the centre, about 127 away, so it lies outside the
    // ellipse's radius of 100 but inside the box.
    ExpectColor(Pixel(210, 210), {0, 0, 0}, "ellipse, not a box");
    ExpectColor(Pixel(700, 300), {0, 255, 0}, "a name leaving the art folder is treated as missing");
}

TEST_F(SdlPainterTest, LetterboxKeepsBlackBarsAroundTheScreen) {
    // Replaces the fixture's canvas with a square one. The 1920 logical height has to fit into
    // 1080, so the scale is 0.5625, the screen becomes 607.5 wide and a bar of about 236 is left
    // on either side.
    canvas = SoftwareCanvas::Create(assets.string(), 1080, 1080);
    ASSERT_NE(canvas, nullptr);
    list.clearColor = Color::Hex(0x3366FF);
    Add(DrawCommand::Kind::Shape, {{0, 0}, {200, 200}}, Color::Hex(0xFF0000));  // top-left corner of the screen
    Paint();
    const Viewport& v = canvas->GetPainter().LastViewport();
    EXPECT_FLOAT_EQ(v.scale, 1080.0f / 1920.0f);
    ExpectColor(Pixel(100, 540), {0, 0, 0}, "left bar");
    ExpectColor(Pixel(1000, 540), {0, 0, 0}, "right bar");
    ExpectColor(Pixel(540, 540), {0x33, 0x66, 0xFF}, "screen");
    // The red square is centred on the logical origin and reaches 100 units inwards, about 56
    // pixels at this scale. So 20 pixels inside is red, and 20 pixels outside would be too without
    // clipping.
    ExpectColor(Pixel(static_cast<int>(v.x) + 20, 20), {255, 0, 0}, "logical origin at the screen's corner");
    ExpectColor(Pixel(static_cast<int>(v.x) - 20, 20), {0, 0, 0}, "shapes are clipped to the screen");
}

TEST_F(SdlPainterTest, TextIsDrawnAlignedAndCached) {
    Rect box{{540, 400}, {800, 200}};
    AddText("Left", box, TextAlign::Left);
    AddText("Right", {{540, 800}, {800, 200}}, TextAlign::Right);
    AddText("가운데", {{540, 1200}, {800, 200}}, TextAlign::Center);
    for (int i = 0; i < 3; ++i) Paint();
    // Three texts over three frames make nine draws but three rasterizations, which shows that
    // later frames reuse the first one's work.
    EXPECT_EQ(canvas->GetPainter().Texts().RasterizedCount(), 3u);

    // The search bands are separate, so each box measures one label. Its own box spans x 140 to
    // 940, the edges expected below, and the tolerance covers the blank margin that glyphs carry
    // at their sides.
    SDL_Rect left = LitBox(0, 300, 1080, 500);
    SDL_Rect right = LitBox(0, 700, 1080, 900);
    SDL_Rect centre = LitBox(0, 1100, 1080, 1300);
    ASSERT_GE(left.x, 0);
    ASSERT_GE(right.x, 0);
    ASSERT_GE(centre.x, 0);
    EXPECT_NEAR(left.x, 140, 12);
    EXPECT_NEAR(right.x + right.w, 940, 12);
    EXPECT_NEAR(centre.x + centre.w / 2, 540, 12);
    EXPECT_NEAR(centre.y + centre.h / 2, 1200, 30);
}

// Both texts have the same 300 wide box, and wrapping is on by default. Wrapped, the text must fit
// the width and grow past three lines of 60; unwrapped, it runs beyond the box in one line and is
// not cut off.
TEST_F(SdlPainterTest, TextWrapsAtTheBoxWidthOnlyWhenAsked) {
    const std::string text = "one two three four five six";
    AddText(text, {{540, 500}, {300, 600}});
    AddText(text, {{540, 1400}, {300, 600}}).wrap = false;
    Paint();
    SDL_Rect wrapped = LitBox(0, 200, 1080, 800);
    SDL_Rect single = LitBox(0, 1100, 1080, 1700);
    EXPECT_LE(wrapped.w, 300);
    EXPECT_GT(wrapped.h, 3 * 60);
    EXPECT_GT(single.w, 600);
    EXPECT_LT(single.h, 90);
}

TEST_F(SdlPainterTest, MarkupColoursTheTextAndEscapedTextStaysLiteral) {
    AddText("<color=#FF0000>HHHH</color>", {{540, 300}, {1000, 200}}, TextAlign::Center, 120);
    AddText("x", {{540, 800}, {1000, 200}});
    AddText(EscapeMarkup("<color=#FF0000>x</color>"), {{540, 1200}, {1000, 200}});
    Paint();
    SDL_Rect red = LitBox(0, 200, 1080, 400);
    ASSERT_GE(red.x, 0);
    Rgb middle = Pixel(red.x + red.w / 8, red.y + red.h / 2);  // inside the first H's stem
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 60);
    SDL_Rect plain = LitBox(0, 700, 1080, 900);
    SDL_Rect escaped = LitBox(0, 1100, 1080, 1300);
    // The escaped string shows 24 characters against the single x, so eight times its width leaves
    // room for narrow letters yet fails if the tag is swallowed.
    EXPECT_GT(escaped.w, 8 * plain.w);  // the whole tag is shown
    for (int x = escaped.x; x < escaped.x + escaped.w; ++x) {
        Rgb p = Pixel(x, escaped.y + escaped.h / 2);
        // White text over black is grey at any edge coverage, so red and green stay close
        // together. Red text would pull them apart.
        EXPECT_LE(std::abs(p.r - p.g), 8) << "escaped text keeps the base colour at x=" << x;
    }
}

TEST_F(SdlPainterTest, EveryScriptTheGameShowsHasItsGlyphs) {
    FontSet fonts;
    ASSERT_TRUE(fonts.Available());
    for (const char* text : {"안녕하세요", "こんにちは", "中文简体繁體", "Привіт Слава", "Tiếng Việt ạệờ", "Português ção"}) {
        // One font file need not hold all scripts, so the text is split into pieces by face, and
        // each piece is checked against the face chosen for it.
        for (const LayoutRun& piece : fonts.SplitByFace(text, 40, Color::White())) {
            TTF_Font* font = fonts.Get(piece.face, 40);
            ASSERT_NE(font, nullptr);
            for (std::size_t i = 0; i < piece.text.size();) {
                char32_t cp;
                // The decoder returns the number of bytes it used, so i moves by whole code
                // points: three bytes for a Hangul syllable, two for a Cyrillic letter.
                i += DecodeUtf8(piece.text, i, cp);
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << text << " U+" << std::hex << static_cast<int>(cp);
            }
        }
    }
}

}  // namespace
}  // namespace edgeball
