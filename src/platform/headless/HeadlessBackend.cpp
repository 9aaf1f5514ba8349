/*
 * Serves a run without a window: a frame step independent of the clock, real time counted from
 * construction, and a software canvas made for the first screenshot.
 */
#include "platform/headless/HeadlessBackend.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/sdl/SoftwareCanvas.h"

namespace edgeball {

// A step that is zero, negative, infinite or NaN is replaced by 1/60 s, so frameTime is finite and
// positive.
HeadlessBackend::HeadlessBackend(const BackendOptions& options)
    : frameTime(std::isfinite(options.frameTime) && options.frameTime > 0.0f ? options.frameTime : 1.0f / 60.0f),
      assetDir(options.assetDir),
      start(std::chrono::steady_clock::now()) {
    device.version = EDGEBALL_VERSION;
}

// Defined here because unique_ptr needs the complete SoftwareCanvas to delete it, and the header
// only declares that type.
HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::Screenshot(const DrawList& list, const std::string& path) {
    // A failed Create leaves canvas empty: this call returns false and the next one tries again.
    if (!canvas) canvas = SoftwareCanvas::Create(assetDir);
    return canvas && canvas->Screenshot(list, path);
}

double HeadlessBackend::RealSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::unique_ptr<Backend> MakeHeadlessBackend(const BackendOptions& options) {
    return std::make_unique<HeadlessBackend>(options);
}

}  // namespace edgeball
