// Each court draws its own pictures: its backdrop, its table, the net and exactly the decor
// of that court, and every one of them is a drawing shipped in assets/art.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "main_scene_fixture.h"
#include "platform/runtime/DrawList.h"
#include "ui/BgManager.h"

namespace edgeball::testing {
namespace {

struct CourtCase {
    const char* name;
    int opponent;        // 0: the lobby
    bool adsCourt;       // the lobby's alternative court
    const char* backdrop;
    const char* table;
    std::vector<std::string> decor;
};

void PrintTo(const CourtCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kAllDecor = {"Table_Front_Grass", "Bg_Tranaing_Tree",  "Bg_01_BottomTable",
                                            "Bg_01_MiddleTable", "Bg_02_BottomPanel", "Bg_04_FrontBg"};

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
        const bool own = std::find(c.decor.begin(), c.decor.end(), decor) != c.decor.end();
        if (!own) {
            EXPECT_EQ(drawn.count(decor), 0u) << decor << " belongs to another court";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Courts, CourtPictures, ::testing::ValuesIn(kCourts),
                         [](const ::testing::TestParamInfo<CourtCase>& testCase) {
                             std::string name = testCase.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace edgeball::testing
