// The headless application driven by a script: taps, swipes and keys reach the game through
// the same input path as a window's events.
#include "e2e/scripted_game.h"

namespace edgeball {
namespace {

class ScriptInput : public testing::ScriptedGame {
protected:
    void Start(bool testMode) {
        StartGame(GameOptions{testMode, -1});
        Run("scene Main\nframes 2\n");
    }
};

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

    Run("key A\nframes 1\nkey Space\nseconds 1\n");
    dump = Dump();
    EXPECT_EQ(dump.at("fields").at("GameManager.isAuto"), false);
    EXPECT_EQ(dump.at("fields").at("BallControll.isStart"), true) << "Space served";
}

}  // namespace
}  // namespace edgeball
