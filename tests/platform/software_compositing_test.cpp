// The software canvas blends translucent copies, texts and fills with its own loops; the same
// scene painted with SDL's own blending must look the same, give or take rounding. (SDL's
// per-pixel blit steps in 1/256 where ours steps in 1/255, so each translucent layer may
// differ by 2; the fixture stacks at most two on anything but a fill.)
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/sdl/SoftwareCanvas.h"
#include "profile/temp_dir.h"
#include "tools/bake/AtlasBake.h"

namespace edgeball {
namespace {

namespace fs = std::filesystem;

class SoftwareCompositingTest : public ::testing::Test {
protected:
    void SetUp() override {
        IMG_Init(IMG_INIT_PNG);
        art = fs::path(dir.path) / "art";
        fs::create_directories(art);
        // A translucent rounded pane with a dark border, nine-sliced.
        Write("pane", "width='120' height='80' data-slice='24 24 24 24'",
              "<rect x='2' y='2' width='116' height='76' rx='20' fill='#F0E0C0' fill-opacity='0.75' "
              "stroke='#402010' stroke-width='4'/>");
        // A glow fading out to its edge: every alpha there is.
        Write("glow", "width='48' height='48'",
              "<defs><radialGradient id='g'><stop offset='0' stop-color='#FFFF80'/>"
              "<stop offset='1' stop-color='#FF4000' stop-opacity='0'/></radialGradient></defs>"
              "<circle cx='24' cy='24' r='23' fill='url(#g)'/>");
        Write("tile", "width='32' height='32'",
              "<rect width='32' height='32' fill='#2080C0'/><rect x='8' y='8' width='16' height='16' fill='#C04020'/>");
        bake::Options options;
        options.artDir = art.string();
        options.outDir = (fs::path(dir.path) / "atlas").string();
        options.rasterizer = EDGEBALL_RASTERIZER;
        ASSERT_TRUE(bake::Bake(options).ok);
    }

    void Write(const std::string& name, const std::string& size, const std::string& body) {
        std::ofstream(art / (name + ".svg"))
            << "<svg xmlns='http://www.w3.org/2000/svg' " << size << ">" << body << "</svg>";
    }

    DrawCommand& Add(DrawCommand::Kind kind, Rect rect, Color color) {
        DrawCommand& c = list.Add(kind);
        c.rect = rect;
        c.color = color;
        return c;
    }
    void AddSprite(const char* name, Rect rect, Color tint) {
        Add(DrawCommand::Kind::Sprite, rect, tint).sprite = name;
    }
    void AddText(const char* text, Rect rect, Color color) {
        DrawCommand& c = Add(DrawCommand::Kind::Text, rect, color);
        c.text = text;
        c.fontSize = 56;
    }

    // A few frames of the list, so that what is kept from frame to frame is drawn too.
    std::unique_ptr<SoftwareCanvas> Painted(bool ownLoops) {
        auto canvas = SoftwareCanvas::Create(dir.path);
        if (!canvas) return nullptr;
        if (!ownLoops) canvas->GetPainter().UseSurfaceTarget(nullptr);
        for (int frame = 0; frame < 3; ++frame) canvas->GetPainter().Paint(list);
        return canvas;
    }

    test::TempDir dir;
    fs::path art;
    DrawList list;
};

TEST_F(SoftwareCompositingTest, OwnLoopsPaintWhatSdlsBlendingPaints) {
    list.clearColor = Color::Hex(0x336699);
    AddSprite("tile", {{540, 300}, {1080, 600}}, Color::White());           // opaque, stretched
    Add(DrawCommand::Kind::Shape, {{540, 960}, {1080, 400}}, Color{0, 0, 0, 0.6f});  // a dimmer
    Add(DrawCommand::Kind::Shape, {{300, 900}, {400, 160}}, Color{0.9f, 0.8f, 0.2f, 0.9f}).shape =
        ShapeKind::RoundedRect;
    Add(DrawCommand::Kind::Shape, {{800, 900}, {180, 120}}, Color{0.2f, 1.0f, 0.4f, 0.7f}).shape = ShapeKind::Ellipse;
    AddSprite("pane", {{540, 500}, {700, 300}}, Color::White());             // nine-sliced
    AddSprite("pane", {{540, 1300}, {600, 260}}, Color{1.0f, 0.6f, 0.6f, 0.8f});
    AddSprite("glow", {{200, 1600}, {48, 48}}, Color::White());              // at its own size
    AddSprite("glow", {{300.6f, 1600.3f}, {48, 48}}, Color{0.5f, 1.0f, 1.0f, 0.5f});
    AddSprite("glow", {{400.5f, 1600}, {21, 12}}, Color::White());           // a tiny stretch
    AddSprite("glow", {{700, 1600}, {300, 300}}, Color{1.0f, 1.0f, 1.0f, 0.7f});
    AddSprite("glow", {{10, 1750}, {48, 48}}, Color::White());               // off the left edge
    AddSprite("tile", {{900, 1300}, {32, 32}}, Color{1.0f, 1.0f, 1.0f, 0.5f});
    AddText("Hello 안녕", {{540, 500}, {800, 100}}, Color::White());
    AddText("Translucent 60%", {{540, 1300}, {800, 100}}, Color{1.0f, 0.9f, 0.3f, 0.6f});
    AddText("over the dimmer", {{540, 1100}, {800, 100}}, Color{0.6f, 0.8f, 1.0f, 1.0f});

    auto ours = Painted(true);
    auto theirs = Painted(false);
    ASSERT_NE(ours, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_GT(ours->GetPainter().Stretched().Pixels(), 0u) << "our loops were used";
    EXPECT_EQ(theirs->GetPainter().Stretched().Pixels(), 0u) << "SDL's blending was used";

    SDL_Surface* a = ours->Surface();
    SDL_Surface* b = theirs->Surface();
    int differing = 0, worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rowB = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            int most = 0;
            for (int shift : {0, 8, 16}) {  // a window's alpha means nothing
                most = std::max(most, std::abs(static_cast<int>((rowA[x] >> shift) & 0xFF) -
                                               static_cast<int>((rowB[x] >> shift) & 0xFF)));
            }
            differing += most > 2;
            if (most > worst) worst = most, worstX = x, worstY = y;
        }
    }
    EXPECT_EQ(differing, 0) << "worst " << worst << " at " << worstX << "," << worstY;
}

}  // namespace
}  // namespace edgeball
