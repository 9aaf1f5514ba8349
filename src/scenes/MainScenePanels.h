#pragma once
// The lobby panels of the "Main" scene as sheets over the lower screen: player info,
// training, opponents, items and the challenge comparison.
namespace edgeball {

class Node;
class World;

// The sheets, by panel number, and the markers where the character displays stand.
struct MainScenePanels {
    Node* myInfo = nullptr;      // panel 0
    Node* training = nullptr;    // panel 1
    Node* opponents = nullptr;   // panel 2
    Node* items = nullptr;       // panel 3
    Node* challenge = nullptr;   // panel 6
    Node* MyInfoDisplayPos = nullptr;
    Node* ChallengePlayerDisplayPos = nullptr;
    Node* ChallengeOpponentDisplayPos = nullptr;
};

// The sheet's place on the 1080 x 1920 screen: centre offset from the screen centre and size.
inline constexpr float kPanelSheetY = 180.0f;
inline constexpr float kPanelSheetWidth = 1040.0f;
inline constexpr float kPanelSheetHeight = 1020.0f;

// Builds every sheet hidden, hands its screen objects to the owning managers (which must
// exist already) and creates MyInfoManager and MatchDataManager.
MainScenePanels BuildPanels(World& world);

}  // namespace edgeball
