#pragma once
// The game's names of SDL keys: "A".."Z", "0".."9", "Up", "Down", "Left", "Right",
// "Escape", "Space", "Return", "Backspace", "F11", "RightShift". Other keys have no name (empty).
#include <SDL.h>

#include "platform/runtime/Input.h"

namespace edgeball {

// Letters follow the layout when it types Latin letters, else the key's place on the keyboard.
KeyName SdlKeyName(SDL_Keycode key, SDL_Scancode scancode);

}  // namespace edgeball
