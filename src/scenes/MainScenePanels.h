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

// Builds every sheet hidden, hands its screen objects to the owning managers and creates
// MyInfoManager and MatchDataManager. Call after the HUD: with a PanelOnOffManager the
// sheets go into its panel area (the challenge sheet into its challenge layer) and become
// its panels 0, 1, 2, 3 and 6, with the display markers; without one they stand alone.
// A second call in the same scene builds nothing and returns no sheets.
MainScenePanels BuildPanels(World& world);

}  // namespace edgeball
