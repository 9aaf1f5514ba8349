#pragma once
// The heads-up display of the main scene: gold and gem counters, the auto-play timer, the
// HP, mental and fever gauges, the training bars, the match score bar, the button labels,
// the challenge cool-down, the coach comment, the tip line, the level-up summary and the
// review request. It rebuilds its texts from the profile every frame. Fever and the match
// result have their own blocks below.
#include <array>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Components.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"
#include "text/UnitNumber.h"
#include "ui/PanelKit.h"

namespace edgeball {

class UIManager : public Behaviour, public SingleInstance<UIManager> {
public:
    explicit UIManager(World& world);
    ~UIManager() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ===== Numbers ======================================================================
    // A "{0:#0}" digit text in unit form, with the units of the profile's language.
    std::string ChangeNumber(const std::string& numberToChange);
    // An amount in unit form (the profile's language).
    std::string Amount(double value);
    UnitList unit{};                      // the units of the last ChangeNumber call

    // ===== HUD operations (UIManagerHud.cpp) ===========================================
    // Sets every button label; the challenge label only while no cool-down runs.
    void UpdateBtn();
    // The language changed: the labels again.
    void UpdateText();
    // Places the bottom rows, the panel area and the coach bubble for banner or no banner.
    void UpdateBannerPos();
    // Shows the main buttons once the tutorial is over (serveLv >= the tutorial level).
    void IconsOn();
    // Gauges and their numbers.
    void UpdateSlider();
    // Training bars and recovery buttons (lobby).
    void UpdateExpSlider();
    // Gold, gems and the auto-play timer.
    void UpperUiTextUpdate();
    // The double-speed button's state line ("On" or "Off") and face.
    void TimeScaleStateUpdate();
    // Names, flags and scores of the match HUD (once per frame while MatchUI is shown).
    void UpdateScore();
    // Fades the training reward numbers (outside a match).
    void GoldExpTextDisAppear();
    // Fills a training reward number and makes it opaque; it then fades by itself.
    static void ShowRewardNumber(Node* rewardText, const std::string& text);
    // Coach comment after a point of a match (0 or outside a match: nothing).
    void CoachTipOn(int num);
    // Tip line of free training.
    void TipTextUpdate();
    // One tick of the challenge cool-down (the routine runs it every second).
    void ChallengeCoolDownStep();
    // Opens the level-up summary and fills it, or closes it (then maybe the review request).
    void LvUpInfoPanelOnOff();
    void UpdateLvUpInfoPanelText();
    // Opens or closes the one-time review request.
    void ReviewRequestPanelOnOff();
    // Opens the game's store page in the browser (https only), then closes the request.
    void GoToReviewBtn();
    // Leaves a finished match: the rally reset, then the match result panel.
    void OutBtn();

    // ===== Layout =====================================================================
    Node* ScreenClickBtn = nullptr;       // the whole-screen tap area
    Node* TempBanner = nullptr;           // stands where the ad banner sits
    Node* BottomBtnsPos = nullptr;        // the lobby's bottom rows
    Node* PanelPos = nullptr;             // the panel area (parent of the lobby panels)
    // Nodes of the bottom of the screen that move with the bottom rows (match row, play controls).
    std::vector<Node*> BottomFollowers;
    Vec2 BottomBtnsOriginalPos, BottomeBtnsBannerRemovedPos;   // screen positions
    Vec2 PanelOriginalPos, PanelBannerRemovedPos;
    Vec2 CoachTipOrigianlPos, CoachTipBannerRemovePos;
    std::vector<Vec2> BottomFollowersOriginalPos;
    float bannerHeight = 0.0f;            // how far the bottom moves down without a banner

    // ===== Upper texts and score bar ==================================================
    Node* LvText = nullptr;
    Node* GoldText = nullptr;
    Node* GemText = nullptr;
    Node* AutoBtnText = nullptr;
    Node* TimeScaleStateText = nullptr;   // "On" or "Off" under the double-speed label
    Node* PlayerNameText = nullptr;
    Node* OpponentNameText = nullptr;
    Node* PlayerScoreText = nullptr;      // plain integer scores of the match HUD
    Node* OpponentScoreText = nullptr;
    // The match result line; not empty exactly while a finished match waits to return
    // to the lobby. Never null: points at the scene's text or at a private fallback.
    UIText* ResultText = nullptr;
    Node* PlayerFlagImage = nullptr;
    Node* OpponentFlagImage = nullptr;
    std::vector<std::string> FlagSprite;  // flag pictures (at least 10)

    // ===== Gauges (a gauge is an image whose fill amount shows value / maximum) ========
    Node* OpponentHpSliderObj = nullptr;  // shown only in a match
    Node* OpponentMentalSliderObj = nullptr;
    Node* FeverSlider = nullptr;
    Node* PlayerHpSlider = nullptr;
    Node* OpponentHpSlider = nullptr;
    Node* PlayerMentalSlider = nullptr;
    Node* OpponentMentalSlider = nullptr;
    Node* PlayerHpText = nullptr;
    Node* PlayerMentalText = nullptr;
    Node* OpponentHpText = nullptr;
    Node* OpponentMentalText = nullptr;

    // ===== Training bars ==============================================================
    Node* FreeTraningSlider = nullptr;    // the six bars of free training
    Node* TraningSlider = nullptr;        // the single bar of one hit kind
    Node* TrainingExpSlider = nullptr;
    Node* TrainingKindText = nullptr;
    Node* TrainingExpText = nullptr;
    Node* TrainingExpRewardText = nullptr;
    Node* TrainingGoldRewardText = nullptr;
    std::array<Node*, 6> ExpSlider{}, ExpNameText{}, ExpLvText{}, ExpRewardText{};
    Color ExpOriginalColor{0.0f, 232.0f / 255.0f, 1.0f, 1.0f};
    Color ExpMaxLvColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    UIImage* TrainingExpSliderFillImage = nullptr;
    std::array<UIImage*, 6> FreeTrainingExpSliderFillImage{};

    // ===== Buttons ====================================================================
    std::array<Node*, 16> BtnText{};      // labels of the main buttons
    panel::ButtonFace BtnWhite = panel::kBtnWhite, BtnBlue{"BtnBlue", Color::Hex(0x4C8DF6)},
                      BtnRed = panel::kBtnRed, BtnGreen = panel::kBtnGreen, BtnYellow = panel::kBtnYellow,
                      BtnPurple{"BtnPurple", Color::Hex(0x9B6BDF)};
    Node* DeuceTextObj = nullptr;
    Node* GamePointTextObj = nullptr;
    Node* StartTextObj = nullptr;
    Node* BottomBtns = nullptr;           // the row of panel tabs
    Node* AchieveBtn = nullptr;
    Node* DailyRewardBtn = nullptr;
    Node* AdsPanelBtn = nullptr;
    Node* ChallegeBtn = nullptr;
    Node* GachaBtn = nullptr;
    Node* GoldShopBtn = nullptr;
    Node* GemShopBtn = nullptr;
    Node* HelpBtn = nullptr;
    static constexpr const char* kChallengeRoutine = "ChallengeCoolDown";
    static constexpr int kCounterFontSize = 34;   // gold and gems, smaller when the amount is long

    // ===== Coach comment and tip line =================================================
    Node* CoachTip = nullptr;             // the comment bubble
    Node* CoachTipText = nullptr;
    Node* CoachTipImage = nullptr;        // the equipped coach's picture
    std::vector<std::string> CoachSprite; // coach pictures by grade
    int lastCoachTip = 0;                 // the last comment kind shown (for the dump)
    Node* TipText = nullptr;
    Animator* TipTextPop = nullptr;       // takes the trigger "TipTextOn"
    bool isTipTextOn = false;             // a tip may be shown at the next rally reset

    // ===== Recovery buttons ===========================================================
    Node* RecoverHpBtn = nullptr;
    Node* RecoverMentalBtn = nullptr;
    Node* RecoverHpNumText = nullptr;
    Node* RecoverMentalNumText = nullptr;

    // ===== Level-up summary and review request ========================================
    Node* LvUpInfoPanel = nullptr;
    Node* ReviewRequestPanel = nullptr;
    Node* LvUpInfoNameText = nullptr;
    Node* LvUpInfoText = nullptr;
    Node* LvUpInfoOkBtnText = nullptr;
    Node* ReviewRequestText = nullptr;
    Node* ReviewBtnText = nullptr;
    Node* CancleBtnText = nullptr;
    std::array<int, 6> playerLv{};        // hit-kind levels after the last match
    std::array<int, 6> lvTemp{};          // hit-kind levels before the last match
    std::array<std::string, 6> lvUpValue; // level-gain markup per hit kind
    std::string lastOpenedStorePage;      // the address GoToReviewBtn handed to the browser

    bool isFever = false;                 // fever mode is on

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
    Node* GiveUpBtn = nullptr;            // the match HUD's give-up control, hidden once the match is decided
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

private:
    UIText fallbackResultText;
    // Start-up steps of the HUD (UIManagerHud.cpp).
    void RecordLayout();
    void PaintExpFills();
    void SetMatchTexts();
    void UpdateKindBar(int kind);
    void UpdateFreeBars();
    void UpdateRecoveryButtons();

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(UIManager) {
        EDGEBALL_OPERATION(MatchResultPanelOnOff);
        EDGEBALL_OPERATION(UpdateText);
        EDGEBALL_OPERATION(LvUpInfoPanelOnOff);
        EDGEBALL_OPERATION(ReviewRequestPanelOnOff);
        EDGEBALL_OPERATION(GoToReviewBtn);
        EDGEBALL_OPERATION(OutBtn);
        EDGEBALL_OPERATION_IF(GetReward, IsMatchResultPanelShown);
        EDGEBALL_OPERATION_IF(GetAdsReward, IsMatchResultPanelShown);
        EDGEBALL_FIELD_AS(ResultText, owner.ResultText ? owner.ResultText->text : std::string());
        EDGEBALL_FIELD(isTipTextOn);
        EDGEBALL_FIELD(isFever);
        EDGEBALL_FIELD(feverBuff);
        EDGEBALL_FIELD(lvTemp);
        EDGEBALL_FIELD(playerLv);
        EDGEBALL_FIELD(lastCoachTip);
        EDGEBALL_FIELD(lvUpMessageLock);
        EDGEBALL_FIELD(lastOpenedStorePage);
        EDGEBALL_FIELD_READ(DeuceTextObj, DumpShown);
        EDGEBALL_FIELD_READ(GamePointTextObj, DumpShown);
        EDGEBALL_FIELD(goldReward);
        EDGEBALL_FIELD(matchBasicExp);
        EDGEBALL_FIELD(unit);
        EDGEBALL_FIELD(ExpOriginalColor);
        EDGEBALL_FIELD(ExpMaxLvColor);
        EDGEBALL_FIELD(lvUpValue);
    }
};

}  // namespace edgeball
