// Grade bonus tables and the ability sum that turns levels and equipment into strengths.
#include <algorithm>
#include <cstdint>

#include "equipment/ItemManager.h"
#include "ui/PanelKit.h"
#include "profile/DataCtrl.h"
#include "progression/AbilityManager.h"
#include "progression/HitKindProperties.h"
#include "progression/TrainingManager.h"
#include "rally/BallControll.h"
#include "rally/OpponentControll.h"
#include "rally/RaketControll.h"

namespace edgeball {

namespace {

constexpr const char* kGradeLabels[ItemManager::kGradeCount] = {
    "D", "C", "B", "A", "AA", "S", "SS", "R", "RR", "L", "LL", "M", "MM", "U", "UU", "Z", "ZZ", "O", "OO"};

constexpr std::uint32_t kGroupColors[9] = {0xFF9F4E, 0xB4FF4E, 0x4EAAFF, 0xFF7970, 0xFFFFFF,
                                           0xCB9166, 0xC985F5, 0xFFF567, 0x86FFE8};


}  // namespace

void ItemManager::GradeBuffSetting() {
    for (int g = 0; g < kGradeCount; ++g) ItemGrade[g] = kGradeLabels[g];
    for (int c = 0; c < 9; ++c) lvColor[c] = Color::Hex(kGroupColors[c]);
    // Needs lvColor filled first, since each grade copies its group's colour.
    for (int g = 0; g < kGradeCount; ++g) gradeColor[g] = lvColor[panel::GradeColorGroup(g)];

    racketBuff.fill(0.0f);
    costumeBuff.fill(0.0f);
    expBuff.fill(0.0f);
    shoseBuff.fill(0.0f);
    coachBuff.fill(0.0f);
    // Grade 0 is the neutral factor 1 and the seed of the products below. Shoes and coach get no
    // further entries, so theirs stay 0 above D.
    racketBuff[0] = costumeBuff[0] = expBuff[0] = shoseBuff[0] = coachBuff[0] = 1.0f;
    for (int g = 1; g < kGradeCount; ++g) {
        // Each entry builds on the one before, so the loop must run upwards. Grade 2 gives 25 for
        // the racket, 36 for the costume and about 33.64 for rewards.
        racketBuff[g] = racketBuff[g - 1] * 5.0f;
        costumeBuff[g] = costumeBuff[g - 1] * 6.0f;
        expBuff[g] = expBuff[g - 1] * 5.8f;
    }
}

// Each copy after the first adds a tenth of b: b = 5 with 3 copies gives 5 + 5 * 0.2 = 6.
float ItemManager::DuplicateMultiplier(float b, int n) {
    return n >= 2 ? b + b * (0.1f * static_cast<float>(n - 1)) : b;
}

// Returns only the extra part, not the full multiplier: e = 5.8 with 3 copies gives about 1.16.
float ItemManager::DuplicateRewardBonus(float e, int n) {
    return n >= 2 ? e * (0.1f * static_cast<float>(n - 1)) : 0.0f;
}

// Reads the saved counts rather than itemSum, so the result does not depend on the open tab.
// Counts changed in itemSum must be saved before this runs.
void ItemManager::RacketSumGet() {
    for (int g = 0; g < kGradeCount; ++g) racketSum[g] = *GradeSum(0, g);
}

void ItemManager::CostumeSumGet() {
    for (int g = 0; g < kGradeCount; ++g) costumeSum[g] = *GradeSum(1, g);
}

// Rebuilds the results from levels, saved counts and equipped grades, so repeated calls do not
// stack bonuses. Call it after any of these inputs change. Without profile data it returns early
// and the follow-ups do not run.
void ItemManager::AbilitySum() {
    if (DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    const int racket = std::clamp(static_cast<int>(currentRacket), 0, kGradeCount - 1);
    const int costume = std::clamp(static_cast<int>(currentCostume), 0, kGradeCount - 1);
    const float package = static_cast<float>(static_cast<int>(d.packageItemBuff));

    // Racket grade 4 gives 0.25 * 4 + 1 = 2, double damage. Costume grade 4 gives 0.5 * 4 * 10 =
    // 20 thousandths, a 2% chance.
    criticalPowerSum = criticalPowerPow * static_cast<float>(racket) + 1.0f;
    criticalProbabilitySum = criticalProbailityPow * static_cast<float>(costume) * 10.0f;

    double sum = 0.0;
    for (int k = 0; k < hit_kind::kCount; ++k) {
        // Widened before multiplying so that two large levels cannot overflow an int.
        const std::int64_t product = std::int64_t{hit_kind::Lv(d, k)} * std::int64_t{hit_kind::AttackLv(d, k)};
        playerLvSum[k] = static_cast<double>(product);
        sum += playerLvSum[k];
    }
    // Taken before the racket scales playerLvSum, so equipment does not enter the average. Six
    // products of 1 give 6 / 6 - 1 = 0, adding nothing to the HP.
    playerLvAverage = sum / 6.0 - 1.0;
    racketNumExpBuff = 0.0f;
    costumeNumExpBuff = 0.0f;

    RacketSumGet();
    racketProficiencyBuffSum = DuplicateMultiplier(racketBuff[racket], racketSum[racket]);
    racketNumExpBuff = DuplicateRewardBonus(expBuff[racket], racketSum[racket]);
    const double strength = static_cast<double>(racketProficiencyBuffSum * package);
    for (double& value : playerLvSum) value *= strength;
    playerMaxHpSum = d.maxHp + playerLvAverage;

    CostumeSumGet();
    costumeProficiencyBuffSum = DuplicateMultiplier(costumeBuff[costume], costumeSum[costume]);
    costumeNumExpBuff = DuplicateRewardBonus(expBuff[costume], costumeSum[costume]);
    playerMaxHpSum *= static_cast<double>(costumeProficiencyBuffSum * package);
    // A weaker costume can lower the maximum, so current HP is cut to fit. A higher maximum does
    // not heal.
    if (d.currentHp > playerMaxHpSum) d.currentHp = playerMaxHpSum;

    if (AbilityManager::instance != nullptr) {
        AbilityManager::instance->playerMoveSpeed = static_cast<float>(costume) * 0.2f + 1.0f;
    }
    AbilityFollowUps();
}

// Runs last in AbilitySum so that the listeners find finished strengths and move speed. Each one
// is optional and skipped when absent.
void ItemManager::AbilityFollowUps() {
    if (BallControll* ball = BallControll::instance) {
        ball->BallSpeedSetting();
        ball->PlayerAbilityUpdate();
        ball->OpponentAbilityUpdate();
    }
    if (RaketControll::instance != nullptr) RaketControll::instance->AbilityUpdate();
    if (OpponentControll::instance != nullptr) OpponentControll::instance->AbilityUpdate();
    if (TrainingManager::instance != nullptr) TrainingManager::instance->CostUpdate();
}

}  // namespace edgeball
