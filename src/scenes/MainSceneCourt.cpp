// The court of the "Main" scene: table, score digits and the ball with its serve positions.
#include <algorithm>

#include "match/GameManager.h"
#include "scenes/MainSceneParts.h"

namespace edgeball {

namespace {

// Base of the court's sprites, plain or with a picture. A higher order draws on top, which gives
// this stack: backdrop -100, table -10, table score -6, ball shadow 2, net 3, trail 4, ball 5.
Node& Shape(World& world, Node* parent, const std::string& name, Vec2 at, Vec2 size, Color color, int order,
            ShapeKind shape = ShapeKind::Rect) {
    Node& n = world.CreateNode(name, NodeSpace::World, parent);
    n.SetPosition(at);
    SpriteRenderer& s = n.AddSprite();
    s.size = size;
    s.color = color;
    s.sortingOrder = order;
    s.shape = shape;
    return n;
}

Node& Picture(World& world, Node* parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size,
              int order, ShapeKind shape = ShapeKind::Rect) {
    Node& n = Shape(world, parent, name, at, size, Color::White(), order, shape);
    n.sprite->sprite = sprite;
    return n;
}

// The table picture: its playing surface fills the table's square exactly; the front edge,
// legs and shadow hang below it, so the picture is taller than the table and sits lower.
constexpr Vec2 kTablePictureSize{5.2f, 6.0f};
constexpr float kTablePictureDrop = 0.5f;

}  // namespace

TimedRemoval::TimedRemoval(World& w, Node& n, float life, bool marker)
    : Behaviour(w, "TimedRemoval"), node(n), lifetime(life), isMarker(marker) {}

// Ages the node by frame time and removes it at the end of its life. A marker also fades evenly,
// to alpha 0.75 after 0.5 of 2 seconds, and goes early once the game's Points node is switched
// off; other nodes keep their colour until they vanish.
void TimedRemoval::Update() {
    const GameManager* game = GameManager::instance;
    const bool markersOff = isMarker && game && game->Points && !game->Points->activeSelf();
    age += world.time.deltaTime;
    const float alpha = Clamp01(1.0f - age / lifetime);
    if (isMarker && node.sprite) node.sprite->color.a = alpha;
    if (markersOff || age >= lifetime) {
        // Both have to go: the node leaves the court, and this behaviour stops updating with a
        // reference to it.
        world.Destroy(node);
        Destroy();
    }
}

SpriteRenderer& BuildTable(World& world, Node* parent) {
    const float h = court::kHalfTable;
    Node& surface = Picture(world, parent, "TableImage", "TraningTable", {0, -kTablePictureDrop}, kTablePictureSize,
                            -10);
    // The width is the whole table plus 0.6, so the net overhangs each side edge by 0.3.
    Picture(world, parent, "Net", "Net", {0, 0.05f}, {2 * h + 0.6f, 0.56f}, 3);
    return *surface.sprite;
}

// Two digits per end: 0 and 1 at y -1.25, 2 and 3 at 1.25. They start fully transparent, and
// GameManager gets plain pointers to sprites that the nodes hold.
void BuildTableScore(World& world, Node* parent, GameManager& game) {
    const Vec2 at[4] = {{-0.38f, -1.25f}, {0.38f, -1.25f}, {-0.38f, 1.25f}, {0.38f, 1.25f}};
    for (int i = 0; i < 4; ++i) {
        Node& digit = Shape(world, parent, "TableScore" + std::to_string(i), at[i], {0.62f, 0.86f},
                            Color{1, 1, 1, 0}, -6, ShapeKind::RoundedRect);
        game.TableScoreSprite[static_cast<std::size_t>(i)] = digit.sprite.get();
    }
}

namespace {

// The plates of scripts/art/world.py's scoreboard(): the club's board at the far wall plus
// 3.4, 3.6 x 1.6; the stadiums' at plus 1.7, 3.2 x 1.1 (far wall at 6). Each plate is 0.28
// of the board wide and 0.6 of it high, centred 0.24 of its width off the middle.
constexpr CourtScoreBoard::Plates kBoards[] = {
    {"Bg02", 0.864f, 8.6f, {1.008f, 0.96f}, Color::Hex(0xF28C38)},
    {"Bg03", 0.768f, 7.15f, {0.896f, 0.66f}, Color::Hex(0xF7F5EF)},
    {"Bg04", 0.768f, 7.15f, {0.896f, 0.66f}, Color::Hex(0xFFE27A)},
    {"Bg05", 0.768f, 7.15f, {0.896f, 0.66f}, Color::Hex(0xC985F5)},
    {"Bg06", 0.768f, 7.15f, {0.896f, 0.66f}, Color::Hex(0xD64541)},
};
constexpr float kDigitAspect = 62.0f / 86.0f;  // the num_ pictures' width to height
constexpr int kBoardOrder = -99;               // on the backdrop, under the court's decor
const std::array<std::string, 10> kDigitSprites = {"num_0", "num_1", "num_2", "num_3", "num_4",
                                                   "num_5", "num_6", "num_7", "num_8", "num_9"};

}  // namespace

// Creates the digits once and hidden. Their place, size and colour are provisional, since
// ShowScore sets all three whenever it shows a score.
CourtScoreBoard::CourtScoreBoard(World& w, Node* parent, const SpriteRenderer& back)
    : Behaviour(w, "CourtScoreBoard"), backdrop(back) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        Node& digit = Shape(w, parent, "CourtScoreDigit" + std::to_string(i), {0, 0}, {0.1f, 0.1f}, Color::White(),
                            kBoardOrder);
        digit.sprite->enabled = false;
        digits[i] = &digit;
    }
}

// Compares the backdrop's sprite name exactly with the table. The result points into static data,
// so it stays valid; null means a court without a board.
const CourtScoreBoard::Plates* CourtScoreBoard::PlatesOf(const std::string& court) {
    for (const Plates& plates : kBoards)
        if (court == plates.court) return &plates;
    return nullptr;
}

// Sets both scores anew in each Update instead of waiting for a change, so a court swap or the end
// of a match shows at the next one. A non-null plates implies that game exists and a match is
// running, which is why game is used below without another check.
void CourtScoreBoard::Update() {
    const GameManager* game = GameManager::instance;
    const Plates* plates = game && game->isMatch ? PlatesOf(backdrop.sprite) : nullptr;
    if (!plates) {
        for (Node* digit : digits) digit->sprite->enabled = false;
        return;
    }
    ShowScore(0, game->PlayerScore, *plates);
    ShowScore(1, game->OpponentScore, *plates);
}

// One number on its plate: a single digit in the middle, two side by side (99 at most).
void CourtScoreBoard::ShowScore(int side, int score, const Plates& plates) {
    // The clamp also keeps both indices within the ten sprite names: 120 shows as 99, a negative
    // score as 0.
    score = std::clamp(score, 0, 99);
    const bool twoDigits = score >= 10;
    const float height = plates.size.y * 0.8f;
    // The narrower of two limits wins, and the height is then derived from it to keep the
    // picture's proportions. On the Bg02 plate, 1.008 x 0.96, a single digit is 0.768 high and
    // about 0.554 wide; two digits are held to about 0.454 each and so shrink to about 0.63 high.
    const float width = std::min(height * kDigitAspect, plates.size.x * (twoDigits ? 0.45f : 0.8f));
    const Vec2 size{width, width / kDigitAspect};
    const float centre = side == 0 ? -plates.x : plates.x;
    Node* tens = digits[static_cast<std::size_t>(side * 2)];
    Node* units = digits[static_cast<std::size_t>(side * 2 + 1)];
    // For 7 both nodes share the centre and the tens node, though given num_0, is disabled. For 12
    // each moves half a width outward, so the two meet in the middle.
    const float half = twoDigits ? width * 0.5f : 0.0f;
    tens->localPosition = {centre - half, plates.y};
    units->localPosition = {centre + half, plates.y};
    tens->sprite->sprite = kDigitSprites[static_cast<std::size_t>(score / 10)];
    units->sprite->sprite = kDigitSprites[static_cast<std::size_t>(score % 10)];
    tens->sprite->enabled = twoDigits;
    units->sprite->enabled = true;
    for (Node* digit : {tens, units}) {
        digit->sprite->size = size;
        digit->sprite->color = plates.lit;
    }
}

// Creates the ball with its helper nodes and stores their addresses in BallControll. The hand-ball
// sprites and the player's head are not set here, because the characters are built later; WireBall
// adds them.
BallControll& BuildBall(World& world, Node* parent) {
    Node& ballNode = Picture(world, parent, "Ball", "ball", court::kPlayerServeBall, {0.22f, 0.22f}, 5,
                             ShapeKind::Ellipse);
    TrailRenderer& trail = ballNode.AddTrail();
    trail.width = 0.12f;
    trail.time = 0.0f;
    trail.sortingOrder = 4;
    Collider2D& collider = ballNode.AddCollider();
    // Slightly more than half the picture's width, which is 0.11.
    collider.radius = 0.12f;
    collider.tag = "Ball";
    BallControll& ball = world.Create<BallControll>(ballNode);
    collider.listener = &ball;

    Node& shadow = Picture(world, parent, "BallShadow", "ball_shadow", court::kPlayerServeBall, {0.24f, 0.14f}, 2,
                           ShapeKind::Ellipse);
    ball.BallShadow = &shadow;
    ball.BallShadowSr = shadow.sprite.get();
    ball.playerServeBallPos = &world.CreateNode("PlayerServeBallPos", NodeSpace::World, parent);
    ball.playerServeBallPos->SetPosition(court::kPlayerServeBall);
    ball.opponentServeBallPos = &world.CreateNode("OpponentServeBallPos", NodeSpace::World, parent);
    ball.opponentServeBallPos->SetPosition(court::kOpponentServeBall);
    for (auto [slot, name] : {std::pair{&ball.EndPoint, "EndPoint"}, std::pair{&ball.HitPoint, "HitPoint"},
                              std::pair{&ball.TargetPoint, "TargetPoint"}, std::pair{&ball.RealHitPoint, "RealHitPoint"}})
        *slot = &world.CreateNode(name, NodeSpace::World, parent);
    ball.DecisionFrameParent = &world.CreateNode("DecisionFrameParent", NodeSpace::World, parent);
    ball.DamageTextParent = &world.CreateNode("DamageTextParent", NodeSpace::World, parent);
    ball.PlayerHpMentalTextSpawnPos = &world.CreateNode("PlayerHpMentalTextSpawnPos", NodeSpace::World, parent);
    ball.PlayerHpMentalTextSpawnPos->SetPosition({-2.2f, -4.6f});
    ball.OpponentHpMentalTextSpawnPos = &world.CreateNode("OpponentHpMentalTextSpawnPos", NodeSpace::World, parent);
    ball.OpponentHpMentalTextSpawnPos->SetPosition({2.2f, 4.6f});
    SetBallTemplates(ball);
    return ball;
}

}  // namespace edgeball
