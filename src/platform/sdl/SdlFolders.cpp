/*
 * Asks SDL for both folders, copies each string and frees SDL's own; a folder SDL cannot give
 * (null) becomes an empty path.
 */
#include "platform/sdl/SdlFolders.h"

#include <SDL.h>

namespace edgeball {

namespace {

std::string TakeSdlString(char* text) {
    if (!text) return {};
    std::string copy = text;
    SDL_free(text);
    return copy;
}

}  // namespace

PlatformFolders SdlPlatformFolders() {
    PlatformFolders folders;
    folders.executableDir = TakeSdlString(SDL_GetBasePath());
    folders.dataDir = TakeSdlString(SDL_GetPrefPath("edgeball", "edgeball"));
    return folders;
}

}  // namespace edgeball
