// The headless application driven by a script: taps, swipes and keys reach the game through
// the same input path as a window's events.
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

namespace edgeball {
namespace {

class ScriptInput : public ::testing::Test {
protected:
    // The application gets a headless backend and a fresh in-memory store, and scene Main has
    // already run two frames when a test's own script begins.
    void Start(bool testMode) {
        BackendOptions backendOptions;
        backendOptions.headless = true;
        app = std::make_unique<Application>(AppOptions{}, MakeHeadlessBackend(backendOptions),
                                            std::make_unique<MemoryStore>(), Settings{});
        InstallGame(*app, GameOptions{testMode, -1});
        runner = std::make_unique<ScriptRunner>(*app, out, err);
        Run("scene Main\nframes 2\n");
    }

    // A failed ASSERT leaves only this helper, so the calling test carries on after a script
    // error.
    void Run(const std::string& script) {
        std::istringstream in(script);
        ASSERT_EQ(runner->Run(in), 0) << err.str();
    }

    // The stream is emptied first, because parse takes a single JSON document and earlier commands
    // may have written to the same stream.
    nlohmann::json Dump() {
        out.str({});
        std::string problem;
        EXPECT_TRUE(runner->RunLine("dump", problem)) << problem;
        return nlohmann::json::parse(out.str());
    }

    // Members are destroyed in reverse order, so the runner goes before the application and the
    // streams it was built with.
    std::ostringstream out, err;
    std::unique_ptr<Application> app;
    std::unique_ptr<ScriptRunner> runner;
};

// Travel is read as start minus end: a swipe from y 1500 to y 1100 gives 1500 - 1100 = 400,
// positive for an upward swipe.
TEST_F(ScriptInput, TapServesAndSwipeTravelIsRead) {
    Start(false);
    Run("swipe 540 1500 540 1100\nseconds 1\n");
    nlohmann::json fields = Dump().at("fields");
    EXPECT_EQ(fields.at("TouchManager.touchDif"), nlohmann::json::array({0.0f, 400.0f}));
    EXPECT_EQ(fields.at("BallControll.isStart"), true) << "a swipe at the resting ball serves";
}

TEST_F(ScriptInput, TestKeysAndPlayKeysShareTheKeyboard) {
    Start(true);
    Run("key A\nframes 1\nkey T\nframes 1\n");
    nlohmann::json dump = Dump();
    EXPECT_EQ(dump.at("fields").at("GameManager.isAuto"), true);
    EXPECT_EQ(dump.at("profile").at("touchKind"), 0) << "-1 is not 0, so T chooses touch control";

    // The second A turns isAuto off again, so the serve that follows is put down to Space.
    Run("key A\nframes 1\nkey Space\nseconds 1\n");
    dump = Dump();
    EXPECT_EQ(dump.at("fields").at("GameManager.isAuto"), false);
    EXPECT_EQ(dump.at("fields").at("BallControll.isStart"), true) << "Space served";
}

}  // namespace
}  // namespace edgeball
