#pragma once
// The bridge to the advertisement service: initializes it, shows the bottom banner unless
// the banner removal was bought, and shows rewarded videos whose completion reaches the
// reward dispatcher (AdsBuffManager::AdsResult) on the main loop.
#include <memory>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

class Ads;
class ScriptedAds;

class Implementation : public Behaviour, public SingleInstance<Implementation> {
public:
    static inline Implementation*& implementation = instance;

    // Registers itself and initializes the service (the world's, or a held-video stand-in
    // when the world has none, as in bare test worlds).
    explicit Implementation(World& world);
    ~Implementation() override;
    // Shows the banner when the profile has not bought its removal.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The banner at the bottom, as wide as the screen.
    void ShawBanner();
    void HideBanner();
    // Asks for a rewarded video; CompleteMethod receives its end. Ignored while one plays.
    void ShowRewardedVideo();
    // The video's end: a video watched to the end grants the pending reward; else nothing.
    void CompleteMethod(bool completed);
    // Automation: ends the video on screen as watched (1) or closed early (0).
    // Bound as "Implementation.CompleteRewardedVideo".
    void CompleteRewardedVideo(int watched);

    Ads& service() { return *ads; }
    int videosCompleted = 0;   // completions reported watched, for the dump
    int videosClosed = 0;      // completions reported not watched

private:
    std::unique_ptr<ScriptedAds> ownService;   // only when the world provides no service
    Ads* ads = nullptr;

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(Implementation) {
        EDGEBALL_OPERATION(ShawBanner);
        EDGEBALL_OPERATION(HideBanner);
        EDGEBALL_OPERATION(ShowRewardedVideo);
        EDGEBALL_OPERATION(CompleteRewardedVideo);
        EDGEBALL_FIELD_AS(bannerShown, owner.ads->BannerShown());
        EDGEBALL_FIELD_AS(videoShowing, owner.ads->VideoShowing());
        EDGEBALL_FIELD(videosCompleted);
        EDGEBALL_FIELD(videosClosed);
    }
};

}  // namespace edgeball
