// The attendance claim through the automation interface: the application polls the time
// source it was given, once per frame, and the scene reaches it as a service.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/net/ScriptedNetworkTime.h"
#include "platform/store/MemoryStore.h"
#include "scenes/Game.h"

namespace edgeball {
namespace {

// Runs a script against a headless application with an empty in-memory profile and returns the
// state as JSON. The answer is set before the time source moves into the application, which owns
// it from then on. The dump command is appended directly, so the script must end with a newline,
// and its other commands must print nothing, because the whole output is parsed as one JSON
// document.
nlohmann::json RunScript(NetworkTimeAnswer answer, const std::string& script) {
    BackendOptions backendOptions;
    backendOptions.headless = true;
    auto time = std::make_unique<ScriptedNetworkTime>();
    time->answer = std::move(answer);
    Application app(AppOptions{}, MakeHeadlessBackend(backendOptions), std::make_unique<MemoryStore>(), Settings{},
                    nullptr, std::move(time));
    InstallGame(app, GameOptions{});
    std::ostringstream out, err;
    ScriptRunner runner(app, out, err);
    std::istringstream in(script + "dump\n");
    EXPECT_EQ(runner.Run(in), 0) << err.str();
    return nlohmann::json::parse(out.str());
}

// The five frames after the panel call give the polled answer time to arrive; without them the
// slot press would find no date. Argument 1 is the slot of day 1.
constexpr const char* kClaim =
    "scene Main\nframes 5\ncall DailyRewardManager.DailyRewardPanelOnOff\nframes 5\n"
    "call DailyRewardManager.GetRewardBtn 1\nframes 2\n";

TEST(DailyRewardScript, AClaimWithTheNetworkDatePaysTheFirstDay) {
    const nlohmann::json dump = RunScript(ScriptedNetworkTime::At(2027, 1, 31, 15, 1), kClaim);
    EXPECT_EQ(dump.at("profile").at("gem"), 100);
    EXPECT_EQ(dump.at("profile").at("attendanceDay"), 2);
    EXPECT_EQ(dump.at("profile").at("dayCheck"), 1);   // 1 February in UTC+9
    EXPECT_EQ(dump.at("profile").at("monthCheck"), 2);
    // CheckImage0 belongs to day 1, so the mark shows on the slot just paid.
    EXPECT_TRUE(dump.at("objects").at("DailyRewardManager.CheckImage0").at("active").get<bool>());
}

TEST(DailyRewardScript, OfflineTheSameScriptPaysNothing) {
    const nlohmann::json dump = RunScript(ScriptedNetworkTime::Failed(), kClaim);
    // The script still presses slot 1 after the failed answer, so this also shows that the press
    // alone pays nothing.
    EXPECT_EQ(dump.at("profile").at("gem"), 0);
    EXPECT_EQ(dump.at("profile").at("attendanceDay"), 1);
    EXPECT_FALSE(dump.at("objects").at("DailyRewardManager.DailyRewardPanel").at("active").get<bool>());
}

}  // namespace
}  // namespace edgeball
