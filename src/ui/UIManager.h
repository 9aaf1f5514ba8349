#pragma once
// The heads-up display of the main scene: the match score bar, the result and deuce texts,
// the coach comment and the tip line. Other screens add their blocks below.
#include <array>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Components.h"
#include "text/UnitNumber.h"

namespace edgeball {

class UIManager : public Behaviour {
public:
    static UIManager* instance;

    explicit UIManager(World& world);
    ~UIManager() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void DumpFields(nlohmann::json& fields) const override;

    // ===== Numbers ======================================================================
    // A "{0:#0}" digit text in unit form, with the units of the profile's language.
    std::string ChangeNumber(const std::string& numberToChange);
    UnitList unit{};                      // the units of the last ChangeNumber call

    // ===== Match frame: score bar, result, deuce and game point ======================
    Node* PlayerScoreText = nullptr;      // plain integer scores of the match HUD
    Node* OpponentScoreText = nullptr;
    Node* PlayerNameText = nullptr;
    Node* OpponentNameText = nullptr;
    // The match result line; not empty exactly while a finished match waits to return
    // to the lobby. Never null: points at the scene's text or at a private fallback.
    UIText* ResultText = nullptr;
    Node* DeuceTextObj = nullptr;
    Node* GamePointTextObj = nullptr;
    Node* StartTextObj = nullptr;
    Node* AutoBtnText = nullptr;
    bool isTipTextOn = false;             // a tip may be shown at the next rally reset
    bool isFever = false;                 // fever mode is on
    std::array<int, 6> lvTemp{};          // hit-kind levels before the last match

    // Names, scores of the match HUD (once per frame while MatchUI is shown).
    void UpdateScore();
    // Coach comment after a point of a match (0 or outside a match: nothing).
    void CoachTipOn(int num);
    // Tip line of free training.
    void TipTextUpdate();
    // Places the bottom buttons for banner or no banner.
    void UpdateBannerPos();
    Node* CoachTip = nullptr;
    Node* CoachTipText = nullptr;
    Node* TipText = nullptr;
    int lastCoachTip = 0;                 // the last comment kind shown (for the dump)

    // ===== Fever (UIManagerFever.cpp) ==================================================
    // Fills the gauge by one at a legal hit of the player (not in fever, not in the tutorial).
    void FeverCountAdd();
    // Starts the fever routine: drains and blinks every 0.05 s for as long as the scene lives.
    void FeverModeOn();
    // One step of the fever routine (drain, blink, end when empty).
    void FeverStep();
    // Ends fever mode; the gauge keeps its level.
    void FeverModeOff();
    // Whether the player's returns cost no HP, skip the nerves check and lose no mental.
    bool FeverProtects() const { return isFever; }
    float feverBuff = 1.0f;               // the player's strength factor: 2 in fever mode
    static constexpr float kFeverStep = 0.05f;  // seconds between fever routine steps
    UIImage* FeverSliderColor = nullptr;  // fill of the fever gauge (red outside fever)
    UIImage* HpSliderColor = nullptr;     // fill of the HP gauge
    UIImage* MentalSliderColor = nullptr; // fill of the mental gauge
    Color HpSliderOriginalColor = Color::Hex(0x44CC44);      // usual HP fill colour
    Color MentalSliderOriginalColor = Color::Hex(0x3A8DDE);  // usual mental fill colour
    static constexpr Color kFeverRed{1.0f, 0.0f, 0.0f, 1.0f};  // the fever fill outside fever
    Color feverFillColor = kFeverRed;     // fill colours when the scene has no gauges
    Color hpFillColor = HpSliderOriginalColor;
    Color mentalFillColor = MentalSliderOriginalColor;

    // ===== Match result (UIManagerMatchResult.cpp) =====================================
    Node* MatchResultPanel = nullptr;     // the result panel (built on first use if the scene has none)
    Node* GetRewardBtn = nullptr;         // takes the plain reward
    Node* AdsBtn = nullptr;               // takes the reward through a rewarded video
    Node* OkBtn = nullptr;                // closes the panel after a give-up
    UIText* RewardInfoText = nullptr;     // outcome, gold and experience per hit kind
    UIText* GetRewardBtnText = nullptr;
    UIText* AdsBtnText = nullptr;
    UIText* OkBtnText = nullptr;
    double goldReward = 0.0;              // gold offered for a won match
    std::array<double, 6> matchBasicExp{};  // win bonus per hit kind against the newest opponent
    float lvUpMessageLock = 0.0f;         // seconds the level-up message stays held back
    bool isAdsRewardPending = false;      // a rewarded video for the match reward was asked for
    // Opens the match result panel and fills it from BallControll.matchResult, or closes it.
    void MatchResultPanelOnOff();
    // Takes the plain reward (a win pays once; a loss or give-up pays nothing), back to the lobby.
    void GetReward();
    // Asks for a rewarded video for the larger reward.
    void GetAdsReward();
    // The video was watched to the end: a win pays five times, a loss keeps its experience.
    void AdsRewardResult();
    // Pays gold (won matches) and match experience, both times num.
    void RewardFun(int num);
    // Whether the result panel is shown.
    bool IsMatchResultPanelShown() const;
    // Gold a won match pays: the gold-for-gems exchange value.
    static double MatchGoldReward();
    // Registers the result panel's controls (GetReward, GetAdsReward, and AdsRewardResult as
    // the stand-in for a completed video); they act only while the panel is shown.
    void BindMatchResultOperations();

private:
    UIText fallbackResultText;
};

}  // namespace edgeball
