#pragma once
// The executable's folder and the player's data folder as SDL names them on this system.
#include "platform/Paths.h"

namespace edgeball {

// Creates the data folder if it is missing.
PlatformFolders SdlPlatformFolders();

}  // namespace edgeball
