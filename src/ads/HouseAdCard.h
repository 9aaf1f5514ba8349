#pragma once
// The house advertisement on screen: while the ad service plays a video that counts down
// (the desktop's own), a card of the game's look covers the screen with the seconds left,
// a bar, and a close button that ends it early without a reward.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

class HouseAdCard : public Behaviour, public SingleInstance<HouseAdCard> {
public:
    explicit HouseAdCard(World& world);
    ~HouseAdCard() override;
    void Update() override;
    void OnDestroy() override;

    // Whether the card is up.
    bool IsShown() const;

    // Screen objects (set with the scene).
    Node* Card = nullptr;            // the whole-screen cover with the card
    Node* TitleText = nullptr;
    Node* CountdownText = nullptr;   // whole seconds left
    Node* CountdownFill = nullptr;   // the bar's fill: the part still to run
    Node* RewardLineText = nullptr;
    Node* CloseLineText = nullptr;
    Node* CloseBtn = nullptr;        // ends the video early: no reward

private:
    double startSeconds = 0.0;       // the length of the video on screen

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(HouseAdCard) {
        EDGEBALL_FIELD_AS(shown, owner.IsShown());
        EDGEBALL_FIELD_AS(countdown, DumpText(owner.CountdownText));
    }
};

}  // namespace edgeball
