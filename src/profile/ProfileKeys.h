#pragma once
// The key table of the profile: every saved value with its key, kind and default.
// Key text = property name. Kinds: Int (store int), Float (store float), Double (store
// string holding the number's text, see DoubleText.h), String (store string).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace edgeball {

enum class PropertyKind { Int, Float, Double, String };

// The values an int property may hold. Reads and writes clamp to it, so a saved int from
// anywhere (an old file, a hand-edited one, a script) never reaches the game outside it;
// the bounds leave room for the game's own sums and products in 32 bits.
struct IntRange {
    int lo;
    int hi;
    constexpr int Clamp(long long value) const {
        return value < lo ? lo : value > hi ? hi : static_cast<int>(value);
    }
};

namespace key_range {
inline constexpr int kMaxCount = 1'000'000'000;   // gems, items, tallies, seconds played
inline constexpr int kMaxLevel = 1'000'000;       // levels of one hit kind
inline constexpr IntRange Free{INT32_MIN, INT32_MAX};   // the kinds that are not ints
inline constexpr IntRange Flag{0, 1};
inline constexpr IntRange LanguageIndex{-1, 9};   // -1: not chosen yet
inline constexpr IntRange Scheme{-1, 1};          // -1: not chosen, 0 touch, 1 mouse
inline constexpr IntRange Nation{0, 12};          // 0: not chosen, then the flags from 1
inline constexpr IntRange UserCode{0, 999'999};   // 0: not drawn yet
inline constexpr IntRange Count{0, kMaxCount};
// Gems: any int. The game's plausibility check judges a balance, and every sum on it saturates.
inline constexpr IntRange Balance{INT32_MIN, INT32_MAX};
// Tallies and achievement thresholds, whose sums saturate at the top.
inline constexpr IntRange Tally{0, INT32_MAX};
inline constexpr IntRange Day{1, kMaxCount};
inline constexpr IntRange Seconds{0, 10'000'000};
inline constexpr IntRange Level{0, kMaxLevel};
inline constexpr IntRange AttackLevel{1, 100 * kMaxLevel};
inline constexpr IntRange LevelSum{0, 6 * kMaxLevel};
inline constexpr IntRange Training{0, 6};         // a hit kind, or 6 for free training
inline constexpr IntRange Opponent{1, 60};
inline constexpr IntRange OpponentOrNone{0, 60};
inline constexpr IntRange GachaLevel{1, 9};
inline constexpr IntRange PackageLevel{0, 6};
inline constexpr IntRange PackageBuff{1, 1'000'000};
inline constexpr IntRange FeverCount{1, 1'000'000};
inline constexpr IntRange DayOfMonth{0, 31};      // 0: no reward taken yet
inline constexpr IntRange Month{0, 12};
inline constexpr IntRange Year{0, 9999};          // 0: not known
inline constexpr IntRange Grade19{0, 18};         // rackets and costumes: D to OO
inline constexpr IntRange Grade10{0, 9};          // shoes and coaches: D to L
}  // namespace key_range
enum class PropertyOwner { DataCtrl, ItemManager };

// One row of the table; `number` holds the default of Int, Float and Double keys,
// `text` the default of String keys, `range` the valid values of Int keys.
struct ProfileKey {
    std::string_view name;
    PropertyKind kind;
    PropertyOwner owner;
    double number;
    std::string_view text;
    IntRange range;
};

// The C++ type a property of each kind reads and writes.
template <PropertyKind K>
using ValueTypeOf = std::conditional_t<
    K == PropertyKind::Int, int,
    std::conditional_t<K == PropertyKind::Float, float,
                       std::conditional_t<K == PropertyKind::Double, double, std::string>>>;

// X(name, kind, default, range) for every property of DataCtrl. `range` names the valid
// range of an int property (key_range above); the other kinds are Free.
#define EDGEBALL_DATACTRL_KEYS(X)                                                                             \
    /* identity, language and options */                                                                      \
    X(Language, Int, -1, LanguageIndex) X(userName, String, "", Free) X(userNation, Int, 0, Nation)           \
    X(userCode, Int, 0, UserCode)                                                                             \
    X(touchKind, Int, -1, Scheme) X(controlKind, Int, 1, Flag) X(resetData, Int, 0, Flag)                     \
    X(coupon, String, "empty", Free) X(BGMVolume, Float, 0.3f, Free) X(isBGM, Int, 1, Flag)                   \
    X(isEfx, Int, 1, Flag) X(isTipText, Int, 1, Flag) X(isReviewRequest, Int, 0, Flag)                        \
    /* currencies, consumables and shop offers */                                                             \
    X(gold, Double, 0.0, Free) X(gem, Int, 0, Balance) X(recoveryHpItem, Int, 0, Count)                       \
    X(recoveryMentalItem, Int, 0, Count) X(packageItemLv, Int, 0, PackageLevel)                               \
    X(packageItemBuff, Int, 1, PackageBuff)                                                                   \
    X(paySum, Int, 0, Count) X(purchaseRemoveBanner, Int, 0, Flag)                                            \
    /* player condition and play time */                                                                      \
    X(maxHp, Double, 100.0, Free) X(currentHp, Double, 100.0, Free) X(maxMental, Double, 100.0, Free)         \
    X(currentMental, Double, 100.0, Free) X(luck, Int, 1, Count) X(playerLv, Int, 1, LevelSum)                \
    X(playTime, Int, 0, Count)                                                                                \
    /* fever */                                                                                               \
    X(maxFeverCount, Int, 100, FeverCount) X(feverCount, Float, 0.0f, Free) X(feverTime, Float, 10.0f, Free)  \
    /* hit kinds, in the order serve, block, cut, stroke, drive, smash */                                     \
    X(currentTraining, Int, 3, Training)                                                                      \
    X(serveLv, Int, 1, Level) X(blockLv, Int, 0, Level) X(cutLv, Int, 0, Level)                               \
    X(strokeLv, Int, 1, Level) X(driveLv, Int, 0, Level) X(smashLv, Int, 0, Level)                            \
    X(serveExp, Double, 0.0, Free) X(blockExp, Double, 0.0, Free) X(cutExp, Double, 0.0, Free)                \
    X(strokeExp, Double, 0.0, Free) X(driveExp, Double, 0.0, Free) X(smashExp, Double, 0.0, Free)             \
    X(serveAttackLv, Int, 1, AttackLevel) X(blockAttackLv, Int, 1, AttackLevel)                               \
    X(cutAttackLv, Int, 1, AttackLevel)                                                                       \
    X(strokeAttackLv, Int, 1, AttackLevel) X(driveAttackLv, Int, 1, AttackLevel)                              \
    X(smashAttackLv, Int, 1, AttackLevel)                                                                     \
    X(serveAttackCost, Double, 10.0, Free) X(blockAttackCost, Double, 10.0, Free)                             \
    X(cutAttackCost, Double, 10.0, Free) X(strokeAttackCost, Double, 10.0, Free)                              \
    X(driveAttackCost, Double, 10.0, Free) X(smashAttackCost, Double, 10.0, Free)                             \
    /* opponents */                                                                                           \
    X(currentOpponent, Int, 1, Opponent) X(maxOpponent, Int, 1, Opponent)                                     \
    X(unlockOpponent, Int, 0, OpponentOrNone)                                                                 \
    X(challengeRemainTime, Int, 0, Seconds)                                                                   \
    /* gacha and ad tallies */                                                                                \
    X(gachaLv, Int, 1, GachaLevel) X(gachaSum, Int, 0, Tally) X(adsSum, Int, 0, Tally)                        \
    /* ad cool-downs, seconds remaining */                                                                    \
    X(adsRandomGemRemainTime, Int, 0, Seconds) X(adsRandomRecoveryHpRemainTime, Int, 0, Seconds)              \
    X(adsRandomRecoveryMentalRemainTime, Int, 0, Seconds) X(adsAutoTouchRemainTime, Int, 0, Seconds)          \
    X(adsX2GoldExpRemainTime, Int, 0, Seconds) X(adsGachaRacketRemainTime, Int, 0, Seconds)                   \
    X(adsGachaCostumeRemainTime, Int, 0, Seconds) X(adsGachaShoseRemainTime, Int, 0, Seconds)                 \
    X(adsGachaCoachRemainTime, Int, 0, Seconds)                                                               \
    /* daily attendance */                                                                                    \
    X(attendanceDay, Int, 1, Day) X(rewardReceived, Int, 0, Flag) X(dayCheck, Int, 0, DayOfMonth)             \
    X(monthCheck, Int, 0, Month) X(yearCheck, Int, 0, Year)                                                   \
    /* tutorial: 1 from the start of the closing talk until its gems are paid */                              \
    X(tutorialRewardDue, Int, 0, Flag)                                                                        \
    /* achievements: the next threshold of each track */                                                      \
    X(achieveLv, Int, 2, Tally) X(achieveServeLv, Int, 5, Tally) X(achieveBlockLv, Int, 5, Tally)             \
    X(achieveCutLv, Int, 5, Tally) X(achieveStrokeLv, Int, 5, Tally) X(achieveDriveLv, Int, 5, Tally)         \
    X(achieveSmashLv, Int, 5, Tally) X(achieveOpponentLv, Int, 1, Tally) X(achievePlayTime, Int, 600, Tally)  \
    X(achieveGachaSum, Int, 10, Tally) X(achieveAdsSum, Int, 10, Tally)

// Item counts of grades D to L (indices 0 to 9): one D-grade item of each kind to start.
#define EDGEBALL_GRADE_KEYS_D_TO_L(X, prefix)                                                                 \
    X(prefix##D, Int, 1, Count) X(prefix##C, Int, 0, Count) X(prefix##B, Int, 0, Count)                       \
    X(prefix##A, Int, 0, Count)                                                                               \
    X(prefix##AA, Int, 0, Count) X(prefix##S, Int, 0, Count) X(prefix##SS, Int, 0, Count)                     \
    X(prefix##R, Int, 0, Count)                                                                               \
    X(prefix##RR, Int, 0, Count) X(prefix##L, Int, 0, Count)

// Item counts of grades D to OO (indices 0 to 18).
#define EDGEBALL_GRADE_KEYS_D_TO_OO(X, prefix)                                                                \
    EDGEBALL_GRADE_KEYS_D_TO_L(X, prefix)                                                                     \
    X(prefix##LL, Int, 0, Count) X(prefix##M, Int, 0, Count) X(prefix##MM, Int, 0, Count)                     \
    X(prefix##U, Int, 0, Count)                                                                               \
    X(prefix##UU, Int, 0, Count) X(prefix##Z, Int, 0, Count) X(prefix##ZZ, Int, 0, Count)                     \
    X(prefix##O, Int, 0, Count)                                                                               \
    X(prefix##OO, Int, 0, Count)

// X(name, kind, default, range) for every saved property of ItemManager: equipped grades,
// highest grades reached, and the item counts per kind and grade.
#define EDGEBALL_ITEM_KEYS(X)                                                                                 \
    X(currentRacket, Int, 0, Grade19) X(currentCostume, Int, 0, Grade19) X(currentShose, Int, 0, Grade10)     \
    X(currentCoach, Int, 0, Grade10) X(maxRacketGrade, Int, 6, Grade19) X(maxCostumeGrade, Int, 6, Grade19)   \
    EDGEBALL_GRADE_KEYS_D_TO_OO(X, racketSum)                                                                 \
    EDGEBALL_GRADE_KEYS_D_TO_OO(X, costumeSum)                                                                \
    EDGEBALL_GRADE_KEYS_D_TO_L(X, shoseSum)                                                                   \
    EDGEBALL_GRADE_KEYS_D_TO_L(X, coachSum)

namespace profile_keys_detail {

template <typename T>
constexpr ProfileKey MakeKey(std::string_view name, PropertyKind kind, PropertyOwner owner, T def, IntRange range) {
    if constexpr (std::is_arithmetic_v<T>) {
        return {name, kind, owner, static_cast<double>(def), {}, range};
    } else {
        return {name, kind, owner, 0.0, def, range};
    }
}

}  // namespace profile_keys_detail

#define EDGEBALL_DATACTRL_KEY_ROW(name, kind, def, range)                                                     \
    profile_keys_detail::MakeKey(#name, PropertyKind::kind, PropertyOwner::DataCtrl, def, key_range::range),
#define EDGEBALL_ITEM_KEY_ROW(name, kind, def, range)                                                         \
    profile_keys_detail::MakeKey(#name, PropertyKind::kind, PropertyOwner::ItemManager, def, key_range::range),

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
