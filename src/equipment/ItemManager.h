#pragma once
// The player's equipment: counts per item kind (0 racket, 1 costume, 2 shoes, 3 coach) and
// grade (0 D ... 18 OO), equipping, combining five into one with hold-to-repeat, the
// recovery items, the player figures' frames, the grade bonus tables and the ability sum
// that turns levels and equipment into strengths. Shoes and coach keep grades D to L only:
// one drawn above L is kept as an L, an L does not combine, and their rows end at L.
#include <array>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Contract.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/SingleInstance.h"
#include "profile/ItemProperties.h"
#include "progression/FigureParts.h"
#include "ui/MessageId.h"

namespace edgeball {

class ItemManager : public Behaviour, public SingleInstance<ItemManager>, public ItemProperties {
public:
    static constexpr int kGradeCount = 19;
    static constexpr int kItemKindCount = 4;
    static constexpr int kLowGradeCount = 10;  // shoes and coach store grades D to L
    static constexpr int kMessageTopLowGrade = kMessageTopGradeNotCombinable;   // shoes or a coach of grade L cannot be combined
    static constexpr int kCountFontSize = 28;        // a row's count, smaller when it is long
    using PerGrade = std::array<float, kGradeCount>;

    explicit ItemManager(World& world);
    ~ItemManager() override;

    // Tables, training set-up, figure frames.
    void Start() override;
    // Panel refresh and hold-to-repeat while the item panel is open.
    void Update() override;
    void OnDestroy() override;

    // --- Inventory and equipment ------------------------------------------------------
    // Loads the counts of one kind into itemSum (shoes and coach: entries 0 to 9 only).
    void ItemSumGet(int itemKind);
    // Saves itemSum back to the kind's counts.
    void ItemSumSet(int itemKind);
    // The panel's controls act on the counts of the open tab: loads them first.
    void ReadOpenTab() { ItemSumGet(currentItemKind); }
    // Shows tab num (an item kind).
    void TabChange(int num);
    // Shows the grade rows up to the highest revealed grade.
    void ItemFrameOn();
    // Equips grade num of the shown kind if owned.
    void EquipItem(int num);
    // Combines five of grade num of the shown kind into one of the next grade.
    void CombineItem(int num);
    // Hold-to-repeat of the combine buttons: press, timer, release, clear, per-frame repeat.
    void IsBtnDownBtn(int num);
    void IsBtnDownTrue();
    void IsBtnUp();
    void AllBoolFalse();
    void UpdateContinue();
    // Uses a recovery item: 1 HP, 2 mental.
    void RecoveryHpMentalBtn(int kind);
    // Refreshes every text and colour of the item panel.
    void UpdatePanel();
    // Frames of the court figure and of the panel figure from the equipped grades.
    void PlayerSpriteUpdate();
    void PlayerDisplaySpriteUpdate();

    // --- Grade bonuses and ability sum ------------------------------------------------
    // Labels, colours and the per-grade bonus tables.
    void GradeBuffSetting();
    // Recomputes strengths, HP, criticals and move speed, then tells the rally and training.
    void AbilitySum();
    // Load the 19 saved racket / costume counts into racketSum / costumeSum.
    void RacketSumGet();
    void CostumeSumGet();

    // The equipped grade of an item kind (0 for an unknown kind).
    int EquippedGrade(int itemKind) const;
    // Writes the equipped grade of an item kind.
    void SetEquippedGrade(int itemKind, int grade);
    // The highest grade kind itemKind may hold: OO for racket and costume, L for shoes and coach.
    static int TopGrade(int itemKind);
    // Adds `count` items of a grade to the saved counts (the gacha's entry point); a grade
    // above the kind's top grade is stored as the top grade.
    void AddItems(int itemKind, int grade, int count);
    // Duplicate bonus of n copies on table entry b: b + b x 0.1 (n - 1) for n >= 2, else b.
    static float DuplicateMultiplier(float b, int n);
    // Reward bonus of n copies on reward entry e: e x 0.1 (n - 1) for n >= 2, else 0.
    static float DuplicateRewardBonus(float e, int n);

    // --- Inventory state --------------------------------------------------------------
    int itemNum = kGradeCount;        // number of grades
    int currentItemKind = 0;          // kind whose tab is shown
    std::array<int, kGradeCount> itemSum{};     // working counts of the shown kind
    std::array<int, kGradeCount> racketSum{};   // working racket counts (ability sum)
    std::array<int, kGradeCount> costumeSum{};  // working costume counts (ability sum)
    int currentEquipItem = 0;         // equipped grade of the shown kind
    std::string itemEffect;           // effect label of the shown kind
    std::array<bool, kGradeCount> isBtnDown{};  // hold flag per combine button
    int btnNum = 0;                   // grade of the combine button being held
    bool isItemPanelOpen = true;      // item panel shown; the panel switch clears it while hidden

    // Labels and colours of the grades.
    std::array<std::string, kGradeCount> ItemGrade;  // D, C, B ... OO
    std::array<Color, 9> lvColor{};                  // colour of each grade group
    std::array<Color, kGradeCount> gradeColor{};     // colour of each grade

    // Panel rows (rebuilt by UpdatePanel).
    std::array<bool, kGradeCount> itemFrameShown{};  // row shown
    std::array<std::string, kGradeCount> GradeText, InfoText, NumText, EquipBtnText,
        CombineBtnText;
    std::array<bool, kGradeCount> rowOwned{};        // image white (owned) or black
    std::array<bool, kGradeCount> combineReady{};    // green combine button (five or more)
    std::array<std::string, kItemKindCount> TabBtnText;

    // Panel screen objects (set with the scene; UpdatePanel writes the rows into them). The
    // rows are shown a page at a time.
    struct RowScreen {
        Node *ItemFrame = nullptr, *ItemImage = nullptr, *ItemBgImage = nullptr, *GradeText = nullptr,
             *InfoText = nullptr, *NumText = nullptr, *EquipBtnImage = nullptr, *EquipBtnText = nullptr,
             *CombineBtnImage = nullptr, *CombineBtnText = nullptr;
    };
    std::array<RowScreen, kGradeCount> Rows{};
    std::array<Node*, kItemKindCount> TabBtnImage{}, TabBtnLabel{};
    Node* RowPageText = nullptr;      // "page / pages" under the rows
    static constexpr int kRowsPerPage = 4;
    int rowPage = 0;                  // page of rows shown
    // The number of pages of the rows up to the highest revealed grade.
    int RowPageCount() const;
    // Writes the refreshed rows, tabs and page into the screen objects.
    void ShowPanel();

    // Figures: court figure and panel figure, frame per part.
    FigureFrames playerFrames{};
    FigureFrames displayPlayerFrames{};

    // --- Bonus tables (single precision, one multiplication per grade) ----------------
    PerGrade racketBuff{};     // racket strength multiplier, x5 per grade
    PerGrade costumeBuff{};    // costume HP multiplier, x6 per grade
    PerGrade expBuff{};        // reward multiplier, x5.8 per grade
    PerGrade shoseBuff{};      // 1 at D, 0 above (panel text only)
    PerGrade coachBuff{};      // 1 at D, 0 above (panel text only)
    PerGrade racketProfiencyNumBuff{}, racketExpNumBuff{}, costumeProfiencyNumBuff{},
        costumeExpNumBuff{};   // per-row panel values with the duplicate bonus
    std::string racketBuffString, racketExpBuffString, costumeBuffString, costumeExpBuffString;
    float criticalPowerPow = 0.25f;
    float criticalProbailityPow = 0.5f;

    // --- Results of AbilitySum --------------------------------------------------------
    float criticalPowerSum = 0.0f;        // damage factor of a critical hit
    float criticalProbabilitySum = 0.0f;  // critical chance in thousandths
    std::array<double, 6> playerLvSum{};  // strength per hit kind
    double playerLvAverage = 0.0;         // average unscaled strength minus 1
    double playerMaxHpSum = 0.0;          // maximum HP
    float racketProficiencyBuffSum = 0.0f;   // equipped racket's multiplier with duplicates
    float costumeProficiencyBuffSum = 0.0f;  // equipped costume's multiplier with duplicates
    float racketNumExpBuff = 0.0f;        // duplicate bonus on the experience multiplier
    float costumeNumExpBuff = 0.0f;       // duplicate bonus on the gold multiplier

private:
    int HighestRevealed(int itemKind) const;
    void RaiseHighestRevealed(int itemKind, int grade);
    void RowBonusTexts(int grade);
    std::string RowEffectText(int grade) const;
    void AbilityFollowUps();

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(ItemManager) {
        EDGEBALL_OPERATION(TabChange);
        EDGEBALL_OPERATION_AFTER(EquipItem, ReadOpenTab);
        EDGEBALL_OPERATION_AFTER(CombineItem, ReadOpenTab);
        EDGEBALL_OPERATION_AFTER(IsBtnDownBtn, ReadOpenTab);
        EDGEBALL_OPERATION(IsBtnUp);
        EDGEBALL_OPERATION(RecoveryHpMentalBtn);
        EDGEBALL_OPERATION(AbilitySum);
        EDGEBALL_OPERATION(ItemFrameOn);
        EDGEBALL_OPERATION(AllBoolFalse);
        EDGEBALL_OPERATION(PlayerSpriteUpdate);
        EDGEBALL_OPERATION(PlayerDisplaySpriteUpdate);
        EDGEBALL_FIELD(currentItemKind);
        EDGEBALL_FIELD(itemSum);
        EDGEBALL_FIELD(currentEquipItem);
        EDGEBALL_FIELD(isBtnDown);
        EDGEBALL_FIELD(btnNum);
        EDGEBALL_FIELD(itemFrameShown);
        EDGEBALL_FIELD(InfoText);
        EDGEBALL_FIELD(NumText);
        EDGEBALL_FIELD(EquipBtnText);
        EDGEBALL_FIELD(playerFrames);
        EDGEBALL_FIELD(displayPlayerFrames);
        EDGEBALL_FIELD(criticalPowerSum);
        EDGEBALL_FIELD(criticalProbabilitySum);
        EDGEBALL_FIELD(playerLvSum);
        EDGEBALL_FIELD(playerLvAverage);
        EDGEBALL_FIELD(playerMaxHpSum);
        EDGEBALL_FIELD(racketProficiencyBuffSum);
        EDGEBALL_FIELD(costumeProficiencyBuffSum);
        EDGEBALL_FIELD(racketNumExpBuff);
        EDGEBALL_FIELD(costumeNumExpBuff);
        EDGEBALL_FIELD_AS(currentRacket, static_cast<int>(owner.currentRacket));
        EDGEBALL_FIELD_AS(currentCostume, static_cast<int>(owner.currentCostume));
        EDGEBALL_FIELD_AS(currentShose, static_cast<int>(owner.currentShose));
        EDGEBALL_FIELD_AS(currentCoach, static_cast<int>(owner.currentCoach));
        EDGEBALL_FIELD(racketBuff);
        EDGEBALL_FIELD(costumeBuff);
        EDGEBALL_FIELD(shoseBuff);
        EDGEBALL_FIELD(coachBuff);
        EDGEBALL_FIELD(expBuff);
        EDGEBALL_FIELD(ItemGrade);
        EDGEBALL_FIELD(gradeColor);
        EDGEBALL_FIELD(lvColor);
        EDGEBALL_FIELD(itemNum);
        EDGEBALL_FIELD(itemEffect);
        EDGEBALL_FIELD(racketSum);
        EDGEBALL_FIELD(costumeSum);
        EDGEBALL_FIELD(criticalPowerPow);
        EDGEBALL_FIELD(criticalProbailityPow);
        EDGEBALL_FIELD(racketProfiencyNumBuff);
        EDGEBALL_FIELD(racketExpNumBuff);
        EDGEBALL_FIELD(costumeProfiencyNumBuff);
        EDGEBALL_FIELD(costumeExpNumBuff);
        EDGEBALL_FIELD(racketBuffString);
        EDGEBALL_FIELD(racketExpBuffString);
        EDGEBALL_FIELD(costumeBuffString);
        EDGEBALL_FIELD(costumeExpBuffString);
    }
};

}  // namespace edgeball
