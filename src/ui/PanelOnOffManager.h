#pragma once
// The lobby's tabbed panels: at most one open at a time, the tab of the open one yellow,
// the backdrop and close button behind it, and the character displays beside the player
// info and challenge panels. Each panel's owner refreshes it while it is shown; this only
// opens, closes and asks for the refresh on opening.
//
// Panel numbers: 0 player info, 1 training, 2 opponents, 3 items, 4 gacha, 5 shop,
// 6 challenge, 7 ad boosts, 8 achievements. Scene code builds each panel's root node under
// `PanelArea` (panel 6 under `ChallengePanelCanvas`), hidden, and stores it in `Panel`;
// a number left empty gets a placeholder sheet at start.
#include <array>
#include <functional>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"
#include "ui/PanelKit.h"
#include "ui/PanelNumber.h"

namespace edgeball {

class Node;
class Animator;

class PanelOnOffManager : public Behaviour, public SingleInstance<PanelOnOffManager> {
public:
    static constexpr int kPanelCount = edgeball::kPanelCount;
    static constexpr int kTabCount = edgeball::kTabCount;   // panels 0 to 5 have tabs
    static constexpr int kChallengePanel = edgeball::kChallengePanel;

    explicit PanelOnOffManager(World& world);
    ~PanelOnOffManager() override;

    // Placeholders for missing panels, the button faces, then every panel closed silently.
    void Start() override;
    // Opens the challenge panel when the opponent list asked for it.
    void Update() override;
    void OnDestroy() override;

    // Toggles panel num. The challenge panel is refused while auto play is on (message 31)
    // or the challenge cool-down runs (message 3).
    void PanelOnOff(int num);
    // Closes every panel (with the panel sound, except the first time).
    void AllPanelOff();
    // Places the character displays for the open panel.
    void PlayerDisplayOnOff();
    // Refills the panels' standing texts in the current language: each sheet's title
    // (text entry n for panel n) and the challenge panel's start label (entry 6).
    void UpdateText();
    // Whether panel num is shown.
    bool IsShown(int num) const;
    // The open panel, or -1.
    int OpenPanel() const;

    // --- Scene objects -----------------------------------------------------------------
    std::array<Node*, kPanelCount> Panel{};
    Node* PanelArea = nullptr;            // parent of the lobby panels' sheets
    Node* ChallengePanelCanvas = nullptr; // the layer of the challenge panel
    Node* PanelImage = nullptr;           // backdrop behind an open panel
    Node* Xbtn = nullptr;                 // its close button
    Node* PlayerDisplay = nullptr;
    Node* OpponentDisplay = nullptr;
    Animator* PlayerDisplayAnim = nullptr;
    Animator* OpponentDisplayAnim = nullptr;
    Node* MyInfoDisplayPos = nullptr;
    Node* ChallengePlayerDisplayPos = nullptr;
    Node* ChallengeOpponentDisplayPos = nullptr;
    std::array<Node*, kTabCount> BtnImage{};   // tab buttons, by panel number
    // Title line of each panel's sheet: the sheet's child named after it + "Title".
    std::array<Node*, kPanelCount> PanelTitle{};
    Node* ChallengeStartText = nullptr;   // label of the challenge panel's start button
    Node* LvSliderObj = nullptr;          // the gacha level slider (hidden unless the gacha is open)
    panel::ButtonFace BtnWhite = panel::kBtnWhite;
    panel::ButtonFace BtnYellow = panel::kBtnYellow;
    bool isStart = true;                  // the first closing of all panels is silent

    // Builds a placeholder sheet for a panel number nobody built (set by scene code).
    std::function<Node*(int num)> buildPlaceholder;

private:
    void FindTitles();
    void RefreshOpened(int num);
    void SyncOwnersOpenFlags();

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(PanelOnOffManager) {
        EDGEBALL_OPERATION(PanelOnOff);
        EDGEBALL_OPERATION(AllPanelOff);
        EDGEBALL_OPERATION(PlayerDisplayOnOff);
        EDGEBALL_FIELD_AS(openPanel, owner.OpenPanel());
        EDGEBALL_FIELD(isStart);
        EDGEBALL_FIELD_AS(tabs, DumpSprite(owner.BtnImage));
    }
};

}  // namespace edgeball
