// The automation script, line by line, against one headless game that lives for the whole
// run (as a driver's session would). Waits are kept short and file writes are left out.
#include <sstream>
#include <string>

#include "FuzzInput.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/store/MemoryStore.h"
#include "scenes/Game.h"

namespace {

using namespace edgeball;

bool TooSlowOrWrites(const std::string& line) {
    std::istringstream in(line);
    std::string command, argument;
    in >> command >> argument;
    if (command == "screenshot" || command == "quit") return true;
    if (command != "frames" && command != "seconds") return false;
    try {
        return std::stod(argument) > (command == "frames" ? 3.0 : 0.05);
    } catch (...) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static std::ostringstream out, err;
    static Application* app = [] {
        BackendOptions options;
        options.headless = true;
        auto* made = new Application(AppOptions{}, MakeHeadlessBackend(options), std::make_unique<MemoryStore>(),
                                     Settings{});
        InstallGame(*made, GameOptions{});
        return made;
    }();
    ScriptRunner runner(*app, out, err);
    std::istringstream script{std::string(fuzz::Text(data, size))};
    for (std::string line; std::getline(script, line);) {
        if (TooSlowOrWrites(line)) continue;
        std::string problem;
        runner.RunLine(line, problem);
        if (runner.QuitSeen()) break;
    }
    out.str({});
    err.str({});
    return 0;
}
