// The training panel read back through the automation dump, as a script driving the game
// sees it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/store/MemoryStore.h"
#include "scenes/Game.h"

namespace edgeball::testing {
namespace {

class PanelDump : public ::testing::Test {
protected:
    PanelDump() {
        BackendOptions backendOptions;
        backendOptions.headless = true;
        app = std::make_unique<Application>(AppOptions{}, MakeHeadlessBackend(backendOptions),
                                            std::make_unique<MemoryStore>(), Settings{});
        InstallGame(*app, GameOptions{});
        runner = std::make_unique<ScriptRunner>(*app, out, err);
    }

    // Runs the script, then returns the dump's screen objects.
    nlohmann::json Objects(const std::string& script) {
        std::istringstream in(script);
        EXPECT_EQ(runner->Run(in), 0) << err.str();
        out.str({});
        std::string problem;
        EXPECT_TRUE(runner->RunLine("dump", problem)) << problem;
        return nlohmann::json::parse(out.str()).at("objects");
    }

    static bool Active(const nlohmann::json& objects, const std::string& name) {
        return objects.contains(name) && objects.at(name).at("active").get<bool>();
    }

    std::ostringstream out, err;
    std::unique_ptr<Application> app;
    std::unique_ptr<ScriptRunner> runner;
};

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
