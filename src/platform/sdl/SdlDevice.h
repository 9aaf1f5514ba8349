#pragma once
// The desktop as the game's device: the system language from SDL's preferred locales (or the
// locale environment), the build's version, the screen saver, the browser and quitting.
#include <string>

#include "platform/Device.h"

namespace edgeball {

class SdlDevice : public Device {
public:
    SystemLanguage GetSystemLanguage() const override;
    std::string AppVersion() const override;
    // A desktop keeps its window; the request is only remembered.
    void SetScreen(int width, int height, bool fullScreen) override;
    void SetNeverSleep(bool neverSleep) override;
    bool OpenURL(const std::string& url) override;
    void Quit() override { quit = true; }
    bool QuitRequested() const override { return quit; }

    int screenWidth = 0, screenHeight = 0;
    bool screenFull = false;

private:
    bool quit = false;
};

// The language of the first of LC_ALL, LC_MESSAGES and LANG that is set.
SystemLanguage LanguageFromEnvironment();

}  // namespace edgeball
