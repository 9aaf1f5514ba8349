// The web build's fonts are cut to the characters of the text table and to the layout the
// shaping reaches: every cell of the table must come out of them pixel for pixel as out of the
// whole faces (both unhinted: the cut drops the hints). Runs on the fonts of the last web
// build; skipped without one.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(EDGEBALL_TEST_DIR) / "..";

struct FacePair {
    const char* cut;    // in the web build's font folder
    const char* whole;  // the installed face it was cut from
    int wholeIndex;
};

// As web/subset_fonts.py cuts them.
constexpr FacePair kFaces[] = {
    {"cjk.otf", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1},
    {"latin.ttf", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0},
};
constexpr int kSizes[] = {26, 60};  // a label and a title

using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::vector<std::string> TableCells() {
    std::ifstream table(kRoot / "assets" / "text" / "localization.tsv");
    std::vector<std::string> cells;
    std::string line;
    while (std::getline(table, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::stringstream fields(line);
        std::string cell;
        while (std::getline(fields, cell, '\t')) {
            if (!cell.empty()) cells.push_back(cell);
        }
    }
    return cells;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b) return a == b;
    if (a->w != b->w || a->h != b->h) return false;
    const auto row = static_cast<std::size_t>(a->w) * 4;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                        static_cast<const char*>(b->pixels) + y * b->pitch, row) != 0) {
            return false;
        }
    }
    return true;
}

class CutFonts : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kFolder / kFaces[0].cut)) GTEST_SKIP() << "no web build fonts in " << kFolder;
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    void TearDown() override {
        if (TTF_WasInit()) TTF_Quit();
    }
    const fs::path kFolder = kRoot / "build" / "web" / "fonts";
};

TEST_F(CutFonts, DrawEveryCellOfTheTextTableAsTheWholeFaces) {
    const std::vector<std::string> cells = TableCells();
    ASSERT_GT(cells.size(), 100u);
    const SDL_Color white{255, 255, 255, 255};
    for (const FacePair& face : kFaces) {
        if (!fs::exists(face.whole)) continue;
        for (int size : kSizes) {
            FontPtr cut(TTF_OpenFont((kFolder / face.cut).c_str(), size), TTF_CloseFont);
            FontPtr whole(TTF_OpenFontIndex(face.whole, size, face.wholeIndex), TTF_CloseFont);
            ASSERT_TRUE(cut && whole) << face.cut << ": " << TTF_GetError();
            TTF_SetFontHinting(cut.get(), TTF_HINTING_NONE);
            TTF_SetFontHinting(whole.get(), TTF_HINTING_NONE);
            int differing = 0;
            for (const std::string& cell : cells) {
                SurfacePtr a(TTF_RenderUTF8_Blended(cut.get(), cell.c_str(), white), SDL_FreeSurface);
                SurfacePtr b(TTF_RenderUTF8_Blended(whole.get(), cell.c_str(), white), SDL_FreeSurface);
                if (!SamePixels(a.get(), b.get()) && ++differing <= 3) {
                    ADD_FAILURE() << face.cut << " at " << size << " px draws \"" << cell << "\" differently";
                }
            }
            EXPECT_EQ(differing, 0) << face.cut << " at " << size << " px";
        }
    }
}

}  // namespace
