#pragma once
// How a match ended, as BallControll.matchResult holds it.
namespace edgeball {

enum MatchResult : int { kMatchUndecided = 0, kMatchWon = 1, kMatchLost = 2, kMatchGivenUp = 3 };

}  // namespace edgeball
