#pragma once
// The challenge panel's comparison: the player's six hit-kind powers against the chosen
// opponent's, the stronger side green and the weaker red, the opponent's numbers hidden
// ("?") until that opponent has been challenged once. Rebuilt every frame while shown.
#include <array>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "rally/HitKind.h"

namespace edgeball {

class Node;

class MatchDataManager : public Behaviour, public SingleInstance<MatchDataManager> {
public:
    static constexpr int kHitKinds = kHitKindCount;

    explicit MatchDataManager(World& world);
    ~MatchDataManager() override;
    // Refreshes the comparison while the challenge panel is shown.
    void Update() override;
    void OnDestroy() override;

    // Rebuilds names, powers and colours.
    void UpdateText();
    // Whether an early opponent n (1 to 60) lacks hit kind `kind`: shown as "-".
    static bool LacksKind(int n, int kind);

    // Screen objects, set with the scene.
    Node* PlayerNameText = nullptr;
    Node* OpponentNameText = nullptr;
    std::array<Node*, kHitKinds> PlayerHitNameText{}, PlayerHitAbilityText{}, OpponentHitNameText{},
        OpponentHitAbilityText{};
    Node* PlayerImage = nullptr;
    Node* OpponentImage = nullptr;
    Node* LegendText = nullptr;   // what "?" and "-" mean, while either is shown
    Node* Panel = nullptr;   // the panel's sheet
};

}  // namespace edgeball
