// Saved ints at the ends of the int range, as a damaged or hand-edited profile may hold
// them: the lobby and a match run on them (cleanly under the undefined-behaviour sanitizer),
// and every property reads a value of its range.
#include <climits>

#include "e2e/scripted_game.h"
#include "profile/ProfileKeys.h"

namespace edgeball::testing {
namespace {

// Fills every int of a saved profile with the test parameter, then plays through the title, the
// lobby and a match by script. StartWith must come first, because it builds the store, the
// application and the runner that Run uses. At the end the dumped profile is compared with the
// range that each key declares, so a new int key is covered as soon as it is in kProfileKeys.
class ProfileExtremes : public ::testing::TestWithParam<int> {
protected:
    void StartWith(int value) {
        auto store = std::make_unique<MemoryStore>();
        // The store is filled before the application takes it over, so the game meets these values
        // from its first read.
        for (const ProfileKey& key : kProfileKeys) {
            if (key.kind == PropertyKind::Int) store->SetInt(key.name, value);
        }
        store->SetString("userName", "Tester");
        BackendOptions backendOptions;
        backendOptions.headless = true;
        app = std::make_unique<Application>(AppOptions{}, MakeHeadlessBackend(backendOptions), std::move(store),
                                            Settings{});
        InstallGame(*app, GameOptions{});
        runner = std::make_unique<ScriptRunner>(*app, out, err);
    }

    void Run(const std::string& script) {
        std::istringstream in(script);
        ASSERT_EQ(runner->Run(in), 0) << err.str();
    }

    // The runner keeps writing to these streams and works on the application, so it is declared
    // last and destroyed first.
    std::ostringstream out, err;
    std::unique_ptr<Application> app;
    std::unique_ptr<ScriptRunner> runner;
};

TEST_P(ProfileExtremes, TheLobbyAndAMatchRunAndEveryIntReadsInItsRange) {
    StartWith(GetParam());
    Run("frames 30\n"
        "tap 540 1500\n"
        "scene Main\n"
        "seconds 3\n"
        "call TitleManager.SelectNation 1\n"
        "set challengeRemainTime 0\n"
        "set currentOpponent 1\n"
        "call GameManager.FadeOut\n"
        "seconds 2.2\n"
        "call GameManager.AutoBtn\n"
        "call GameManager.TimeScaleBtn\n"
        "tap 540 960\n"
        "seconds 30\n"
        "scene Title\n"
        "frames 10\n"
        "scene Main\n"
        "seconds 2\n");
    // Drops what the script printed so far, leaving only the dump for the parser.
    out.str({});
    Run("dump\n");
    const nlohmann::json profile = nlohmann::json::parse(out.str()).at("profile");
    for (const ProfileKey& key : kProfileKeys) {
        if (key.kind != PropertyKind::Int) continue;
        const int value = profile.at(std::string(key.name)).get<int>();
        EXPECT_GE(value, key.range.lo) << key.name;
        EXPECT_LE(value, key.range.hi) << key.name;
    }
}

// -1 covers the value just below zero, which the two extremes alone would miss.
INSTANTIATE_TEST_SUITE_P(Ends, ProfileExtremes, ::testing::Values(INT_MIN, INT_MAX, -1),
                         [](const auto& test) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so -1 is spelled out.
                             return test.param == INT_MIN ? std::string("IntMin")
                                    : test.param == INT_MAX ? std::string("IntMax") : std::string("MinusOne");
                         });

}  // namespace
}  // namespace edgeball::testing
