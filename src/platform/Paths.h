#pragma once
// Where the game's files live: the shipped assets and the player's data folder.
#include <string>

namespace edgeball {

// The assets folder, the first of: $EDGEBALL_ASSETS if set; the installed folder beside the
// executable's (<exe dir>/../share/edgeball/assets) if it exists; the one the build was made from.
std::string AssetDir();
// The same choice from its inputs: `fromEnv` may be null, `exeDir` may be empty.
std::string ChooseAssetDir(const char* fromEnv, const std::string& exeDir, const std::string& builtIn);
// The player's data folder (created if missing), ending without a separator; the current
// directory if the platform has none.
std::string DataDir();

// The folders only a backend can name. The program hands them over at start, before the first
// AssetDir() or DataDir(); until then no executable folder is known and the data folder is the
// current directory.
struct PlatformFolders {
    std::string executableDir;   // empty when unknown
    std::string dataDir;         // already created; empty when the platform has none
};
void UsePlatformFolders(PlatformFolders folders);

}  // namespace edgeball
