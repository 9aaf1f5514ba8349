#include "platform/Paths.h"

#include <cstdlib>
#include <string>

#include <SDL.h>

namespace edgeball {

std::string AssetDir() {
    if (const char* env = std::getenv("EDGEBALL_ASSETS"); env && *env) return env;
    return EDGEBALL_ASSET_DIR;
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
