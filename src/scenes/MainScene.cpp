/*
 * Builds the lobby and match scene in one pass: managers first, then the nodes under Court, then
 * the raw pointers by which the ball, the characters and GameManager reach each other, and last
 * the HUD and panels. The steps find each other through the managers' static instance pointers and
 * the references the builders return, so their order matters: one that runs before its manager
 * exists finds null and skips the link or passes null on.
 */
#include "scenes/MainScene.h"

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "progression/AbilityManager.h"
#include "progression/OpponentManager.h"
#include "progression/TrainingManager.h"
#include "rally/CharacterRig.h"
#include "rally/OpponentAniController.h"
#include "rally/OpponentControll.h"
#include "rally/PlayerAniController.h"
#include "rally/RaketControll.h"
#include "scenes/MainSceneAchievements.h"
#include "scenes/MainSceneAds.h"
#include "scenes/MainSceneHouse.h"
#include "scenes/MainSceneDaily.h"
#include "scenes/MainSceneGacha.h"
#include "scenes/MainSceneParts.h"
#include "scenes/MainSceneOptions.h"
#include "scenes/MainScenePanels.h"
#include "scenes/MainSceneShop.h"
#include "scenes/MainSceneTutorial.h"
#include "ui/AudioManager.h"
#include "ui/BgManager.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

const Color kForest = Color::Hex(0x23452F);

// The backdrop behind the court; BgManager swaps its picture per court. It covers the widest
// view of the match camera with room for shaking.
SpriteRenderer& BuildBackdrop(World& world, Node* parent) {
    Node& bg = world.CreateNode("BgImage", NodeSpace::World, parent);
    SpriteRenderer& sprite = bg.AddSprite();
    sprite.size = {21.0f, 36.0f};
    sprite.color = Color::White();
    sprite.shape = ShapeKind::Rect;
    // The lowest order in the court: the far wall's score digits sit at -99 and the decor at -50,
    // so both draw over it.
    sprite.sortingOrder = -100;
    return sprite;
}

// Court decor drawn over the backdrop across the far or the near end; BgManager shows the
// ones of the current court. Each picture carries the decor's own name.
void BuildDecor(World& world, Node* parent, BgManager& bg) {
    // The node name doubles as the sprite name, so renaming a strip also changes the picture it
    // asks for. The strips are as wide as the backdrop; negative y is the near end, positive the
    // far one.
    auto strip = [&](const char* name, float y, float height) {
        Node& n = world.CreateNode(name, NodeSpace::World, parent);
        n.SetPosition({0.0f, y});
        SpriteRenderer& s = n.AddSprite();
        s.sprite = name;
        s.size = {21.0f, height};
        s.color = Color::White();
        s.sortingOrder = -50;
        return &n;
    };
    bg.Table_Front_Grass = strip("Table_Front_Grass", -7.4f, 3.0f);
    bg.Bg_Tranaing_Tree = strip("Bg_Tranaing_Tree", 7.9f, 4.0f);
    bg.Bg_01_BottomTable = strip("Bg_01_BottomTable", -7.4f, 3.0f);
    bg.Bg_01_MiddleTable = strip("Bg_01_MiddleTable", 7.7f, 3.5f);
    bg.Bg_02_BottomPanel = strip("Bg_02_BottomPanel", -7.4f, 3.0f);
    bg.Bg_04_FrontBg = strip("Bg_04_FrontBg", -7.4f, 3.0f);
}

CharacterLook PlayerLook() { return CharacterLook{}; }

CharacterLook OpponentLook() {
    CharacterLook look;
    look.setPrefix = "opponent";
    look.racketTag = "OpponentColider";
    look.facesDown = true;
    return look;
}

void BuildProgression(World& world) {
    world.Create<TrainingManager>();
    world.Create<AbilityManager>();
    world.Create<OpponentManager>();
    world.Create<ItemManager>();
}

struct Characters {
    CharacterRig player;
    CharacterRig opponent;
};

// Figures come first and behaviours second, because each controller takes a finished rig or its
// root node.
Characters BuildCharacters(World& world, Node* parent) {
    // The frames stay inside their manager and the rig gets a pointer to them, or null when that
    // manager does not exist. BuildProgression therefore has to run earlier.
    FigureFrames* playerFrames = ItemManager::instance ? &ItemManager::instance->playerFrames : nullptr;
    FigureFrames* opponentFrames = OpponentManager::instance ? &OpponentManager::instance->opponentFrames : nullptr;
    Characters c;
    c.player = BuildCharacter(world, PlayerLook(), court::kPlayerStart, parent, playerFrames);
    c.opponent = BuildCharacter(world, OpponentLook(), court::kOpponentStart, parent, opponentFrames);
    world.Create<PlayerAniController>(c.player);
    world.Create<OpponentAniController>(c.opponent);
    world.Create<RaketControll>(*c.player.root);
    world.Create<OpponentControll>(*c.opponent.root);
    return c;
}

// Links ball and characters in both directions, so it runs after both are built. The two
// controllers get the address of the ball's transform, while the ball gets the sprites of the
// balls held in the hands and the player's head, or the figure's root if there is no head part.
void WireBall(BallControll& ball, const Characters& c) {
    if (RaketControll::instance) RaketControll::instance->BallPos = &ball.transform;
    if (OpponentControll::instance) OpponentControll::instance->BallPos = &ball.transform;
    if (c.player.handBall && c.player.handBall->sprite) ball.PlayerAniBallSr = c.player.handBall->sprite.get();
    if (c.opponent.handBall && c.opponent.handBall->sprite) ball.OpponentAniBallSr = c.opponent.handBall->sprite.get();
    ball.PlayerHeadPos = c.player.Part(FigurePart::Head) ? c.player.Part(FigurePart::Head) : c.player.root;
}

void WireGame(GameManager& game, const Characters& c, Node& shakingArea) {
    game.ca = &game.world.camera;
    game.Player = c.player.root;
    // A rig without a racket node falls back to its root, so Raket and RaketOpponent still point
    // into the figure of the right side.
    game.Raket = c.player.racket() ? c.player.racket() : c.player.root;
    game.Opponent = c.opponent.root;
    game.RaketOpponent = c.opponent.racket() ? c.opponent.racket() : c.opponent.root;
    game.ShakingArea = &shakingArea;
    for (int d = 0; d < 10; ++d) game.Num[static_cast<std::size_t>(d)] = "num_" + std::to_string(d);
}

// Hides a text a while after it was shown, as the text animations of the match texts do.
class HideAfterShown : public Behaviour {
public:
    HideAfterShown(World& w, Node& n, float s) : Behaviour(w, "HideAfterShown"), node(n), seconds(s) {}
    void Update() override {
        // An Update that finds the text hidden resets the count, so the next showing starts from
        // zero. This also follows the hiding below, which lets one instance serve its text again
        // and again.
        if (!node.activeSelf()) {
            shownFor = 0.0f;
            return;
        }
        // With a limit of 1.5 seconds and frames of 0.5, the text is switched off in the third
        // Update that finds it shown.
        shownFor += world.time.deltaTime;
        if (shownFor >= seconds) node.SetActive(false);
    }
    Node& node;
    float seconds;
    float shownFor = 0.0f;
};

void HideMatchTextsAfterAWhile(World& world, const UIManager& ui) {
    constexpr float kShownSeconds = 1.5f;
    for (Node* text : {ui.StartTextObj, ui.DeuceTextObj, ui.GamePointTextObj})
        if (text) world.Create<HideAfterShown>(*text, kShownSeconds);
}

}  // namespace

void BuildMainScene(World& world, const MainSceneOptions& options) {
    world.camera.orthographicSize = court::kLobbyCameraSize;
    world.camera.position = {0.0f, 0.0f};
    world.camera.background = kForest;

    // Objects start in creation order: the progression first, so that its tables exist
    // when the game frame refreshes the lobby panels.
    BuildProgression(world);
    UIManager& ui = world.Create<UIManager>();
    world.Create<AudioManager>();
    BgManager& bg = world.Create<BgManager>();
    GameManager& game = world.Create<GameManager>();

    Node& shakingArea = world.CreateNode("ShakingArea", NodeSpace::World);
    Node& courtRoot = world.CreateNode("Court", NodeSpace::World);
    bg.BgImage = &BuildBackdrop(world, &courtRoot);
    BuildDecor(world, &courtRoot, bg);
    bg.TableImage = &BuildTable(world, &courtRoot);
    BuildTableScore(world, &courtRoot, game);
    // The board gets the same sprite renderer that BgManager holds as BgImage, because it tells
    // the current court by that sprite's name.
    world.Create<CourtScoreBoard>(&courtRoot, *bg.BgImage);

    BallControll& ball = BuildBall(world, &courtRoot);
    Characters characters = BuildCharacters(world, &courtRoot);
    WireBall(ball, characters);
    WireGame(game, characters, shakingArea);
    Node& points = world.CreateNode("Points", NodeSpace::World, &courtRoot);
    game.Points = &points;

    BuildInput(world);
    // The HUD goes before the ads: BuildAds looks up AutoBtn, OpponentBtn and AchieveBtn by name,
    // and a button not built by then would stay without its wiring or its attention dot.
    BuildHud(world, game, ui, options);
    BuildPanels(world);
    BuildDailyReward(world);
    BuildAds(world);
    BuildAchievements(world);
    BuildGacha(world);
    BuildOptions(world);
    BuildShop(world);
    BuildHouseProviders(world);
    BuildTutorial(world);
    // Comes after BuildHud, which is handed ui: the text pointers are read once here, and one that
    // is still null gets no timer.
    HideMatchTextsAfterAWhile(world, ui);
}

}  // namespace edgeball
