#pragma once
// The game in a desktop window: SDL2 events mapped to the game's input in logical pixels
// (mouse, touch, keys, text), the wall clock, painting paced to the display, SDL2_mixer audio.
//
// The renderer is chosen once: the accelerated one where the system draws in hardware, SDL's
// software renderer on the window's own surface where it has none or where OpenGL is a
// software driver itself (llvmpipe, softpipe, swrast), since copying our pictures by hand
// beats a software rasterizer emulating a GPU. The "renderer" setting or EDGEBALL_RENDERER
// ("software" or "accelerated") forces either. The window shows once its first frame is drawn.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Backend.h"
#include "platform/sdl/DeferredAudio.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlPictures.h"
#include "platform/sdl/TouchGestures.h"

namespace edgeball {

class SdlPainter;
class SoftwareCanvas;

class SdlBackend : public Backend {
public:
    // Opens the window; nullptr (with a log line) when there is no display.
    static std::unique_ptr<SdlBackend> Create(const BackendOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void PumpEvents(Input& input) override;
    // Wall-clock seconds since the previous call.
    float NextFrameDelta() override;
    void Present(const DrawList& list) override;
    void Prepare(const DrawList& list) override;
    bool WantsDrawing() const override { return true; }
    // Draws the list off screen at 1080 x 1920, whatever the window's size, and writes it as PNG.
    bool Screenshot(const DrawList& list, const std::string& path) override;
    Audio& GetAudio() override { return *audio; }
    Device& GetDevice() override { return device; }
    double RealSeconds() const override;

    // Starts or stops text input (an on-screen keyboard where there is one); on by default.
    void SetTextInput(bool on);
    // Between a window and the whole desktop.
    void ToggleFullscreen();
    SDL_Window* Window() const { return window; }

private:
    SdlBackend() = default;
    bool Open(const BackendOptions& options);
    bool OpenWindow(const BackendOptions& options, bool forOpenGl);
    int ChooseRenderer(const std::string& forced, std::string& why);
    bool CreateAccelerated(int driver, bool checkDriver);
    bool CreateSoftware(const std::string& why);
    void ChoosePacing();
    void OpenAudio();
    void ShowFirstFrame();
    void PaceFrame();
    void WriteFrameTimes() const;
    void Handle(const SDL_Event& e, std::vector<InputEvent>& out);
    void HandleKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out);
    void HandleFinger(const SDL_TouchFingerEvent& finger, double now, std::vector<InputEvent>& out);
    Vec2 ToLogical(float windowX, float windowY) const;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoSubsystem = false;
    bool audioSubsystem = false;
    std::string assetDir;
    std::unique_ptr<DeferredAudio> audio;
    SdlDevice device;
    std::unique_ptr<SdlPainter> painter;
    std::unique_ptr<SoftwareCanvas> canvas;
    TouchGestures touches;
    std::chrono::steady_clock::time_point start, lastFrame, lastPresent;
    FramePacer pacer{std::chrono::milliseconds(16), false};
    bool vsync = false;
    bool softwareTarget = false;   // drawing on the window's surface
    std::string firstPagesFile;   // the atlas pages the last first frame used
    PageDecodes firstPages;   // until the pictures take them over
    FrameStats frameTimes;   // from one present to the next
    FrameStats workTimes;    // the same without the pacing sleep
    bool firstFramePresented = false;
    double launchMilliseconds = 0.0;
};

}  // namespace edgeball
