#pragma once
// An off-screen picture of the logical screen drawn by SDL's software renderer. Needs no
// display or video driver, so screenshots work headless and under CI.
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/sdl/SdlPainter.h"

namespace edgeball {

class SoftwareCanvas {
public:
    // A canvas of the given pixel size (the logical 1080 x 1920 by default) and format (a
    // window's surface is often SDL_PIXELFORMAT_RGB888); nullptr on failure.
    static std::unique_ptr<SoftwareCanvas> Create(const std::string& assetDir, int width = 1080, int height = 1920,
                                                  Uint32 format = SDL_PIXELFORMAT_ARGB8888);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // Paints the list and writes it as PNG.
    bool Screenshot(const DrawList& list, const std::string& path);
    SdlPainter& GetPainter() { return *painter; }
    SDL_Surface* Surface() { return surface; }
    SDL_Renderer* Renderer() { return renderer; }

private:
    SoftwareCanvas() = default;

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
};

}  // namespace edgeball
