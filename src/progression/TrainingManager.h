#pragma once
// Training of the six hit kinds (0 Serve, 1 Block, 2 Cut, 3 Stroke, 4 Drive, 5 Smash):
// the level curve, experience with level-ups, lobby and match rewards per hit, gold
// training with hold-to-repeat, attack levels and the training mode.
#include <array>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "progression/TrainingMode.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

class TrainingManager : public Behaviour, public SingleInstance<TrainingManager> {
public:
    static constexpr int kHitKindCount = edgeball::kHitKindCount;
    static constexpr int kFreeTraining = edgeball::kFreeTraining;   // training mode that trains every kind
    static constexpr int kMaxLv = 999;           // highest level (size of lvExp minus one)
    static constexpr float kHoldDelay = 0.2f;    // seconds before a held button repeats

    explicit TrainingManager(World& world);
    ~TrainingManager() override;

    void Start() override;
    // ExpIncrease every frame; panel refresh and hold-to-repeat while the training panel is open.
    void Update() override;
    void OnDestroy() override;

    // --- Operations ------------------------------------------------------------------
    // Fills the level curve: lvExp[L] = experience needed to complete level L.
    void LvExpSetting();
    // Reward of one player hit: lobby gold and experience, or match experience.
    void GetExp();
    // Moves each kind's bar a fifth of the way to its target and performs level-ups.
    void ExpIncrease();
    // Loads level and experience of one kind from the profile into currentLv/currentExp.
    void GetExpLv(int kind);
    // Saves currentExp and currentLv of one kind.
    void SetExpLv(int kind);
    // For every kind: GetExpLv, then destiExp = currentExp.
    void DestiExpSetting();
    // The one way experience is added: raises the target and records the overflow.
    void CreditExp(int kind, double amount);
    // Recomputes playerLv and the gold-training costs traning1Cost.
    void CostUpdate();
    // One gold-training purchase for kind num.
    void PurchaseTraning1Btn(int num);
    // Credits the experience bought by gold training.
    void Traning1GetExp(int kind);
    // Load / save all six attack levels and costs.
    void GetAttackLvCost();
    void SetAttackLvCost();
    // Buys one attack level of kind num.
    void PurchaseTraning1BtnX(int num);
    // Changes the training mode (0 to 5 one kind, 6 free training).
    void SelectTraining(int num);
    // Hold-to-repeat of the gold-training buttons: press, timer, release, per-frame repeat.
    void IsTrainBtnDownBtn(int num);
    void IsTrainBtnDownTrue();
    void IsTrainBtnUp();
    void UpdateTrainContinue();
    // Display names of the kinds and of the lob, from the localization table.
    void HitKindNameSetting();
    // The training text pop: a new text when one is given, then the trigger "TextPop".
    void TextPopOn(const std::string* text);
    // Bar maxima from the saved levels (the training panel's bars).
    void SliderSetting();
    // Refresh of the training panel: locks, titles, bars, mode buttons, gold-training prices.
    void UpdatePanel();

    // Whether kind `kind` is open in the opening chain (Stroke, Block, Cut, Drive, Smash, Serve);
    // kind 6 (free training) opens with Serve.
    bool IsKindOpen(int kind) const;
    bool IsGoldTrainingOpen() const { return IsKindOpen(kFreeTraining); }  // opens with Serve
    // The level at which the next kind of the chain opens.
    static int TutorialMaxLv();
    // Experience multiplier of the equipped racket (expBuff + duplicate bonus, single precision).
    static float RacketExpFactor();
    // Gold multiplier of the equipped costume.
    static float CostumeGoldFactor();

    // --- State -----------------------------------------------------------------------
    std::vector<double> lvExp;                  // 1000 entries: experience to complete level L
    std::array<int, kHitKindCount> currentLv{};       // level per kind, from the profile
    std::array<double, kHitKindCount> currentExp{};   // shown and saved experience per kind
    std::array<double, kHitKindCount> destiExp{};     // target experience after pending gains
    std::array<double, kHitKindCount> destiExp02{};   // overflow carried into the next level
    std::array<double, kHitKindCount> matchExp{};     // experience collected in this match
    std::array<double, kHitKindCount> matchExpTemp{}; // scratch value of one match hit
    std::array<double, kHitKindCount> playerLv{};     // levels as doubles, for the costs
    std::array<double, kHitKindCount> traning1Cost{}; // gold cost of one gold training
    std::array<int, kHitKindCount> attackLv{};        // attack levels (working copy)
    std::array<double, kHitKindCount> attackCost{};   // cost of the next attack level
    double gold = 0.0;           // gold of the last counted lobby hit
    double exp = 0.0;            // experience of the last counted lobby hit
    double lvTemp = 0.0;         // level used for the last lobby reward
    double traning1Exp = 0.0;    // experience of the last gold-training purchase
    int lvUpKind = 0;            // kind that levelled up last (level-up message)
    int manualControlRewardBuff = 3;  // reward factor for swipe control
    std::array<bool, kHitKindCount> isTrainBtnDown{};  // hold flag per gold-training button
    int trainBtnNum = 0;         // kind of the gold-training button being held
    std::array<std::string, kHitKindCount> HitKindName;  // display names (texts 12 to 17)
    std::string LobingString;    // name shown for a lob (text 155)
    std::array<float, kHitKindCount> expSliderMax{};  // bar maxima set by SliderSetting

    // Last reward texts shown on the main screen ("+" and the amount in unit form).
    std::string goldPopText;                            // gold of the last lobby hit
    std::string trainingExpPopText;                     // experience, training mode 0 to 5
    std::array<std::string, kHitKindCount> kindExpPopText;  // experience per kind, free training
    bool isTrainingPanelOpen = true;   // training panel shown; the panel switch clears it while hidden
    Node* TextPop = nullptr;     // the training text pop (scene): its animator takes "TextPop"
    Node* TextPopText = nullptr; // the text the pop shows (scene)

    // --- Training panel (TrainingPanel.cpp; screen objects set with the scene) ---------
    // Rows in hit-kind order; entry 6 of the seven-entry lists is the free-training row.
    std::array<Node*, kHitKindCount + 1> NameText{};    // row titles
    std::array<Node*, kHitKindCount> ExpText{};         // experience and requirement
    std::array<Node*, kHitKindCount> ExpSlider{};       // bars; their fill takes the top-level colour
    std::array<Node*, kHitKindCount + 1> BtnText{}, BtnImage{};  // training-mode buttons
    std::array<Node*, kHitKindCount> Training1BtnCostText{}, Training1BtnImage{}, TrainingGoldBtn{};
    std::array<Node*, kHitKindCount> LockImage{}, LockText{};    // lock covers over the rows
    std::array<Node*, kHitKindCount> AttackBtn{}, AttackBtnText{}, AttackBtnCostText{};  // attack upgrades
    Node* FreeTrainingFrame = nullptr;                  // the free-training row

private:
    void ShowExpPop(int kind, double amount);
    void LevelUp(int kind);

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(TrainingManager) {
        EDGEBALL_OPERATION_IF(PurchaseTraning1Btn, IsGoldTrainingOpen);
        EDGEBALL_OPERATION(PurchaseTraning1BtnX);
        EDGEBALL_OPERATION_IF(SelectTraining, IsKindOpen);
        EDGEBALL_OPERATION_IF(IsTrainBtnDownBtn, IsGoldTrainingOpen);
        EDGEBALL_OPERATION(IsTrainBtnUp);
        EDGEBALL_OPERATION(DestiExpSetting);
        EDGEBALL_OPERATION(CostUpdate);
        EDGEBALL_OPERATION(GetAttackLvCost);
        EDGEBALL_OPERATION(SliderSetting);
        EDGEBALL_OPERATION(HitKindNameSetting);
        EDGEBALL_FIELD(lvExp);
        EDGEBALL_FIELD(currentLv);
        EDGEBALL_FIELD(currentExp);
        EDGEBALL_FIELD(destiExp);
        EDGEBALL_FIELD(destiExp02);
        EDGEBALL_FIELD(matchExp);
        EDGEBALL_FIELD(matchExpTemp);
        EDGEBALL_FIELD(playerLv);
        EDGEBALL_FIELD(traning1Cost);
        EDGEBALL_FIELD(attackLv);
        EDGEBALL_FIELD(attackCost);
        EDGEBALL_FIELD(gold);
        EDGEBALL_FIELD(exp);
        EDGEBALL_FIELD(lvTemp);
        EDGEBALL_FIELD(traning1Exp);
        EDGEBALL_FIELD(lvUpKind);
        EDGEBALL_FIELD(manualControlRewardBuff);
        EDGEBALL_FIELD(isTrainBtnDown);
        EDGEBALL_FIELD(trainBtnNum);
        EDGEBALL_FIELD(HitKindName);
        EDGEBALL_FIELD(LobingString);
        EDGEBALL_FIELD(goldPopText);
        EDGEBALL_FIELD(trainingExpPopText);
        EDGEBALL_FIELD(kindExpPopText);
        EDGEBALL_FIELD(isTrainingPanelOpen);
    }
};

}  // namespace edgeball
