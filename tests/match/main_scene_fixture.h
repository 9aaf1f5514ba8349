#pragma once
// The whole "Main" scene on an in-memory profile, stepped headless at 60 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "match/GameManager.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/runtime/World.h"
#include "platform/store/MemoryStore.h"
#include "profile/DataCtrl.h"
#include "rally/BallControll.h"
#include "scenes/MainScene.h"
#include "ui/UIManager.h"

namespace edgeball::testing {

class MainSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        data = std::make_unique<DataCtrl>(store);
        data->Register();
        Services services;
        services.store = &store;
        services.audio = &audio;
        services.device = &device;
        world = std::make_unique<World>(services, 11);
        world->RegisterScene("Main", [this](World& w) { BuildMainScene(w, options); });
        world->RegisterScene("Title", [](World&) {});
    }

    void TearDown() override {
        world.reset();
        data.reset();
    }

    // Loads the scene and runs its first frame (every Start).
    void Load(MainSceneOptions sceneOptions = {}) {
        options = sceneOptions;
        world->LoadSceneNow("Main");
        Frames(1);
        game = GameManager::instance;
        ball = BallControll::instance;
        ui = UIManager::instance;
        ASSERT_NE(game, nullptr);
        ASSERT_NE(ball, nullptr);
        ASSERT_NE(ui, nullptr);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world->Step(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // A finger down and up on the centre of a screen object, each followed by a frame.
    void Tap(const Node* node) {
        ASSERT_NE(node, nullptr);
        const Vec2 at = node->screenRect().center;
        world->input.Push({InputEvent::Kind::PointerDown, at, 0, {}, {}});
        Frames(1);
        world->input.Push({InputEvent::Kind::PointerUp, at, 0, {}, {}});
        Frames(1);
    }

    // A match against opponent n, started the way the fade starts it.
    void StartMatch(int opponent) {
        data->currentOpponent = opponent;
        data->maxOpponent = std::max(opponent, static_cast<int>(data->maxOpponent));
        game->GameStartBtn();
    }

    long Played(const std::string& clip) const { return std::count(audio.played.begin(), audio.played.end(), clip); }

    MemoryStore store;
    SilentAudio audio;
    HeadlessDevice device;
    std::unique_ptr<DataCtrl> data;
    std::unique_ptr<World> world;
    MainSceneOptions options;
    GameManager* game = nullptr;
    BallControll* ball = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace edgeball::testing
