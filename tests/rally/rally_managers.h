#pragma once
// The managers the rally code reads, on an in-memory profile and without the main scene:
// what the ball table and the rally table stand on. Both sides hit at ball speed 1 and the
// opponent starts at full mental; the camera shows the match court.
#include <cstdint>

#include <gtest/gtest.h>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "platform/runtime/World.h"
#include "platform/store/MemoryStore.h"
#include "profile/DataCtrl.h"
#include "progression/AbilityManager.h"
#include "ui/UIManager.h"

namespace edgeball::testing {

class RallyManagers : public ::testing::Test {
public:
    explicit RallyManagers(std::uint64_t seed) : world(Services{&store}, seed), data(store) {
        data.Register();
        game = &world.Create<GameManager>();
        ui = &world.Create<UIManager>();
        ability = &world.Create<AbilityManager>();
        items = &world.Create<ItemManager>();
        world.camera.orthographicSize = 11.0f;
        ability->playerBallSpeed = 1.0f;
        ability->opponentBallSpeed = 1.0f;
        ability->opponentMaxMental = 100.0f;
        ability->opponentMental = 100.0f;
    }

    MemoryStore store;
    World world;
    DataCtrl data;
    GameManager* game = nullptr;
    UIManager* ui = nullptr;
    AbilityManager* ability = nullptr;
    ItemManager* items = nullptr;
};

}  // namespace edgeball::testing
