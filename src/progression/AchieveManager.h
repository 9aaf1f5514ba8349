#pragma once
// The achievement panel (panel 8): eleven repeatable tracks, each comparing a progress value
// of the profile with a saved threshold. A reached threshold pays gems when claimed and moves
// on, so no track ever finishes. Claim buttons repeat while held.
//
// Tracks: 0 player level, 1 to 6 hit-kind levels (Serve, Block, Cut, Stroke, Drive, Smash),
// 7 opponents beaten, 8 gacha draws, 9 rewarded ads, 10 play time.
#include <array>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"
#include "ui/PanelKit.h"
#include "ui/PanelNumber.h"

namespace edgeball {

class AchieveManager : public Behaviour, public SingleInstance<AchieveManager> {
public:
    static constexpr int kTrackCount = 11;
    static constexpr int kAchievePanel = edgeball::kAchievePanel;   // panel number of the panel switch
    static constexpr int kOpponentTrack = 7;
    static constexpr int kGachaTrack = 8;
    static constexpr int kAdsTrack = 9;
    static constexpr int kPlayTimeTrack = 10;
    static constexpr int kOpponentGem = 100;     // gems of the opponent track
    static constexpr int kPlayTimeGem = 10;      // gems of the play-time track
    static constexpr float kHoldDelay = 0.2f;    // seconds before a held claim button repeats

    explicit AchieveManager(World& world);
    ~AchieveManager() override;

    // Common gem amount, button faces from the HUD, the fixed button labels.
    void Start() override;
    // Panel refresh, then the held claim, while the panel is shown.
    void Update() override;
    void OnDestroy() override;

    // --- Operations ---------------------------------------------------------------------
    // Claims track num: moves its threshold, pays its gems (message 14). Below the threshold
    // only the refusal sound plays. A number outside 0 to 10 does nothing.
    void GetAchieveRewardBtn(int num);
    // Hold-to-repeat of the claim buttons: press, timer, release, per-frame repeat.
    void IsAchieveBtnDownBtn(int num);
    void IsAchieveBtnDownTrue();
    void IsAchieveBtnUp();
    void UpdateAchieveContinue();
    // Rebuilds titles, progress texts and button faces from the profile.
    void UpdatePanel();

    // Whether track num can be claimed now (false for a number outside 0 to 10).
    static bool IsClaimable(int num);
    static std::array<bool, kTrackCount> ClaimableTracks();   // IsClaimable of each track
    // Whether any track can be claimed: the attention icon's test.
    static bool AnyClaimable();
    // Gems a claim on track num pays.
    int RewardOf(int num) const;
    // The threshold of track num after one claim from `threshold`.
    static int NextThreshold(int num, int threshold);
    // Title and progress line of track num as the panel shows them.
    static std::string TitleText(int num);
    static std::string ProgressText(int num);

    // --- State ---------------------------------------------------------------------------
    int rewardGem = 3;                                  // gems of every track but 7 and 10
    std::array<bool, kTrackCount> isAchieveBtnDown{};   // hold flag per claim button
    int achieveBtnNum = 0;                              // track of the claim button being held

    panel::ButtonFace BtnWhite = panel::kBtnWhite, BtnRed = panel::kBtnRed, BtnYellow = panel::kBtnYellow,
                      BtnBlue{"BtnBlue", Color::Hex(0x4C8DF6)};

    // --- Scene objects (set with the screen), one per track ------------------------------
    Node* AchievePanel = nullptr;   // the sheet, shown when no panel switch exists
    std::array<Node*, kTrackCount> NameText{}, InfoText{}, BtnText{}, BtnImage{};

private:
    bool IsPanelShown() const;
    void SetButtonLabels();

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(AchieveManager) {
        EDGEBALL_OPERATION(GetAchieveRewardBtn);
        EDGEBALL_OPERATION(IsAchieveBtnDownBtn);
        EDGEBALL_OPERATION(IsAchieveBtnUp);
        EDGEBALL_OPERATION(UpdatePanel);
        EDGEBALL_FIELD(rewardGem);
        EDGEBALL_FIELD(isAchieveBtnDown);
        EDGEBALL_FIELD(achieveBtnNum);
        EDGEBALL_FIELD_AS(claimable, owner.ClaimableTracks());
    }
};

}  // namespace edgeball
