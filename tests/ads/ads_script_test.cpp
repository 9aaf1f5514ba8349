// The desktop ad service through the automation interface: a house video closed early pays
// nothing; a script can end one as watched at once.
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

using nlohmann::json;

// Runs a text script against a complete headless game and returns the last state it dumped. Each
// call builds its own application with an in-memory store, so nothing carries over between runs.
// The runner must finish with 0; otherwise its error output is attached to the failure. The test
// then reads saved values from the dump's profile and the bridge's counters from its fields.
json RunScript(const std::string& text) {
    BackendOptions backendOptions;
    backendOptions.headless = true;
    Application app(AppOptions{}, MakeHeadlessBackend(backendOptions), std::make_unique<MemoryStore>(), Settings{});
    InstallGame(app, GameOptions{});
    std::istringstream script(text);
    std::ostringstream out, err;
    ScriptRunner runner(app, out, err);
    EXPECT_EQ(runner.Run(script), 0) << err.str();
    json last;
    std::istringstream dumps(out.str());
    // The output may hold several dumps in a row, and the last one wins. Skipping white space
    // before testing for the end keeps a trailing newline from being parsed as another document.
    // With no dump at all the result stays null.
    for (json dump; dumps >> std::ws && !dumps.eof();) {
        dumps >> dump;
        last = dump;
    }
    return last;
}

TEST(AdsScript, DesktopVideosClosedEarlyPayNothingAndAScriptMayEndThemWatched) {
    const json dump = RunScript(
        "scene Main\nframes 2\n"
        "call AdsBuffManager.AdsBtn 1\nframes 2\n"
        "call Implementation.CompleteRewardedVideo 0\n"     // closed early: nothing
        "call AdsBuffManager.AdsBtn 3\n"
        "call Implementation.CompleteRewardedVideo 1\n"     // ended by the script: granted
        "frames 2\ndump\n");
    ASSERT_FALSE(dump.is_null());
    const json& profile = dump.at("profile");
    EXPECT_EQ(profile.at("gem"), 0);
    EXPECT_EQ(profile.at("adsRandomGemRemainTime"), 0);
    EXPECT_GE(profile.at("recoveryHpItem").get<int>(), 1);
    // 299 is accepted because the two frames after the grant may include a tick.
    EXPECT_GE(profile.at("adsRandomRecoveryHpRemainTime").get<int>(), 299);
    EXPECT_EQ(profile.at("adsSum"), 1);
    // One video was closed and one completed, matching the two requests in the script, while
    // adsSum counted just the completed one.
    EXPECT_EQ(dump.at("fields").at("Implementation.videosClosed"), 1);
    EXPECT_EQ(dump.at("fields").at("Implementation.videosCompleted"), 1);
    EXPECT_EQ(dump.at("fields").at("Implementation.bannerShown"), true);
}

}  // namespace
}  // namespace edgeball::testing
