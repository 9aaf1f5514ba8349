/*
 * Turns an SDL key into the game's name for it, trying the typed character first, then the named
 * keys, and the physical position last.
 */
#include "platform/sdl/SdlKeys.h"

namespace edgeball {

namespace {

KeyName NamedKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_AC_BACK: return "Escape";  // the back button of phones
    case SDLK_SPACE: return "Space";
    case SDLK_RETURN: return "Return";
    case SDLK_KP_ENTER: return "Return";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_F11: return "F11";
    case SDLK_RSHIFT: return "RightShift";
    default: return {};
    }
}

}  // namespace

KeyName SdlKeyName(SDL_Keycode key, SDL_Scancode scancode) {
    if (key >= SDLK_a && key <= SDLK_z) return KeyName(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyName(1, static_cast<char>('0' + (key - SDLK_0)));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return KeyName(1, static_cast<char>('1' + (key - SDLK_KP_1)));
    // SDL numbers keypad 0 after keypad 9, so the range above cannot include it.
    if (key == SDLK_KP_0) return "0";
    KeyName named = NamedKey(key);
    if (!named.empty()) return named;
    // Reached when the keycode has no name: on a Russian layout the key in the A position types a
    // Cyrillic letter and still gives "A".
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return KeyName(1, static_cast<char>('A' + (scancode - SDL_SCANCODE_A)));
    }
    return {};
}

}  // namespace edgeball
