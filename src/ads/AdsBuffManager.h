#pragma once
// Rewards of rewarded videos: the pending reward kind, the dispatcher that grants it once
// a video was watched to its end, the five boosts of the ad-boost panel (panel 7) with
// their saved cool-downs, and the auto-play switch of the main screen.
//
// Reward kinds (adsKind): 1 gems, 2 auto-play, 3 HP items, 4 gold/exp x3, 5 the match
// result's advertised reward, 6 the options' ad coupon, 7 to 10 a free gacha card of racket,
// costume, shoes, coach, 11 mental items. 0: none pending.
#include <array>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"
#include "ui/PanelKit.h"
#include "ui/PanelNumber.h"

namespace edgeball {

class Node;

class AdsBuffManager : public Behaviour, public SingleInstance<AdsBuffManager> {
public:
    static constexpr int kAdsPanel = edgeball::kAdsPanel;
    static constexpr int kRowCount = 5;   // 0 gems, 1 auto-play, 2 HP items, 3 gold/exp, 4 mental items
    static constexpr int kBoostFactor = 3;

    explicit AdsBuffManager(World& world);
    ~AdsBuffManager() override;
    // Takes the button faces, starts the cool-down routine and restores auto-play.
    void Start() override;
    // UpdateAdsBuff, and UpdatePanel while the panel is open.
    void Update() override;
    void OnDestroy() override;

    // Asks for the boost num (1, 2, 3, 4 or 11); refused during its cool-down. Any other num
    // asks for a video of that reward kind without a check.
    void AdsBtn(int num);
    // The dispatcher: grants the pending reward, counts the video, clears adsKind.
    void AdsResult();
    // The auto-play switch: refused in a match (message 15); on and off otherwise.
    void AutoOnOff();
    // Keeps the gold/exp factor and its court in step with the boost.
    void UpdateAdsBuff();
    // The panel's texts, timers and button faces.
    void UpdatePanel();
    // Starts the once-per-second cool-down routine (one step at once).
    void AdsCoolTime();
    // One step of the routine: every boost timer down by a second.
    void AdsCoolTimeStep();

    // "m:ss" of a remaining time in seconds.
    static std::string RemainText(int seconds);
    // Whether the boost num is cooling down (or, for auto-play, held for good by a package).
    static bool IsRefused(int num);

    int adsCoolTimeMax = 300;     // seconds of every boost's cool-down and of the auto-play granted
    int adsKind = 0;              // the reward pending for the next completed video
    int adsGem = 0;               // gems of the last gem reward
    int adsRecoveryItem = 0;      // items of the last item reward
    bool isGoldExpBuff = false;
    int adsGoldExpBuff = 1;       // factor on lobby gold and experience: 1, or 3 while boosted

    panel::ButtonFace BtnWhite = panel::kBtnWhite;
    panel::ButtonFace BtnYellow = panel::kBtnYellow;

    // --- Scene objects ----------------------------------------------------------------
    Node* AdsPanel = nullptr;
    std::array<Node*, kRowCount> AdsBtnImage{};
    std::array<Node*, kRowCount> AdsNameText{};
    std::array<Node*, kRowCount> AdsInfoText{};
    std::array<Node*, kRowCount> AdsBtnText{};
    Node* AutoBtn = nullptr;      // the auto-play switch of the main screen
    Node* AutoBtnImage = nullptr;

private:
    void RestoreAutoPlay();
    void GrantGems();
    void GrantAutoPlay();
    void GrantGoldExpBuff();
    void GrantRecoveryItems(bool hp);
    void GrantFreeGachaCard(int kind);
    void CountAutoPlayDown();
    void CountGoldExpDown();
    void SetAutoPlay(bool on);
    void EndGoldExpBuff();
    bool IsPanelOpen() const;

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(AdsBuffManager) {
        EDGEBALL_OPERATION(AdsBtn);
        EDGEBALL_OPERATION(AutoOnOff);
        EDGEBALL_FIELD(adsKind);
        EDGEBALL_FIELD(adsGem);
        EDGEBALL_FIELD(adsRecoveryItem);
        EDGEBALL_FIELD(isGoldExpBuff);
        EDGEBALL_FIELD(adsGoldExpBuff);
        EDGEBALL_FIELD(adsCoolTimeMax);
    }
};

}  // namespace edgeball
