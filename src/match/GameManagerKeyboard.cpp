#include "match/GameManager.h"

namespace edgeball {

// The test keys of test mode; filled in with the keyboard input.
void GameManager::Keyboard() {}

}  // namespace edgeball
