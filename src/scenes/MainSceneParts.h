#pragma once
// The pieces the "Main" scene is assembled from, shared by its builder files.
#include <array>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/World.h"
#include "rally/BallControll.h"

namespace edgeball {

class GameManager;
class UIManager;

// Where the table and the characters stand (table units; the player's half is y < 0).
namespace court {
inline constexpr float kHalfTable = 2.3f;
inline constexpr Vec2 kPlayerStart{0.0f, -3.4f};
inline constexpr Vec2 kOpponentStart{0.0f, 3.4f};
inline constexpr Vec2 kPlayerServeBall{0.45f, -2.9f};
inline constexpr Vec2 kOpponentServeBall{-0.45f, 2.9f};
inline constexpr float kLobbyCameraSize = 11.0f;
}  // namespace court

// Removes its node after `lifetime` seconds, fading its sprite and text; a marker also
// goes at once while the rally markers are switched off.
class TimedRemoval : public Behaviour {
public:
    TimedRemoval(World& world, Node& node, float lifetime, bool isMarker);
    void Update() override;

    Node& node;
    float lifetime;
    float age = 0.0f;
    bool isMarker;
};

// The score board on the far wall of the club and stadium courts: lights the match score on
// its two plates (the player's on the left, as in the score bar) and stays dark in the lobby.
class CourtScoreBoard : public Behaviour {
public:
    CourtScoreBoard(World& world, Node* parent, const SpriteRenderer& backdrop);
    void Update() override;

    // Where a court's plates are and in which colour they light (world units, court at 0,0).
    struct Plates {
        const char* court;
        float x, y;       // the right plate's centre; the left one is at -x
        Vec2 size;
        Color lit;
    };
    static const Plates* PlatesOf(const std::string& court);

private:
    void ShowScore(int side, int score, const Plates& plates);

    const SpriteRenderer& backdrop;
    std::array<Node*, 4> digits{};  // per side: tens, units
};

// The table picture (surface with its lines, front edge, legs) and the net; returns the table's sprite.
SpriteRenderer& BuildTable(World& world, Node* parent);
// The four score digits painted on the table.
void BuildTableScore(World& world, Node* parent, GameManager& game);
// The ball with its shadow, markers and serve positions.
BallControll& BuildBall(World& world, Node* parent);
// The templates of landing and out markers, call frames, floating texts and hit effects.
void SetBallTemplates(BallControll& ball);

// The swipe reader, the options' whole-screen tap area of one-tap control.
void BuildInput(World& world);

// The HUD: lobby and match roots, score bar, buttons, texts, fade, exit panel.
void BuildHud(World& world, GameManager& game, UIManager& ui, const struct MainSceneOptions& options);

}  // namespace edgeball
