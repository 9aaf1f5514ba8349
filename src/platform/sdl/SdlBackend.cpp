/*
 * Runs the game's window on SDL: picks a renderer, turns SDL events into logical input, paints
 * draw lists and paces the frames. Opening goes from page decoding through video, renderer choice,
 * window and renderer to the painter, each step relying on the one before. Each frame then passes
 * through Present, whose first call also shows the window, saves the list of loaded pages and
 * opens the real audio. A software renderer can replace an accelerated one during opening, and the
 * flags set there steer both painting and pacing.
 */
#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL_image.h>
#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "platform/sdl/DeferredAudio.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SoftwareCanvas.h"

namespace edgeball {

namespace {

// Share of the usable desktop height the first window takes.
constexpr float kDesktopShare = 0.9f;

// A portrait window of the logical aspect that fits the desktop, or the asked size.
SDL_Point InitialWindowSize(const BackendOptions& options) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        // The asked size counts only when the desktop's bounds cannot be read, and is raised to at
        // least 90 by 160.
        return {std::max(options.windowWidth, 90), std::max(options.windowHeight, 160)};
    }
    float h = static_cast<float>(usable.h) * kDesktopShare;
    float w = h * kScreenWidth / kScreenHeight;
    // Height leads; only when the resulting width exceeds its share of the desktop does width lead
    // instead, with the height derived from it so that the aspect holds.
    if (w > static_cast<float>(usable.w) * kDesktopShare) {
        w = static_cast<float>(usable.w) * kDesktopShare;
        h = w * kScreenHeight / kScreenWidth;
    }
    return {static_cast<int>(w), static_cast<int>(h)};
}

// SDL falls back to an invisible driver when nothing else works; only an explicit choice of
// one (SDL_VIDEODRIVER, as tests do) counts as a display.
bool RealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A search rather than a comparison, because the variable may hold a list such as "x11,dummy".
    return asked && std::string(asked).find(name) != std::string::npos;
}

InputEvent Event(InputEvent::Kind kind) { return InputEvent{kind, {}, 0, {}, {}}; }

// Close to the launch of the process: the start of launch-to-first-frame.
const auto kLaunch = std::chrono::steady_clock::now();

// Uses the steady clock, so a change of the system time cannot distort the durations.
double MillisecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// The first accelerated driver SDL offers, or -1 for none.
int AcceleratedDriver() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
            std::string(info.name) != "software") {
            return i;
        }
    }
    return -1;
}

// An index of -1 or a failed query gives an empty name, which OpenGlBased then rejects.
std::string DriverName(int driver) {
    SDL_RendererInfo info;
    return driver >= 0 && SDL_GetRenderDriverInfo(driver, &info) == 0 ? info.name : "";
}

// A prefix test, so "opengl", "opengles" and "opengles2" all match.
bool OpenGlBased(const std::string& driver) { return driver.rfind("opengl", 0) == 0; }

std::string Lowercase(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Whether a GPU can be reached at all: Mesa's hardware drivers open a DRM node, NVIDIA's its
// own device. Without either, OpenGL can only be a software rasterizer.
bool GpuDeviceVisible() {
#ifdef __linux__
    std::error_code ec;
    for (const char* path : {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"}) {
        // The error_code overload keeps an unreadable path from throwing; it just counts as
        // absent.
        if (std::filesystem::exists(path, ec)) return true;
    }
    return false;
#else
    // Elsewhere there are no such device nodes to look for, so a GPU is assumed and the check of
    // the OpenGL renderer string is left to decide.
    return true;
#endif
}

// The OpenGL renderer string of the current context ("llvmpipe (LLVM 15.0.6, 256 bits)"), read
// through SDL so that nothing links OpenGL.
std::string CurrentGlRenderer() {
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    // Needs a current OpenGL context, so it is called only once a renderer on an OpenGL driver
    // exists. An unavailable function or a null result gives an empty string, which SoftwareGl
    // does not count as software.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool SoftwareGl(const std::string& glRenderer) {
    // Compared in lower case and as a part of the string, since the name comes with version
    // details: "llvmpipe (LLVM 15.0.6, 256 bits)" matches "llvmpipe".
    const std::string name = Lowercase(glRenderer);
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
        if (name.find(word) != std::string::npos) return true;
    }
    return false;
}

// "software" or "accelerated" from the setting, else from EDGEBALL_RENDERER; empty: choose.
std::string ForcedRenderer(const BackendOptions& options) {
    // The setting wins, and the environment is read only when the setting is empty. Case does not
    // matter, and an unknown word is logged and treated as no choice.
    std::string asked = options.renderer;
    if (asked.empty()) {
        const char* env = SDL_getenv("EDGEBALL_RENDERER");
        asked = env ? env : "";
    }
    asked = Lowercase(asked);
    if (asked.empty() || asked == "software" || asked == "accelerated") return asked;
    spdlog::warn("renderer '{}' is neither 'software' nor 'accelerated'; choosing by the system", asked);
    return {};
}

// Decoded pages and textures are megabytes each: glibc's moving mmap threshold would serve them
// from the heap after the first is freed, where freed ones stay part of the process.
void KeepBigBuffersOutOfTheHeap() {
#ifdef __GLIBC__
    // Setting the threshold by hand also stops glibc from moving it. Blocks from 1 MiB up are then
    // mapped on their own and go back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

// The atlas pages the last launch's first frame loaded: decoded while the window opens.
std::string FirstPagesFile(const BackendOptions& options) {
    // Without a data directory the path is empty: ReadLines then finds nothing and WriteLines
    // returns at once, so nothing is remembered between launches.
    return options.dataDir.empty() ? "" : options.dataDir + "/first-frame-pages.txt";
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    // Stops at 64 entries, which bounds the decoding that an overlong file could start; blank
    // lines do not count.
    for (std::string line; std::getline(file, line) && lines.size() < 64;) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    // Reads the file first and leaves it alone when the list is the same, so a usual launch writes
    // nothing.
    if (path.empty() || ReadLines(path) == lines) return;
    std::ofstream file(path, std::ios::trunc);
    for (const std::string& line : lines) file << line << '\n';
}

constexpr double kMegabyte = 1024.0 * 1024.0;

// What the painter's caches hold, beside the peak memory of the whole process.
void LogMemoryHeld(const SdlPainter& painter) {
    // The stretched copies and texts report pixels, hence the factor of 4 bytes each; pages and
    // layers already report bytes.
    spdlog::info("memory held at the end: atlas pages {:.1f} MB, stretched copies {:.1f} MB, texts {:.1f} MB, "
                 "layers {:.1f} MB",
                 static_cast<double>(painter.Pictures().PageBytes()) / kMegabyte,
                 static_cast<double>(painter.Stretched().Pixels()) * 4.0 / kMegabyte,
                 static_cast<double>(painter.Texts().Pixels()) * 4.0 / kMegabyte,
                 static_cast<double>(painter.Layers().LayerBytes()) / kMegabyte);
}

}  // namespace

// Returns null when opening fails. The half-opened backend is then destroyed here, and its
// destructor releases just the parts that were reached.
std::unique_ptr<SdlBackend> SdlBackend::Create(const BackendOptions& options) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    if (!backend->Open(options)) return nullptr;
    return backend;
}

bool SdlBackend::Open(const BackendOptions& options) {
    assetDir = options.assetDir;
    firstPagesFile = FirstPagesFile(options);
    start = lastFrame = std::chrono::steady_clock::now();
    // Comes before the page decoding, so that the big buffers allocated there already follow the
    // threshold.
    KeepBigBuffersOutOfTheHeap();
    ReadManifestAhead(assetDir + "/art");
    // Yields futures, so decoding can overlap with the slow opening of video and window. Until the
    // painter adopts them, the surfaces belong to this object.
    firstPages = DecodePagesAhead(ReadLines(firstPagesFile), options.dataDir.empty() ? "" : options.dataDir + "/page-cache");
    // The difference of two ages is the time from launch to the start of Open: 50 ms since launch
    // less 2 ms since start gives 48.
    const double launchToOpen = MillisecondsSince(kLaunch) - MillisecondsSince(start);
    // SDL reads this hint when a texture is created, so it must be set before the painter makes
    // its own.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The window's surface is the display's shared memory, not a texture of a second renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        spdlog::error("no display for a window: {}", SDL_GetError());
        return false;
    }
    // Recorded at once, so that the destructor shuts video down again even if a later step fails.
    videoSubsystem = true;
    if (!RealDisplay()) {
        spdlog::error("no display for a window (SDL fell back to its '{}' video driver)", SDL_GetCurrentVideoDriver());
        return false;
    }
    const double video = MillisecondsSince(start);
    const std::string forced = ForcedRenderer(options);
    std::string whySoftware;
    const int accelerated = ChooseRenderer(forced, whySoftware);
    // The renderer is chosen before the window exists, because an OpenGL driver needs a window
    // flag that is best given at creation.
    if (!OpenWindow(options, accelerated >= 0 && OpenGlBased(DriverName(accelerated)))) return false;
    // The OpenGL driver is checked only when nothing was forced: an explicit "accelerated" keeps
    // even a software OpenGL.
    const bool drawing = accelerated >= 0 ? CreateAccelerated(accelerated, forced.empty()) : CreateSoftware(whySoftware);
    if (!drawing) return false;
    spdlog::info("window open {:.0f} ms after launch: {:.0f} ms before it, video {:.0f} ms, window and renderer {:.0f} ms",
                 MillisecondsSince(kLaunch), launchToOpen, video, MillisecondsSince(start) - video);
    // Needs the window for its display and the vsync flag, which creating the renderer has just
    // settled.
    ChoosePacing();
    IMG_Init(IMG_INIT_PNG);
    audio = std::make_unique<DeferredAudio>();
    painter = std::make_unique<SdlPainter>(renderer, assetDir);
    painter->Pictures().Adopt(std::move(firstPages));
    // The painter's pictures hold the pages now; emptying the list keeps the destructor from
    // dealing with them again.
    firstPages.clear();
    return true;
}

// Hidden until the first frame is drawn, so that the player never sees an empty window.
bool SdlBackend::OpenWindow(const BackendOptions& options, bool forOpenGl) {
    SDL_Point size = InitialWindowSize(options);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (forOpenGl) flags |= SDL_WINDOW_OPENGL;   // or SDL makes the window again for the renderer
    window = SDL_CreateWindow("edgeball", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window) spdlog::error("cannot open a window: {}", SDL_GetError());
    return window != nullptr;
}

// After the first frame: what the title plays until then waits in the deferred audio.
void SdlBackend::OpenAudio() {
    // Either way the deferred audio gets a real target, silent when SDL's audio cannot start, so
    // callers need not know which one they have.
    audioSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (audioSubsystem) {
        audio->Open(std::make_unique<SdlAudio>(assetDir));
    } else {
        spdlog::warn("no sound: {}", SDL_GetError());
        audio->Open(std::make_unique<SilentAudio>());
    }
}

// The accelerated driver to use, or -1 (with the reason in why) for the software renderer.
int SdlBackend::ChooseRenderer(const std::string& forced, std::string& why) {
    // Must be set before the renderer is created, which is when SDL reads it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");  // SDL turns batching off when a driver is named
    if (forced == "software") {
        why = "asked for by the renderer setting or EDGEBALL_RENDERER";
        return -1;
    }
    const int accelerated = AcceleratedDriver();
    if (accelerated < 0) {
        // Falls through to return -1, so even a forced "accelerated" ends in software when SDL has
        // no such driver. The device check below, in contrast, applies only to a free choice.
        why = "SDL offers no accelerated renderer here";
    } else if (forced.empty() && OpenGlBased(DriverName(accelerated)) && !GpuDeviceVisible()) {
        why = "no GPU device is visible, so OpenGL could only draw in software";
        return -1;
    }
    return accelerated;
}

bool SdlBackend::CreateAccelerated(int driver, bool checkDriver) {
    auto begin = std::chrono::steady_clock::now();
    renderer = SDL_CreateRenderer(window, driver, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // A failure here is not final: the software renderer is tried, and its result becomes this
    // method's.
    if (!renderer) return CreateSoftware(fmt::format("the accelerated renderer failed ({})", SDL_GetError()));
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    // Creating the renderer made its context current, which the query relies on. Drivers not based
    // on OpenGL leave the string empty and pass the check.
    const std::string gl = OpenGlBased(info.name) ? CurrentGlRenderer() : "";
    if (checkDriver && SoftwareGl(gl)) {
        // A window can have only one renderer, so this one must go before the software renderer is
        // made. Clearing the pointer avoids a second destroy if that creation fails.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        return CreateSoftware(fmt::format("OpenGL is the software driver '{}'", gl));
    }
    // Taken from what the renderer reports, not from what was asked for, since vsync may not be
    // granted.
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    spdlog::info("renderer chosen: {} (accelerated{}{}), made in {:.0f} ms", info.name, gl.empty() ? "" : ", ", gl,
                 MillisecondsSince(begin));
    return true;
}

// SDL's software renderer on the window's surface; the painter writes that surface directly
// where its own loops beat SDL's. SDL fetches the surface again when the window is resized.
bool SdlBackend::CreateSoftware(const std::string& why) {
    auto begin = std::chrono::steady_clock::now();
    // If no driver of that name is listed, -1 lets SDL pick the first one that fits the software
    // flag.
    int driver = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        if (DriverName(i) == "software") driver = i;
    }
    renderer = SDL_CreateRenderer(window, driver, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        spdlog::error("cannot draw in the window: {}", SDL_GetError());
        return false;
    }
    // From here on Present hands the window surface to the painter each frame, and without vsync
    // the pacer has to hold the rate by sleeping.
    softwareTarget = true;
    vsync = false;
    spdlog::info("renderer chosen: software on the window surface, because {}; made in {:.0f} ms", why,
                 MillisecondsSince(begin));
    return true;
}

void SdlBackend::ChoosePacing() {
    SDL_DisplayMode mode;
    // SDL returns a negative index on failure; the first display is used then.
    int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    // An unknown rate, reported as 0, counts as 60 Hz. The period is its inverse: 60 Hz gives
    // about 16.7 ms, 144 Hz about 6.9 ms.
    int rate = SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    auto period = std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    pacer = FramePacer(period, vsync);
    spdlog::info("frames paced {} at {} Hz", vsync ? "by vsync" : "by sleeping", rate);
}

// Runs after a failed Open as well, so each part is checked before it is released. The statistics
// come first, while the painter still holds its caches.
SdlBackend::~SdlBackend() {
    if (window) {
        spdlog::info("{}", frameTimes.Describe("frame"));
        spdlog::info("{}", workTimes.Describe("work"));
        spdlog::info("launch to first frame {:.0f} ms; peak memory {:.1f} MB", launchMilliseconds, PeakMemoryMegabytes());
        if (painter) LogMemoryHeld(*painter);
        WriteFrameTimes();
    }
    for (auto& page : firstPages) {
        // Pages the painter never adopted: get() waits for a decoding still under way, then the
        // surface is freed here because nobody else owns it.
        if (page.second.valid()) SDL_FreeSurface(page.second.get());
    }
    canvas.reset();
    // The painter draws with the renderer, so it goes before the renderer; likewise the audio goes
    // before its subsystem and the renderer before its window.
    painter.reset();
    audio.reset();
    if (audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (videoSubsystem) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 SdlBackend::ToLogical(float windowX, float windowY) const {
    int w = 0, h = 0;
    // Measured in window units, which mouse events use, not in output pixels, which can be more on
    // a high-density display. A window of no size gives the origin.
    SDL_GetWindowSize(window, &w, &h);
    return WindowToLogical(FitViewport(static_cast<float>(w), static_cast<float>(h)), {windowX, windowY});
}

void SdlBackend::PumpEvents(Input& input) {
    std::vector<InputEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, events);
    // Runs after the queue is drained, even when no event came, so that the touches can act on
    // passing time. It uses the same clock, in seconds, as HandleFinger; what it adds follows this
    // frame's events.
    touches.Update(static_cast<double>(SDL_GetTicks64()) / 1000.0, events);
    for (InputEvent& event : events) input.Push(std::move(event));
}

void SdlBackend::Handle(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also makes mouse events out of touches. Those are dropped here and for motion, since
        // the finger events already report the same touch.
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return;
        InputEvent p = Event(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp);
        p.position = ToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // Buttons are numbered 0 for left and 1 for right; others were turned away above.
        p.button = e.button.button == SDL_BUTTON_LEFT ? 0 : 1;
        out.push_back(std::move(p));
        return;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        InputEvent p = Event(InputEvent::Kind::PointerMove);
        p.position = ToLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        out.push_back(std::move(p));
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(e.tfinger, static_cast<double>(SDL_GetTicks64()) / 1000.0, out); return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(e.key, out); return;
    case SDL_TEXTINPUT: {
        InputEvent t = Event(InputEvent::Kind::Text);
        t.text = e.text.text;
        out.push_back(std::move(t));
        return;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Touches are cancelled first, so the events this adds reach the input before
            // FocusLost.
            touches.Cancel(out);
            out.push_back(Event(InputEvent::Kind::FocusLost));
        }
        return;
    case SDL_APP_WILLENTERBACKGROUND: out.push_back(Event(InputEvent::Kind::FocusLost)); return;
    case SDL_APP_TERMINATING:
    case SDL_QUIT: out.push_back(Event(InputEvent::Kind::Quit)); return;
    default: return;
    }
}

void SdlBackend::HandleKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out) {
    // Repeats from a held key are dropped, so holding F11 toggles once and the input sees a single
    // press.
    if (key.repeat) return;
    bool down = key.type == SDL_KEYDOWN;
    bool altEnter = key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT);
    if (down && (key.keysym.sym == SDLK_F11 || altEnter)) ToggleFullscreen();
    // Alt+Enter is used up here, press and release alike, while F11 goes on to the input as a key
    // as well. Keys without a name are dropped.
    if (altEnter) return;
    KeyName name = SdlKeyName(key.keysym.sym, key.keysym.scancode);
    if (name.empty()) return;
    InputEvent k = Event(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp);
    k.key = std::move(name);
    out.push_back(std::move(k));
}

void SdlBackend::HandleFinger(const SDL_TouchFingerEvent& f, double now, std::vector<InputEvent>& out) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // SDL gives finger positions as fractions of the window, so they are scaled up first: 0.5 in a
    // window 800 wide is 400, which ToLogical then maps like a mouse position.
    Vec2 p = ToLogical(f.x * static_cast<float>(w), f.y * static_cast<float>(h));
    if (f.type == SDL_FINGERDOWN) touches.FingerDown(f.fingerId, p, now, out);
    else if (f.type == SDL_FINGERMOTION) touches.FingerMove(f.fingerId, p, now, out);
    else touches.FingerUp(f.fingerId, p, now, out);
}

// Each call moves the mark, so it belongs once in a frame. The first call measures from Open, and
// a long pause comes back in full, with no upper limit.
float SdlBackend::NextFrameDelta() {
    auto now = std::chrono::steady_clock::now();
    float delta = std::chrono::duration<float>(now - lastFrame).count();
    lastFrame = now;
    return delta;
}

void SdlBackend::Present(const DrawList& list) {
    // Fetched anew for each frame, because a resize replaces the surface and an old pointer would
    // no longer be valid.
    if (softwareTarget) painter->UseSurfaceTarget(SDL_GetWindowSurface(window));
    painter->Paint(list);
    // Painting is done by now, so the window appears just before its first picture is presented.
    if (!firstFramePresented) ShowFirstFrame();
    SDL_RenderPresent(renderer);
    if (!firstFramePresented) {
        firstFramePresented = true;
        launchMilliseconds = MillisecondsSince(kLaunch);
        spdlog::info("first frame on screen {:.0f} ms after launch", launchMilliseconds);
        // Written right after the first frame, so the list holds the pages loaded up to then and
        // the next launch decodes those ahead.
        WriteLines(firstPagesFile, painter->Pictures().LoadedPages());
        // Opening the device waits until the picture is up, so its cost does not delay the first
        // frame.
        OpenAudio();
    }
    PaceFrame();
}

void SdlBackend::ShowFirstFrame() { SDL_ShowWindow(window); }

// Sleeps what the pacer says, never spins; keeps the frame's time with and without the sleep.
void SdlBackend::PaceFrame() {
    auto now = std::chrono::steady_clock::now();
    // The first call has no earlier frame to measure against and only sets lastPresent.
    bool measured = firstFramePresented && lastPresent.time_since_epoch().count() != 0;
    // Counts from the end of the previous pacing to now: with 5 ms of work in a 16.7 ms period,
    // work gets 5 and frame about 16.7. Under vsync it can include time spent waiting in
    // SDL_RenderPresent.
    if (measured) workTimes.Add(std::chrono::duration<double, std::milli>(now - lastPresent).count());
    const auto next = pacer.NextStart(now);
#ifdef __EMSCRIPTEN__
    const bool sleeps = false;  // the browser calls each frame at the display's rate
#else
    const bool sleeps = next > now;
#endif
    if (sleeps) {
        std::this_thread::sleep_until(next);
        // Read again because a sleep may end late; the frame time and the next start of measuring
        // should include that.
        now = std::chrono::steady_clock::now();
    }
    if (measured) frameTimes.Add(std::chrono::duration<double, std::milli>(now - lastPresent).count());
    lastPresent = now;
}

// EDGEBALL_FRAME_TIMES=PATH keeps every frame's time, for measuring a session (PATH.work: without the pacing sleep).
void SdlBackend::WriteFrameTimes() const {
    const char* path = SDL_getenv("EDGEBALL_FRAME_TIMES");
    if (!path || !*path) return;
    // The second file is tried only if the first was written, so one warning covers both.
    if (!frameTimes.WriteSamples(path) || !workTimes.WriteSamples(std::string(path) + ".work"))
        spdlog::warn("cannot write frame times to {}", path);
}

void SdlBackend::Prepare(const DrawList& list) { painter->Prepare(list); }

bool SdlBackend::Screenshot(const DrawList& list, const std::string& path) {
    // Made on the first screenshot and kept for later ones. If it cannot be made the call returns
    // false, and the next one tries again.
    if (!canvas) canvas = SoftwareCanvas::Create(assetDir);
    return canvas && canvas->Screenshot(list, path);
}

double SdlBackend::RealSeconds() const {
    // Counts from the beginning of Open, not from launch, and never runs backwards.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SdlBackend::SetTextInput(bool on) {
    // SDL sends the text events that Handle turns into Text input only while this is on; key
    // events do not depend on it.
    if (on) SDL_StartTextInput(); else SDL_StopTextInput();
}

void SdlBackend::ToggleFullscreen() {
    // The constant covers several bits, among them plain full screen, so any overlap counts as
    // full. The desktop kind keeps the display's mode, and 0 returns to a window.
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        spdlog::warn("cannot change to or from full screen: {}", SDL_GetError());
    }
}

// Hands out the backend by its interface, so callers need no SDL header; null means that no window
// or renderer could be opened.
std::unique_ptr<Backend> MakeSdlBackend(const BackendOptions& options) {
    return SdlBackend::Create(options);
}

}  // namespace edgeball
