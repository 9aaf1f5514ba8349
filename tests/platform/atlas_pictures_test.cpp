// Pictures served from baked atlas pages, with loose files for names the bake does not know.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/sdl/SoftwareCanvas.h"
#include "profile/temp_dir.h"
#include "tools/bake/AtlasBake.h"

namespace edgeball {
namespace {

namespace fs = std::filesystem;

// An assets folder whose art is baked into <assets>/atlas, plus one picture drawn after the bake.
class AtlasPicturesTest : public ::testing::Test {
protected:
    // The order matters: halves and dot exist when the bake runs, while loose is written after it
    // and so is missing from the manifest. The software renderer on a small surface lets the tests
    // create textures without a window.
    void SetUp() override {
        IMG_Init(IMG_INIT_PNG);
        art = fs::path(dir.path) / "art";
        fs::create_directories(art);
        Write("halves", "width='40' height='20' data-slice='4 2 6 2'",
              "<rect width='20' height='20' fill='#FF0000'/><rect x='20' width='20' height='20' fill='#0000FF'/>");
        Write("dot", "width='30' height='30'", "<circle cx='15' cy='15' r='12' fill='#00FF00'/>");
        bake::Options options;
        options.artDir = art.string();
        options.outDir = (fs::path(dir.path) / "atlas").string();
        options.rasterizer = EDGEBALL_RASTERIZER;
        ASSERT_TRUE(bake::Bake(options).ok);
        Write("loose", "width='16' height='16'", "<rect width='16' height='16' fill='#FFFF00'/>");
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    // TearDown also runs when an ASSERT in SetUp failed, hence the null checks. The renderer goes
    // first because it draws into the surface.
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The size text is pasted into the svg tag as it stands, so callers also pass data-slice and
    // data-atlas through it. The temporary stream closes at the end of the statement, so the file
    // is complete before a bake reads it.
    void Write(const std::string& name, const std::string& size, const std::string& body) {
        std::ofstream(art / (name + ".svg"))
            << "<svg xmlns='http://www.w3.org/2000/svg' " << size << ">" << body << "</svg>";
    }

    test::TempDir dir;
    fs::path art;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(AtlasPicturesTest, BakedPicturesShareTheirPageAndCarryTheirPlace) {
    PictureCache cache(renderer, art.string());
    EXPECT_EQ(cache.AtlasDir(), (fs::path(dir.path) / "atlas").string())
        << "the bake beside the art folder comes first";
    // Asking for halves at 400 still yields the baked 40 by 20 picture, as the size checks below
    // show.
    const Picture* halves = cache.Get("halves", 400);
    const Picture* dot = cache.Get("dot", 30);
    ASSERT_NE(halves, nullptr);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(halves->texture, dot->texture) << "one page holds both";
    EXPECT_EQ(halves->width, 40);
    EXPECT_EQ(halves->height, 20);
    EXPECT_EQ(halves->src.w, 40);
    // The picture starts at least kExtrude pixels into the page, which leaves a margin between it
    // and the page's edge.
    EXPECT_GE(halves->src.x, bake::kExtrude);
    EXPECT_EQ(halves->slice, (std::array<int, 4>{4, 2, 6, 2}));
    // Two solid rectangles cover the whole of halves, while the corners around dot's circle stay
    // transparent.
    EXPECT_TRUE(halves->opaque);
    EXPECT_FALSE(dot->opaque);
    EXPECT_FALSE(halves->vector) << "an atlas picture is never rasterized again";

    const Picture* loose = cache.Get("loose", 16);
    ASSERT_NE(loose, nullptr) << "a picture drawn after the bake is loaded by itself";
    EXPECT_NE(loose->texture, halves->texture);
    EXPECT_EQ(loose->src.x, 0);
    EXPECT_EQ(cache.Get("missing", 10), nullptr);
    // The repeated lookup checks that a name which failed once still gives null the second time.
    EXPECT_EQ(cache.Get("missing", 10), nullptr);
}

TEST_F(AtlasPicturesTest, WithoutABakeOrWithABrokenManifestPicturesComeFromTheArtFolder) {
    // The second manifest is valid JSON with a number where a file name belongs, and the third
    // does not parse at all. Each one overwrites the file left in the same folder by the round
    // before.
    for (const char* manifest : {"", "{\"pages\": [{\"file\": 3}], \"pictures\": {}}", "not json"}) {
        SCOPED_TRACE(manifest);
        const fs::path other = fs::path(dir.path) / "other";
        fs::create_directories(other);
        if (*manifest) std::ofstream(other / "manifest.json") << manifest;
        PictureCache cache(renderer, art.string(), *manifest ? other.string() : std::string());
        EXPECT_TRUE(cache.AtlasDir().empty());
        const Picture* halves = cache.Get("halves", 40);
        ASSERT_NE(halves, nullptr);
        // A picture loaded from its SVG is marked as vector and has a texture of its own, so its
        // source starts at 0.
        EXPECT_TRUE(halves->vector);
        EXPECT_EQ(halves->src.x, 0);
    }
}

TEST_F(AtlasPicturesTest, TheGameFindsTheBuildTreeBakeForAnyAssetsFolder) {
    // Nothing is baked beside this folder, so the search falls back to the build tree's atlas. The
    // fixture's own art folder has a bake beside it, and that one wins.
    const fs::path bare = fs::path(dir.path) / "bare" / "art";
    fs::create_directories(bare);
    EXPECT_EQ(FindAtlasDir(bare.string()), EDGEBALL_ATLAS_DIR);
    EXPECT_EQ(FindAtlasDir(art.string()), (fs::path(dir.path) / "atlas").string());
}

TEST_F(AtlasPicturesTest, ThePainterDrawsAtlasPicturesWithoutTheirNeighbours) {
    auto canvas = SoftwareCanvas::Create(dir.path);
    ASSERT_NE(canvas, nullptr);
    DrawList list;
    list.clearColor = Color::Black();
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    // Centred at (540, 960) and 400 by 200 in size, the picture covers x 340 to 740 and y 860 to
    // 1060. The probes at x 440 and 640 fall in the red and blue halves, (342, 862) lies two
    // pixels inside the corner, and y 1070 is ten pixels below the bottom edge.
    c.rect = {{540, 960}, {400, 200}};
    c.color = Color::White();
    c.sprite = "halves";
    list.commands.push_back(c);
    canvas->GetPainter().Paint(list);
    SDL_Surface* s = canvas->Surface();
    // The pitch is in bytes and a pixel takes four of them, so a row holds pitch / 4 pixels. The
    // mask drops alpha from the comparison.
    auto pixel = [&](int x, int y) { return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu; };
    EXPECT_EQ(pixel(440, 960), 0xFF0000u);
    EXPECT_EQ(pixel(640, 960), 0x0000FFu);
    EXPECT_EQ(pixel(342, 862), 0xFF0000u) << "the corner shows the picture's own edge";
    EXPECT_EQ(pixel(540, 1070), 0x000000u) << "nothing below the picture";
}

// A match on its own court has no use for the lobby's court page nor for the lobby panels'
// faces made ahead; back in the lobby, both come back.
TEST_F(AtlasPicturesTest, ThePainterKeepsOnlyTheBackdropsOnShow) {
    const fs::path assets = fs::path(dir.path) / "scenes";
    // Pointing art at a second assets folder makes Write fill that one, so this bake holds just
    // the three pictures below.
    art = assets / "art";
    fs::create_directories(art);
    // The two courts carry different data-atlas names, and the checks below count on their pages
    // coming and going separately.
    Write("lobbyCourt", "width='1080' height='1920' data-atlas='court-lobby'",
          "<rect width='1080' height='1920' fill='#FF0000'/>");
    Write("matchCourt", "width='1080' height='1200' data-atlas='court-match'",
          "<rect width='1080' height='1200' fill='#0000FF'/>");
    // The corner radius equals the slice border of 20, so the rounded corners lie wholly inside
    // the corner slices when the face is stretched to 600 by 400.
    Write("panel", "width='60' height='60' data-slice='20 20 20 20'",
          "<rect width='60' height='60' rx='20' fill='#FFFFFF' fill-opacity='0.5'/>");
    bake::Options options;
    options.artDir = art.string();
    options.outDir = (assets / "atlas").string();
    options.rasterizer = EDGEBALL_RASTERIZER;
    ASSERT_TRUE(bake::Bake(options).ok);
    auto canvas = SoftwareCanvas::Create(assets.string());
    ASSERT_NE(canvas, nullptr);
    SdlPainter& painter = canvas->GetPainter();
    auto sprite = [](const char* name, Rect rect) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.rect = rect;
        c.color = Color::White();
        c.sprite = name;
        return c;
    };
    DrawList scene, lobby, match;  // the lobby's panel is shut: prepared, not drawn
    lobby.commands = {sprite("lobbyCourt", {{540, 960}, {1080, 1920}})};
    scene.commands = {lobby.commands[0], sprite("panel", {{540, 960}, {600, 400}})};
    match.commands = {sprite("matchCourt", {{540, 960}, {1080, 1200}})};
    // This reads the pixel at (0, 0), which only the lobby's court reaches: the match's court is
    // 1200 high around y 960 and covers y 360 to 1560. The match is therefore checked at the
    // screen's centre instead.
    auto corner = [&] { return *static_cast<const Uint32*>(canvas->Surface()->pixels) & 0xFFFFFFu; };
    // Preparation goes in steps until PrepareSome returns true. The limit of 200 tries, with 5 ms
    // between them, keeps a preparation that never finishes from hanging the test.
    auto prepared = [&] {
        for (int i = 0; i < 200 && !painter.PrepareSome(1.0); ++i) SDL_Delay(5);
    };

    // The panel reaches the painter only through Prepare, since the lobby list painted next does
    // not contain it.
    painter.Prepare(scene);
    painter.Paint(lobby);
    prepared();
    const std::size_t lobbyPages = painter.Pictures().PageBytes();
    const std::size_t lobbyFaces = painter.Stretched().Pixels();
    EXPECT_EQ(corner(), 0xFF0000u);
    EXPECT_GE(lobbyFaces, 600u * 400u) << "the panel's face is made ahead";

    painter.Paint(match);
    EXPECT_EQ(painter.Stretched().Pixels(), 0u) << "nothing kept from the lobby";
    // The faces are gone after the first match frame, but the page total is compared only after a
    // second one.
    painter.Paint(match);
    EXPECT_LT(painter.Pictures().PageBytes(), lobbyPages) << "the lobby's court page went";
    EXPECT_EQ(static_cast<const Uint32*>(canvas->Surface()->pixels)[960 * 1080 + 540] & 0xFFFFFFu, 0x0000FFu);

    // Prepare is not called again here, so the painter must still know the prepared scene to make
    // the panel's face once more.
    painter.Paint(lobby);
    prepared();
    EXPECT_EQ(corner(), 0xFF0000u) << "the lobby's court drawn from its page loaded again";
    EXPECT_EQ(painter.Pictures().PageBytes(), lobbyPages) << "and the match's court went";
    EXPECT_GE(painter.Stretched().Pixels(), lobbyFaces) << "the panel's face is made ahead again";
}

// Pages decoded ahead of a launch come from their decoded copy while the page is unchanged,
// and from the page itself once it changes; copies of pages no longer asked for go.
TEST_F(AtlasPicturesTest, PagesDecodedAheadUseTheirCopyOnlyWhileThePageIsUnchanged) {
    std::string page;
    // If the bake wrote several pages the last one listed is used; the test works with any of
    // them.
    for (const auto& entry : fs::directory_iterator(fs::path(dir.path) / "atlas"))
        if (entry.path().extension() == ".png") page = entry.path().string();
    ASSERT_FALSE(page.empty());
    const std::string cache = (fs::path(dir.path) / "page-cache").string();
    fs::create_directories(cache);
    std::ofstream(fs::path(cache) / "gone.png.raw") << "a copy of a page nobody asks for";
    std::uintmax_t pixelBytes = 0;
    // Returns the first pixel of the decoded page, or 0 if there was no surface, and frees the
    // surface it was handed. It also notes the size of the pixel data, which is needed to find the
    // pixels inside the copy.
    auto firstPixel = [&] {
        PageDecodes decodes = DecodePagesAhead({page}, cache);
        EXPECT_EQ(decodes.size(), 1u);
        SDL_Surface* s = decodes.at(0).second.get();
        EXPECT_NE(s, nullptr);
        const Uint32 pixel = s ? *static_cast<const Uint32*>(s->pixels) : 0;
        if (s) pixelBytes = static_cast<std::uintmax_t>(s->w) * static_cast<std::uintmax_t>(s->h) * 4;
        SDL_FreeSurface(s);
        return pixel;
    };
    const Uint32 decoded = firstPixel();
    const fs::path copy = fs::path(cache) / (fs::path(page).filename().string() + ".raw");
    ASSERT_TRUE(fs::exists(copy)) << "the first decode leaves a copy";
    EXPECT_FALSE(fs::exists(fs::path(cache) / "gone.png.raw"));

    // The XOR flips every bit of two bytes, so the marker can never equal the decoded pixel.
    // Reading it back proves that the copy was used.
    const Uint32 marker = decoded ^ 0x00FF00FFu;
    {
        // Opening for both reading and writing keeps the existing contents, and the block closes
        // the stream so the change is on disk before the next decode.
        std::fstream raw(copy, std::ios::in | std::ios::out | std::ios::binary);
        // The pixels are taken to be the last pixelBytes of the copy, so whatever precedes them
        // does not need to be known here.
        raw.seekp(static_cast<std::streamoff>(fs::file_size(copy) - pixelBytes));   // the first pixel
        raw.write(reinterpret_cast<const char*>(&marker), sizeof marker);
    }
    EXPECT_EQ(firstPixel(), marker) << "an unchanged page is read from its copy";

    // Only the write time moves and the picture stays the same, so a fresh decode gives the
    // original pixel while a stale copy would still give the marker.
    fs::last_write_time(page, fs::last_write_time(page) + std::chrono::seconds(5));
    EXPECT_EQ(firstPixel(), decoded) << "a changed page is decoded again";
}

}  // namespace
}  // namespace edgeball
