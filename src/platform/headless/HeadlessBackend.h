#pragma once
// Running without a window: a fixed frame time, silent audio, a device that records what it
// is asked, no events of its own (scripts push input), and screenshots drawn off screen.
#include <chrono>
#include <memory>

#include "platform/Backend.h"

namespace edgeball {

class SoftwareCanvas;

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(const BackendOptions& options);
    ~HeadlessBackend() override;

    void PumpEvents(Input&) override {}
    float NextFrameDelta() override { return frameTime; }
    void Present(const DrawList&) override {}
    bool WantsDrawing() const override { return false; }
    // Draws the list at 1080 x 1920 with the software renderer and writes it as PNG.
    bool Screenshot(const DrawList& list, const std::string& path) override;
    Audio& GetAudio() override { return audio; }
    Device& GetDevice() override { return device; }
    double RealSeconds() const override;

    // The concrete services, for tests that check what the game asked for.
    SilentAudio audio;
    HeadlessDevice device;

private:
    float frameTime;
    std::string assetDir;
    std::chrono::steady_clock::time_point start;
    std::unique_ptr<SoftwareCanvas> canvas;
};

}  // namespace edgeball
