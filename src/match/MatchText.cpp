/*
 * Looks up match text through LocalText and swaps in fixed English when the result is empty; an
 * entry outside the five listed cases can still come back empty.
 */
#include "match/MatchText.h"

#include "text/LanguageManager.h"

namespace edgeball {

namespace {

std::string_view StandIn(int entry) {
    switch (entry) {
        case kTextMatchWon: return "WIN";
        case kTextMatchLost: return "LOSE";
        case kTextDeuce: return "DEUCE";
        case kTextGamePoint: return "GAME POINT";
        case kTextPointsToWin: return " points to win";
        default: return "";
    }
}

}  // namespace

std::string MatchText(int entry) {
    const std::string& text = LocalText(entry);
    return text.empty() ? std::string(StandIn(entry)) : text;
}

}  // namespace edgeball
