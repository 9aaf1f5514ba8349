// The court of the "Main" scene: table, score digits and the ball with its serve positions.
#include "match/GameManager.h"
#include "scenes/MainSceneParts.h"

namespace edgeball {

namespace {

const Color kTableBlue = Color::Hex(0x1D5FA3);
const Color kTableEdge = Color::Hex(0x123E6B);
const Color kLine = Color::White();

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

void BuildLines(World& world, Node* parent) {
    const float h = court::kHalfTable;
    const float w = 0.06f;
    Shape(world, parent, "LineLeft", {-h + w / 2, 0}, {w, 2 * h}, kLine, -8);
    Shape(world, parent, "LineRight", {h - w / 2, 0}, {w, 2 * h}, kLine, -8);
    Shape(world, parent, "LineNear", {0, -h + w / 2}, {2 * h, w}, kLine, -8);
    Shape(world, parent, "LineFar", {0, h - w / 2}, {2 * h, w}, kLine, -8);
    Shape(world, parent, "LineCentre", {0, 0}, {0.03f, 2 * h}, kLine, -8);
}

void BuildNet(World& world, Node* parent) {
    const float h = court::kHalfTable;
    Shape(world, parent, "NetShadow", {0, -0.08f}, {2 * h + 0.4f, 0.1f}, Color::Hex(0x000000, 0.3f), -7);
    Shape(world, parent, "Net", {0, 0.05f}, {2 * h + 0.4f, 0.14f}, Color::Hex(0xE8E8E8, 0.9f), 3);
    Shape(world, parent, "NetTape", {0, 0.13f}, {2 * h + 0.4f, 0.04f}, kLine, 3);
    Shape(world, parent, "NetPostLeft", {-h - 0.22f, 0.05f}, {0.1f, 0.24f}, Color::Hex(0x333333), 3);
    Shape(world, parent, "NetPostRight", {h + 0.22f, 0.05f}, {0.1f, 0.24f}, Color::Hex(0x333333), 3);
}

Node& ScoreDigit(World& world, Node* parent, int index, Vec2 at) {
    Node& digit = Shape(world, parent, "TableScore" + std::to_string(index), at, {0.62f, 0.86f},
                        Color{1, 1, 1, 0}, -6, ShapeKind::RoundedRect);
    digit.sprite->enabled = false;  // no digit art yet: the text below paints the digit
    digit.size = {60.0f, 80.0f};
    UIText& t = digit.AddText();
    t.fontSize = 72;
    t.bold = true;
    t.color = Color{1, 1, 1, 0};
    return digit;
}

// Mirrors each digit sprite's number and tint onto its text while no digit art exists.
class TableScoreText : public Behaviour {
public:
    TableScoreText(World& w, GameManager& g) : Behaviour(w, "TableScoreText"), game(g) {}
    void Update() override {
        for (std::size_t i = 0; i < game.TableScoreSprite.size(); ++i) {
            if (!nodes[i] || !game.TableScoreSprite[i]) continue;
            const std::string& sprite = game.TableScoreSprite[i]->sprite;
            nodes[i]->text->text = sprite.empty() ? std::string{} : sprite.substr(sprite.size() - 1);
            nodes[i]->text->color = game.TableScoreSprite[i]->color;
        }
    }
    GameManager& game;
    std::array<Node*, 4> nodes{};
};

}  // namespace

TimedRemoval::TimedRemoval(World& w, Node& n, float life, bool marker)
    : Behaviour(w, "TimedRemoval"), node(n), lifetime(life), isMarker(marker) {}

void TimedRemoval::Update() {
    const GameManager* game = GameManager::instance;
    const bool markersOff = isMarker && game && game->Points && !game->Points->activeSelf();
    age += world.time.deltaTime;
    const float alpha = Clamp01(1.0f - age / lifetime);
    if (isMarker && node.sprite) node.sprite->color.a = alpha;
    if (markersOff || age >= lifetime) {
        world.Destroy(node);
        Destroy();
    }
}

SpriteRenderer& BuildTable(World& world, Node* parent) {
    const float h = court::kHalfTable;
    Shape(world, parent, "TableShadow", {0.15f, -0.3f}, {2 * h + 0.2f, 2 * h + 0.2f}, Color::Hex(0x000000, 0.35f),
          -12);
    Shape(world, parent, "TableSide", {0, -0.12f}, {2 * h + 0.08f, 2 * h + 0.1f}, kTableEdge, -11);
    Node& surface = Shape(world, parent, "TableImage", {0, 0}, {2 * h, 2 * h}, kTableBlue, -10);
    BuildLines(world, parent);
    BuildNet(world, parent);
    return *surface.sprite;
}

void BuildTableScore(World& world, Node* parent, GameManager& game) {
    TableScoreText& mirror = world.Create<TableScoreText>(game);
    const Vec2 at[4] = {{-0.38f, -1.25f}, {0.38f, -1.25f}, {-0.38f, 1.25f}, {0.38f, 1.25f}};
    for (int i = 0; i < 4; ++i) {
        Node& digit = ScoreDigit(world, parent, i, at[i]);
        game.TableScoreSprite[static_cast<std::size_t>(i)] = digit.sprite.get();
        mirror.nodes[static_cast<std::size_t>(i)] = &digit;
    }
}

BallControll& BuildBall(World& world, Node* parent) {
    Node& ballNode = Shape(world, parent, "Ball", court::kPlayerServeBall, {0.22f, 0.22f}, Color::White(), 5,
                           ShapeKind::Ellipse);
    TrailRenderer& trail = ballNode.AddTrail();
    trail.width = 0.12f;
    trail.time = 0.0f;
    trail.sortingOrder = 4;
    Collider2D& collider = ballNode.AddCollider();
    collider.radius = 0.12f;
    collider.tag = "Ball";
    BallControll& ball = world.Create<BallControll>(ballNode);
    collider.listener = &ball;

    Node& shadow = Shape(world, parent, "BallShadow", court::kPlayerServeBall, {0.2f, 0.12f},
                         Color::Hex(0x000000, 0.35f), 2, ShapeKind::Ellipse);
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
