/*
 * Answers the game's questions about the desktop through SDL. The language comes from the first
 * locale SDL reports, or from the locale environment when SDL reports none.
 */
#include "platform/sdl/SdlDevice.h"

#include <cstdlib>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/sdl/SystemLocale.h"

namespace edgeball {

SystemLanguage LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset, so an empty LC_ALL with LANG=ko_KR goes on to LANG.
        // The first non-empty one ends the search, even if its language maps to Other.
        const char* value = std::getenv(name);
        if (value && *value) return LanguageFromLocale(value);
    }
    return SystemLanguage::Other;
}

SystemLanguage SdlDevice::GetSystemLanguage() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return LanguageFromEnvironment();
    SystemLanguage language = SystemLanguage::Other;
    bool found = locales[0].language != nullptr;
    // The country may be null, hence the empty string. Convert before SDL_free, which also
    // releases the strings.
    if (found) language = LanguageFromLocale(locales[0].language, locales[0].country ? locales[0].country : "");
    SDL_free(locales);
    return found ? language : LanguageFromEnvironment();
}

std::string SdlDevice::AppVersion() const { return EDGEBALL_VERSION; }

void SdlDevice::SetScreen(int width, int height, bool fullScreen) {
    screenWidth = width;
    screenHeight = height;
    screenFull = fullScreen;
}

void SdlDevice::SetNeverSleep(bool neverSleep) {
    if (neverSleep) SDL_DisableScreenSaver(); else SDL_EnableScreenSaver();
}

bool SdlDevice::OpenURL(const std::string& url) {
    if (!IsSafeBrowserUrl(url)) {
        spdlog::warn("refused to open a non-https address");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        spdlog::warn("cannot open the browser: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace edgeball
