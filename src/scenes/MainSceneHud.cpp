// The HUD of the "Main" scene: a top bar and a bottom button row over the court, one set
// for the lobby and one for a match, plus the fade into a match and the exit panel.
#include "match/GameManager.h"
#include "scenes/MainScene.h"
#include "scenes/MainSceneParts.h"
#include "scenes/SceneKit.h"
#include "ui/FadeOutInManager.h"
#include "ui/MessageManager.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

const Color kBar = Color::Hex(0x0B1622, 0.78f);
const Color kInk = Color::Hex(0x14213D);
const Color kGold = Color::Hex(0xFCA311);
const Color kBlue = Color::Hex(0x2F6FD6);
const Color kRed = Color::Hex(0xC0392B);
const Color kGreen = Color::Hex(0x2E8B57);
const Color kPaper = Color::Hex(0xF4F1EA);

constexpr float kTopBarY = -885.0f;
constexpr float kBottomRowY = 830.0f;
constexpr Vec2 kSideButton{250.0f, 120.0f};
constexpr Vec2 kMainButton{420.0f, 140.0f};

Node& Root(World& world, const std::string& name, int order) {
    Node& root = world.CreateUINode(name, nullptr, {0, 0}, {kScreenWidth, kScreenHeight});
    root.uiOrder = order;
    return root;
}

Node& Bar(World& world, Node* parent, const std::string& name, float y, float height) {
    Node& bar = MakePanel(world, parent, name, {0, y}, {kScreenWidth, height}, kBar, ShapeKind::Rect);
    return bar;
}

// The serve mark beside a name: a small ball.
Node& ServeMark(World& world, Node* parent, const std::string& name, Vec2 at) {
    Node& mark = MakePanel(world, parent, name, at, {34, 34}, Color::White(), ShapeKind::Ellipse);
    mark.image->raycastTarget = false;
    return mark;
}

void BuildLobbyUi(World& world, GameManager& game, UIManager& ui) {
    Node& lobby = Root(world, "LobbyUI", 10);
    game.LobbyUI = &lobby;
    Node& top = Bar(world, &lobby, "LobbyTopBar", kTopBarY, 150);
    MakeText(world, &top, "LobbyTitle", {0, 0}, {700, 90}, 54, kGold).text->text = "TRAINING";
    Node& bottom = Bar(world, &lobby, "LobbyBottomBar", kBottomRowY, 260);
    Node& challenge = MakeButton(world, &bottom, "ChallegeBtn", {0, 0}, kMainButton, "GameManager.FadeOut", 0,
                                 "CHALLENGE", kGold, 54);
    challenge.button->hasArgument = false;
    ui.TipText = &MakeText(world, &lobby, "TipText", {0, 600}, {1000, 80}, 36, kPaper);
}

void BuildScoreBar(World& world, Node& match, GameManager& game, UIManager& ui) {
    Node& bar = Bar(world, &match, "ScoreBar", kTopBarY, 150);
    ui.PlayerNameText = &MakeText(world, &bar, "PlayerNameText", {-300, 0}, {360, 70}, 40, kPaper);
    ui.OpponentNameText = &MakeText(world, &bar, "OpponentNameText", {300, 0}, {360, 70}, 40, kPaper);
    Node& board = MakePanel(world, &bar, "ScoreBoard", {0, 0}, {240, 110}, kPaper);
    board.image->raycastTarget = false;
    ui.PlayerScoreText = &MakeText(world, &board, "PlayerScoreText", {-60, 0}, {100, 100}, 72, kBlue);
    ui.OpponentScoreText = &MakeText(world, &board, "OpponentScoreText", {60, 0}, {100, 100}, 72, kRed);
    MakeText(world, &board, "ScoreColon", {0, -4}, {30, 100}, 64, kInk).text->text = ":";
    for (Node* t : {ui.PlayerScoreText, ui.OpponentScoreText}) t->text->bold = true;
    game.BallUi_Player = &ServeMark(world, &bar, "BallUi_Player", {-145, 0});
    game.BallUi_Oppoenet = &ServeMark(world, &bar, "BallUi_Oppoenet", {145, 0});
}

void BuildMatchTexts(World& world, Node& match, UIManager& ui) {
    Node& result = MakeText(world, &match, "ResultText", {0, -380}, {1000, 160}, 110, kGold);
    result.text->bold = true;
    ui.ResultText = result.text.get();
    ui.DeuceTextObj = &MakeText(world, &match, "DeuceTextObj", {0, -640}, {800, 110}, 80, kPaper);
    ui.GamePointTextObj = &MakeText(world, &match, "GamePointTextObj", {0, -540}, {800, 100}, 64, kGold);
    ui.StartTextObj = &MakeText(world, &match, "StartTextObj", {0, -200}, {800, 140}, 100, kPaper);
    ui.StartTextObj->text->text = "START";
    for (Node* n : {ui.DeuceTextObj, ui.GamePointTextObj, ui.StartTextObj}) {
        n->text->bold = true;
        n->SetActive(false);
    }
    Node& coach = MakePanel(world, &match, "CoachTip", {0, 620}, {900, 130}, Color::Hex(0xFFFFFF, 0.92f));
    coach.image->raycastTarget = false;
    ui.CoachTip = &coach;
    ui.CoachTipText = &MakeText(world, &coach, "CoachTipText", {0, 0}, {860, 120}, 36, kInk);
    coach.SetActive(false);
}

void BuildMatchUi(World& world, GameManager& game, UIManager& ui) {
    Node& match = Root(world, "MatchUI", 10);
    game.MatchUI = &match;
    BuildScoreBar(world, match, game, ui);
    BuildMatchTexts(world, match, ui);
    Node& bottom = Bar(world, &match, "MatchBottomBar", kBottomRowY, 260);
    MakeButton(world, &bottom, "GiveUpBtn", {0, 0}, kMainButton, "GameManager.GiveUpBtn", 0, "GIVE UP", kRed, 50)
        .button->hasArgument = false;
    match.SetActive(false);
}

// Auto play and double speed sit at both ends of the bottom row in the lobby and in a match.
void BuildSpeedControls(World& world, UIManager& ui) {
    Node& controls = Root(world, "PlayControls", 20);
    controls.size = {0, 0};
    Node& autoBtn = MakeButton(world, &controls, "AutoBtn", {-385, kBottomRowY}, kSideButton, "GameManager.AutoBtn",
                               0, "AUTO", kGreen, 44);
    autoBtn.button->hasArgument = false;
    ui.AutoBtnText = ButtonLabel(autoBtn);
    MakeButton(world, &controls, "TimeScaleBtn", {385, kBottomRowY}, kSideButton, "GameManager.TimeScaleBtn", 0,
               "x2", kBlue, 50)
        .button->hasArgument = false;
}

void BuildFade(World& world, GameManager& game) {
    Node& fade = MakePanel(world, nullptr, "FadeImage", {0, 0}, {kScreenWidth, kScreenHeight}, Color::Hex(0x000000, 0),
                           ShapeKind::Rect);
    fade.uiOrder = 200;
    FadeOutInManager& fader = world.Create<FadeOutInManager>(fade);
    fader.GameInfoText = &MakeText(world, &fade, "GameInfoText", {0, 0}, {1000, 140}, 72, kPaper);
    fade.SetActive(false);
    game.FadeImage = &fade;
}

void BuildExitPanel(World& world, GameManager& game) {
    Node& panel = MakePanel(world, nullptr, "ExitPanel", {0, 0}, {820, 420}, Color::Hex(0x0B1622, 0.95f));
    panel.uiOrder = 150;
    MakeText(world, &panel, "ExitText", {0, -90}, {760, 120}, 48, kPaper).text->text = "Quit the game?";
    Node& stay = MakeButton(world, &panel, "ExitCancelBtn", {0, 100}, {300, 110}, "", 0, "NO", kBlue, 46);
    Node* p = &panel;
    stay.button->clickHandler = [p] { p->SetActive(false); };
    panel.SetActive(false);
    game.ExitPanel = &panel;
}

void BuildTestMode(World& world, GameManager& game, bool testMode) {
    Node& test = MakeText(world, nullptr, "TestMode", {-400, -790}, {260, 50}, 30, Color::Hex(0xFF5A5A),
                          TextAlign::Left);
    test.text->text = "TEST MODE";
    test.uiOrder = 30;
    test.SetActive(testMode);
    game.TestMode = &test;
}

void BuildMessages(World& world) {
    Node& popup = MakePanel(world, nullptr, "MessagePopup", {0, -200}, {900, 180}, Color::Hex(0x000000, 0.8f));
    popup.uiOrder = 100;
    popup.image->raycastTarget = false;
    Node& text = MakeText(world, &popup, "MessageText", {0, 0}, {860, 160}, 44);
    popup.SetActive(false);
    world.Create<MessageManager>(&popup, &text);
}

}  // namespace

void BuildHud(World& world, GameManager& game, UIManager& ui, const MainSceneOptions& options) {
    BuildLobbyUi(world, game, ui);
    BuildMatchUi(world, game, ui);
    BuildSpeedControls(world, ui);
    BuildFade(world, game);
    BuildExitPanel(world, game);
    BuildTestMode(world, game, options.testMode);
    BuildMessages(world);
}

}  // namespace edgeball
