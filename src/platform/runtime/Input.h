#pragma once
// Pointer, touch and keyboard state for one frame. Backends (SDL, the automation script)
// push raw events; at the start of each frame the runtime folds them into this state.
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace edgeball {

// Keys the game knows, by name ("A", "Escape", "Up", "Space", ...); backends map theirs.
using KeyName = std::string;

struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Text, FocusLost, Quit } kind;
    Vec2 position;      // logical pixels, for pointer events
    int button = 0;     // 0 primary (left mouse, one finger), 1 secondary (right mouse, two-finger tap)
    KeyName key;        // key events
    std::string text;   // text input (UTF-8)
    // Pointer presses: a UI control was under the press when it began. The runtime decides it
    // before any control answers the press or its release (a click may hide the control).
    bool beganOverUI = false;
};

class Input {
public:
    // Backends and the script driver call this; events take effect at the next frame.
    void Push(InputEvent e) { pending.push_back(std::move(e)); }

    // Called by the runtime once per frame before any game step.
    void BeginFrame();

    // Pointer state: held, went down this frame, went up this frame.
    bool GetMouseButton(int button) const { return button >= 0 && button < 2 && held[button]; }
    bool GetMouseButtonDown(int button) const { return button >= 0 && button < 2 && down[button]; }
    bool GetMouseButtonUp(int button) const { return button >= 0 && button < 2 && up[button]; }
    Vec2 mousePosition;  // last known pointer position in logical pixels

    bool GetKeyDown(const KeyName& key) const { return keysDown.count(key) > 0; }
    bool GetKey(const KeyName& key) const { return keysHeld.count(key) > 0; }

    // Events of this frame, in order (the UI dispatcher walks them).
    const std::vector<InputEvent>& FrameEvents() const { return frame; }
    std::vector<InputEvent>& FrameEvents() { return frame; }
    const std::string& FrameText() const { return frameText; }
    bool focusLost = false;
    bool quitRequested = false;

private:
    std::vector<InputEvent> pending;
    std::vector<InputEvent> frame;
    bool held[2] = {false, false};
    bool down[2] = {false, false};
    bool up[2] = {false, false};
    std::set<KeyName> keysDown;
    std::set<KeyName> keysHeld;
    std::string frameText;
};

}  // namespace edgeball
