#pragma once
// One way of running the game: a window with SDL2, or headless. The main loop asks the
// backend for input, frame time and presentation; everything else is the runtime's.
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/runtime/DrawList.h"
#include "platform/runtime/Input.h"

namespace edgeball {

class Backend {
public:
    virtual ~Backend() = default;
    // Moves pending platform events into the input queue (logical coordinates).
    virtual void PumpEvents(Input& input) = 0;
    // Seconds since the last frame: the wall clock in a window, a fixed step headless.
    virtual float NextFrameDelta() = 0;
    // Shows the frame (window) or keeps it for a screenshot (headless, when asked to draw).
    virtual void Present(const DrawList& list) = 0;
    // Gets ready to draw what list holds (a scene's pictures and texts) before it is shown.
    virtual void Prepare(const DrawList&) {}
    // Whether the runtime needs to build draw lists this frame (headless only for screenshots).
    virtual bool WantsDrawing() const = 0;
    // Draws the list off screen if needed and writes it as PNG.
    virtual bool Screenshot(const DrawList& list, const std::string& path) = 0;
    virtual Audio& GetAudio() = 0;
    virtual Device& GetDevice() = 0;
    // Wall-clock seconds, for flushing the profile on time.
    virtual double RealSeconds() const = 0;
};

struct BackendOptions {
    bool headless = false;
    float frameTime = 1.0f / 60.0f;   // headless fixed step
    std::string assetDir;
    std::string dataDir;              // where a window keeps what speeds up its next launch
    int windowWidth = 540;            // initial window size; the logical screen is letterboxed into it
    int windowHeight = 960;
    std::string renderer;             // "software" or "accelerated" forces that renderer; empty: chosen
};

// Headless: no window, fixed frame time, silent audio, software rendering for screenshots.
std::unique_ptr<Backend> MakeHeadlessBackend(const BackendOptions& options);
// SDL2 window with audio, fonts and pictures; nullptr (and a log line) if no display.
std::unique_ptr<Backend> MakeSdlBackend(const BackendOptions& options);

}  // namespace edgeball
