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
    const LanguageManager* lang = LanguageManager::languageManager;
    if (lang && entry >= 0 && static_cast<std::size_t>(entry) < lang->str.size() && !lang->str[entry].empty())
        return lang->str[entry];
    return std::string(StandIn(entry));
}

}  // namespace edgeball
