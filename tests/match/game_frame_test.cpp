// The game frame on its own: serve order, points to win, camera zoom, play time, controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/GameManager.h"
#include "platform/Device.h"
#include "platform/runtime/World.h"
#include "platform/store/MemoryStore.h"
#include "profile/DataCtrl.h"

namespace edgeball::testing {
namespace {

// A world holding only the game frame and the four figures its zoom watches.
class GameFrame : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so changes to the profile, camera or time
    // scale don't leak into the next one. The profile is registered before the game frame is
    // created, and the nodes are linked before the first step.
    GameFrame() : data(store), world(Make(store, device)) {
        data.Register();
        game = &world.Create<GameManager>();
        // Fills the four node pointers of the game frame through their addresses; the nodes share
        // a name, so they are told apart by pointer only.
        for (Node** slot : {&game->Player, &game->Raket, &game->Opponent, &game->RaketOpponent})
            *slot = &world.CreateNode("Figure", NodeSpace::World);
        // Both sides start at the same distance from the centre, a rest position that doesn't
        // widen the view; the zoom tests move one figure away from it.
        game->Opponent->SetPosition({0, 3.4f});
        game->RaketOpponent->SetPosition({0, 3.4f});
        game->Player->SetPosition({0, -3.4f});
        game->Raket->SetPosition({0, -3.4f});
        game->LobbyUI = &world.CreateUINode("LobbyUI", nullptr, {}, {100, 100});
        game->MatchUI = &world.CreateUINode("MatchUI", nullptr, {}, {100, 100});
        game->ExitPanel = &world.CreateUINode("ExitPanel", nullptr, {}, {100, 100});
        game->ExitPanel->SetActive(false);
        game->ShakingArea = &world.CreateNode("ShakingArea", NodeSpace::World);
        world.camera.orthographicSize = 11.0f;
        // Runs the first frame here, so that tests begin with a game frame that has already
        // started.
        world.Step(kFrame);
    }
    // Static because it runs in the initializer list, before the world exists. The services hold
    // plain pointers, so the store and the device must outlive the world.
    static Services Make(MemoryStore& store, HeadlessDevice& device) {
        Services s;
        s.store = &store;
        s.device = &device;
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    float CameraSize() const { return world.camera.orthographicSize; }

    // Sixty steps make one second, the base for the frame counts in the tests below.
    static constexpr float kFrame = 1.0f / 60.0f;
    // The order of these members matters: the store and the device are built before the profile
    // and the world that use them, and destroyed after them.
    MemoryStore store;
    HeadlessDevice device;
    DataCtrl data;
    World world;
    GameManager* game = nullptr;
};

// Who serves each of eight rallies, one letter per rally: P the player, O the opponent.
std::string ServeOrder(GameManager& game, bool deuce) {
    game.isPlayerServe = true;
    game.ScoreServeReset();
    // Set after the reset, so that the reset can't undo it.
    game.isDuce = deuce;
    std::string order;
    for (int rally = 1; rally <= 8; ++rally) {
        // The first rally uses the counter as the reset left it; later ones raise it before asking
        // who serves.
        if (rally > 1) ++game.currentGameNumber;
        game.ServeChange();
        order += game.isPlayerServe ? 'P' : 'O';
    }
    return order;
}

TEST_F(GameFrame, ServeChangesAfterEverySecondRallyAndEveryRallyInDeuce) {
    EXPECT_EQ(ServeOrder(*game, false), "PPOOPPOO");
    // Starts with O because ServeChange also runs for the first rally, and in deuce each call
    // passes the serve on from the player set at the start.
    EXPECT_EQ(ServeOrder(*game, true), "OPOPOPOP");
}

TEST_F(GameFrame, ServeMarkFollowsTheServer) {
    game->BallUi_Player = &world.CreateUINode("BallUi_Player", nullptr, {}, {10, 10});
    game->BallUi_Oppoenet = &world.CreateUINode("BallUi_Oppoenet", nullptr, {}, {10, 10});
    for (bool playerServes : {true, false}) {
        game->isPlayerServe = playerServes;
        game->BallUiUpdate();
        EXPECT_EQ(game->BallUi_Player->activeSelf(), playerServes);
        EXPECT_EQ(game->BallUi_Oppoenet->activeSelf(), !playerServes);
    }
}

TEST_F(GameFrame, PointsToWinFollowTheOpponentNumber) {
    // The pairs sit on both sides of each step: 3 and 4, 6 and 7, 8 and 9. Opponent 60 shows that
    // the last value holds on.
    const std::pair<int, int> table[] = {{1, 5}, {3, 5}, {4, 7}, {6, 7}, {7, 9}, {8, 9}, {9, 11}, {60, 11}};
    for (auto [opponent, points] : table) {
        data.currentOpponent = opponent;
        game->MaxScoreSetting();
        EXPECT_EQ(game->maxScore, points) << "opponent " << opponent;
    }
}

TEST_F(GameFrame, CameraWidensUpToSeventeenAndShrinksBackToTheLobbySize) {
    // Far out to the side; ten seconds are enough to reach the upper limit and show that the view
    // stops there.
    game->Player->SetPosition({-9.0f, -3.4f});
    Frames(600);
    EXPECT_FLOAT_EQ(CameraSize(), GameManager::kMaxCameraSize);
    game->Player->SetPosition({0.0f, -3.4f});
    Frames(60);
    // One second takes 17 to 15.5. The tolerance equals two frames of shrinking at 0.025 each.
    EXPECT_NEAR(CameraSize(), 17.0f - 1.5f, 0.05f);  // shrinks at 1.5 units a second
    Frames(600);
    EXPECT_FLOAT_EQ(CameraSize(), GameManager::kLobbyCameraSize);
}

TEST_F(GameFrame, CameraNeverShrinksBelowTheMatchSizeWhileTheMatchHudShows) {
    game->LobbyUI->SetActive(false);
    game->MatchUI->SetActive(true);
    // Put below the limit by hand: the view must be back at the match size within two frames, not
    // drift there slowly.
    world.camera.orthographicSize = 8.0f;
    Frames(2);
    EXPECT_FLOAT_EQ(CameraSize(), GameManager::kMatchCameraSize);
    // Two more seconds would take off 3 units at the usual rate if the limit didn't hold.
    Frames(120);
    EXPECT_FLOAT_EQ(CameraSize(), GameManager::kMatchCameraSize);
}

TEST_F(GameFrame, RacketBehindTheEndWidensTheViewOnlyBeyondTheLobbyLimit) {
    // Slightly behind the rest position but still within the limit, so a second later the size is
    // unchanged.
    game->Raket->SetPosition({0.0f, -3.9f});
    Frames(60);
    EXPECT_FLOAT_EQ(CameraSize(), GameManager::kLobbyCameraSize);
    game->Raket->SetPosition({0.0f, -6.0f});
    Frames(60);
    EXPECT_GT(CameraSize(), GameManager::kLobbyCameraSize);  // +2 per second outgrows the 1.5 shrink
}

TEST_F(GameFrame, ShakeMovesTheViewWithinItsRadiusAndPutsItBack) {
    game->ShakeCamera(0.05f, 0.3f);
    // Without this the radius check would also pass for a camera that never moved.
    float farthest = 0.0f;
    // Twelve frames are 0.2 s, twice the length of the shake, so the loop also covers the return
    // to the centre.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        farthest = std::max(farthest, world.camera.position.Length());
        EXPECT_LE(world.camera.position.Length(), 0.3f + 1e-5f);
    }
    EXPECT_GT(farthest, 0.0f);
    EXPECT_FALSE(game->isShaking);  // 0.05 at 0.5 a second: 0.1 s
    EXPECT_EQ(world.camera.position, (Vec2{0.0f, 0.0f}));
}

TEST_F(GameFrame, PlayTimeCountsGameSeconds) {
    for (float scale : {1.0f, 2.0f}) {
        data.playTime = 0;
        game->Start();  // restarts the counter
        world.time.timeScale = scale;
        // The extra quarter second keeps the total away from a whole second, where rounding could
        // tip the count: 5.25 gives 5, and 10.5 at double speed gives 10.
        Frames(315);  // 5.25 real seconds
        EXPECT_EQ(data.playTime, static_cast<int>(5.25f * scale)) << "time scale " << scale;
    }
}

TEST_F(GameFrame, DoubleSpeedButtonTogglesBetweenOneAndTwo) {
    // Only a scale of 1 leads to 2; the other values, a stopped game included, go back to 1.
    const std::pair<float, float> table[] = {{1.0f, 2.0f}, {2.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 1.0f}};
    for (auto [before, after] : table) {
        world.time.timeScale = before;
        game->TimeScaleBtn();
        EXPECT_EQ(world.time.timeScale, after);
    }
}

TEST_F(GameFrame, BackKeyDependsOnTheExitPanelAndTheTimeScale) {
    struct Case {
        float timeScale;
        bool panelShown;
        bool quits;
        bool panelAfter;
    };
    // With the panel hidden, Escape opens it at normal speed, does nothing at double speed and
    // quits when time is stopped. With the panel shown it quits and leaves the panel open.
    const Case table[] = {{1.0f, false, false, true}, {2.0f, false, false, false}, {0.0f, false, true, false},
                          {1.0f, true, true, true}};
    for (const Case& c : table) {
        // Cleared for each row, or the quit of the third row would make the fourth pass by itself.
        device.quit = false;
        game->ExitPanel->SetActive(c.panelShown);
        world.time.timeScale = c.timeScale;
        world.input.Push(InputEvent{InputEvent::Kind::KeyDown, {}, 0, "Escape", {}});
        Frames(1);
        // The key is released again so that the next row begins with a fresh press.
        world.input.Push(InputEvent{InputEvent::Kind::KeyUp, {}, 0, "Escape", {}});
        Frames(1);
        EXPECT_EQ(device.quit, c.quits) << "time scale " << c.timeScale;
        EXPECT_EQ(game->ExitPanel->activeSelf(), c.panelAfter) << "time scale " << c.timeScale;
    }
}

TEST_F(GameFrame, GemCheckStopsTimeForAnImplausibleBalance) {
    const std::pair<int, float> table[] = {{0, 1.0f}, {5000, 1.0f}, {-1, 0.0f}, {200'000'000, 0.0f}};
    for (auto [gems, scale] : table) {
        data.gem = gems;
        // Starting from 2 makes both outcomes visible: a plausible balance sets the scale to 1, an
        // implausible one to 0.
        world.time.timeScale = 2.0f;
        game->GemCheck();
        EXPECT_EQ(world.time.timeScale, scale) << gems << " gems";
    }
}

TEST_F(GameFrame, HpMentalFullWorksOnlyInTestMode) {
    data.currentMental = 20.0;
    data.maxMental = 150.0;
    game->isTest = false;
    game->HpMentalFull();
    // Outside test mode the call must leave the value as it was.
    EXPECT_EQ(data.currentMental, 20.0);
    game->isTest = true;
    game->HpMentalFull();
    EXPECT_EQ(data.currentMental, 150.0);
}

TEST_F(GameFrame, ControlsAreBoundByName) {
    // Controls reach these methods through text names, so renaming one without its binding would
    // still compile; this list catches that.
    for (const char* op : {"GameStartBtn", "GiveUpBtn", "FadeOut", "AutoBtn", "PointsOnOff", "TimeScaleBtn",
                           "ResetBtn", "HpMentalFull", "GemCheck", "MaxScoreSetting"})
        EXPECT_TRUE(world.operations.Has(std::string("GameManager.") + op)) << op;
    // Goes through the binding itself, showing that the name leads to the method and is not merely
    // registered.
    world.operations.Call("GameManager.AutoBtn");
    EXPECT_TRUE(game->isAuto);
}

}  // namespace
}  // namespace edgeball::testing
