// The atlas bake: what it reads from an SVG, how it packs, what the pages hold, and that the
// real art folder bakes completely and the same twice.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "profile/temp_dir.h"
#include "tools/bake/AtlasBake.h"

namespace edgeball::bake {
namespace {

namespace fs = std::filesystem;

// Bakes small made-up art folders and the game's real one, then checks the result from outside
// through manifest.json and the page images. The manifest is the key to the rest: each picture
// names its page by index and its place on it, and each page names its group and file. The helpers
// read those files back, and PixelAt then looks at single pixels of a loaded page. SVG reading,
// grouping and packing are also tested alone, without writing anything. Tests that bake need an
// output folder of their own, because a second bake into the same folder reuses the rasters it
// finds there.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

nlohmann::json Manifest(const std::string& dir) {
    return nlohmann::json::parse(ReadBytes(fs::path(dir) / "manifest.json"));
}

// RGBA of a page pixel.
struct Rgba {
    int r, g, b, a;
};
Rgba PixelAt(SDL_Surface* s, int x, int y) {
    // Rows are stepped by pitch, not by width times 4, because a surface may pad its rows. The
    // surface must have four bytes per pixel, which LoadPage sees to.
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}
// Returns null when the image cannot be loaded. Otherwise the caller owns the surface and has to
// free it.
SDL_Surface* LoadPage(const std::string& dir, const nlohmann::json& manifest, int page) {
    SDL_Surface* loaded = IMG_Load((fs::path(dir) / manifest["pages"][page]["file"].get<std::string>()).c_str());
    if (!loaded) return nullptr;
    // PNG files load in various pixel formats. This one puts the bytes in the order red, green,
    // blue, alpha on a little-endian machine, which is the order PixelAt reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

Options BakeOptions(const std::string& art, const std::string& out) {
    Options o;
    o.artDir = art;
    o.outDir = out;
    o.jobs = 4;
    o.rasterizer = EDGEBALL_RASTERIZER;
    return o;
}

// The table fixes how the size is found: width and height count first, and the viewBox fills in
// what is missing, so a width of 100 with a 200 by 100 viewBox gives a height of 50. Insets scale
// the same way, 20 units becoming 10. A list of three insets, a negative scale or a size in
// percent is treated as not given, and a scale of 0 stands for none.
TEST(AtlasBakeTest, ReadsSizeSliceGroupAndScaleFromTheRootElement) {
    struct Case {
        const char* svg;
        float width, height;
        std::array<float, 4> slice;
        const char* group;
        float scale;
    } cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg' width='120' height='48'>", 120, 48, {}, "", 0},
        {"<?xml version='1.0'?><svg width=\"64px\" height=\"32px\" viewBox=\"0 0 64 32\">", 64, 32, {}, "", 0},
        {"<svg viewBox='0 0 200 100'>", 200, 100, {}, "", 0},
        {"<svg width='100' viewBox='0 0 200 100'>", 100, 50, {}, "", 0},
        // insets are user units: a viewBox twice the size halves them
        {"<svg width='100' height='50' viewBox='0 0 200 100' data-slice='20 10 20 30'>", 100, 50, {10, 5, 10, 15},
         "", 0},
        {"<svg width='90' height='90' data-slice='12 12 12 12' data-atlas='hud' data-bake-scale='0.5'>", 90, 90,
         {12, 12, 12, 12}, "hud", 0.5f},
        {"<svg width='90' height='90' data-slice='1 2 3' data-bake-scale='-2'>", 90, 90, {}, "", 0},
        {"<svg width='50%' height='auto'>", 0, 0, {}, "", 0},
        {"<html>no picture</html>", 0, 0, {}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        // The cases hold just the opening of the document, so a body and a closing tag are added
        // before reading.
        const SvgInfo info = ReadSvgInfo(std::string(c.svg) + "<rect/></svg>");
        EXPECT_FLOAT_EQ(info.width, c.width);
        EXPECT_FLOAT_EQ(info.height, c.height);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(info.slice[i], c.slice[i]);
        EXPECT_EQ(info.group, c.group);
        EXPECT_FLOAT_EQ(info.scale, c.scale);
    }
}

// The number ending a name decides its group, and the borders differ by body part: rackets move to
// the second opponent group at 20, while body 20 and head 54 are still in the first. A name with
// no usable number falls back, opponent_head_x to the plain opponents group and Bgx to ui.
TEST(AtlasBakeTest, GroupsPicturesByWhatIsDrawnTogether) {
    const std::map<std::string, std::string> cases = {
        {"Bg03", "court03"},          {"Table05", "court05"},       {"Bg_01_BottomTable", "court01"},
        {"BgTraning", "court-lobby"}, {"TraningTable", "court-lobby"}, {"BgAds", "court-alt"},
        {"AdsTable", "court-alt"},    {"player_body_3", "player"},
        // the training partner's coach tiers, then opponents 1-10, 11-20, ... by their frames
        {"opponent_body_13", "partner"}, {"opponent_head_34", "partner"}, {"opponent_rarm_6", "partner"},
        {"opponent_body_20", "opponents1"}, {"opponent_head_54", "opponents1"}, {"opponent_lhand_29", "opponents1"},
        {"opponent_head_100", "opponents2"}, {"opponent_racket_19", "opponents1"}, {"opponent_racket_20", "opponents2"},
        {"opponent_lfoot_139", "opponents6"}, {"opponent_rleg_69", "opponents6"}, {"opponent_head_x", "opponents"},
        {"OpponentSprite_7", "portraits"}, {"CoachSprite_2", "items"}, {"ShoseSprite_9", "items"},
        {"flag_4", "flags"},          {"title_kr", "title-kr"},        {"TitleBg", "title-backdrop"},
        {"BtnWhite", "ui"},
        {"num_7", "ui"},              {"Bgx", "ui"},
    };
    for (const auto& [name, group] : cases) EXPECT_EQ(DefaultGroup(name), group) << name;
}

TEST(AtlasBakeTest, PackingKeepsRingsApartOnBoundedPagesAndRepeats) {
    std::map<std::string, std::pair<int, int>> sizes;
    // Sizes come from a formula, not from chance, so a failure can be repeated. They span 20 to
    // 419 by 10 to 309; p1, for example, is 57 by 63.
    for (int i = 0; i < 300; ++i) sizes["p" + std::to_string(i)] = {20 + (i * 37) % 400, 10 + (i * 53) % 300};
    // With its ring on both sides this picture is exactly as wide as a page, the widest that can
    // still fit.
    sizes["wide"] = {kMaxPage - 2 * kExtrude, 40};
    const auto placed = Pack(sizes);
    ASSERT_EQ(placed.size(), sizes.size());
    // Packing the same sizes again must give the same places, or two bakes of the same art would
    // differ.
    EXPECT_EQ(placed, Pack(sizes));
    int lastPage = 0;
    std::vector<std::pair<std::string, Placement>> all(placed.begin(), placed.end());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Placement& a = all[i].second;
        EXPECT_EQ(std::make_pair(a.w, a.h), sizes[all[i].first]);
        // The stored position is that of the picture itself. Its ring lies outside that, so the
        // ring too has to stay within the page.
        EXPECT_GE(a.x - kExtrude, 0);
        EXPECT_GE(a.y - kExtrude, 0);
        EXPECT_LE(a.x + a.w + kExtrude, kMaxPage);
        EXPECT_LE(a.y + a.h + kExtrude, kMaxPage);
        lastPage = std::max(lastPage, a.page);
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Placement& b = all[j].second;
            // Pictures on different pages may share coordinates without touching.
            if (a.page != b.page) continue;
            // Two rectangles are apart as soon as one axis separates them. Each side brings its
            // own ring, so neighbours need a gap of at least twice kExtrude.
            const bool apart = a.x + a.w + kExtrude <= b.x - kExtrude || b.x + b.w + kExtrude <= a.x - kExtrude ||
                               a.y + a.h + kExtrude <= b.y - kExtrude || b.y + b.h + kExtrude <= a.y - kExtrude;
            EXPECT_TRUE(apart) << all[i].first << " overlaps " << all[j].first;
        }
    }
    EXPECT_GE(lastPage, 1) << "more than a page of pictures needs a second page";
}

// A small art folder: a two-colour SVG with insets, a full-screen background, a PNG, a group.
class BakeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        IMG_Init(IMG_INIT_PNG);
        art = fs::path(dir.path) / "art";
        fs::create_directories(art);
        Write("halves.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' data-slice='4 2 4 2'>"
              "<rect width='20' height='20' fill='#FF0000'/>"
              "<rect x='20' width='20' height='20' fill='#0000FF'/></svg>");
        Write("Bg02.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='1080' height='1920' data-slice='40 40 40 40'>"
                          "<rect width='1080' height='1920' fill='#2F8F8A'/></svg>");
        Write("dot.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30' data-atlas='hud'>"
                         "<circle cx='15' cy='15' r='10' fill='#00FF00'/></svg>");
        // The PNG is drawn here, so the fixture depends on no image file from outside.
        SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 200, 0, 255));
        IMG_SavePNG(green, (art / "block.png").c_str());
        SDL_FreeSurface(green);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a bake reads it.
    void Write(const std::string& file, const std::string& text) { std::ofstream(art / file) << text; }

    test::TempDir dir;
    fs::path art;
};

TEST_F(BakeFixture, PagesHoldEachPictureWithItsEdgeRepeatedAround) {
    const std::string out = dir.File("atlas");
    const Result result = Bake(BakeOptions(art.string(), out));
    ASSERT_TRUE(result.ok) << (result.problems.empty() ? "" : result.problems.front());
    EXPECT_EQ(result.pictures, 4);
    const nlohmann::json m = Manifest(out);
    std::map<std::string, std::string> groups;
    // Goes from the picture to its page index and from there to the group, so a wrong index shows
    // up as a wrong group.
    for (const auto& [name, e] : m["pictures"].items()) groups[name] = m["pages"][e["page"].get<int>()]["group"];
    const std::map<std::string, std::string> want = {
        {"Bg02", "court02"}, {"block", "ui"}, {"dot", "hud"}, {"halves", "ui"}};
    EXPECT_EQ(groups, want);

    const auto& halves = m["pictures"]["halves"];
    EXPECT_EQ(halves["w"], 40);
    EXPECT_EQ(halves["h"], 20);
    EXPECT_EQ(halves["slice"], nlohmann::json({4, 2, 4, 2}));
    // The two rectangles of halves cover its whole area, while the circle in dot leaves its
    // corners transparent.
    EXPECT_TRUE(halves["opaque"].get<bool>());
    EXPECT_FALSE(m["pictures"]["dot"]["opaque"].get<bool>());
    // The full-screen background is baked smaller; its insets follow its scale.
    const auto& bg = m["pictures"]["Bg02"];
    // 1080 and 1920 times 0.75 give 810 and 1440, and the insets of 40 become 30.
    EXPECT_EQ(bg["w"], 810);
    EXPECT_EQ(bg["h"], 1440);
    EXPECT_DOUBLE_EQ(bg["scale"].get<double>(), 0.75);
    EXPECT_EQ(bg["slice"], nlohmann::json({30, 30, 30, 30}));

    SDL_Surface* page = LoadPage(out, m, halves["page"]);
    ASSERT_NE(page, nullptr);
    const int x = halves["x"], y = halves["y"];
    // Column x + 39 is the last of the 40 and row y + 19 the last of the 20, so adding ring steps
    // outwards from the edge one pixel at a time.
    for (int ring = 1; ring <= kExtrude; ++ring) {
        EXPECT_EQ(PixelAt(page, x - ring, y + 10).r, 255) << "left ring repeats the red edge";
        EXPECT_EQ(PixelAt(page, x + 39 + ring, y + 10).b, 255) << "right ring repeats the blue edge";
        EXPECT_EQ(PixelAt(page, x - ring, y - ring).a, 255) << "corners are filled too";
        EXPECT_EQ(PixelAt(page, x + 5, y + 19 + ring).r, 255) << "bottom ring";
    }
    EXPECT_EQ(PixelAt(page, x + 10, y + 10).r, 255);
    EXPECT_EQ(PixelAt(page, x + 30, y + 10).b, 255);
    SDL_FreeSurface(page);
}

TEST_F(BakeFixture, ARerunKeepsUnchangedRastersAndDropsRemovedPictures) {
    const std::string out = dir.File("atlas");
    ASSERT_TRUE(Bake(BakeOptions(art.string(), out)).ok);
    // Raster files are looked up by the picture's name and a dash, since the rest of the file name
    // isn't known here. An empty path means that none exists.
    const auto rasterOf = [&](const std::string& name) {
        for (const auto& e : fs::directory_iterator(fs::path(out) / "raster")) {
            // rfind with position 0 can match only at the start, so a name that merely contains
            // the wanted one is not taken.
            if (e.path().filename().string().rfind(name + "-", 0) == 0) return e.path();
        }
        return fs::path();
    };
    const fs::path halvesRaster = rasterOf("halves");
    ASSERT_FALSE(halvesRaster.empty());
    // The time is taken before the second bake. If the raster were written again, even with equal
    // content, it would change.
    const auto stamp = fs::last_write_time(halvesRaster);
    fs::remove(art / "dot.svg");
    // The new background has no data-slice, so its insets must drop to 0 in the manifest; the old
    // ones would show that a stale result was used.
    Write("Bg02.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' width='1080' height='1920'><rect width='9' height='9'/></svg>");
    // A picture that cannot be drawn is reported and left out; the rest is baked.
    Write("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect");
    const Result again = Bake(BakeOptions(art.string(), out));
    // One bad picture makes the whole result not ok, although the other pictures are still baked
    // and the manifest is written.
    EXPECT_FALSE(again.ok);
    ASSERT_EQ(again.problems.size(), 1u);
    EXPECT_NE(again.problems[0].find("broken"), std::string::npos) << again.problems[0];
    EXPECT_EQ(fs::last_write_time(halvesRaster), stamp) << "an unchanged source is not rasterized again";
    const nlohmann::json m = Manifest(out);
    EXPECT_FALSE(m["pictures"].contains("dot"));
    EXPECT_FALSE(m["pictures"].contains("broken"));
    EXPECT_TRUE(m["pictures"]["Bg02"]["slice"] == nlohmann::json({0, 0, 0, 0}));
    EXPECT_TRUE(rasterOf("dot").empty()) << "the raster of a removed picture is dropped";
    // dot was the sole picture of the hud group, so its page entry and its image file both have to
    // go.
    for (const auto& page : m["pages"]) EXPECT_NE(page["group"], "hud") << "no page is left for a removed group";
    EXPECT_FALSE(fs::exists(fs::path(out) / "hud-0.png"));
}

// The game's own art: every source becomes a visible picture, and two bakes are identical.
TEST(ArtFolderBakeTest, EverySourceRasterizesAndTheBakeRepeatsByteForByte) {
    IMG_Init(IMG_INIT_PNG);
    const fs::path art = fs::path(EDGEBALL_ASSET_DIR) / "art";
    // Stems are collected because the manifest names pictures without an extension.
    std::set<std::string> sources;
    for (const auto& e : fs::directory_iterator(art)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".svg" || ext == ".png") sources.insert(e.path().stem().string());
    }
    // With an empty folder the comparisons below would pass without checking anything.
    ASSERT_FALSE(sources.empty());
    // Separate folders force the second bake to draw everything itself instead of reusing the
    // first one's rasters.
    test::TempDir first, second;
    const Result a = Bake(BakeOptions(art.string(), first.path));
    const Result b = Bake(BakeOptions(art.string(), second.path));
    std::string problems;
    for (const std::string& p : a.problems) problems += "\n  " + p;
    EXPECT_TRUE(a.ok && b.ok) << problems;

    const nlohmann::json m = Manifest(first.path);
    std::set<std::string> baked;
    for (const auto& [name, e] : m["pictures"].items()) baked.insert(name);
    // Comparing whole sets catches a source that was left out as well as a picture that has no
    // source.
    EXPECT_EQ(baked, sources);

    // The page files are listed from the first manifest. As the manifests are compared too, a
    // different page list in the second bake cannot go unnoticed.
    std::vector<std::string> files = {"manifest.json"};
    for (const auto& page : m["pages"]) files.push_back(page["file"]);
    for (const std::string& file : files) {
        EXPECT_EQ(ReadBytes(fs::path(first.path) / file), ReadBytes(fs::path(second.path) / file))
            << file << " differs";
    }

    for (std::size_t p = 0; p < m["pages"].size(); ++p) {
        SDL_Surface* page = LoadPage(first.path, m, static_cast<int>(p));
        ASSERT_NE(page, nullptr) << m["pages"][p]["file"];
        EXPECT_LE(page->w, kMaxPage);
        EXPECT_LE(page->h, kMaxPage);
        for (const auto& [name, e] : m["pictures"].items()) {
            if (e["page"] != p) continue;
            const int x0 = e["x"], y0 = e["y"], w = e["w"], h = e["h"];
            int visible = 0;
            for (int y = y0; y < y0 + h; ++y) {
                // The comparison adds 1 for each pixel that is not fully transparent, so a picture
                // that came out empty ends at 0.
                for (int x = x0; x < x0 + w; ++x) visible += PixelAt(page, x, y).a > 0;
            }
            EXPECT_GT(visible, 0) << name << " is blank";
        }
        // Freed within the loop, so no more than one decoded page is held at a time.
        SDL_FreeSurface(page);
    }
}

}  // namespace
}  // namespace edgeball::bake
