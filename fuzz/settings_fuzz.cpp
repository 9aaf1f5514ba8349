// Settings files (a JSON object of string values) and --set overrides.
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "FuzzInput.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace edgeball;
    fuzz::QuietLog();
    // The process id keeps fuzz processes running side by side from overwriting each other's file.
    static const std::string file = "/tmp/edgeball-settings-fuzz-" + std::to_string(getpid()) + ".json";
    const std::string_view text = fuzz::Text(data, size);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadFile opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));
    Settings settings;
    settings.Set(Settings::kTimeServer, "time.example:123");
    settings.LoadFile(file);
    (void)settings.Get(Settings::kTimeServer);
    settings.Override(std::string(text));
    std::remove(file.c_str());
    return 0;
}
