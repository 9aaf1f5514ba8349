// Frames painted with the layer cache look like frames painted without it: the same lists on
// two software canvases, one keeping layers and one not, compared pixel by pixel.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/GameManager.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Paths.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/store/MemoryStore.h"
#include "scenes/Game.h"

namespace edgeball {
namespace {

// Channels may differ by rounding: a layer is blended over what lies below in one step, where
// painting directly rounds at every draw (SDL's blitters divide by 256). A few pixels under deep
// stacks of translucent edges round one step further.
constexpr int kTolerance = 2;
constexpr int kFewPixels = 8;
constexpr int kRareTolerance = 3;

struct Difference {
    std::size_t beyondTolerance = 0;   // pixels off by more than kTolerance in some channel
    std::size_t beyondRare = 0;        // ... by more than kRareTolerance
    std::string first;
};

::testing::AssertionResult LooksTheSame(const Difference& d) {
    if (d.beyondTolerance <= kFewPixels && d.beyondRare == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << d.beyondTolerance << " pixels off by more than " << kTolerance << ", "
                                         << d.beyondRare << " by more than " << kRareTolerance << "; " << d.first;
}

class LayerCacheTest : public ::testing::Test {
protected:
    void SetUp() override { MakeCanvases(1080, 1920, SDL_PIXELFORMAT_ARGB8888); }

    void MakeCanvases(int width, int height, Uint32 format) {
        cached = SoftwareCanvas::Create(AssetDir(), width, height, format);
        plain = SoftwareCanvas::Create(AssetDir(), width, height, format);
        ASSERT_NE(cached, nullptr);
        ASSERT_NE(plain, nullptr);
        plain->GetPainter().UseLayerCache(false);
    }

    // Paints list on both canvases and compares them.
    Difference PaintBoth(const DrawList& list) {
        cached->GetPainter().Paint(list);
        plain->GetPainter().Paint(list);
        SDL_Surface* a = cached->Surface();
        SDL_Surface* b = plain->Surface();
        Difference d;
        for (int y = 0; y < a->h; ++y) {
            const auto* rowA = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
            const auto* rowB = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
            for (int x = 0; x < a->w; ++x) {
                int most = 0;
                for (int shift : {0, 8, 16}) {
                    int ca = static_cast<int>((rowA[x] >> shift) & 0xFF), cb = static_cast<int>((rowB[x] >> shift) & 0xFF);
                    most = std::max(most, std::abs(ca - cb));
                }
                if (most <= kTolerance) continue;
                d.beyondRare += most > kRareTolerance;
                if (d.beyondTolerance++ > 0) continue;
                std::ostringstream s;
                s << "first at (" << x << ", " << y << "): " << std::hex << rowA[x] << " vs " << rowB[x];
                d.first = s.str();
            }
        }
        return d;
    }

    const LayerCache& Layers() { return cached->GetPainter().Layers(); }

    std::unique_ptr<SoftwareCanvas> cached, plain;
};

DrawCommand Sprite(const std::string& name, Rect rect, Color tint = Color::White()) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = name;
    c.rect = rect;
    c.color = tint;
    return c;
}

DrawCommand Shape(ShapeKind shape, Rect rect, Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Shape;
    c.shape = shape;
    c.rect = rect;
    c.color = color;
    return c;
}

DrawCommand Text(const std::string& text, Rect rect, Color color = Color::White()) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = text;
    c.rect = rect;
    c.color = color;
    c.fontSize = 48;
    return c;
}

// The court at the back, a ball of side `ball` and a line moving over it (and for two frames a
// second ball), a translucent panel
// with buttons and texts on top; from frame `change` on one of the panel's buttons and texts
// differ.
DrawList Frame(int frame, int change, float ball = 40.0f) {
    DrawList list;
    auto& c = list.commands;
    c.push_back(Sprite("BgTraning", {{540, 960}, {1833, 3142}}));
    c.push_back(Sprite("TraningTable", {{540, 1004}, {454, 524}}));
    c.push_back(Shape(ShapeKind::Rect, {{540, 118}, {1080, 236}}, {0.04f, 0.09f, 0.13f, 0.82f}));
    const float x = 200.0f + 37.0f * static_cast<float>(frame % 5 == 4 ? frame - 1 : frame);  // stops once
    c.push_back(Sprite("ball_shadow", {{x, 1213}, {21, 12}}));
    c.push_back(Sprite("ball", {{x, 1190}, {ball, ball}}));
    DrawCommand trail;
    trail.kind = DrawCommand::Kind::Line;
    trail.rect.center = {x, 1190};
    trail.lineTo = {x - 90, 1240};
    trail.lineWidth = 6;
    trail.color = {1, 1, 0.6f, 0.5f};
    c.push_back(trail);
    if (frame == 5 || frame == 6) c.push_back(Sprite("ball", {{700, 1500}, {60, 60}}, {1, 1, 1, 0.5f}));  // comes and goes
    DrawCommand gauge = Shape(ShapeKind::RoundedRect, {{540, 1195}, {1000, 40}}, {0.2f, 0.9f, 0.3f, 0.6f});
    gauge.fillAmount = 0.7f;  // part filled, across the ball's way
    c.push_back(gauge);
    c.push_back(Shape(ShapeKind::Rect, {{540, 960}, {1080, 1920}}, {0, 0, 0, 0.6f}));  // the dimmer
    c.push_back(Sprite("PanelFace", {{540, 960}, {1040, 850}}, {1, 1, 1, 0.95f}));
    c.push_back(Shape(ShapeKind::RoundedRect, {{540, 700}, {800, 120}}, {0.2f, 0.5f, 0.9f, 0.7f}));
    c.push_back(Text("Items and costumes", {{540, 700}, {760, 100}}));
    for (int i = 0; i < 3; ++i) {
        const float y = 900.0f + 130.0f * static_cast<float>(i);
        const bool changed = frame >= change && i == 1;
        c.push_back(Sprite("BtnWhite", {{540, y}, {600, 110}}, changed ? Color{0.9f, 0.4f, 0.2f, 1} : Color{0.24f, 0.29f, 0.36f, 1}));
        c.push_back(Text(changed ? "Bought" : "Buy " + std::to_string(i + 1), {{540, y}, {560, 100}}));
    }
    c.push_back(Shape(ShapeKind::Ellipse, {{860, 640}, {60, 60}}, {1, 0.2f, 0.2f, 0.9f}));
    return list;
}

TEST_F(LayerCacheTest, FramesOfAMovingSceneUnderAStaticPanelLookTheSame) {
    struct Case {
        const char* what;
        float ball;
        Uint32 format;
        bool layers, repairs;  // what the cache is expected to use
    };
    // A small ball is repaired in the kept frame; one too large for that leaves the panel a layer.
    // A window's surface has no alpha channel.
    for (const Case& test : {Case{"small ball", 40.0f, SDL_PIXELFORMAT_ARGB8888, false, true},
                             Case{"large ball", 900.0f, SDL_PIXELFORMAT_ARGB8888, true, false},
                             Case{"large ball without alpha", 900.0f, SDL_PIXELFORMAT_RGB888, true, false}}) {
        MakeCanvases(1080, 1920, test.format);
        constexpr int kFrames = 12, kChange = 7;
        std::size_t mostLayers = 0, mostBackground = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            EXPECT_TRUE(LooksTheSame(PaintBoth(Frame(frame, kChange, test.ball)))) << test.what << ", frame " << frame;
            mostLayers = std::max(mostLayers, Layers().LayerCount());
            mostBackground = std::max(mostBackground, Layers().BackgroundDraws());
            if (frame == 0) {
                EXPECT_EQ(Layers().LayerCount() + Layers().BackgroundDraws(), 0u) << "nothing is kept from one frame";
            }
        }
        EXPECT_EQ(mostLayers > 0, test.layers) << test.what;
        EXPECT_EQ(Layers().Repairs() > 0, test.repairs) << test.what;
        EXPECT_GE(mostBackground, 2u) << test.what << ": the court was kept as the background";
        EXPECT_LE(Layers().LayerBytes(), LayerCache::kMaxLayerBytes);
    }
}

TEST_F(LayerCacheTest, ALetterboxedScreenAndAnEmptyListLookTheSame) {
    MakeCanvases(900, 900, SDL_PIXELFORMAT_ARGB8888);
    DrawList empty;
    empty.clearColor = Color::Hex(0x336699);
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_TRUE(LooksTheSame(PaintBoth(frame == 3 ? empty : Frame(frame, 4)))) << "frame " << frame;
    }
}

// The real game: the lobby, an open panel and a rally, the game running between frames.
class LayerCacheGameTest : public LayerCacheTest {
protected:
    void SetUp() override {
        LayerCacheTest::SetUp();
        BackendOptions options;
        options.headless = true;
        options.assetDir = AssetDir();
        app = std::make_unique<Application>(AppOptions{}, MakeHeadlessBackend(options), std::make_unique<MemoryStore>(),
                                            Settings{});
        InstallGame(*app, GameOptions{});
        runner = std::make_unique<ScriptRunner>(*app, out, err);
        Run("frames 10\ntap 540 960\nframes 10\ntap 540 580\ntext Mina\ncall TitleManager.SelectNation 1\n"
            "call TitleManager.SelectTouchKind 1\ncall TitleManager.OkBtn\nframes 30\n"
            "call TutorialManager.SkipTutorialBtn\nframes 10\ntap 540 960\nseconds 3\n");
    }

    void Run(const std::string& script) {
        std::istringstream in(script);
        ASSERT_EQ(runner->Run(in), 0) << err.str();
    }

    void ExpectSameFrames(const std::string& what, int frames) {
        DrawList list;
        for (int i = 0; i < frames; ++i) {
            app->RunFrame(app->FrameTime());
            app->world().BuildDrawList(list);
            EXPECT_TRUE(LooksTheSame(PaintBoth(list))) << what << " frame " << i;
        }
    }

    std::unique_ptr<Application> app;
    std::ostringstream out, err;
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(LayerCacheGameTest, TheLobbyAPanelAndARallyLookTheSame) {
    ExpectSameFrames("lobby", 4);
    Run("call PanelOnOffManager.PanelOnOff 1\n");
    ExpectSameFrames("panel", 4);
    Run("call PanelOnOffManager.PanelOnOff 1\nframes 2\ncall PanelOnOffManager.PanelOnOff 3\n");
    ExpectSameFrames("another panel", 4);
    Run("call PanelOnOffManager.PanelOnOff 3\nframes 2\ncall GameManager.FadeOut\nseconds 3\ntap 540 960\nseconds 4\n");
    if (GameManager::instance) GameManager::instance->isAuto = true;  // the rally goes on by itself
    ExpectSameFrames("rally", 8);
}

}  // namespace
}  // namespace edgeball
