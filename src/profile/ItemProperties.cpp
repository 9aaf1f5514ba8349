/*
 * Creates the saved equipment properties and finds an item count by kind and grade. The same key
 * macros that declare the properties also build tables of member pointers, so the tables follow
 * the key list without a second list to maintain.
 */
#include "profile/ItemProperties.h"

#include <span>

namespace edgeball {

namespace {

using SumMember = Saved<int> ItemProperties::*;

#define EDGEBALL_SUM_MEMBER(name, kind, def, range) &ItemProperties::name,

// The position in each table is the grade, so the macros must list the grades in ascending order:
// index 0 is `racketSumD`, index 4 `racketSumAA`.
constexpr SumMember kRacketSums[] = {EDGEBALL_GRADE_KEYS_D_TO_OO(EDGEBALL_SUM_MEMBER, racketSum)};
constexpr SumMember kCostumeSums[] = {EDGEBALL_GRADE_KEYS_D_TO_OO(EDGEBALL_SUM_MEMBER, costumeSum)};
constexpr SumMember kShoseSums[] = {EDGEBALL_GRADE_KEYS_D_TO_L(EDGEBALL_SUM_MEMBER, shoseSum)};
constexpr SumMember kCoachSums[] = {EDGEBALL_GRADE_KEYS_D_TO_L(EDGEBALL_SUM_MEMBER, coachSum)};

#undef EDGEBALL_SUM_MEMBER

std::span<const SumMember> SumsOf(int itemKind) {
    switch (itemKind) {
        case 0: return kRacketSums;
        case 1: return kCostumeSums;
        case 2: return kShoseSums;
        case 3: return kCoachSums;
        default: return {};
    }
}

}  // namespace

#define EDGEBALL_INIT_PROPERTY(name, kind, def, range) name(&profileStore, #name, def, key_range::range),

ItemProperties::ItemProperties(KeyValueStore& profileStore)
    : EDGEBALL_ITEM_KEYS(EDGEBALL_INIT_PROPERTY) store(&profileStore) {}

#undef EDGEBALL_INIT_PROPERTY

int ItemProperties::StoredGrades(int itemKind) { return static_cast<int>(SumsOf(itemKind).size()); }

Saved<int>* ItemProperties::GradeSum(int itemKind, int grade) {
    const auto sums = SumsOf(itemKind);
    // An unknown kind has an empty table, so this check turns away every grade for it too.
    // Negative grades must be caught before the cast to an unsigned index.
    if (grade < 0 || grade >= static_cast<int>(sums.size())) return nullptr;
    return &(this->*sums[static_cast<std::size_t>(grade)]);
}

const Saved<int>* ItemProperties::GradeSum(int itemKind, int grade) const {
    // The other overload only computes an address and changes nothing, and the result becomes a
    // pointer to const again on return.
    return const_cast<ItemProperties*>(this)->GradeSum(itemKind, grade);
}

}  // namespace edgeball
