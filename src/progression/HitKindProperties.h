#pragma once
// The saved per-kind values of the player, by hit kind (0 Serve, 1 Block, 2 Cut, 3 Stroke,
// 4 Drive, 5 Smash): level, experience, attack level and attack cost.
#include "profile/DataCtrl.h"
#include "rally/HitKind.h"

namespace edgeball::hit_kind {

inline constexpr int kCount = kHitKindCount;

inline bool Valid(int kind) { return kind >= 0 && kind < kCount; }

// Level of a kind (kind must be valid).
inline Saved<int>& Lv(DataCtrl& d, int kind) {
    Saved<int>* table[kCount] = {&d.serveLv, &d.blockLv, &d.cutLv, &d.strokeLv, &d.driveLv, &d.smashLv};
    return *table[kind];
}
// Saved experience toward the next level.
inline Saved<double>& Exp(DataCtrl& d, int kind) {
    Saved<double>* table[kCount] = {&d.serveExp, &d.blockExp, &d.cutExp, &d.strokeExp, &d.driveExp, &d.smashExp};
    return *table[kind];
}
// Attack level.
inline Saved<int>& AttackLv(DataCtrl& d, int kind) {
    Saved<int>* table[kCount] = {&d.serveAttackLv, &d.blockAttackLv, &d.cutAttackLv,
                                 &d.strokeAttackLv, &d.driveAttackLv, &d.smashAttackLv};
    return *table[kind];
}
// Gold cost of the next attack level.
inline Saved<double>& AttackCost(DataCtrl& d, int kind) {
    Saved<double>* table[kCount] = {&d.serveAttackCost, &d.blockAttackCost, &d.cutAttackCost,
                                    &d.strokeAttackCost, &d.driveAttackCost, &d.smashAttackCost};
    return *table[kind];
}

}  // namespace edgeball::hit_kind
