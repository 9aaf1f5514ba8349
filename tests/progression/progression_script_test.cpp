// tests/cli/progression.script through the automation interface on a fresh profile: lobby
// training, gold training, attack levels, a combine, a match, its reward and the unlock,
// checked at every dump against the rules of training, equipment and rewards.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/store/MemoryStore.h"
#include "profile/DoubleText.h"
#include "progression/TrainingManager.h"
#include "scenes/Game.h"

namespace edgeball::testing {
namespace {

using nlohmann::json;

const char* const kLv[6] = {"serveLv", "blockLv", "cutLv", "strokeLv", "driveLv", "smashLv"};

double Stored(double value) { return ParseDouble(FormatDouble(value)).value_or(-1.0); }

class ProgressionScript : public ::testing::Test {
protected:
    void SetUp() override {
        BackendOptions backendOptions;
        backendOptions.headless = true;
        app = std::make_unique<Application>(AppOptions{}, MakeHeadlessBackend(backendOptions),
                                            std::make_unique<MemoryStore>(), Settings{});
        InstallGame(*app, GameOptions{});
        std::ifstream script(std::string(EDGEBALL_TEST_DIR) + "/cli/progression.script");
        ASSERT_TRUE(script.good());
        std::ostringstream out, err;
        ScriptRunner runner(*app, out, err);
        ASSERT_EQ(runner.Run(script), 0) << err.str();
        std::istringstream dumps(out.str());
        for (json dump; dumps >> std::ws && !dumps.eof();) {
            dumps >> dump;
            steps.push_back(dump);
        }
        ASSERT_EQ(steps.size(), 7u);
        ASSERT_NE(TrainingManager::instance, nullptr);
        lvExp = TrainingManager::instance->lvExp;
    }

    static int Lv(const json& dump, int kind) { return dump.at("profile").at(kLv[kind]).get<int>(); }
    static double Gold(const json& dump) { return dump.at("profile").at("gold").get<double>(); }
    static double Field(const json& dump, const std::string& name, int index) {
        return dump.at("fields").at(name).at(static_cast<std::size_t>(index)).get<double>();
    }
    // Experience credited to a kind since level 1: the completed levels and the target bar.
    double Credited(const json& dump, int kind) const {
        double sum = Field(dump, "TrainingManager.destiExp", kind);
        for (int level = 1; level < Lv(dump, kind); ++level) sum += lvExp[static_cast<std::size_t>(level)];
        return sum;
    }
    double CreditedToAll(const json& dump) const {
        double sum = 0.0;
        for (int k = 0; k < 6; ++k) sum += Credited(dump, k);
        return sum;
    }

    std::unique_ptr<Application> app;
    std::vector<json> steps;
    std::vector<double> lvExp;
};

TEST_F(ProgressionScript, TrainsBuysCombinesWinsAndUnlocks) {
    // 1: Stroke, then the kinds the tutorial hands over to from Stroke level 4 on; one gold
    // and one experience per level on every counted hit (D racket and costume, auto play,
    // no critical hits without a costume grade).
    const json& stroke = steps[0];
    EXPECT_GE(Lv(stroke, 3), 4);
    EXPECT_NE(stroke.at("profile").at("currentTraining"), 3);
    EXPECT_EQ(Gold(stroke), CreditedToAll(stroke));

    // 2: the whole chain, so gold training is open.
    const json& chain = steps[1];
    for (int k = 0; k < 6; ++k) EXPECT_GE(Lv(chain, k), 4) << k;
    EXPECT_EQ(Gold(chain), CreditedToAll(chain));

    // 3: gold training costs L x (0.1f L + 1) and gives L; attack levels cost 10 and then the
    // saved 10 x 1.3f.
    const json& bought = steps[2];
    const double level = Lv(chain, 3);
    const double trainingCost = level * (level * static_cast<double>(0.1f) + 1.0);
    const double secondAttack = Stored(10.0 * 1.2999999523162842);
    EXPECT_EQ(Gold(bought), Stored(Stored(Stored(Gold(chain) - trainingCost) - 10.0) - secondAttack));
    EXPECT_EQ(Field(bought, "TrainingManager.destiExp", 3), Field(chain, "TrainingManager.destiExp", 3) + level);
    EXPECT_EQ(bought.at("profile").at("strokeAttackLv"), 3);
    EXPECT_EQ(bought.at("profile").at("strokeAttackCost").get<double>(), Stored(secondAttack * 1.2999999523162842));
    EXPECT_EQ(Field(bought, "ItemManager.playerLvSum", 3), 3.0 * Lv(bought, 3));

    // 4: five C rackets make one B, equipped: strength x25, experience factor 33.64.
    const json& combined = steps[3];
    EXPECT_EQ(combined.at("profile").at("racketSumC"), 0);
    EXPECT_EQ(combined.at("profile").at("racketSumB"), 1);
    EXPECT_EQ(combined.at("fields").at("ItemManager.currentRacket"), 2);
    EXPECT_EQ(combined.at("fields").at("ItemManager.racketProficiencyBuffSum"), 25.0);
    EXPECT_EQ(Field(combined, "ItemManager.playerLvSum", 3), 75.0 * Lv(combined, 3));
    const double factor = static_cast<double>(5.8f * 5.8f);
    EXPECT_EQ(Field(combined, "TrainingManager.traning1Cost", 3), level * factor * (level * static_cast<double>(0.1f) + 1.0));

    // 5: a won match against the newest opponent: the win bonus level x 33.64 x 11 per kind.
    const json& result = steps[4];
    ASSERT_EQ(result.at("fields").at("BallControll.matchResult"), 1) << "the match was not won";
    EXPECT_TRUE(result.at("objects").at("UIManager.MatchResultPanel").at("active").get<bool>());
    for (int k = 0; k < 6; ++k) {
        EXPECT_GE(Field(result, "TrainingManager.matchExp", k), Lv(result, k) * factor * 11.0) << k;
    }

    // 6: the plain reward: (sum of levels / 6) x (1 x 10 + 100) gold, the match experience
    // credited once, opponent 2 unlocked.
    const json& paid = steps[5];
    int levels = 0;
    for (int k = 0; k < 6; ++k) levels += Lv(result, k);
    EXPECT_EQ(Gold(paid), Stored(Gold(result) + (levels / 6) * 110.0));
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(Field(paid, "TrainingManager.destiExp", k),
                  Field(result, "TrainingManager.destiExp", k) + Field(result, "TrainingManager.matchExp", k))
            << k;
    }
    EXPECT_EQ(paid.at("profile").at("maxOpponent"), 2);
    EXPECT_FALSE(paid.at("objects").at("UIManager.MatchResultPanel").at("active").get<bool>());

    // 7: back in the lobby, the levels have grown and the second slot is open.
    const json& lobby = steps[6];
    EXPECT_EQ(lobby.at("fields").at("GameManager.isMatch"), false);
    for (int k = 0; k < 6; ++k) EXPECT_GT(Lv(lobby, k), Lv(result, k)) << k;
    const json& locked = lobby.at("fields").at("OpponentManager.slotLocked");
    EXPECT_EQ(locked.at(0), false);
    EXPECT_EQ(locked.at(1), false);
    EXPECT_EQ(locked.at(2), true);
}

}  // namespace
}  // namespace edgeball::testing
