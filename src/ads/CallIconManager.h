#pragma once
// The lobby's attention icons: one on the opponents tab while a stronger opponent than the
// selected one is unlocked, one on the achievements button while an achievement can be
// claimed. Refreshed ten times a second of game time.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"

namespace edgeball {

class Node;

class CallIconManager : public Behaviour, public SingleInstance<CallIconManager> {
public:
    static constexpr float kStepSeconds = 0.1f;

    explicit CallIconManager(World& world);
    ~CallIconManager() override;
    // Starts the refresh routine (one step at once).
    void Start() override;
    void OnDestroy() override;

    // One refresh of both icons.
    void IconStep();
    // Whether any achievement target is met.
    static bool AnyAchievementReady();

    Node* CallIconOpponent = nullptr;
    Node* CallIconAchieve = nullptr;
};

}  // namespace edgeball
