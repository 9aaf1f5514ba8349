#pragma once
// The house banner where an ad network's banner would sit: it names, one after another, the
// boosts a house advertisement pays for, and a tap opens the ad-boost panel.
#include "platform/runtime/Behaviour.h"

namespace edgeball {

class HouseBanner : public Behaviour {
public:
    static constexpr float kSecondsPerBoost = 4.0f;

    explicit HouseBanner(World& world);
    void Update() override;

    Node* BannerText = nullptr;   // set with the scene
    int shownBoost = 0;           // index of the boost named now

private:
    float shownFor = 0.0f;
};

}  // namespace edgeball
