#include "platform/Application.h"

#include <csignal>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/automation/FieldsJson.h"
#include "platform/net/PlatformNet.h"

namespace edgeball {

namespace {
// Changes reach the disk at most this long after they are made.
constexpr double kFlushInterval = 0.25;
// The range a house advertisement's length may be set to, in seconds.
constexpr double kShortestAdSeconds = 1.0;
constexpr double kLongestAdSeconds = 120.0;
}

Application::Application(AppOptions opts, std::unique_ptr<Backend> backend, std::unique_ptr<KeyValueStore> store,
                         Settings settings, std::unique_ptr<Http> httpClient,
                         std::unique_ptr<NetworkTime> timeSource)
    : options(opts),
      platform(std::move(backend)),
      profileStore(std::move(store)),
      appSettings(std::move(settings)),
      http(std::move(httpClient)),
      networkTime(std::move(timeSource)) {
    // Beyond a file-size limit a write then fails like one on a full disk, and the profile
    // keeps its changes for a later flush, instead of the process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    Services services;
    services.store = profileStore.get();
    services.audio = &platform->GetAudio();
    services.device = &platform->GetDevice();
    services.settings = &appSettings;
    if (!http) http = MakePlatformHttp();
    services.http = http.get();
    if (!networkTime) networkTime = MakePlatformNetworkTime(appSettings, *http);
    services.networkTime = networkTime.get();
    adsProvider = std::make_unique<HouseAds>(appSettings.Seconds(Settings::kAdVideoSeconds, HouseAds::kDefaultVideoSeconds,
                                                                 kShortestAdSeconds, kLongestAdSeconds));
    services.ads = adsProvider.get();
    if (appSettings.IsOn(Settings::kTestStore)) offerStore = std::make_unique<TestStore>();
    else offerStore = std::make_unique<DesktopPurchase>();
    services.purchase = offerStore.get();
    gameWorld = std::make_unique<World>(services, options.seed);
    gameWorld->onSceneLoaded = [this](const std::string&) {
        FlushProfile();
        prepareAtFrame = frames + 1;
    };
    lastFlush = platform->RealSeconds();
}

Application::~Application() {
    FlushProfile();
    gameWorld.reset();  // managers go before the store they write to
    FlushProfile();
}

void Application::FlushProfile() {
    if (profileStore && profileStore->HasPendingChanges()) profileStore->Flush();
    if (platform) lastFlush = platform->RealSeconds();
}

void Application::FlushIfDue() {
    if (!profileStore->HasPendingChanges()) {
        lastFlush = platform->RealSeconds();
        return;
    }
    if (platform->RealSeconds() - lastFlush >= kFlushInterval) FlushProfile();
}

void Application::RunFrame(float fixedDelta) {
    platform->PumpEvents(gameWorld->input);
    float delta = platform->NextFrameDelta();
    if (fixedDelta >= 0.0f) delta = fixedDelta;
    http->Poll();   // answers arrive between frames, on this loop
    networkTime->Poll();
    adsProvider->Advance(delta);
    adsProvider->Poll();
    gameWorld->Step(delta);
    // A scene loaded at the end of this step has not started: drawn now, it would show its
    // objects as they are before their managers arrange them.
    const bool sceneNotStarted = prepareAtFrame == frames + 1;
    if (gameWorld->input.focusLost) FlushProfile();
    if (gameWorld->input.quitRequested) quit = true;
    if (platform->WantsDrawing() && !sceneNotStarted) {
        if (frames == prepareAtFrame) {
            gameWorld->BuildPreparationList(drawList);  // every panel's texts, so opening one is smooth
            platform->Prepare(drawList);
        }
        gameWorld->BuildDrawList(drawList);
        platform->Present(drawList);
    }
    FlushIfDue();
    ++frames;
}

void Application::UseAds(std::unique_ptr<Ads> provider) {
    if (!provider) return;
    adsProvider = std::move(provider);
    gameWorld->services.ads = adsProvider.get();
}

bool Application::QuitRequested() const {
    return quit || platform->GetDevice().QuitRequested() || (options.maxFrames >= 0 && frames >= options.maxFrames);
}

int Application::Run() {
    while (!QuitRequested()) RunFrame();
    FlushProfile();
    return 0;
}

bool Application::Screenshot(const std::string& path) {
    gameWorld->BuildDrawList(drawList);
    bool ok = platform->Screenshot(drawList, path);
    if (!ok) spdlog::error("screenshot to {} failed", path);
    return ok;
}

nlohmann::json Application::Dump() const {
    nlohmann::json out;
    const World& w = *gameWorld;
    out["frame"] = w.time.frameCount;
    out["scene"] = w.ActiveScene();
    out["timeScale"] = w.time.timeScale;
    out["profile"] = FieldsJson(profileDump);
    nlohmann::json objects = nlohmann::json::object();
    for (const auto& b : w.Behaviours()) {
        if (b->dead) continue;
        for (const auto& [name, node] : b->exposed) {
            if (!node || node->dead) continue;
            nlohmann::json o;
            o["active"] = node->activeInHierarchy();
            if (node->text) o["text"] = node->text->text;
            if (node->slider) o["value"] = node->slider->value;
            if (node->image) o["fill"] = node->image->fillAmount;
            if (node->button) o["interactable"] = node->button->interactable;
            if (node->input) o["input"] = node->input->text;
            if (node->sprite) o["sprite"] = node->sprite->sprite;
            objects[b->typeName + "." + name] = std::move(o);
        }
    }
    out["fields"] = FieldsJson(w.Behaviours());
    out["objects"] = std::move(objects);
    return out;
}

}  // namespace edgeball
