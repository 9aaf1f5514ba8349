#pragma once
// Localized lines of the match frame, with fixed stand-ins for a table that lacks them:
// the result line marks a finished match, so it must never come out empty.
#include <string>
#include <string_view>

namespace edgeball {

inline constexpr int kTextMatchWon = 188;       // "you won" result line
inline constexpr int kTextMatchLost = 189;      // "you lost" result line
inline constexpr int kTextDeuce = 190;
inline constexpr int kTextGamePoint = 191;
inline constexpr int kTextPointsToWin = 198;    // follows maxScore on the fade

// Entry `entry` of the localization table; its fixed stand-in when the table has none.
std::string MatchText(int entry);

}  // namespace edgeball
