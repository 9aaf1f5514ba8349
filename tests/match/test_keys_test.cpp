// The developer keys of test mode on the whole "Main" scene.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "equipment/ItemManager.h"
#include "main_scene_fixture.h"
#include "progression/OpponentManager.h"
#include "ui/BgManager.h"

namespace edgeball::testing {
namespace {

// Drives the developer keys through the input queue, then checks what they changed in the running
// scene. Each test calls Load first, with the flag that turns test mode on or off, because the
// helpers and checks use the world, data and manager instances. Press and Hold queue key events
// and run frames so that the scene handles them. The item tests go through the item manager's
// itemSum array, which is shared state for whichever item kind is current.
class TestKeys : public MainSceneTest {
protected:
    void Press(const std::string& key) {
        // Down and up each get a frame of their own, so a second Press of the same key counts as a
        // new press.
        world->input.Push(InputEvent{InputEvent::Kind::KeyDown, {}, 0, key, {}});
        Frames(1);
        world->input.Push(InputEvent{InputEvent::Kind::KeyUp, {}, 0, key, {}});
        Frames(1);
    }
    // The key stays down for `frames` frames and one more frame handles the release. An action
    // that repeats per frame therefore runs `frames` times: "Up" held for 5 takes the opponent
    // from 1 to 6.
    void Hold(const std::string& key, int frames) {
        world->input.Push(InputEvent{InputEvent::Kind::KeyDown, {}, 0, key, {}});
        Frames(frames);
        world->input.Push(InputEvent{InputEvent::Kind::KeyUp, {}, 0, key, {}});
        Frames(1);
    }
    std::array<int, ItemManager::kGradeCount> ShownCounts() {
        ItemManager& items = *ItemManager::instance;
        items.ItemSumGet(items.currentItemKind);
        return items.itemSum;
    }
    void SetShownCounts(const std::array<int, ItemManager::kGradeCount>& counts) {
        ItemManager& items = *ItemManager::instance;
        items.itemSum = counts;
        // itemSum has to be filled before this call, which takes only the kind as its argument.
        items.ItemSumSet(items.currentItemKind);
    }
};

TEST_F(TestKeys, KeysDoNothingOutsideTestMode) {
    Load(MainSceneOptions{false});
    // Start values that a working key would change: T would turn 1 into 0, and Up would raise 5.
    data->touchKind = 1;
    data->maxOpponent = 5;
    const auto counts = ShownCounts();
    for (const char* key : {"A", "T", "I", "J", "S", "R"}) Press(key);
    Hold("Up", 10);
    EXPECT_FALSE(game->isAuto);
    EXPECT_EQ(data->touchKind, 1);
    EXPECT_EQ(data->maxOpponent, 5);
    EXPECT_EQ(ShownCounts(), counts);
    EXPECT_FALSE(BgManager::instance->isAdsBg);
    EXPECT_EQ(world->ActiveScene(), "Main");
}

TEST_F(TestKeys, ATogglesAutoPlay) {
    Load(MainSceneOptions{true});
    Press("A");
    EXPECT_TRUE(game->isAuto);
    Press("A");
    EXPECT_FALSE(game->isAuto);
}

TEST_F(TestKeys, TSwitchesBetweenTouchAndMouse) {
    Load(MainSceneOptions{true});
    // Only 0 becomes 1. The other start values, including the out-of-range -1 and 7, end at 0.
    const std::pair<int, int> table[] = {{-1, 0}, {0, 1}, {1, 0}, {7, 0}};
    for (auto [before, after] : table) {
        data->touchKind = before;
        Press("T");
        EXPECT_EQ(data->touchKind, after) << "from " << before;
    }
}

TEST_F(TestKeys, IAddsToEveryGradeAndJTakesOneFromTheOwnedOnes) {
    Load(MainSceneOptions{true});
    std::array<int, ItemManager::kGradeCount> start{};
    // Grade 0 goes from 3 to 2 and grade 4 from 1 to 0, while the empty grades must stay at 0.
    start[0] = 3;
    start[4] = 1;
    SetShownCounts(start);

    Press("J");
    std::array<int, ItemManager::kGradeCount> expected{};
    expected[0] = 2;
    EXPECT_EQ(ShownCounts(), expected);  // none below zero

    Press("I");
    const auto added = ShownCounts();
    // Each grade may grow by a different amount, so the gain over what J left is checked as a
    // range of 1 to 9.
    for (std::size_t g = 0; g < added.size(); ++g) {
        EXPECT_GE(added[g] - expected[g], 1) << "grade " << g;
        EXPECT_LE(added[g] - expected[g], 9) << "grade " << g;
    }
}

TEST_F(TestKeys, SSwapsTheLobbyCourtAndTheBallColour) {
    Load(MainSceneOptions{true});
    ASSERT_EQ(ball->sr->color, ball->BallWhite);
    Press("S");
    EXPECT_TRUE(BgManager::instance->isAdsBg);
    EXPECT_EQ(ball->sr->color, ball->BallOrange);
    Press("S");
    EXPECT_FALSE(BgManager::instance->isAdsBg);
    EXPECT_EQ(ball->sr->color, ball->BallWhite);
}

TEST_F(TestKeys, ArrowsMoveTheNewestOpponentOnePerFrameWithinTheLadder) {
    Load(MainSceneOptions{true});
    const int available = OpponentManager::instance->availableOpponent;
    struct Case {
        int start;
        const char* key;
        int frames;
        int expected;
    };
    // Rows 1 and 3 move freely (1 + 5 = 6, 6 - 3 = 3). Rows 2 and 4 hit an end after two steps,
    // and the remaining eight frames must change nothing.
    const Case table[] = {{1, "Up", 5, 6}, {available - 2, "Up", 10, available}, {6, "Down", 3, 3},
                          {3, "Down", 10, 1}};
    for (const Case& c : table) {
        data->maxOpponent = c.start;
        Hold(c.key, c.frames);
        EXPECT_EQ(data->maxOpponent, c.expected) << c.key << " from " << c.start;
    }
}

TEST_F(TestKeys, RDeletesTheProfileAndGoesToTheTitle) {
    Load(MainSceneOptions{true});
    // A non-zero amount, so that the 0 read after R shows the profile was really reset.
    data->gold = 500.0;
    Press("R");
    EXPECT_EQ(data->gold, 0.0);
    EXPECT_EQ(world->ActiveScene(), "Title");
}

}  // namespace
}  // namespace edgeball::testing
