#pragma once
// The headless application with the game installed, driven by automation script lines the
// way an outside test driver would drive it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/store/MemoryStore.h"
#include "scenes/Game.h"

namespace edgeball::testing {

class ScriptedGame : public ::testing::Test {
protected:
    void StartGame(GameOptions options = {}, Settings settings = {}) {
        BackendOptions backendOptions;
        backendOptions.headless = true;
        app = std::make_unique<Application>(AppOptions{}, MakeHeadlessBackend(backendOptions),
                                            std::make_unique<MemoryStore>(), std::move(settings));
        InstallGame(*app, options);
        runner = std::make_unique<ScriptRunner>(*app, out, err);
    }

    void Run(const std::string& script) {
        std::istringstream in(script);
        ASSERT_EQ(runner->Run(in), 0) << err.str();
    }

    // One "dump" line, parsed.
    nlohmann::json Dump() {
        out.str({});
        std::string problem;
        EXPECT_TRUE(runner->RunLine("dump", problem)) << problem;
        return nlohmann::json::parse(out.str());
    }

    std::ostringstream out, err;
    std::unique_ptr<Application> app;
    std::unique_ptr<ScriptRunner> runner;
};

}  // namespace edgeball::testing
