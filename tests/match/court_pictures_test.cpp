// Each court draws its own pictures: its backdrop, its table, the net and exactly the decor
// of that court, and every one of them is a drawing shipped in assets/art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "main_scene_fixture.h"
#include "platform/runtime/DrawList.h"
#include "ui/BgManager.h"

namespace edgeball::testing {
namespace {

// Runs a table of courts through the main scene and checks what gets drawn. One test compares the
// sprite names in the draw list with the names a court should show and the decor it must not show.
// The other sets a match score and compares the lit digits with rectangles read from the
// backdrop's SVG text. Both tests load the scene before they start a match or touch the game,
// because Load is what fills in those pointers.
struct CourtCase {
    const char* name;
    int opponent;        // 0: the lobby
    bool adsCourt;       // the lobby's alternative court
    const char* backdrop;
    const char* table;
    std::vector<std::string> decor;
};

// GoogleTest finds this overload by the argument's type, so it has to stay in the namespace of
// CourtCase; failures then show the court's name instead of raw bytes.
void PrintTo(const CourtCase& c, std::ostream* os) { *os << c.name; }

// The pool for the absence check: a decor name listed for a court but not here would go unnoticed
// when another court draws it.
const std::vector<std::string> kAllDecor = {"Table_Front_Grass", "Bg_Tranaing_Tree",  "Bg_01_BottomTable",
                                            "Bg_01_MiddleTable", "Bg_02_BottomPanel", "Bg_04_FrontBg"};

// Opponents 20 and 21 sit on the two sides of a court change: 20 expects Bg02, 21 expects Bg03.
const CourtCase kCourts[] = {
    {"lobby", 0, false, "BgTraning", "TraningTable", {"Table_Front_Grass", "Bg_Tranaing_Tree"}},
    {"alternative lobby", 0, true, "BgAds", "AdsTable", {}},
    {"stage 1", 1, false, "Bg01", "Table01", {"Bg_01_BottomTable", "Bg_01_MiddleTable"}},
    {"stage 2", 20, false, "Bg02", "Table02", {"Bg_02_BottomPanel"}},
    {"stage 3", 21, false, "Bg03", "Table03", {}},
    {"stage 4", 35, false, "Bg04", "Table04", {"Bg_04_FrontBg"}},
    {"stage 5", 50, false, "Bg05", "Table05", {}},
    {"stage 6", 60, false, "Bg06", "Table06", {}},
};

class CourtPictures : public MainSceneTest, public ::testing::WithParamInterface<CourtCase> {
protected:
    // Builds a new list from the world as the last frame left it, without stepping. The set merges
    // repeated sprites, so a count of 1 means drawn at least once.
    std::set<std::string> DrawnSprites() {
        DrawList list;
        world->BuildDrawList(list);
        std::set<std::string> drawn;
        for (const DrawCommand& c : list.commands)
            if (c.kind == DrawCommand::Kind::Sprite) drawn.insert(c.sprite);
        return drawn;
    }
    static bool Shipped(const std::string& name) {
        return std::filesystem::exists(std::filesystem::path(EDGEBALL_ASSET_DIR) / "art" / (name + ".svg"));
    }
};

TEST_P(CourtPictures, DrawsItsOwnShippedPictures) {
    const CourtCase& c = GetParam();
    data->serveLv = 4;
    Load();
    if (c.adsCourt) {
        BgManager::instance->isAdsBg = true;
        BgManager::instance->BgChange();
    }
    // Opponent 0 starts no match, which keeps both lobby rows in the lobby.
    if (c.opponent > 0) StartMatch(c.opponent);
    Frames(2);
    const std::set<std::string> drawn = DrawnSprites();
    std::vector<std::string> expected = {c.backdrop, c.table, "Net"};
    expected.insert(expected.end(), c.decor.begin(), c.decor.end());
    for (const std::string& name : expected) {
        EXPECT_EQ(drawn.count(name), 1u) << name << " is not drawn";
        EXPECT_TRUE(Shipped(name)) << name << " has no picture";
    }
    for (const std::string& decor : kAllDecor) {
        // Stage 1, for example, owns two of the six names, so the other four must be missing from
        // its draw list.
        const bool own = std::find(c.decor.begin(), c.decor.end(), decor) != c.decor.end();
        if (!own) {
            EXPECT_EQ(drawn.count(decor), 0u) << decor << " belongs to another court";
        }
    }
}

// The rectangles of a court picture, in world units (the picture is 21 x 36 units at 60 px a
// unit, centred on the court).
std::vector<Rect> PictureRects(const std::string& court) {
    // A picture that can't be opened gives an empty text and so no rectangles; the plate search
    // then stops at its null check.
    std::ifstream file(std::filesystem::path(EDGEBALL_ASSET_DIR) / "art" / (court + ".svg"));
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Matches only rectangles whose x, y, width and height come first, in this order and one space
    // apart; attributes after the height don't matter.
    const std::regex rect(R"re(<rect x="([-\d.]+)" y="([-\d.]+)" width="([\d.]+)" height="([\d.]+)")re");
    std::vector<Rect> out;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it) {
        // SVG y grows downwards and world y upwards, hence the subtraction from 18. A corner at
        // pixel (600, 120) becomes (-0.5, 16).
        const float x = std::stof((*it)[1]) / 60.0f - 10.5f, y = 18.0f - std::stof((*it)[2]) / 60.0f;
        const float w = std::stof((*it)[3]) / 60.0f, h = std::stof((*it)[4]) / 60.0f;
        // x and y are the top left corner, while Rect holds a centre: the 60 x 60 px rectangle at
        // (600, 120) gets its centre at (0, 15.5).
        out.push_back({{x + w * 0.5f, y - h * 0.5f}, {w, h}});
    }
    return out;
}

// On each axis the distance of the centres plus half the inner size must fit in half the outer
// size. The small tolerance absorbs rounding from the pixel conversion.
bool Inside(const Rect& inner, const Rect& outer) {
    return std::fabs(inner.center.x - outer.center.x) + inner.size.x * 0.5f <= outer.size.x * 0.5f + 1e-3f &&
           std::fabs(inner.center.y - outer.center.y) + inner.size.y * 0.5f <= outer.size.y * 0.5f + 1e-3f;
}

// The club's and the stadiums' score boards light the match score on the plates their
// pictures draw: the player's on the left, a number of two digits side by side; the
// courts without a board, and the lobby, show none.
TEST_P(CourtPictures, ItsScoreBoardLightsTheMatchScoreOnItsPlates) {
    const CourtCase& c = GetParam();
    data->serveLv = 4;
    Load();
    if (c.opponent > 0) StartMatch(c.opponent);
    // The score is written directly, without rallies, and the next frame brings the digits up to
    // date. 3 against 10 covers a score of one digit and one of two.
    game->PlayerScore = 3;
    game->OpponentScore = 10;
    Frames(1);
    // Keeps the order of the digit numbers, which the checks by index below rely on.
    std::vector<const Node*> lit;
    for (int i = 0; i < 4; ++i) {
        const Node* digit = world->FindNode("CourtScoreDigit" + std::to_string(i));
        ASSERT_NE(digit, nullptr);
        if (digit->sprite->enabled) lit.push_back(digit);
    }
    // In this table that leaves out the two lobbies and stage 1.
    const bool hasBoard = c.opponent > 10;
    if (!hasBoard) {
        EXPECT_TRUE(lit.empty());
        return;
    }
    // Must stop the test on failure, since the lines below index three entries.
    ASSERT_EQ(lit.size(), 3u);
    EXPECT_EQ(lit[0]->sprite->sprite, "num_3");
    EXPECT_EQ(lit[1]->sprite->sprite, "num_1");
    EXPECT_EQ(lit[2]->sprite->sprite, "num_0");
    EXPECT_LT(lit[0]->position().x, 0.0f);
    EXPECT_GT(lit[1]->position().x, 0.0f);
    EXPECT_LT(lit[1]->position().x, lit[2]->position().x);
    // Each digit lies wholly on the smallest rectangle of the picture under it: its plate.
    const std::vector<Rect> rects = PictureRects(c.backdrop);
    std::vector<Rect> plates;
    for (const Node* digit : lit) {
        const Rect box{digit->position(), digit->sprite->size};
        const Rect* plate = nullptr;
        // A digit's centre also lies on the larger shapes behind its plate, so the smallest area
        // wins.
        for (const Rect& r : rects)
            if (r.Contains(box.center) && (!plate || r.size.x * r.size.y < plate->size.x * plate->size.y)) plate = &r;
        ASSERT_NE(plate, nullptr) << digit->name;
        EXPECT_TRUE(Inside(box, *plate)) << digit->name << " runs off its plate";
        // 1.2 units are 72 px; a wider match means the digit found only some larger shape, not a
        // plate.
        EXPECT_LT(plate->size.x, 1.2f) << digit->name << " is not on a plate";
        plates.push_back(*plate);
    }
    EXPECT_NE(plates[0].center.x, plates[1].center.x) << "each side has its own plate";
    // Exact comparison works here: both digits of the 10 pick the same parsed rectangle, so the
    // values are identical.
    EXPECT_EQ(plates[1].center.x, plates[2].center.x);
}

INSTANTIATE_TEST_SUITE_P(Courts, CourtPictures, ::testing::ValuesIn(kCourts),
                         [](const ::testing::TestParamInfo<CourtCase>& testCase) {
                             // Test names can't contain spaces, so "stage 1" becomes "stage_1";
                             // the names must also stay distinct after the change.
                             std::string name = testCase.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace edgeball::testing
