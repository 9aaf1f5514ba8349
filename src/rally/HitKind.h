#pragma once
// The hit kinds, numbered the way the profile's per-kind values, the opponents' level
// columns and the recent-kind history count them.
namespace edgeball {

enum HitKind : int { kServe = 0, kBlock = 1, kCut = 2, kStroke = 3, kDrive = 4, kSmash = 5 };
inline constexpr int kHitKindCount = 6;
// The tips speak of a lob as a kind after the six.
inline constexpr int kLob = 6;

}  // namespace edgeball
