/*
 * Works out the asset and data folders from an environment variable, a build-time path and one
 * process-wide record that UsePlatformFolders replaces whole. Results are not cached, so a query
 * made before that call can differ from one made after it.
 */
#include "platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

// The installed assets relative to the installed executable's folder.
#ifndef EDGEBALL_INSTALLED_ASSETS
#define EDGEBALL_INSTALLED_ASSETS "../share/edgeball/assets"
#endif

namespace edgeball {

namespace {

PlatformFolders& Folders() {
    static PlatformFolders folders;
    return folders;
}

}  // namespace

void UsePlatformFolders(PlatformFolders folders) { Folders() = std::move(folders); }

std::string ChooseAssetDir(const char* fromEnv, const std::string& exeDir, const std::string& builtIn) {
    if (fromEnv && *fromEnv) return fromEnv;
    if (!exeDir.empty()) {
        // With the default macro, "/opt/game/bin" becomes "/opt/game/share/edgeball/assets"; the
        // ".." is folded as text, without resolving symbolic links.
        const std::filesystem::path installed =
            (std::filesystem::path(exeDir) / EDGEBALL_INSTALLED_ASSETS).lexically_normal();
        std::error_code error;
        // The error_code overload treats a folder that cannot be examined as absent instead of
        // throwing.
        if (std::filesystem::is_directory(installed, error)) {
            std::string dir = installed.string();
            while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
            return dir;
        }
    }
    return builtIn;
}

std::string AssetDir() {
    return ChooseAssetDir(std::getenv("EDGEBALL_ASSETS"), Folders().executableDir, EDGEBALL_ASSET_DIR);
}

std::string DataDir() {
    std::string dir = Folders().dataDir;
    if (dir.empty()) return ".";
    while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

}  // namespace edgeball
