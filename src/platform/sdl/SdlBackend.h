#pragma once
// The game in a desktop window: SDL2 events mapped to the game's input in logical pixels
// (mouse, touch, keys, text), the wall clock, painting with vsync, SDL2_mixer audio.
#include <chrono>
#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/Backend.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/SdlDevice.h"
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
    bool CreateRenderer();
    void PaceFrame();
    void Handle(const SDL_Event& e, std::vector<InputEvent>& out);
    void HandleKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out);
    void HandleFinger(const SDL_TouchFingerEvent& finger, double now, std::vector<InputEvent>& out);
    Vec2 ToLogical(float windowX, float windowY) const;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoSubsystem = false;
    bool audioSubsystem = false;
    std::string assetDir;
    std::unique_ptr<Audio> audio;
    SdlDevice device;
    std::unique_ptr<SdlPainter> painter;
    std::unique_ptr<SoftwareCanvas> canvas;
    TouchGestures touches;
    std::chrono::steady_clock::time_point start, lastFrame, lastPresent;
    std::chrono::steady_clock::duration framePeriod = std::chrono::milliseconds(16);
    bool vsync = false;
    FrameStats frameTimes;   // from one present to the next
    FrameStats workTimes;    // the same without the pacing sleep
    bool firstFramePresented = false;
};

}  // namespace edgeball
