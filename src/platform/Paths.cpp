#include "platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <SDL.h>

// The installed assets relative to the installed executable's folder.
#ifndef EDGEBALL_INSTALLED_ASSETS
#define EDGEBALL_INSTALLED_ASSETS "../share/edgeball/assets"
#endif

namespace edgeball {

namespace {

std::string ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string dir = base;
    SDL_free(base);
    return dir;
}

}  // namespace

std::string ChooseAssetDir(const char* fromEnv, const std::string& exeDir, const std::string& builtIn) {
    if (fromEnv && *fromEnv) return fromEnv;
    if (!exeDir.empty()) {
        const std::filesystem::path installed =
            (std::filesystem::path(exeDir) / EDGEBALL_INSTALLED_ASSETS).lexically_normal();
        std::error_code error;
        if (std::filesystem::is_directory(installed, error)) {
            std::string dir = installed.string();
            while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
            return dir;
        }
    }
    return builtIn;
}

std::string AssetDir() {
    static const std::string exeDir = ExecutableDir();
    return ChooseAssetDir(std::getenv("EDGEBALL_ASSETS"), exeDir, EDGEBALL_ASSET_DIR);
}

std::string DataDir() {
    char* pref = SDL_GetPrefPath("edgeball", "edgeball");
    if (!pref) return ".";
    std::string dir = pref;
    SDL_free(pref);
    while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

}  // namespace edgeball
