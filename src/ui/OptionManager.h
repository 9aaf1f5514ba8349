#pragma once
// The player's settings of the main scene. Holds the whole-screen tap area of one-tap
// control, shown only while that control style is chosen.
#include "platform/runtime/Behaviour.h"

namespace edgeball {

class Node;

class OptionManager : public Behaviour {
public:
    static OptionManager* instance;

    explicit OptionManager(World& world);
    ~OptionManager() override;

    Node* ClickScreen = nullptr;   // whole-screen control under every other one (scene)

    void Start() override;
    void OnDestroy() override;

    // controlKind 0 shows ClickScreen, 1 hides it, any other value leaves it.
    void ClickScreenOnOff();
    // One-tap (num 0) or swipe (1) control.
    void ChangeControlKind(int num);
    // Touch control (num 0) or mouse control (1): the swipe-down mapping and the Block input.
    void ChangeTouchKind(int num);
};

}  // namespace edgeball
