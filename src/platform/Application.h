#pragma once
// The main loop: one frame is input, the world's step, drawing and, when due, the
// profile's flush. Owns the backend, the store and the world.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/Ads.h"
#include "platform/Backend.h"
#include "platform/Purchase.h"
#include "platform/Settings.h"
#include "platform/net/Http.h"
#include "platform/net/NetworkTime.h"
#include "platform/runtime/World.h"
#include "platform/store/KeyValueStore.h"

namespace edgeball {

class FieldVisitor;

struct AppOptions {
    float frameTime = 1.0f / 60.0f;   // fixed step of headless runs and scripts
    std::uint64_t seed = 1;
    long maxFrames = -1;              // stop after this many frames (-1: until quit)
};

class Application {
public:
    Application(AppOptions options, std::unique_ptr<Backend> backend, std::unique_ptr<KeyValueStore> store,
                Settings settings, std::unique_ptr<Http> http = nullptr,
                std::unique_ptr<NetworkTime> networkTime = nullptr);
    ~Application();

    World& world() { return *gameWorld; }
    Backend& backend() { return *platform; }
    KeyValueStore& store() { return *profileStore; }
    const Settings& settings() const { return appSettings; }
    Ads& ads() { return *adsProvider; }
    // The store of the real-money offers: the test store when the setting asks for it.
    Purchase& purchase() { return *offerStore; }
    // Replaces the ad service (the desktop one by default); call before a scene loads.
    void UseAds(std::unique_ptr<Ads> provider);

    // One frame. A fixed delta (scripts) or the backend's own clock when negative.
    void RunFrame(float fixedDelta = -1.0f);
    // Frames until the player quits, the device asks to, or maxFrames is reached.
    int Run();
    bool Screenshot(const std::string& path);
    // Writes pending profile changes now.
    void FlushProfile();
    bool QuitRequested() const;
    void RequestQuit() { quit = true; }
    float FrameTime() const { return options.frameTime; }

    // Set by the game's wiring: the profile's values, and writing a property from text.
    std::function<void(FieldVisitor&)> profileDump;
    std::function<bool(const std::string& name, const std::string& value)> setProperty;

    // The state dump of the automation interface as one JSON object.
    nlohmann::json Dump() const;

private:
    void FlushIfDue();

    AppOptions options;
    std::unique_ptr<Backend> platform;
    std::unique_ptr<KeyValueStore> profileStore;
    Settings appSettings;
    std::unique_ptr<Http> http;   // libcurl unless a test passes its own
    std::unique_ptr<NetworkTime> networkTime;   // SNTP to the timeServer setting unless a test passes its own
    std::unique_ptr<Ads> adsProvider;
    std::unique_ptr<Purchase> offerStore;
    std::unique_ptr<World> gameWorld;
    DrawList drawList;
    long prepareAtFrame = -1;   // the frame after a scene load, when its objects have started
    double lastFlush = 0.0;
    bool quit = false;
    long frames = 0;
};

}  // namespace edgeball
