#pragma once
// The ladder of 60 opponents in six stages of ten: generated levels, HP and mental, names,
// the opponent panel (stage tabs and slots) and the frames of the figure across the table.
#include <array>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"
#include "progression/FigureParts.h"

namespace edgeball {

class OpponentManager : public Behaviour, public SingleInstance<OpponentManager> {
public:
    static constexpr int kOpponentCount = 60;
    static constexpr int kStageCount = 6;
    static constexpr int kSlotsPerStage = 10;
    using PerOpponent = std::array<double, kOpponentCount>;

    explicit OpponentManager(World& world);
    ~OpponentManager() override;

    // Generates the ladder, names it, picks the stage of the current opponent, sets the figure.
    void Start() override;
    void OnDestroy() override;

    // Generates every opponent's six levels (random spread of +-5 %), HP and mental.
    void OpponentLvSetting();
    // Tab names and opponent names from the localization table.
    void UpdateText();
    // Refreshes tab visibility and the ten slots of CurrentStage.
    void UpdatePanel();
    // Stage tab num (0 to 5): stages 4 and 5 only in test mode (message 28).
    void ChangeStage(int num);
    // Slot num (1 to 10) of the shown stage: selects it and opens the challenge panel.
    void SelectOpponent(int num);
    // A tap on slot num: a locked slot's cover swallows it, an open one selects.
    void SlotBtn(int num);
    // Frames of the figure across the table (opponent in a match, coach in the lobby).
    void OpponentSpriteUpdate();
    // Frames of the challenge panel's preview figure.
    void OpponentDisplaySpriteUpdate();

    // The level of opponent index i in hit kind `kind` (0 Serve ... 5 Smash).
    double LvOf(int kind, int index) const;
    // Stage of opponent number n (1 to 60).
    static int StageOf(int n) { return (n - 1) / 10; }

    // --- Ladder (index n - 1) --------------------------------------------------------
    PerOpponent serveLv{}, blockLv{}, cutLv{}, strokeLv{}, driveLv{}, smashLv{};   // levels
    PerOpponent serveLvFix{}, blockLvFix{}, cutLvFix{}, strokeLvFix{}, driveLvFix{},
        smashLvFix{};                                      // base levels before the spread
    PerOpponent opponentMaxHp{};                           // HP of each opponent
    std::array<int, kOpponentCount> opponentMaxMental{};   // mental of each opponent
    std::array<std::string, kOpponentCount> OpponentName;  // display names
    int initLv = 5;                  // base level of opponent 1
    int CurrentStage = 0;            // stage shown in the panel
    int availableOpponent = kOpponentCount;

    // Growth factor of the base level within each stage.
    float amaturePow = 3.5f;
    float proPow = 2.299999952316284f;
    float aiPow = 1.5f;
    float heroPow = 1.7999999523162842f;
    float alienPow = 1.5f;
    float godPow = 1.5f;

    // --- Panel state (rebuilt by UpdatePanel) ------------------------------------------
    std::array<std::string, kStageCount> TabText;     // stage tab names
    std::array<bool, kStageCount> tabShown{};         // tab t shown when unlocked
    std::array<bool, kStageCount> tabSelected{};      // yellow tab of the shown stage
    std::array<std::string, kSlotsPerStage> InfoText; // opponent names of the slots
    std::array<std::string, kSlotsPerStage> BtnText;  // "challenge" / "selected" labels
    std::array<bool, kSlotsPerStage> slotSelected{};  // yellow button: the current opponent
    std::array<bool, kSlotsPerStage> slotLocked{};    // lock cover shown
    std::array<int, kSlotsPerStage> slotPortrait{};   // portrait index (opponent index)
    std::string OpponentSubInfoText;                  // extra line under the slots
    bool isChallengePanelRequested = false;           // a selection asked for the challenge panel

    // --- Panel screen objects (set with the scene; OpponentPanel.cpp) ------------------
    struct SlotScreen {
        Node *Btn = nullptr, *InfoText = nullptr, *BtnText = nullptr, *BtnImage = nullptr,
             *OpponentImage = nullptr, *OpponentBgImage = nullptr, *LockImage = nullptr, *ClearImage = nullptr;
    };
    std::array<SlotScreen, kSlotsPerStage> Slots{};
    std::array<Node*, kStageCount> TabBtn{}, TabBtnImage{}, TabBtnText{};
    Node* OpponentSubInfoTextObj = nullptr;
    Node* PanelRoot = nullptr;       // the panel's sheet: refreshed every frame while shown
    // While the panel is shown: UpdatePanel, then ShowPanel.
    void Update() override;
    // Writes the tabs and slots of the last UpdatePanel into the screen objects.
    void ShowPanel();

    // --- Figures ----------------------------------------------------------------------
    FigureFrames opponentFrames{};   // the figure across the table
    FigureFrames displayFrames{};    // the preview figure of the challenge panel

private:
    PerOpponent& LvArray(int kind);
    PerOpponent& FixArray(int kind);
    double StageGrowth(int stage) const;
    void GenerateOpponent(int i);

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(OpponentManager) {
        EDGEBALL_OPERATION(ChangeStage);
        EDGEBALL_OPERATION_AS(SelectOpponent, SlotBtn);
        EDGEBALL_OPERATION(OpponentLvSetting);
        EDGEBALL_OPERATION(UpdateText);
        EDGEBALL_OPERATION(UpdatePanel);
        EDGEBALL_OPERATION(OpponentSpriteUpdate);
        EDGEBALL_OPERATION(OpponentDisplaySpriteUpdate);
        EDGEBALL_FIELD(serveLv);
        EDGEBALL_FIELD(blockLv);
        EDGEBALL_FIELD(cutLv);
        EDGEBALL_FIELD(strokeLv);
        EDGEBALL_FIELD(driveLv);
        EDGEBALL_FIELD(smashLv);
        EDGEBALL_FIELD(serveLvFix);
        EDGEBALL_FIELD(blockLvFix);
        EDGEBALL_FIELD(cutLvFix);
        EDGEBALL_FIELD(strokeLvFix);
        EDGEBALL_FIELD(driveLvFix);
        EDGEBALL_FIELD(smashLvFix);
        EDGEBALL_FIELD(opponentMaxHp);
        EDGEBALL_FIELD(opponentMaxMental);
        EDGEBALL_FIELD(OpponentName);
        EDGEBALL_FIELD(initLv);
        EDGEBALL_FIELD(CurrentStage);
        EDGEBALL_FIELD(availableOpponent);
        EDGEBALL_FIELD(amaturePow);
        EDGEBALL_FIELD(proPow);
        EDGEBALL_FIELD(aiPow);
        EDGEBALL_FIELD(heroPow);
        EDGEBALL_FIELD(alienPow);
        EDGEBALL_FIELD(godPow);
        EDGEBALL_FIELD(tabShown);
        EDGEBALL_FIELD(slotLocked);
        EDGEBALL_FIELD(slotSelected);
        EDGEBALL_FIELD(BtnText);
        EDGEBALL_FIELD(InfoText);
        EDGEBALL_FIELD(OpponentSubInfoText);
        EDGEBALL_FIELD(isChallengePanelRequested);
        EDGEBALL_FIELD(opponentFrames);
        EDGEBALL_FIELD(displayFrames);
    }
};

}  // namespace edgeball
