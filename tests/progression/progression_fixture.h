#pragma once
// A world with an in-memory profile and the progression and equipment managers, built
// without the main scene. Rally objects are added only by the tests that need them.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "platform/store/MemoryStore.h"
#include "profile/DataCtrl.h"
#include "profile/DoubleText.h"
#include "progression/AbilityManager.h"
#include "progression/OpponentManager.h"
#include "progression/TrainingManager.h"
#include "rally/BallControll.h"
#include "rally/RaketControll.h"
#include "ui/UIManager.h"

namespace edgeball::testing {

class ProgressionTest : public ::testing::Test {
protected:
    explicit ProgressionTest(std::uint64_t seed = 11) : world(Services{&store}, seed), data(store) {
        data.Register();
        training = &world.Create<TrainingManager>();
        items = &world.Create<ItemManager>();
        ability = &world.Create<AbilityManager>();
        ladder = &world.Create<OpponentManager>();
        ui = &world.Create<UIManager>();
        log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096);
        logger = std::make_shared<spdlog::logger>("progression-test", log);
        previous = spdlog::default_logger();
        spdlog::set_default_logger(logger);
    }
    ~ProgressionTest() override { spdlog::set_default_logger(previous); }

    // The game frame: lobby or match, auto play and test mode.
    GameManager& Game() {
        if (game == nullptr) game = &world.Create<GameManager>();
        return *game;
    }
    // The racket control, for the kind of the ball in flight.
    RaketControll& Raket() {
        if (raket == nullptr) raket = &world.Create<RaketControll>(world.CreateNode("Player", NodeSpace::World));
        return *raket;
    }
    // The ball, for hit outcomes, the serve and the match result.
    BallControll& Ball() {
        if (ball == nullptr) ball = &world.Create<BallControll>(world.CreateNode("Ball", NodeSpace::World));
        return *ball;
    }

    // Runs whole frames of 1/60 s (the first one starts every object).
    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }

    // How many pop-up messages with this id were asked for since the last ClearMessages.
    int MessageCount(int id) const {
        int count = 0;
        const std::string wanted = "message " + std::to_string(id);
        for (const auto& msg : log->last_raw()) {
            count += std::string(msg.payload.data(), msg.payload.size()) == wanted ? 1 : 0;
        }
        return count;
    }
    void ClearMessages() {
        log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096);
        logger->sinks().assign({log});
    }

    // A double as it reads back from the profile (its saved text keeps 15 significant digits).
    static double Stored(double value) { return ParseDouble(FormatDouble(value)).value_or(-1.0); }

    // Saves one count of an item kind and grade.
    void SetCount(int kind, int grade, int count) { *items->GradeSum(kind, grade) = count; }
    int Count(int kind, int grade) const { return *items->GradeSum(kind, grade); }

    MemoryStore store;
    World world;
    DataCtrl data;
    TrainingManager* training = nullptr;
    ItemManager* items = nullptr;
    AbilityManager* ability = nullptr;
    OpponentManager* ladder = nullptr;
    UIManager* ui = nullptr;
    GameManager* game = nullptr;
    RaketControll* raket = nullptr;
    BallControll* ball = nullptr;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::logger> previous;
};

}  // namespace edgeball::testing
