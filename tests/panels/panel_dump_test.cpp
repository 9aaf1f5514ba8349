// The training panel read back through the automation dump, as a script driving the game
// sees it.
#include "e2e/scripted_game.h"

namespace edgeball::testing {
namespace {

class PanelDump : public ScriptedGame {
protected:
    PanelDump() { StartGame(); }

    // Runs the script, then returns the dump's screen objects.
    nlohmann::json Objects(const std::string& script) {
        // The dump is taken after the whole script has run, so it shows the state left by the last
        // frame the script asks for.
        Run(script);
        return Dump().at("objects");
    }

    static bool Active(const nlohmann::json& objects, const std::string& name) {
        // A name the dump lacks counts as inactive. The contains check has to come first, because
        // at throws on a missing key.
        return objects.contains(name) && objects.at(name).at("active").get<bool>();
    }
};

// Appended after the profile settings, so the scene loads with them in place. The two closing
// frames let the opened panel refresh before it is dumped.
constexpr const char* kOpenTraining =
    "scene Main\n"
    "frames 2\n"
    "call PanelOnOffManager.PanelOnOff 1\n"
    "frames 2\n";

TEST_F(PanelDump, FreshProfileTrainingPanel) {
    const nlohmann::json objects = Objects(std::string("set Language 1\n") + kOpenTraining);
    ASSERT_TRUE(Active(objects, "TrainingManager.TrainingPanel"));
    for (int k = 0; k < 6; ++k) {
        const std::string i = std::to_string(k);
        SCOPED_TRACE(k);
        // Kind 3, the stroke, is the one row open from the start; the lock text is still expected
        // on its hidden cover.
        EXPECT_EQ(Active(objects, "TrainingManager.LockImage" + i), k != 3);
        EXPECT_EQ(objects.at("TrainingManager.LockText" + i).at("text"), "Opens at Stroke Lv.4");
        EXPECT_FALSE(Active(objects, "TrainingManager.TrainingGoldBtn" + i));
    }
    EXPECT_FALSE(Active(objects, "TrainingManager.FreeTrainingFrame"));
}

TEST_F(PanelDump, ServeAtLevelFourShowsTheFreeRowAndGoldButtons) {
    const nlohmann::json objects = Objects(
        "set Language 1\n"
        "set serveLv 4\nset blockLv 4\nset cutLv 4\nset strokeLv 4\nset driveLv 4\nset smashLv 4\n" +
        std::string(kOpenTraining));
    // The std::string is needed here: the literals above join at compile time, but two character
    // pointers cannot be added.
    EXPECT_TRUE(Active(objects, "TrainingManager.FreeTrainingFrame"));
    for (int k = 0; k < 6; ++k) {
        const std::string i = std::to_string(k);
        SCOPED_TRACE(k);
        EXPECT_FALSE(Active(objects, "TrainingManager.LockImage" + i));
        EXPECT_TRUE(Active(objects, "TrainingManager.TrainingGoldBtn" + i));
        EXPECT_FALSE(objects.at("TrainingManager.Training1BtnCostText" + i).at("text").get<std::string>().empty());
    }
    EXPECT_EQ(objects.at("TrainingManager.NameText6").at("text"), "Free Training");
}

}  // namespace
}  // namespace edgeball::testing
