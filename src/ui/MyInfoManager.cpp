/*
 * Writes the player info panel's texts and pictures from the profile, the equipped items and the
 * training levels. While the panel is visible, Update calls UpdatePanel each frame, which checks
 * that the profile and the item manager exist and then runs UpdateEquipment and UpdateAbilities.
 * Both halves read their sources afresh, so nothing has to notify the panel of a change. The
 * formatted bonuses stay in members, which the contract exposes by name.
 */
#include "ui/MyInfoManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "platform/runtime/FloatChars.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/TrainingManager.h"
#include "text/LanguageManager.h"
#include "text/NumberFormat.h"
#include "text/TextEntry.h"
#include "text/UnitNumber.h"
#include "ui/PanelKit.h"
#include "ui/TextFit.h"
#include "ui/TitleManager.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

constexpr int kTestFlag = 8;
constexpr int kTopPackage = 6;   // coach names run from entry 220 (no package) to 226
// Text entries for name rows 6 to 11. Their order must match the values UpdateAbilities writes to
// AbilityText 6 to 11; note that 21 is skipped.
constexpr int kAbilityNames[] = {18, 19, 20, 22, 23, 24};

// The shortest decimal text that reads back as the same float (1.25, 2, 0.5).
std::string FloatText(float value) {
    char buffer[32];
    const auto result = FloatToChars(buffer, buffer + sizeof buffer, value);
    // The string ends at result.ptr because the rest of the buffer is uninitialised.
    return std::string(buffer, result.ptr);
}

// Keeps a stored grade usable as an index into the per-grade tables: -1 becomes 0, and a grade
// that is too high becomes the top one.
int Grade(int grade) { return std::clamp(grade, 0, ItemManager::kGradeCount - 1); }

// The HUD's flag list by index, or "" when it has no such entry.
std::string HudFlag(int index) {
    const UIManager* ui = UIManager::instance;
    if (ui == nullptr || index < 0 || index >= static_cast<int>(ui->FlagSprite.size())) return {};
    return ui->FlagSprite[static_cast<std::size_t>(index)];
}

// The test flag in test mode, else the nation's flag of the title screen (the HUD's copy of
// the same pictures when the title object is not there).
std::string FlagSprite(const DataCtrl& d) {
    if (GameManager::instance != nullptr && GameManager::instance->isTest) return HudFlag(kTestFlag);
    // Nations count from 1, so nation 3 uses flag index 2. With no nation chosen, 0 becomes -1,
    // which fails both range checks and gives an empty sprite name.
    const int index = d.userNation - 1;
    const TitleManager* title = TitleManager::instance;
    if (title != nullptr && index >= 0 && index < static_cast<int>(title->Flag.size())) {
        return title->Flag[static_cast<std::size_t>(index)];
    }
    return HudFlag(index);
}

}  // namespace

MyInfoManager::MyInfoManager(World& w) : Behaviour(w, "MyInfoManager"), SingleInstance(this) {
    RegisterContract(*this);
}

MyInfoManager::~MyInfoManager() = default;

void MyInfoManager::OnDestroy() {
    LeaveInstance();
}

void MyInfoManager::Update() {
    // A hidden panel is not refreshed, so the bonus strings keep the values of the last visible
    // frame until it opens again.
    if (Panel != nullptr && Panel->activeInHierarchy()) UpdatePanel();
}

std::string MyInfoManager::SmallValueText(float value) {
    // The raw value picks the form, before any rounding: 9999.5 is grouped with one decimal, while
    // exactly 10000 goes to AmountText.
    if (value < 10000.0f) return FormatGroupedOneDecimal(static_cast<double>(value));
    return AmountText(value);
}

void MyInfoManager::UpdatePanel() {
    // UpdateEquipment and UpdateAbilities dereference both instances without checking, so this
    // test has to stay ahead of them.
    if (DataCtrl::dataCtrl == nullptr || ItemManager::instance == nullptr) return;
    UpdateEquipment();
    UpdateAbilities();
}

void MyInfoManager::UpdateEquipment() {
    using namespace panel;
    DataCtrl& d = *DataCtrl::dataCtrl;
    const ItemManager& items = *ItemManager::instance;
    SetFittedText(PlayerNameText, d.userName.Get(), kNameFontSize);
    if (FlagImage != nullptr && FlagImage->image) FlagImage->image->sprite = FlagSprite(d);

    const int racket = Grade(items.currentRacket);
    const int costume = Grade(items.currentCostume);
    racketBuffString = SmallValueText(items.racketProficiencyBuffSum);
    // The grade's bonus and the bonus for the number of rackets are added, not multiplied: 2 and
    // 0.5 show as x2.5.
    racketExpBuffString = SmallValueText(items.expBuff[racket] + items.racketNumExpBuff);
    costumeBuffString = SmallValueText(items.costumeProficiencyBuffSum);
    // Despite its name, this string is shown next to the gold label; the costume text has no
    // experience line.
    costumeExpBuffString = SmallValueText(items.expBuff[costume] + items.costumeNumExpBuff);

    const std::string& times = LocalText(entry::kTimesSuffix);
    // Ball speed and critical power are computed here from the grade: grade 3 shows 115% and
    // x1.75, and grade 0 shows 100% and x1. UpdateAbilities repeats the speed formula, so change
    // the two together.
    SetText(RacketBuffText, LocalText(entry::kPower) + " x" + racketBuffString + times + "\n" + LocalText(entry::kExp) + " x" +
                                racketExpBuffString + times + "\n" + LocalText(entry::kBallSpeed) + " " +
                                std::to_string(racket * 5 + 100) + "%\n" + LocalText(entry::kCriticalPower) + " x" +
                                FloatText(static_cast<float>(racket) * 0.25f + 1.0f) + times);
    // Move speed and critical chance also come straight from the grade: grade 3 shows 130% and
    // 1.5%. The speed appears again in AbilityText 10 minus one, row 9, with the same formula.
    SetText(CostumeBuffText, LocalText(entry::kHp) + " x" + costumeBuffString + times + "\n" + LocalText(entry::kGold) + " x" +
                                 costumeExpBuffString + times + "\n" + LocalText(entry::kMoveSpeed) + " " +
                                 std::to_string(costume * 10 + 100) + "%\n" + LocalText(entry::kCriticalChance) + " " +
                                 FloatText(static_cast<float>(costume) * 0.5f) + "%");

    const int package = d.packageItemLv;
    const std::string packageBuff = AmountText(static_cast<double>(d.packageItemBuff.Get()));
    // Cuts off the fraction, so 12.9 seconds reads as 12.
    const double feverTime = std::trunc(static_cast<double>(d.feverTime.Get()));
    // The package level is clamped only to choose the name entry; the other figures use it as
    // stored. Level 2 gives entry 222, mental +40 and a lobby recovery of 3.
    SetText(CoachBuffText, LocalText(220 + std::clamp(package, 0, kTopPackage)) + "\n" + LocalText(entry::kPower) + ", " + LocalText(entry::kHp) + " x" + packageBuff +
                               times + "\n" + LocalText(entry::kExp) + ", " + LocalText(entry::kGold) + " x" + packageBuff + times +
                               "\n" + LocalText(entry::kMental) + " +" + std::to_string(package * 20) + "\n" + LocalText(entry::kLuck) +
                               " " + std::to_string(d.luck.Get()) + "%\n" + LocalText(entry::kFeverTime) + " " +
                               FormatWhole(feverTime) + LocalText(entry::kSecondsSuffix) + "\n" + LocalText(entry::kFeverGauge) + " " +
                               std::to_string(d.maxFeverCount.Get()) + LocalText(entry::kHitsSuffix) + "\n" + LocalText(entry::kLobbyHpRecovery) + " " +
                               std::to_string(package + 1) + times);

    const int coach = Grade(items.currentCoach);
    // The first argument selects the kind of item: 0 for the racket, 1 for the costume and, below,
    // 3 for the coach.
    SetImage(ItemImage[0], ItemSpriteName(0, racket), Color::White());
    SetImage(ItemImage[1], ItemSpriteName(1, costume), Color::White());
    SetImageColor(ItemBgImage[0], items.gradeColor[racket]);
    SetImageColor(ItemBgImage[1], items.gradeColor[costume]);
    if (CoachImage != nullptr && CoachImage->image) CoachImage->image->sprite = ItemSpriteName(3, coach);
    SetText(ItemGradeText[0], items.ItemGrade[racket]);
    SetText(ItemGradeText[1], items.ItemGrade[costume]);
}

void MyInfoManager::UpdateAbilities() {
    using namespace panel;
    DataCtrl& d = *DataCtrl::dataCtrl;
    const ItemManager& items = *ItemManager::instance;
    const TrainingManager* training = TrainingManager::instance;
    for (int i = 0; i < 6; ++i) {
        // Without a training manager the rows still get written, with an empty name and level 0.
        const std::string name = training != nullptr ? training->HitKindName[i] : std::string();
        const int level = training != nullptr ? training->currentLv[i] : 0;
        SetText(NameText[i], name + " Lv." + std::to_string(level));
        // The two name blocks share one loop: hit kinds fill rows 0 to 5 and abilities rows 6 to
        // 11. The ability values are set one by one after the loop.
        SetText(NameText[6 + i], LocalText(kAbilityNames[i]));
        SetText(AbilityText[i], AmountText(items.playerLvSum[i]));
    }
    // The spare row is blanked here and in AbilityText below, so no text from the scene shows in
    // it.
    SetText(NameText[12], "");

    const int package = d.packageItemLv;
    // One percent of the maximum HP for each package level plus one: 5000 HP at level 2 recovers
    // 150.
    const double recovery = items.playerMaxHpSum * static_cast<double>(package + 1) * 0.01;
    // One percent of the maximum HP picks the format, not the recovery itself. With 900,000 HP at
    // level 2 that is 9000, so the recovery of 27,000 still appears grouped with one decimal.
    hpRecoveryString =
        items.playerMaxHpSum * 0.01 < 10000.0 ? FormatGroupedOneDecimal(recovery) : AmountText(recovery);
    SetText(AbilityText[6], AmountText(items.playerMaxHpSum));
    SetText(AbilityText[7], "+" + hpRecoveryString + "/" + LocalText(entry::kSecondsSuffix));
    // Starts at 100 and gains 20 for each package level, in step with the mental bonus in the
    // coach text: level 2 gives 140 here and +40 there.
    SetText(AbilityText[8], std::to_string(package * 20 + 100));
    SetText(AbilityText[9], std::to_string(Grade(items.currentCostume) * 10 + 100) + "%");
    SetText(AbilityText[10], std::to_string(Grade(items.currentRacket) * 5 + 100) + "%");
    SetText(AbilityText[11], std::to_string(d.luck.Get()) + "%");
    SetText(AbilityText[12], "");
}

}  // namespace edgeball
