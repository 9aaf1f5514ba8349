#pragma once
// The device the game runs on: language, version, screen, browser, quitting.
#include <string>

namespace edgeball {

enum class SystemLanguage {
    Korean, English, Japanese, Chinese, ChineseSimplified, ChineseTraditional,
    Russian, Spanish, French, Ukrainian, Vietnamese, Portuguese, Other
};

class Device {
public:
    virtual ~Device() = default;
    virtual SystemLanguage GetSystemLanguage() const = 0;
    virtual std::string AppVersion() const = 0;
    // Asks for a portrait screen of the given logical size; desktops show it in a window.
    virtual void SetScreen(int width, int height, bool fullScreen) = 0;
    virtual void SetNeverSleep(bool neverSleep) = 0;
    // Opens an https address in the system browser; anything else is refused (false).
    virtual bool OpenURL(const std::string& url) = 0;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
};

// Device for headless runs and tests: records requests instead of acting on them.
class HeadlessDevice : public Device {
public:
    SystemLanguage GetSystemLanguage() const override { return language; }
    std::string AppVersion() const override { return version; }
    void SetScreen(int width, int height, bool fullScreen) override {
        screenWidth = width; screenHeight = height; screenFull = fullScreen;
    }
    void SetNeverSleep(bool value) override { neverSleep = value; }
    bool OpenURL(const std::string& url) override;
    void Quit() override { quit = true; }
    bool QuitRequested() const override { return quit; }

    SystemLanguage language = SystemLanguage::English;
    std::string version = "1.0";
    int screenWidth = 0, screenHeight = 0;
    bool screenFull = false;
    bool neverSleep = false;
    bool quit = false;
    std::string lastOpenedUrl;
};

// True for an address the game may hand to a browser: https with a host.
bool IsSafeBrowserUrl(const std::string& url);

}  // namespace edgeball
