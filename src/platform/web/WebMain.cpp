// edgeball in a browser: the profile folder mounted on IndexedDB and loaded, then the game
// started on the browser's frame callback. The page calls the exported functions below.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/Application.h"
#include "platform/Paths.h"
#include "platform/store/SqliteStore.h"
#include "platform/web/SyncedStore.h"
#include "scenes/Game.h"

using namespace edgeball;

namespace {

constexpr const char* kProfileFolder = "/profile";

std::unique_ptr<Application> app;

// Mounts the profile folder on IndexedDB and loads what it holds, then starts the game.
EM_JS(void, MountProfileFolder, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(error) {
        if (error) console.warn("edgeball: the saved profile could not be read", error);
        Module.ccall("edgeball_start", null, [], []);
    });
});

// Writes the folder to IndexedDB; one sync at a time, the last request after the running one.
EM_JS(void, SyncProfileFolder, (), {
    const sync = Module.edgeballSync || (Module.edgeballSync = {running: false, again: false});
    if (sync.running) { sync.again = true; return; }
    sync.running = true;
    FS.syncfs(false, function done(error) {
        if (error) console.warn("edgeball: the profile could not be saved", error);
        if (sync.again) { sync.again = false; FS.syncfs(false, done); return; }
        sync.running = false;
        if (Module.onProfileSaved) Module.onProfileSaved();
    });
});

// Tells the page whether a text field has the focus, so it can bring up a phone's keyboard.
EM_JS(void, ShowKeyboard, (int typing), {
    if (Module.onTyping) Module.onTyping(!!typing);
});

// The interface language asked for in the address (?lang=0 to 9), or -1 for the profile's.
EM_JS(int, LanguageFromAddress, (), {
    const asked = new URLSearchParams(location.search).get("lang");
    const n = asked === null ? -1 : parseInt(asked, 10);
    return n >= 0 && n <= 9 ? n : -1;
});

// Tells the page the first frame is on screen (the end of the load time it measures).
EM_JS(void, FirstFrameShown, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

void Frame(void*) {
    static bool typing = false, shown = false;
    app->RunFrame();
    if (!shown) {
        shown = true;
        FirstFrameShown();
    }
    if (app->world().IsTyping() != typing) {
        typing = !typing;
        ShowKeyboard(typing ? 1 : 0);
    }
}

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void edgeball_start() {
    auto logger = spdlog::stdout_logger_st("edgeball");
    spdlog::set_default_logger(logger);
    Settings settings;
    settings.LoadFile(AssetDir() + "/settings/settings.json");
    auto sqlite = SqliteStore::Open(std::string(kProfileFolder) + "/profile.db");
    auto store = std::make_unique<SyncedStore>(std::move(sqlite), [] { SyncProfileFolder(); });

    BackendOptions options;
    options.assetDir = AssetDir();
    std::unique_ptr<Backend> backend = MakeSdlBackend(options);
    if (!backend) {
        spdlog::error("no canvas to draw in");
        return;
    }
    app = std::make_unique<Application>(AppOptions{}, std::move(backend), std::move(store), std::move(settings));
    GameOptions game;
    game.language = LanguageFromAddress();
    InstallGame(*app, game);
    emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
}

// The page is being hidden or left: what is pending is written and synced now, since a
// hidden page gets no more frames.
EMSCRIPTEN_KEEPALIVE void edgeball_page_hidden() {
    if (!app) return;
    app->FlushProfile();
    SyncProfileFolder();
}

// Text typed on a phone's keyboard (which sends no key presses), as UTF-8.
EMSCRIPTEN_KEEPALIVE void edgeball_text(const char* utf8) {
    const std::size_t length = std::strlen(utf8);
    std::size_t start = 0;
    while (start < length) {
        std::size_t end = start + 1;
        while (end < length && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        const std::size_t size = std::min(end - start, sizeof e.text.text - 1);
        std::memcpy(e.text.text, utf8 + start, size);
        SDL_PushEvent(&e);
        start = end;
    }
}

// Keys a phone's keyboard sends as edits: 0 erases the last character, 1 is Enter.
EMSCRIPTEN_KEEPALIVE void edgeball_key(int which) { PushKey(which == 0 ? SDLK_BACKSPACE : SDLK_RETURN); }

// The automation interface's state dump (scene, profile, fields) as JSON, for the browser test.
EMSCRIPTEN_KEEPALIVE const char* edgeball_state() {
    static std::string text;
    text = app ? app->Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "{}";
    return text.c_str();
}

}  // extern "C"

int main() {
    MountProfileFolder(kProfileFolder);
    return 0;
}
