#pragma once
// The gacha (panel 4): draws of 1, 11 or 55 items of one kind for gems, with grades from a
// fixed seven-step distribution that climbs with the gacha level; the level itself rises
// with the number of items ever drawn for gems. Auto mode repeats the last draw every 1.2
// seconds until it is switched off or gems run out. Each kind can be drawn once for free by
// watching a rewarded video, with a ten-minute cool-down per kind.
//
// Gacha kinds are item kinds + 1: 1 racket, 2 costume, 3 shoes, 4 coach. A paid draw's code
// packs kind x 100 + size (101, 111, 155, 201 ... 455). Shoes and coach keep grades D to L
// only: a card drawn above L is stored, shown and compared as an L.
#include <array>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"
#include "platform/runtime/World.h"
#include "ui/PanelKit.h"
#include "ui/PanelNumber.h"

namespace edgeball {

class GachaParticleManager;

class GachaManager : public Behaviour, public SingleInstance<GachaManager> {
public:
    static constexpr int kGachaPanel = edgeball::kGachaPanel;   // panel number of the panel switch
    static constexpr int kKindCount = 4;
    static constexpr int kLevelCount = 9;
    static constexpr int kGradeCount = 19;
    static constexpr int kSteps = 7;            // grades reachable at one level
    static constexpr int kFirstAdsKind = 7;     // reward kinds 7 to 10: free draw of kind 1 to 4
    static constexpr float kOpenSeconds = 1.2f; // a result stays locked this long after a draw

    explicit GachaManager(World& world);
    ~GachaManager() override;

    // Costs, thresholds, slider position, panel texts, level, button faces, cool-down routine.
    void Start() override;
    // While the gacha panel is open: UpdatePanel and UpdateAutoGachaCheck; always UpdateLvSlider.
    void Update() override;
    void OnDestroy() override;

    // --- Draws -------------------------------------------------------------------------
    // A paid draw, code = kind x 100 + size. Refused (nothing spent or drawn) after a failed
    // gem check, for a kind outside 1 to 4 or a size other than 1, 11, 55 (refusal sound), and
    // with too few gems (message 2).
    void GachaBtn(int gachaNum);
    // A paid draw of size gachaNum of kind 1 (racket), 2 (costume), 3 (shoes), 4 (coach); any
    // size other than 1, 11, 55 is refused.
    void GachaHairBtn(int gachaNum);
    void GachaShirtBtn(int gachaNum);
    void GachaPantsBtn(int gachaNum);
    void GachaShoseBtn(int gachaNum);
    // Draws again with size gachaNum (1, 11, 55) of the last kind, unless a result is still locked.
    void ReBtn(int gachaNum);
    // Draws n cards of gachaKind at the level before the draw, saves each card at once and
    // shows the result panel for n; the level is updated after the whole draw.
    void GachaFun(int n);
    // The grade of a draw r (1 to 1000) at a gacha level (1 to 9): level - 1 plus the step.
    static int DrawGrade(int level, int r);
    // Ends the result lock; in auto mode starts the same paid draw again.
    void IsGachaOpenFalse();
    // Toggles auto mode.
    void GachaAutoBtn();
    // Closes the results (clears auto mode); refused while the result is locked.
    void GachaResultPanelOff();

    // --- Free draw by rewarded video -----------------------------------------------------
    // Asks for a video for the free draw of reward kind adsKind (7 to 10); refused during
    // that kind's cool-down.
    void AdsGachaBtn(int adsKind);
    // The free card: one draw of gachaKind, no gems taken, nothing added to gachaSum.
    void AdsGachaResult();
    // A video of reward kind adsKind (7 to 10) was watched to its end: that kind's cool-down,
    // then its free card. Called by the ad reward dispatcher; other kinds do nothing.
    void AdsVideoCompleted(int adsKind);

    // --- Level and panels -------------------------------------------------------------------
    void GachaLvSumSetting();
    // Level from DataCtrl.gachaSum, written to DataCtrl.gachaLv.
    void UpdateGachaLv();
    // The level for a gachaSum: smallest i in 1..8 with sum < gachaLvSum[i], else 9.
    static int LevelFor(int gachaSum);
    // The saved level, kept within 1 to 9.
    int GachaLevel() const;
    // Opens or closes the probability panel.
    void GachaProbabilityPanelOnOff();
    // The probability panel's text for a level.
    std::string ProbabilityText(int level);
    // The slider at its start position while a result or the probability panel is shown,
    // otherwise at the panel's anchor.
    void LvSliderPosUpdate();
    void UpdateLvSlider();
    // The fixed texts of the panel; also run after a language change.
    void UpdateGachaPanelText();
    // Button faces, ad cool-downs and redraw buttons from the gems held.
    void UpdatePanel();
    void UpdateAutoGachaCheck();
    // The saved cool-down of a gacha kind (1 to 4), in seconds.
    int AdsCoolTime(int kind) const;
    void SetAdsCoolTime(int kind, int seconds);
    // "m:ss" of a cool-down.
    static std::string CoolTimeText(int seconds);
    // The panel name of a gacha kind.
    static std::string KindName(int kind);
    bool IsGachaPanelOpen() const;

    // --- State -------------------------------------------------------------------------------
    int gachaCostBasic = 10;
    int gachaCost = 0;
    int gachaKind = 1;
    int luckyKind = 0;
    int gachaNumForParticle = 0;
    int gachaNumForRe = 0;
    bool isParticle = false;
    bool isGachaOpen = false;
    bool isGachaAuto = false;
    int adsGachaMaxCoolTime = 600;
    int pendingAdsKind = 0;               // the video asked for and not yet completed, 0 for none
    int drawSerial = 0;                   // draws since the scene started; result cards replay on a change
    std::array<int, kLevelCount> gachaLvSum{};
    std::array<std::string, kGradeCount> grade;   // slots 0 to 6: the grades of the shown level
    panel::ButtonFace OnImage = panel::kBtnWhite;
    panel::ButtonFace OffImage = panel::kBtnRed;
    Vec2 LvSliderOriginalPos;
    float lvSliderMaxValue = 100.0f;      // the slider's range and value, in items drawn
    float lvSliderValue = 0.0f;

    // --- Scene objects -------------------------------------------------------------------------
    Node* GachaPanel = nullptr;           // the sheet (panel 4)
    using PerKind = std::array<Node*, kKindCount>;
    PerKind GachaNameText{}, GachaAdsInfoText{}, Gacha1InfoText{}, Gacha11InfoText{}, Gacha55InfoText{},
        GachaAdsBtnText{}, Gacha1BtnText{}, Gacha11BtnText{}, Gacha55BtnText{}, GachaAdsBtnImage{},
        Gacha1BtnImage{}, Gacha11BtnImage{}, Gacha55BtnImage{}, GachaAdsImageObj{};
    Node *Gacha1ReBtnImage = nullptr, *Gacha11ReBtnImage = nullptr, *Gacha55ReBtnImage = nullptr;
    Node *Gacha1ReBtnText = nullptr, *Gacha11ReBtnText = nullptr, *Gacha55ReBtnText = nullptr;
    Node *Gacha1OkBtnText = nullptr, *Gacha11OkBtnText = nullptr, *Gacha55OkBtnText = nullptr;
    Node* GachaResultPanel = nullptr;
    Node *Gacha1ResultPanel = nullptr, *Gacha11ResultPanel = nullptr, *Gacha55ResultPanel = nullptr;
    Node *Gacha1ResultImage = nullptr, *Gacha1BgImage = nullptr, *Gacha1ResultGradeText = nullptr;
    GachaParticleManager* Gacha1Particle = nullptr;
    std::array<Node*, 11> Gacha11ResultImage{}, Gacha11BgImage{}, Gacha11ResultGradeText{};
    std::array<GachaParticleManager*, 11> Gacha11Particle{};
    std::array<Node*, 55> Gacha55ResultImage{}, Gacha55BgImage{}, Gacha55ResultGradeText{};
    std::array<GachaParticleManager*, 55> Gacha55Particle{};
    std::array<Node*, 3> AutoGachaCheckImage{}, GachaAutoText{};   // one per result panel: 1, 11, 55
    Node* GachaProbabilityPanel = nullptr;
    Node *GachaProbabilityInfoText01 = nullptr, *GachaProbabilityInfoText02 = nullptr;
    Node* GachaProbabilityPanelOffBtn = nullptr;       // its label
    Node* GachaProbabilityPanelTabBtnText = nullptr;
    Node* LvSliderObj = nullptr;
    Node *LvSlider = nullptr, *CurrentLvText = nullptr, *NextLvText = nullptr;
    Node* LvSliderPanelPos = nullptr;
    World::Template Particle_Big, Particle_Medium, Particle_Small;

private:
    struct Card {
        Node *image = nullptr, *bg = nullptr, *gradeText = nullptr;
        GachaParticleManager* particle = nullptr;
    };
    Card CardOf(int n, int j) const;
    Node* ResultPanelFor(int n) const;
    int DrawCard();
    void ShowCard(int n, int j, int g);
    static int CostFor(int n);   // items paid for in a draw of n
    bool PaidDrawAllowed();
    void KindDraw(int kind, int gachaNum);
    void AdsCoolTimeStep();

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(GachaManager) {
        EDGEBALL_OPERATION(GachaBtn);
        EDGEBALL_OPERATION(GachaHairBtn);
        EDGEBALL_OPERATION(GachaShirtBtn);
        EDGEBALL_OPERATION(GachaPantsBtn);
        EDGEBALL_OPERATION(GachaShoseBtn);
        EDGEBALL_OPERATION(ReBtn);
        EDGEBALL_OPERATION(GachaAutoBtn);
        EDGEBALL_OPERATION(GachaResultPanelOff);
        EDGEBALL_OPERATION(GachaProbabilityPanelOnOff);
        EDGEBALL_OPERATION(AdsGachaBtn);
        EDGEBALL_OPERATION(UpdateGachaPanelText);
        EDGEBALL_OPERATION(LvSliderPosUpdate);
        EDGEBALL_FIELD(gachaKind);
        EDGEBALL_FIELD(gachaCost);
        EDGEBALL_FIELD(luckyKind);
        EDGEBALL_FIELD(gachaNumForRe);
        EDGEBALL_FIELD(isGachaOpen);
        EDGEBALL_FIELD(isGachaAuto);
        EDGEBALL_FIELD(pendingAdsKind);
        EDGEBALL_FIELD(lvSliderValue);
        EDGEBALL_FIELD(lvSliderMaxValue);
        EDGEBALL_FIELD(gachaCostBasic);
        EDGEBALL_FIELD(adsGachaMaxCoolTime);
        EDGEBALL_FIELD(gachaLvSum);
        EDGEBALL_FIELD(grade);
        EDGEBALL_FIELD(isParticle);
        EDGEBALL_FIELD(gachaNumForParticle);
        EDGEBALL_FIELD_READ(Gacha1ResultGradeText, DumpText);
        EDGEBALL_FIELD_READ(Gacha11ResultGradeText, DumpText);
        EDGEBALL_FIELD_READ(Gacha55ResultGradeText, DumpText);
        EDGEBALL_FIELD(LvSliderOriginalPos);
    }
};

}  // namespace edgeball
