// edgeball: a table-tennis game. Command line, logging, backend choice and the main loop.
#include <fstream>
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/Application.h"
#include "platform/Paths.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/sdl/SdlFolders.h"
#include "platform/store/SqliteStore.h"
#include "scenes/Game.h"

using namespace edgeball;

namespace {

// Builds the default logger from the sinks that can be opened. Call it once DataDir() is known and
// before the first log line that should reach the file, because earlier messages go to spdlog's
// built-in logger.
void SetUpLog(const std::string& dataDir) {
    std::vector<spdlog::sink_ptr> sinks;
    try {
        // Appended, never truncated at start: a second game refused on a running one's profile
        // must not wipe that game's log. Rotated at 4 MB, one older file kept.
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(dataDir + "/edgeball.log", 4 << 20, 1));
    } catch (const spdlog::spdlog_ex&) {
        // No writable data folder: log to stderr only.
    }
#ifndef NDEBUG
    // Debug builds echo the log to stderr besides the file.
    sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
#endif
    // A logger without sinks would drop its messages silently. The list is empty here only in a
    // release build whose log file could not be opened.
    if (sinks.empty()) sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    auto logger = std::make_shared<spdlog::logger>("edgeball", sinks.begin(), sinks.end());
    // Warnings and errors reach the file at once, while info lines may wait in the buffer until a
    // later flush.
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"edgeball: a portrait table-tennis game. Train six hit kinds, climb a ladder of 60 opponents."};
    bool headless = false, testMode = false;
    // The check below accepts only 0 and up, so -1 can only mean that the option was not given.
    // The language uses -1 in the same way, outside its range 0-9.
    long frames = -1;
    float frameTime = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    std::string profilePath, scriptPath, screenshotPath;
    std::vector<std::string> overrides;
    int lang = -1;
    cli.add_flag("--headless", headless, "Run without a window: fixed frame time, no sound");
    cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--frame-time", frameTime, "Seconds per frame of headless runs and scripts (default 1/60)")
        ->check(CLI::Range(0.0001f, 1.0f));
    cli.add_option("--seed", seed, "Seed of the random source (headless runs repeat exactly)");
    cli.add_option("--profile", profilePath, "Profile file to use instead of the one in the data folder");
    cli.add_option("--set", overrides, "Override a setting for this run: NAME=VALUE (repeatable)");
    cli.add_flag("--test-mode", testMode, "Enable the test keys (A R T I J S Up Down) and tenfold lobby experience");
    cli.add_option("--lang", lang, "Interface language 0-9 (0 Korean, 1 English, 2 Japanese, 3 Chinese, 4 Russian, "
                                   "5 Spanish, 6 French, 7 Ukrainian, 8 Vietnamese, 9 Portuguese)")
        ->check(CLI::Range(0, 9));
    cli.add_option("--script", scriptPath, "Run an automation script (one command per line; '-' reads stdin)");
    cli.add_option("--screenshot", screenshotPath, "Write a PNG of the last frame when the run ends");
    // On --help or a bad argument this macro returns from main with CLI11's exit code, before
    // folders, log or profile are touched.
    CLI11_PARSE(cli, argc, argv);

    // Comes before the first DataDir() and AssetDir() calls, on which the log, settings and
    // profile paths are built.
    UsePlatformFolders(SdlPlatformFolders());
    const std::string dataDir = DataDir();
    SetUpLog(dataDir);
    spdlog::info("assets from {}", AssetDir());

    Settings settings;
    // Goes from the general to the specific: settings shipped with the assets, then those in the
    // data folder, then the --set values of this run.
    settings.LoadFile(AssetDir() + "/settings/settings.json");
    settings.LoadFile(dataDir + "/settings.json");
    for (const std::string& o : overrides) {
        // The first malformed override ends the run before the profile is opened.
        if (!settings.Override(o)) {
            std::cerr << "--set needs NAME=VALUE\n";
            return 2;
        }
    }

    // One game per profile: a second one is refused before it opens a window.
    const std::string profileFile = profilePath.empty() ? dataDir + "/profile.db" : profilePath;
    auto store = SqliteStore::Open(profileFile);
    if (store->InUseElsewhere()) {
        std::cerr << "edgeball: the profile " << profileFile
                  << " is in use by another running game. Close that game first; nothing was changed.\n";
        return 3;
    }

    BackendOptions backendOptions;
    backendOptions.headless = headless;
    backendOptions.frameTime = frameTime;
    backendOptions.assetDir = AssetDir();
    // The renderer is read here because the settings are moved into the application further down.
    backendOptions.renderer = settings.Get(Settings::kRenderer);
    backendOptions.dataDir = dataDir;
    std::unique_ptr<Backend> backend = headless ? MakeHeadlessBackend(backendOptions) : MakeSdlBackend(backendOptions);
    if (!backend) {
        std::cerr << "edgeball: cannot open a window here (no display?). Try --headless.\n";
        return 2;
    }

    AppOptions appOptions;
    appOptions.frameTime = frameTime;
    appOptions.seed = seed;
    appOptions.maxFrames = frames;
    // Backend, store and settings are handed over here, so the locals must not be used below.
    // Later access goes through app.
    Application app(appOptions, std::move(backend), std::move(store), std::move(settings));
    InstallGame(app, GameOptions{testMode, lang});

    int status = 0;
    if (!scriptPath.empty()) {
        ScriptRunner runner(app, std::cout, std::cerr);
        if (scriptPath == "-") {
            status = runner.Run(std::cin);
        } else {
            std::ifstream file(scriptPath);
            if (!file) {
                std::cerr << "edgeball: cannot read script " << scriptPath << "\n";
                return 2;
            }
            status = runner.Run(file);
        }
    } else {
        app.Run();
    }
    // Taken after the run, so it shows the last frame. A failed screenshot turns status 0 into 1
    // but never hides an earlier failure: a script that ended with 3 still returns 3.
    if (!screenshotPath.empty() && !app.Screenshot(screenshotPath)) status = status ? status : 1;
    // Reached after a failed script run or screenshot too, so progress made until then is still
    // flushed.
    app.FlushProfile();
    return status;
}
