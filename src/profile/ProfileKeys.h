#pragma once
// The key table of the profile: every saved value with its key, kind and default.
// Key text = property name. Kinds: Int (store int), Float (store float), Double (store
// string holding the number's text, see DoubleText.h), String (store string).
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace edgeball {

enum class PropertyKind { Int, Float, Double, String };
enum class PropertyOwner { DataCtrl, ItemManager };

// One row of the table; `number` holds the default of Int, Float and Double keys,
// `text` the default of String keys.
struct ProfileKey {
    std::string_view name;
    PropertyKind kind;
    PropertyOwner owner;
    double number;
    std::string_view text;
};

// The C++ type a property of each kind reads and writes.
template <PropertyKind K>
using ValueTypeOf = std::conditional_t<
    K == PropertyKind::Int, int,
    std::conditional_t<K == PropertyKind::Float, float,
                       std::conditional_t<K == PropertyKind::Double, double, std::string>>>;

// X(name, kind, default) for every property of DataCtrl.
#define EDGEBALL_DATACTRL_KEYS(X)                                                          \
    /* identity, language and options */                                                   \
    X(Language, Int, -1) X(userName, String, "") X(userNation, Int, 0) X(userCode, Int, 0) \
    X(touchKind, Int, -1) X(controlKind, Int, 1) X(resetData, Int, 0)                      \
    X(coupon, String, "empty") X(BGMVolume, Float, 0.3f) X(isBGM, Int, 1)                  \
    X(isEfx, Int, 1) X(isTipText, Int, 1) X(isReviewRequest, Int, 0)                       \
    /* currencies, consumables and shop offers */                                          \
    X(gold, Double, 0.0) X(gem, Int, 0) X(recoveryHpItem, Int, 0)                          \
    X(recoveryMentalItem, Int, 0) X(packageItemLv, Int, 0) X(packageItemBuff, Int, 1)      \
    X(paySum, Int, 0) X(purchaseRemoveBanner, Int, 0)                                      \
    /* player condition and play time */                                                   \
    X(maxHp, Double, 100.0) X(currentHp, Double, 100.0) X(maxMental, Double, 100.0)        \
    X(currentMental, Double, 100.0) X(luck, Int, 1) X(playerLv, Int, 1)                    \
    X(playTime, Int, 0)                                                                    \
    /* fever */                                                                            \
    X(maxFeverCount, Int, 100) X(feverCount, Float, 0.0f) X(feverTime, Float, 10.0f)       \
    /* hit kinds, in the order serve, block, cut, stroke, drive, smash */                  \
    X(currentTraining, Int, 3)                                                             \
    X(serveLv, Int, 1) X(blockLv, Int, 0) X(cutLv, Int, 0)                                 \
    X(strokeLv, Int, 1) X(driveLv, Int, 0) X(smashLv, Int, 0)                              \
    X(serveExp, Double, 0.0) X(blockExp, Double, 0.0) X(cutExp, Double, 0.0)               \
    X(strokeExp, Double, 0.0) X(driveExp, Double, 0.0) X(smashExp, Double, 0.0)            \
    X(serveAttackLv, Int, 1) X(blockAttackLv, Int, 1) X(cutAttackLv, Int, 1)               \
    X(strokeAttackLv, Int, 1) X(driveAttackLv, Int, 1) X(smashAttackLv, Int, 1)            \
    X(serveAttackCost, Double, 10.0) X(blockAttackCost, Double, 10.0)                      \
    X(cutAttackCost, Double, 10.0) X(strokeAttackCost, Double, 10.0)                       \
    X(driveAttackCost, Double, 10.0) X(smashAttackCost, Double, 10.0)                      \
    /* opponents */                                                                        \
    X(currentOpponent, Int, 1) X(maxOpponent, Int, 1) X(unlockOpponent, Int, 0)            \
    X(challengeRemainTime, Int, 0)                                                         \
    /* gacha and ad tallies */                                                             \
    X(gachaLv, Int, 1) X(gachaSum, Int, 0) X(adsSum, Int, 0)                               \
    /* ad cool-downs, seconds remaining */                                                 \
    X(adsRandomGemRemainTime, Int, 0) X(adsRandomRecoveryHpRemainTime, Int, 0)             \
    X(adsRandomRecoveryMentalRemainTime, Int, 0) X(adsAutoTouchRemainTime, Int, 0)         \
    X(adsX2GoldExpRemainTime, Int, 0) X(adsGachaRacketRemainTime, Int, 0)                  \
    X(adsGachaCostumeRemainTime, Int, 0) X(adsGachaShoseRemainTime, Int, 0)                \
    X(adsGachaCoachRemainTime, Int, 0)                                                     \
    /* daily attendance */                                                                 \
    X(attendanceDay, Int, 1) X(rewardReceived, Int, 0) X(dayCheck, Int, 0)                 \
    X(monthCheck, Int, 0) X(yearCheck, Int, 0)                                             \
    /* tutorial: 1 from the start of the closing talk until its gems are paid */           \
    X(tutorialRewardDue, Int, 0)                                                           \
    /* achievements: the next threshold of each track */                                   \
    X(achieveLv, Int, 2) X(achieveServeLv, Int, 5) X(achieveBlockLv, Int, 5)               \
    X(achieveCutLv, Int, 5) X(achieveStrokeLv, Int, 5) X(achieveDriveLv, Int, 5)           \
    X(achieveSmashLv, Int, 5) X(achieveOpponentLv, Int, 1) X(achievePlayTime, Int, 600)    \
    X(achieveGachaSum, Int, 10) X(achieveAdsSum, Int, 10)

// Item counts of grades D to L (indices 0 to 9): one D-grade item of each kind to start.
#define EDGEBALL_GRADE_KEYS_D_TO_L(X, prefix)                                              \
    X(prefix##D, Int, 1) X(prefix##C, Int, 0) X(prefix##B, Int, 0) X(prefix##A, Int, 0)    \
    X(prefix##AA, Int, 0) X(prefix##S, Int, 0) X(prefix##SS, Int, 0) X(prefix##R, Int, 0)  \
    X(prefix##RR, Int, 0) X(prefix##L, Int, 0)

// Item counts of grades D to OO (indices 0 to 18).
#define EDGEBALL_GRADE_KEYS_D_TO_OO(X, prefix)                                             \
    EDGEBALL_GRADE_KEYS_D_TO_L(X, prefix)                                                  \
    X(prefix##LL, Int, 0) X(prefix##M, Int, 0) X(prefix##MM, Int, 0) X(prefix##U, Int, 0)  \
    X(prefix##UU, Int, 0) X(prefix##Z, Int, 0) X(prefix##ZZ, Int, 0) X(prefix##O, Int, 0)  \
    X(prefix##OO, Int, 0)

// X(name, kind, default) for every saved property of ItemManager: equipped grades,
// highest grades reached, and the item counts per kind and grade.
#define EDGEBALL_ITEM_KEYS(X)                                                              \
    X(currentRacket, Int, 0) X(currentCostume, Int, 0) X(currentShose, Int, 0)             \
    X(currentCoach, Int, 0) X(maxRacketGrade, Int, 6) X(maxCostumeGrade, Int, 6)           \
    EDGEBALL_GRADE_KEYS_D_TO_OO(X, racketSum)                                              \
    EDGEBALL_GRADE_KEYS_D_TO_OO(X, costumeSum)                                             \
    EDGEBALL_GRADE_KEYS_D_TO_L(X, shoseSum)                                                \
    EDGEBALL_GRADE_KEYS_D_TO_L(X, coachSum)

namespace profile_keys_detail {

template <typename T>
constexpr ProfileKey MakeKey(std::string_view name, PropertyKind kind, PropertyOwner owner, T def) {
    if constexpr (std::is_arithmetic_v<T>) {
        return {name, kind, owner, static_cast<double>(def), {}};
    } else {
        return {name, kind, owner, 0.0, def};
    }
}

}  // namespace profile_keys_detail

#define EDGEBALL_DATACTRL_KEY_ROW(name, kind, def) \
    profile_keys_detail::MakeKey(#name, PropertyKind::kind, PropertyOwner::DataCtrl, def),
#define EDGEBALL_ITEM_KEY_ROW(name, kind, def) \
    profile_keys_detail::MakeKey(#name, PropertyKind::kind, PropertyOwner::ItemManager, def),

// Every key of the profile: DataCtrl's first, then ItemManager's.
inline constexpr ProfileKey kProfileKeys[] = {
    EDGEBALL_DATACTRL_KEYS(EDGEBALL_DATACTRL_KEY_ROW) EDGEBALL_ITEM_KEYS(EDGEBALL_ITEM_KEY_ROW)};

#undef EDGEBALL_DATACTRL_KEY_ROW
#undef EDGEBALL_ITEM_KEY_ROW

inline constexpr std::size_t kDataCtrlKeyCount = 89;
inline constexpr std::size_t kItemKeyCount = 64;
static_assert(std::size(kProfileKeys) == kDataCtrlKeyCount + kItemKeyCount);

// The row of a key, or nullptr for a name that is not a profile key.
const ProfileKey* FindProfileKey(std::string_view name);

}  // namespace edgeball
