// Every picture name the game can ask for is baked into the build's atlas: the frame
// formulas of both figures for every costume, coach tier and opponent, the item sprites of
// every grade, the courts, digits, button faces, flags and title pictures, and whatever the
// lobby and a match of each stage actually draw.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "equipment/ItemManager.h"
#include "match/main_scene_fixture.h"
#include "progression/FigureParts.h"
#include "rally/CharacterRig.h"
#include "ui/BgManager.h"
#include "ui/PanelKit.h"

namespace edgeball {
namespace {

constexpr int kCostumes = 19;   // costume grades D..OO
constexpr int kCoachTiers = 7;  // package tiers 0..6
constexpr int kOpponents = 60;
constexpr int kStages = 6;

std::set<std::string> BakedNames() {
    std::ifstream file(std::filesystem::path(EDGEBALL_ATLAS_DIR) / "manifest.json");
    const nlohmann::json manifest = nlohmann::json::parse(file, nullptr, false);
    std::set<std::string> names;
    if (manifest.is_object() && manifest.contains("pictures")) {
        for (const auto& [name, entry] : manifest["pictures"].items()) names.insert(name);
    }
    return names;
}

// One figure pose: the frame each listed part shows.
struct PartFrame {
    FigurePart part;
    int frame;
};

// The player for costume c: the equipped look, the serve's side view, the fist.
std::vector<PartFrame> PlayerFrames(int c) {
    using P = FigurePart;
    std::vector<PartFrame> f = {{P::Body, 2 * c}, {P::Body, 2 * c + 1}, {P::Lfoot, 2 * c}, {P::Lfoot, 2 * c + 1},
                                {P::Body, c},     {P::Lfoot, c},        {P::Head, 0},      {P::Head, 4},
                                {P::Lhand, 0},    {P::Lhand, 1},        {P::Rhand, 0},     {P::Racket, c}};
    for (P part : {P::Rarm, P::Larm, P::Rleg, P::Lleg, P::Rfoot}) f.push_back({part, c});
    return f;
}

// The training partner in coach tier q (lobby).
std::vector<PartFrame> PartnerFrames(int q) {
    using P = FigurePart;
    std::vector<PartFrame> f = {{P::Body, 2 * q}, {P::Body, 2 * q + 1}, {P::Lfoot, 2 * q}, {P::Lfoot, 2 * q + 1},
                                {P::Head, 5 * q}, {P::Head, 5 * q + 4}, {P::Lhand, q}};
    for (P part : {P::Rarm, P::Larm, P::Rhand, P::Racket, P::Rleg, P::Lleg, P::Rfoot}) f.push_back({part, q});
    return f;
}

// Opponent n in a match: front and side views, idle/win/lose/down heads, open hand and fist.
std::vector<PartFrame> OpponentFrames(int n) {
    using P = FigurePart;
    std::vector<PartFrame> f = {{P::Body, 2 * n + 18},  {P::Body, 2 * n + 19}, {P::Lfoot, 2 * n + 18},
                                {P::Lfoot, 2 * n + 19}, {P::Lhand, 2 * n + 8}, {P::Lhand, 2 * n + 9}};
    for (int head = 45; head <= 49; ++head) f.push_back({P::Head, 5 * n + head});
    for (P part : {P::Rarm, P::Larm, P::Rhand, P::Racket, P::Rleg, P::Lleg, P::Rfoot}) f.push_back({part, n + 9});
    return f;
}

std::vector<std::string> FormulaNames() {
    std::vector<std::string> names;
    auto figure = [&](const std::string& prefix, const std::vector<PartFrame>& frames) {
        for (const PartFrame& f : frames) names.push_back(PartSpriteName(prefix, f.part, f.frame));
    };
    for (int c = 0; c < kCostumes; ++c) figure("player", PlayerFrames(c));
    for (int q = 0; q < kCoachTiers; ++q) figure("opponent", PartnerFrames(q));
    for (int n = 1; n <= kOpponents; ++n) {
        figure("opponent", OpponentFrames(n));
        names.push_back("OpponentSprite_" + std::to_string(n - 1));
    }
    for (int s = 0; s < kStages; ++s) names.push_back("OpponentBgSprite_" + std::to_string(s));
    // rackets and costumes have every grade, shoes and coaches grades D..L
    const int grades[] = {ItemManager::kGradeCount, ItemManager::kGradeCount, 10, 10};
    for (int kind = 0; kind < 4; ++kind) {
        for (int g = 0; g < grades[kind]; ++g) names.push_back(panel::ItemSpriteName(kind, g));
    }
    for (int i = 1; i <= 12; ++i) names.push_back("flag_" + std::to_string(i));
    for (const char* title : {"title_en", "title_jp", "title_kr"}) names.push_back(title);
    names.push_back("ball");
    return names;
}

class SpriteCoverageTest : public testing::MainSceneTest {
protected:
    // The names the scene's managers hold: courts, tables, digits, button faces, coaches, flags.
    std::vector<std::string> SceneNames() {
        std::vector<std::string> names;
        const BgManager& bg = *BgManager::instance;
        names.insert(names.end(), bg.BgSprite.begin(), bg.BgSprite.end());
        names.insert(names.end(), bg.TableSprite.begin(), bg.TableSprite.end());
        for (const std::string& n : {bg.BgTraning, bg.TraningTable, bg.BgAds, bg.AdsTable}) names.push_back(n);
        names.insert(names.end(), game->Num.begin(), game->Num.end());
        for (const panel::ButtonFace& face :
             {ui->BtnWhite, ui->BtnBlue, ui->BtnRed, ui->BtnGreen, ui->BtnYellow, ui->BtnPurple}) {
            names.push_back(face.sprite);
        }
        names.insert(names.end(), ui->CoachSprite.begin(), ui->CoachSprite.end());
        names.insert(names.end(), ui->FlagSprite.begin(), ui->FlagSprite.end());
        return names;
    }

    void CollectDrawn(std::set<std::string>& drawn) {
        DrawList list;
        world->BuildDrawList(list);
        for (const DrawCommand& c : list.commands) {
            if (c.kind == DrawCommand::Kind::Sprite && !c.sprite.empty()) drawn.insert(c.sprite);
        }
    }

    static void ExpectBaked(const std::set<std::string>& baked, const std::vector<std::string>& names,
                            const char* what) {
        std::set<std::string> missing;
        for (const std::string& name : names) {
            if (!baked.count(name)) missing.insert(name);
        }
        std::string list;
        for (const std::string& name : missing) list += " " + name;
        EXPECT_TRUE(missing.empty()) << missing.size() << " " << what << " not in the atlas:" << list;
    }
};

TEST_F(SpriteCoverageTest, EveryFormulaAndSceneNameIsBaked) {
    Load();
    const std::set<std::string> baked = BakedNames();
    ASSERT_FALSE(baked.empty()) << "no manifest in " << EDGEBALL_ATLAS_DIR;
    ExpectBaked(baked, FormulaNames(), "formula pictures");
    ExpectBaked(baked, SceneNames(), "scene pictures");
}

TEST_F(SpriteCoverageTest, WhatTheLobbyAndEveryStageDrawIsBaked) {
    Load();
    std::set<std::string> drawn;
    for (int c = 0; c < kCostumes; c += 6) {
        data->packageItemLv = c / 3;
        ItemManager::instance->currentCostume = c;
        ItemManager::instance->PlayerSpriteUpdate();
        Seconds(1.0f);
        CollectDrawn(drawn);
    }
    for (int stage = 0; stage < kStages; ++stage) {
        StartMatch(10 * stage + 1 + stage);
        for (int i = 0; i < 4; ++i) {
            Seconds(1.5f);
            CollectDrawn(drawn);
        }
        game->GiveUpBtn();
        Seconds(3.0f);
        CollectDrawn(drawn);
        world->operations.Call("UIManager.GetReward");
        Seconds(3.0f);
    }
    ASSERT_GT(drawn.size(), 40u) << "the scene drew almost nothing";
    ExpectBaked(BakedNames(), std::vector<std::string>(drawn.begin(), drawn.end()), "drawn pictures");
}

}  // namespace
}  // namespace edgeball
