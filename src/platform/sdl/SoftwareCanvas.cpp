/*
 * Ties a memory surface, a software renderer drawing into it and a painter using both into one
 * owner, built in that order and torn down in reverse.
 */
#include "platform/sdl/SoftwareCanvas.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

namespace edgeball {

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::Create(const std::string& assetDir, int width, int height,
                                                       Uint32 format) {
    IMG_Init(IMG_INIT_PNG);
    std::unique_ptr<SoftwareCanvas> canvas(new SoftwareCanvas());
    canvas->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (canvas->surface) canvas->renderer = SDL_CreateSoftwareRenderer(canvas->surface);
    // Also catches a failed surface, since the renderer then stays null; the destructor frees
    // whatever was made.
    if (!canvas->renderer) {
        spdlog::error("cannot create an off-screen canvas: {}", SDL_GetError());
        return nullptr;
    }
    canvas->painter = std::make_unique<SdlPainter>(canvas->renderer, assetDir);
    canvas->painter->UseSurfaceTarget(canvas->surface);
    return canvas;
}

SoftwareCanvas::~SoftwareCanvas() {
    // Must go first: as a member it would otherwise outlive this body, and with it the renderer
    // and surface it was given.
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

bool SoftwareCanvas::Screenshot(const DrawList& list, const std::string& path) {
    painter->Paint(list);
    return painter->SavePng(path);
}

}  // namespace edgeball
