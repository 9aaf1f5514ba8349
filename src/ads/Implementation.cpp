/*
 * Passes banner and rewarded-video requests to an ad service and turns a video's end into counters
 * and a reward. ShowRewardedVideo leaves a callback with the service; the callback leads to
 * CompleteMethod, and a watched video goes on to AdsBuffManager. The service pointer is settled in
 * the constructor, before any other method uses it.
 */
#include "ads/Implementation.h"

#include <spdlog/spdlog.h>

#include "ads/AdsBuffManager.h"
#include "platform/Ads.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"

namespace edgeball {

Implementation::Implementation(World& w) : Behaviour(w, "Implementation"), SingleInstance(this) {
    ads = world.services.ads;
    // ownService owns the fallback and ads only points at it. Either way ads is not null from here
    // on, which is why the other methods use it unchecked.
    if (ads == nullptr) {
        ownService = std::make_unique<ScriptedAds>();
        ads = ownService.get();
    }
    ads->Initialize();
    RegisterContract(*this);
}

Implementation::~Implementation() = default;

void Implementation::OnDestroy() {
    LeaveInstance();
}

void Implementation::Start() {
    const DataCtrl* data = DataCtrl::dataCtrl;
    if (data != nullptr && data->purchaseRemoveBanner == 0) ShawBanner();
}

void Implementation::Update() {
    // ownService is empty when the world supplied the service, and that service gets no Poll from
    // here.
    if (ownService) ownService->Poll();
}

void Implementation::ShawBanner() { ads->ShowBanner(BannerPosition::Bottom, BannerType::Smart); }

void Implementation::HideBanner() { ads->HideBanner(); }

void Implementation::ShowRewardedVideo() {
    if (ads->VideoShowing()) {
        spdlog::info("rewarded video asked for while one is showing");
        return;
    }
    // The service may answer after this scene is gone: reach the bridge through its
    // class-wide reference at that moment, never through a captured pointer.
    ads->ShowRewardedVideo([](bool completed) {
        if (implementation != nullptr) implementation->CompleteMethod(completed);
    });
}

void Implementation::CompleteMethod(bool completed) {
    if (!completed) {
        ++videosClosed;
        spdlog::info("rewarded video closed before its end: no reward");
        return;
    }
    ++videosCompleted;
    if (AdsBuffManager::instance != nullptr) AdsBuffManager::instance->AdsResult();
}

void Implementation::CompleteRewardedVideo(int watched) {
    if (!ads->FinishVideo(watched == 1)) spdlog::info("no rewarded video is showing");
}

}  // namespace edgeball
