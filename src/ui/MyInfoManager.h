#pragma once
// The player info panel: name and flag, the equipped racket, costume and coach with their
// grades and bonuses, the package bonuses and the derived abilities. Rebuilt every frame
// while the panel is shown.
#include <array>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

class Node;

class MyInfoManager : public Behaviour, public SingleInstance<MyInfoManager> {
public:
    static constexpr int kRows = 13;   // six hit kinds, six abilities, one spare
    static constexpr int kNameFontSize = 24;   // the player's name, smaller when it is long

    explicit MyInfoManager(World& world);
    ~MyInfoManager() override;
    // Refreshes the panel while it is shown.
    void Update() override;
    void OnDestroy() override;

    // Rebuilds every text and picture of the panel.
    void UpdatePanel();
    // Below 10,000 with one decimal ("{0:#,###0.0}"), from 10,000 up in unit form.
    static std::string SmallValueText(float value);

    // Screen objects, set with the scene (racket first, then costume).
    std::array<Node*, 2> ItemImage{}, ItemBgImage{};
    Node* CoachImage = nullptr;
    Node* FlagImage = nullptr;
    std::array<Node*, 2> ItemGradeText{};
    Node* PlayerNameText = nullptr;
    Node* LvText = nullptr;
    Node* RacketBuffText = nullptr;
    Node* CostumeBuffText = nullptr;
    Node* CoachBuffText = nullptr;
    std::array<Node*, kRows> NameText{}, AbilityText{};
    Node* Panel = nullptr;   // the panel's sheet

    // Formatted values kept between the two halves of the refresh.
    std::string racketBuffString, costumeBuffString, racketExpBuffString, costumeExpBuffString, hpRecoveryString;

private:
    void UpdateEquipment();
    void UpdateAbilities();

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(MyInfoManager) {
        EDGEBALL_FIELD(racketBuffString);
        EDGEBALL_FIELD(costumeBuffString);
        EDGEBALL_FIELD(racketExpBuffString);
        EDGEBALL_FIELD(costumeExpBuffString);
        EDGEBALL_FIELD(hpRecoveryString);
    }
};

}  // namespace edgeball
