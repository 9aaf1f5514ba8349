#pragma once
// Where the game's files live: the shipped assets and the player's data folder.
#include <string>

namespace edgeball {

// The assets folder: $EDGEBALL_ASSETS if set, else the one the build was made from.
std::string AssetDir();
// The player's data folder (created if missing), ending without a separator; the current
// directory if the platform has none.
std::string DataDir();

}  // namespace edgeball
