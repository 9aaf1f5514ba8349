/*
 * Replays the events queued since the last frame, in push order, to build this frame's pointer,
 * key and text state.
 */
#include "platform/runtime/Input.h"

namespace edgeball {

// Presses, releases and text last one frame, while held buttons, held keys and the pointer
// position carry over. A press and release in the same frame leave down and up both true and held
// false.
void Input::BeginFrame() {
    frame.clear();
    frame.swap(pending);
    down[0] = down[1] = up[0] = up[1] = false;
    keysDown.clear();
    frameText.clear();
    focusLost = false;
    for (const InputEvent& e : frame) {
        switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            mousePosition = e.position;
            if (e.button >= 0 && e.button < 2) { held[e.button] = true; down[e.button] = true; }
            break;
        case InputEvent::Kind::PointerUp:
            mousePosition = e.position;
            if (e.button >= 0 && e.button < 2) { held[e.button] = false; up[e.button] = true; }
            break;
        case InputEvent::Kind::PointerMove: mousePosition = e.position; break;
        case InputEvent::Kind::KeyDown: keysDown.insert(e.key); keysHeld.insert(e.key); break;
        case InputEvent::Kind::KeyUp: keysHeld.erase(e.key); break;
        case InputEvent::Kind::Text: frameText += e.text; break;
        case InputEvent::Kind::FocusLost: focusLost = true; break;
        case InputEvent::Kind::Quit: quitRequested = true; break;
        }
    }
}

}  // namespace edgeball
