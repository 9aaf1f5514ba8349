#pragma once
// Localized lines of the match frame, with fixed stand-ins for a table that lacks them:
// the result line marks a finished match, so it must never come out empty.
#include <string>
#include <string_view>

#include "text/TextEntry.h"

namespace edgeball {

inline constexpr int kTextMatchWon = entry::kMatchWonLine;     // "you won" result line
inline constexpr int kTextMatchLost = entry::kMatchLostLine;   // "you lost" result line
inline constexpr int kTextDeuce = entry::kDeuce;
inline constexpr int kTextGamePoint = entry::kGamePoint;
inline constexpr int kTextPointsToWin = entry::kPointsToWin;  // follows maxScore on the fade

// Entry `entry` of the localization table; its fixed stand-in when the table has none.
std::string MatchText(int entry);

}  // namespace edgeball
