// The HUD of the "Main" scene. Bands from top to bottom: the top bar (counters or the score
// bar, the gauges, the fever gauge), the lobby's side buttons and training bars, the court,
// the panel sheets over the lower screen, the action row, the panel tabs and the banner.
#include <algorithm>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "progression/OpponentManager.h"
#include "progression/TrainingManager.h"
#include "rally/CharacterRig.h"
#include "scenes/MainScene.h"
#include "scenes/MainSceneParts.h"
#include "scenes/SceneKit.h"
#include "text/LanguageManager.h"
#include "ui/FadeOutInManager.h"
#include "ui/MessageManager.h"
#include "ui/PanelKit.h"
#include "ui/PanelNumber.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

// These colours belong to the HUD alone and are not taken from the shared palette, so a change
// there does not reach the nodes that name them here.
const Color kBar = Color::Hex(0x0B1622, 0.82f);
const Color kInk = Color::Hex(0x14213D);
const Color kGold = Color::Hex(0xFCA311);
const Color kBlue = Color::Hex(0x2F6FD6);
const Color kRed = Color::Hex(0xC0392B);
const Color kGreen = Color::Hex(0x2E8B57);
const Color kPurple = Color::Hex(0x7B4FC9);
const Color kPaper = Color::Hex(0xF4F1EA);
const Color kHpFill = Color::Hex(0x44CC44);
const Color kMentalFill = Color::Hex(0x3A8DDE);
const Color kFeverFill{1.0f, 0.0f, 0.0f, 1.0f};

// Top bar rows.
constexpr float kTopRowY = -905.0f;
// The bars are placed by their centres and must not touch: the 36 high gauges cover -852 to -816
// and -808 to -772, and the 18 high fever bar covers -761 to -743.
constexpr float kGaugeRow1Y = -834.0f;
constexpr float kGaugeRow2Y = -790.0f;
constexpr float kFeverY = -752.0f;
constexpr float kTopBarHeight = 236.0f;
// Lobby side columns and the training bars between them.
constexpr float kSideX = 428.0f;
constexpr Vec2 kSideButton{216.0f, 84.0f};
constexpr float kSideFirstY = -676.0f;
// At a button height of 84 this leaves a gap of 8 between the rows.
constexpr float kSideStep = 92.0f;

// A layer without a parent, whose order is compared with that of the other roots. From back to
// front: lobby and match 10, gauges 12, play controls 20, banner 25, test mark 30, panels 40,
// their close button 41, challenge canvas 60, figures 65, dialogs 90 and 95, messages 100, exit
// panel 150, fade 200.
Node& Root(World& world, const std::string& name, int order) {
    Node& root = world.CreateUINode(name, nullptr, {0, 0}, {kScreenWidth, kScreenHeight});
    root.uiOrder = order;
    return root;
}

// A node without size or picture. Its children are placed relative to it, so moving or hiding it
// moves or hides them together.
Node& Group(World& world, Node* parent, const std::string& name, Vec2 at = {}) {
    return world.CreateUINode(name, parent, at, {0, 0});
}

// A panel for decoration: with raycastTarget off it does not catch the taps meant for what lies
// beneath.
Node& Backing(World& world, Node* parent, const std::string& name, Vec2 at, Vec2 size, Color color,
              ShapeKind shape = ShapeKind::RoundedRect) {
    Node& n = MakePanel(world, parent, name, at, size, color, shape);
    n.image->raycastTarget = false;
    return n;
}

Node& Icon(World& world, Node* parent, const std::string& name, Vec2 at, float size, const std::string& sprite) {
    return MakeIcon(world, parent, name, sprite, at, {size, size});
}

// A button whose label is a main-button label (BtnText entry `label`).
Node& LabelledButton(World& world, UIManager& ui, Node* parent, const std::string& name, Vec2 at, Vec2 size,
                     const std::string& operation, int argument, int label, Color color, int fontSize,
                     Color ink = Color::White()) {
    Node& button = MakeButton(world, parent, name, at, size, operation, argument, "", color, fontSize);
    Node* text = ButtonLabel(button);
    text->text->color = ink;
    // The button is made without a caption; its label is registered here so that the words can
    // come from the UIManager. Two buttons with the same entry would leave the first label
    // unregistered.
    ui.BtnText[static_cast<std::size_t>(label)] = text;
    return button;
}

// Calls `operation` when some manager provides it, else `fallback` with its argument.
void BindWithFallback(World& world, Node& button, std::string operation, int argument, std::string fallback,
                      int fallbackArgument) {
    // The named operation is cleared so that the handler alone decides what the tap does.
    button.button->onClick.clear();
    World* w = &world;
    // The strings are captured by value because the handler lives on in the button after this
    // function has returned.
    button.button->clickHandler = [w, operation, argument, fallback, fallbackArgument] {
        // The test is made at the tap and not while building, so a manager that registers its
        // operation after the HUD was built is still found.
        if (w->operations.Has(operation)) w->operations.Call(operation, argument);
        else w->operations.Call(fallback, fallbackArgument);
    };
}

// ----- Top bar ------------------------------------------------------------------------------

Node& Counter(World& world, Node* parent, const std::string& name, float x, float width, const char* icon) {
    // The text has to stay clear of the icon. In a pill 360 wide the icon covers -166 to -118, and
    // the text, 270 wide around 24, begins at -111.
    Node& pill = Backing(world, parent, name + "Pill", {x, kTopRowY}, {width, 76}, Color::Hex(0x000000, 0.45f));
    Icon(world, &pill, name + "Icon", {-width * 0.5f + 38.0f, 0}, 48, icon);
    return MakeText(world, &pill, name, {24, 0}, {width - 90.0f, 70}, UIManager::kCounterFontSize, kPaper,
                    TextAlign::Right);
}

void BuildLobbyTop(World& world, UIManager& ui, Node& lobby) {
    ui.GoldText = &Counter(world, &lobby, "GoldText", -330, 360, "icon_gold");
    ui.GemText = &Counter(world, &lobby, "GemText", 45, 300, "icon_gem");
    // The 0 is a filler: OptionPanelOnOff is called without an argument, which the flag at the end
    // of this statement says.
    LabelledButton(world, ui, &lobby, "OptionBtn", {407, kTopRowY}, {226, 76}, "OptionManager.OptionPanelOnOff", 0,
                   10, Color::Hex(0x3C4A5C), 26)
        .button->hasArgument = false;
}

// The caller passes one of the UIManager's fields as numText, and it is set to the button's label,
// moved aside for the icon. The button is hidden until someone turns it on. It lies midway between
// the gauge rows, at -812, and with a height of 82 spans both.
Node& RecoveryButton(World& world, Node* parent, const std::string& name, float x, int kind, const char* icon,
                     Node*& numText) {
    Node& button = MakeButton(world, parent, name, {x, (kGaugeRow1Y + kGaugeRow2Y) * 0.5f}, {240, 82},
                              "ItemManager.RecoveryHpMentalBtn", kind, "", Color::Hex(0x24344A), 22);
    Icon(world, &button, name + "Icon", {-92, 0}, 44, icon);
    Node* label = ButtonLabel(button);
    label->localPosition = {22, 0};
    label->size = {184, 76};
    numText = label;
    button.SetActive(false);
    return button;
}

// Player gauges on the left, the opponent's on the right (match only), fever under both.
void BuildGauges(World& world, UIManager& ui) {
    // The gauges have a root of their own above both the lobby and the match, so the player's bars
    // stay when one of the two gives way to the other. The root has no size, as it just carries
    // its children.
    Node& root = Root(world, "Gauges", 12);
    root.size = {0, 0};
    // Returns the whole gauge, but writes its fill and its text into the two fields passed by
    // reference. The opponent's gauges need both: the fill for the value, the whole to show or
    // hide the bar.
    auto gauge = [&](const std::string& name, float x, float y, Color fill, Node*& slider, Node*& text) -> Node& {
        Node& g = MakeGauge(world, &root, name, {x, y}, {440, 36}, fill);
        slider = GaugeFill(g);
        text = &MakeText(world, &g, name + "Text", {0, 0}, {430, 42}, 26, Color::White());
        text->text->bold = true;
        return g;
    };
    Icon(world, &root, "PlayerHpIcon", {-502, kGaugeRow1Y}, 40, "icon_hp");
    Icon(world, &root, "PlayerMentalIcon", {-502, kGaugeRow2Y}, 40, "icon_mental");
    gauge("PlayerHpSlider", -258, kGaugeRow1Y, kHpFill, ui.PlayerHpSlider, ui.PlayerHpText);
    gauge("PlayerMentalSlider", -258, kGaugeRow2Y, kMentalFill, ui.PlayerMentalSlider, ui.PlayerMentalText);
    ui.OpponentHpSliderObj = &gauge("OpponentHpSlider", 258, kGaugeRow1Y, kHpFill, ui.OpponentHpSlider, ui.OpponentHpText);
    ui.OpponentMentalSliderObj =
        &gauge("OpponentMentalSlider", 258, kGaugeRow2Y, kMentalFill, ui.OpponentMentalSlider, ui.OpponentMentalText);
    // These icons are children of their gauges and so disappear with them, while the player's
    // icons hang on the root. At 258 + 244 = 502 they mirror the player's at -502.
    Icon(world, ui.OpponentHpSliderObj, "OpponentHpIcon", {244, 0}, 40, "icon_hp");
    Icon(world, ui.OpponentMentalSliderObj, "OpponentMentalIcon", {244, 0}, 40, "icon_mental");
    // Plain pointers to the fills' images, which the nodes own; they are good for as long as the
    // fill nodes keep those images.
    ui.HpSliderColor = ui.PlayerHpSlider->image.get();
    ui.MentalSliderColor = ui.PlayerMentalSlider->image.get();
    Node& fever = MakeGauge(world, &root, "FeverSlider", {0, kFeverY}, {1040, 18}, kFeverFill);
    ui.FeverSlider = GaugeFill(fever);
    ui.FeverSliderColor = ui.FeverSlider->image.get();
    Icon(world, &fever, "FeverIcon", {-510, 0}, 40, "icon_fever");
}

// ----- Lobby ----------------------------------------------------------------------------------

void BuildSideButtons(World& world, UIManager& ui, Node& lobby) {
    // Row 0 is at -676, row 1 at -584 and row 2 at -492. The helper also registers the label
    // through LabelledButton and returns the button for the UIManager's field.
    auto side = [&](const std::string& name, float x, int row, const std::string& op, int arg, int label, Color c) -> Node& {
        Node& b = LabelledButton(world, ui, &lobby, name, {x, kSideFirstY + kSideStep * static_cast<float>(row)},
                                 kSideButton, op, arg, label, c, 24);
        return b;
    };
    ui.DailyRewardBtn = &side("DailyRewardBtn", -kSideX, 0, "DailyRewardManager.DailyRewardPanelOnOff", 0, 9, kPurple);
    ui.DailyRewardBtn->button->hasArgument = false;
    ui.AchieveBtn = &side("AchieveBtn", -kSideX, 1, "PanelOnOffManager.PanelOnOff", kAchievePanel, 8, kPurple);
    ui.AdsPanelBtn = &side("AdsPanelBtn", -kSideX, 2, "PanelOnOffManager.PanelOnOff", kAdsPanel, 7, kPurple);
    // Made without an operation, because BindWithFallback supplies the handler. The gold and gem
    // buttons pass 0 and 1 to the shop manager; the fallback opens the same shop panel for both.
    ui.GoldShopBtn = &side("GoldShopBtn", kSideX, 0, "", 0, 11, Color::Hex(0xB7791F));
    BindWithFallback(world, *ui.GoldShopBtn, "ShopManager.OpenShopPanel", 0, "PanelOnOffManager.PanelOnOff", kShopPanel);
    ui.GemShopBtn = &side("GemShopBtn", kSideX, 1, "", 0, 12, Color::Hex(0x1F7A99));
    BindWithFallback(world, *ui.GemShopBtn, "ShopManager.OpenShopPanel", 1, "PanelOnOffManager.PanelOnOff", kShopPanel);
    ui.HelpBtn = &side("HelpBtn", kSideX, 2, "TutorialManager.GameHelpPanelOnOff", 0, 13, Color::Hex(0x3C4A5C));
    ui.HelpBtn->button->hasArgument = false;
}

// The text starts active but fully transparent, so showing a reward means raising its alpha and
// not activating the node.
Node& RewardText(World& world, Node* parent, const std::string& name, Vec2 at, Vec2 size, int font, Color color,
                 TextAlign align) {
    Node& t = MakeText(world, parent, name, at, size, font, color, align);
    t.text->bold = true;
    t.text->color.a = 0.0f;
    return t;
}

// Unlike the free bars, this block starts visible. Its bar begins in the UIManager's
// ExpOriginalColor, and the fill's image is kept beside the fill so that the colour can be changed
// later.
void BuildKindBar(World& world, UIManager& ui, Node& lobby) {
    Node& block = Group(world, &lobby, "TraningSlider", {0, -640});
    ui.TraningSlider = &block;
    ui.TrainingKindText = &MakeText(world, &block, "TrainingKindText", {0, -44}, {620, 80}, 28, kPaper);
    ui.TrainingKindText->text->bold = true;
    Node& bar = MakeGauge(world, &block, "TrainingExpSlider", {0, 20}, {620, 40}, ui.ExpOriginalColor);
    ui.TrainingExpSlider = GaugeFill(bar);
    ui.TrainingExpSliderFillImage = ui.TrainingExpSlider->image.get();
    ui.TrainingExpText = &MakeText(world, &bar, "TrainingExpText", {0, 0}, {600, 40}, 26, kPaper);
    ui.TrainingExpText->text->bold = true;
    ui.TrainingGoldRewardText = &RewardText(world, &block, "TrainingGoldRewardText", {-160, 72}, {300, 50}, 34, kGold,
                                            TextAlign::Center);
    ui.TrainingExpRewardText = &RewardText(world, &block, "TrainingExpRewardText", {160, 72}, {300, 50}, 34,
                                           Color::Hex(0x00E8FF), TextAlign::Center);
}

void BuildFreeBars(World& world, UIManager& ui, Node& lobby) {
    Node& block = Group(world, &lobby, "FreeTraningSlider", {0, -590});
    ui.FreeTraningSlider = &block;
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string n = std::to_string(i);
        // The six rows run from -115 to 115 and are therefore centred on the block.
        const float y = -115.0f + 46.0f * static_cast<float>(i);
        // The three columns are tightly fitted: names from -318 to -98, bars from -88 to 122,
        // levels from 132 to 318. The side buttons begin at 320, so a wider column would run into
        // them.
        ui.ExpNameText[k] = &MakeText(world, &block, "ExpNameText" + n, {-208, y}, {220, 42}, 22, kPaper, TextAlign::Left);
        Node& bar = MakeGauge(world, &block, "ExpSlider" + n, {17, y}, {210, 28}, ui.ExpOriginalColor);
        ui.ExpSlider[k] = GaugeFill(bar);
        ui.FreeTrainingExpSliderFillImage[k] = ui.ExpSlider[k]->image.get();
        ui.ExpLvText[k] = &MakeText(world, &block, "ExpLvText" + n, {225, y}, {186, 42}, 22, kGold, TextAlign::Left);
        // A child of the bar and not of the block, so the reward appears over the bar it belongs
        // to.
        ui.ExpRewardText[k] = &RewardText(world, &bar, "ExpRewardText" + n, {0, 0}, {200, 38}, 24, kPaper, TextAlign::Center);
    }
    // The block overlaps the one from BuildKindBar: this one covers about -726 to -454 and that
    // one -724 to -543. It starts hidden so that the two are not drawn over each other.
    block.SetActive(false);
}

void BuildTipLine(World& world, UIManager& ui, Node& lobby) {
    // Between the player and the action row, where it covers neither figure.
    Node& body = MakePopUp(world, &lobby, "TipTextPop", {0, 440}, {1000, 84}, "TipTextOn", 4.0f);
    // MakePopUp gives back the inner body, which has no picture yet; the dark backing is added to
    // it here.
    body.AddImage().color = Color::Hex(0x000000, 0.55f);
    body.image->shape = ShapeKind::RoundedRect;
    ui.TipText = &MakeText(world, &body, "TipText", {0, 0}, {970, 80}, 30, kPaper);
    // The animator sits on the body's parent, so that is where the pointer comes from. The node
    // keeps ownership.
    ui.TipTextPop = body.parent()->animator.get();
}

// The short training texts below the player: the serve to practise, the hint to answer with the
// trained stroke, how the last serve or return went.
void BuildTrainingTextPop(World& world, Node& lobby) {
    constexpr float kSeconds = 2.5f;
    // Takes the same place as the tip line, at y 440, but a little higher and for a shorter time.
    Node& body = MakePopUp(world, &lobby, "TrainingTextPop", {0, 440}, {900, 110}, "TextPop", kSeconds);
    body.AddImage().color = Color::Hex(0x000000, 0.6f);
    body.image->shape = ShapeKind::RoundedRect;
    TrainingManager* training = TrainingManager::instance;
    // The TrainingManager has to exist before the HUD is built. Otherwise the pop-up is still
    // made, but no manager holds it and it stays without a text.
    if (training == nullptr) return;
    training->TextPopText = &MakeText(world, &body, "TrainingTextPopText", {0, 0}, {870, 100}, 40, kGold);
    // Stores the pop-up's outer node, where BuildTipLine stores that node's animator.
    training->TextPop = body.parent();
}

// Tabs in label order: My Info, Training, Items, Opponents, Draw, Shop.
void BuildTabs(World& world, UIManager& ui, Node& bottom, PanelOnOffManager& panels) {
    Node& tabs = Group(world, &bottom, "BottomBtns", {0, layout::kTabRowY});
    ui.BottomBtns = &tabs;
    // Panel numbers and label entries are separate numberings, so each tab states both; the tab's
    // position in the row is a third one.
    struct Tab { const char* name; int panel; int label; };
    constexpr Tab kTabs[] = {{"MyInfoBtn", kMyInfoPanel, 0}, {"TrainingBtn", kTrainingPanel, 1}, {"ItemBtn", kItemPanel, 2},
                             {"OpponentBtn", kOpponentPanel, 3}, {"GachaBtn", kGachaPanel, 4}, {"ShopBtn", kShopPanel, 5}};
    constexpr float kWidth = 174.0f;
    constexpr float kGap = 4.0f;
    for (int i = 0; i < 6; ++i) {
        // Centres the six tabs: the step is 178, so the outer ones are at -445 and 445, and the
        // row is 6 * 174 + 5 * 4 = 1064 wide.
        const float x = (static_cast<float>(i) - 2.5f) * (kWidth + kGap);
        const Tab& t = kTabs[i];
        Node& tab = LabelledButton(world, ui, &tabs, t.name, {x, 0}, {kWidth, 96}, "PanelOnOffManager.PanelOnOff",
                                   t.panel, t.label, panel::kBtnWhite.color, 22, kInk);
        // Indexed by panel number and not by the tab's position, so BtnImage needs room for the
        // highest panel number in the table.
        panels.BtnImage[static_cast<std::size_t>(t.panel)] = &tab;
        if (t.panel == kGachaPanel) ui.GachaBtn = &tab;
    }
}

void BuildLobbyBottom(World& world, UIManager& ui, Node& lobby, PanelOnOffManager& panels) {
    // The challenge button and the tabs share this group, so moving it shifts both rows by the
    // same amount.
    Node& bottom = Group(world, &lobby, "BottomBtnsPos");
    ui.BottomBtnsPos = &bottom;
    ui.ChallegeBtn = &LabelledButton(world, ui, &bottom, "ChallegeBtn", {0, layout::kActionRowY}, {460, 104},
                                     "PanelOnOffManager.PanelOnOff", kChallengePanel, 6, kGold, 48);
    BuildTabs(world, ui, bottom, panels);
}

void BuildRecovery(World& world, UIManager& ui, Node& lobby) {
    // Kind 1 restores HP and kind 2 the mental gauge. The two buttons lie at the right of the top
    // bar, where the opponent's gauges are during a match, so the two sets must not be shown
    // together.
    ui.RecoverHpBtn = &RecoveryButton(world, &lobby, "RecoverHpBtn", 150, 1, "icon_hp", ui.RecoverHpNumText);
    ui.RecoverMentalBtn = &RecoveryButton(world, &lobby, "RecoverMentalBtn", 410, 2, "icon_mental", ui.RecoverMentalNumText);
}

void BuildLobbyUi(World& world, GameManager& game, UIManager& ui, PanelOnOffManager& panels) {
    Node& lobby = Root(world, "LobbyUI", 10);
    game.LobbyUI = &lobby;
    // Positions are centres, so half the height is added to make the band hang from the top of the
    // screen.
    Backing(world, &lobby, "LobbyTopBar", {0, layout::kTop + kTopBarHeight * 0.5f}, {kScreenWidth, kTopBarHeight}, kBar,
            ShapeKind::Rect);
    BuildLobbyTop(world, ui, lobby);
    BuildRecovery(world, ui, lobby);
    BuildSideButtons(world, ui, lobby);
    BuildKindBar(world, ui, lobby);
    BuildFreeBars(world, ui, lobby);
    BuildTipLine(world, ui, lobby);
    BuildTrainingTextPop(world, lobby);
    BuildLobbyBottom(world, ui, lobby, panels);
}

// ----- Match ----------------------------------------------------------------------------------

// The serve mark beside a name: a small ball.
Node& ServeMark(World& world, Node* parent, const std::string& name, Vec2 at) {
    return Icon(world, parent, name, at, 30, "ball");
}

void BuildScoreBar(World& world, Node& match, GameManager& game, UIManager& ui) {
    // The match has a band of its own, equal to the lobby's, because the lobby's disappears
    // together with LobbyUI.
    Backing(world, &match, "MatchTopBar", {0, layout::kTop + kTopBarHeight * 0.5f}, {kScreenWidth, kTopBarHeight}, kBar,
            ShapeKind::Rect);
    Node& bar = Group(world, &match, "ScoreBar", {0, kTopRowY});
    ui.PlayerFlagImage = &Backing(world, &bar, "PlayerFlagImage", {-488, 0}, {64, 44}, kPaper, ShapeKind::Rect);
    ui.OpponentFlagImage = &Backing(world, &bar, "OpponentFlagImage", {488, 0}, {64, 44}, kPaper, ShapeKind::Rect);
    // There is little room between the neighbours: the name covers -454 to -158, the flag ends at
    // -456 and the serve mark begins at -155. The opponent's side mirrors this.
    ui.PlayerNameText = &MakeText(world, &bar, "PlayerNameText", {-306, 0}, {296, 90}, 26, kPaper);
    ui.OpponentNameText = &MakeText(world, &bar, "OpponentNameText", {306, 0}, {296, 90}, 26, kPaper);
    Node& board = Backing(world, &bar, "ScoreBoard", {0, 0}, {220, 96}, kPaper);
    ui.PlayerScoreText = &MakeText(world, &board, "PlayerScoreText", {-58, 0}, {80, 96}, 64, kBlue);
    ui.OpponentScoreText = &MakeText(world, &board, "OpponentScoreText", {58, 0}, {80, 96}, 64, kRed);
    MakeText(world, &board, "ScoreColon", {0, -4}, {24, 96}, 56, kInk).text->text = ":";
    for (Node* t : {ui.PlayerScoreText, ui.OpponentScoreText}) t->text->bold = true;
    game.BallUi_Player = &ServeMark(world, &bar, "BallUi_Player", {-140, 0});
    game.BallUi_Oppoenet = &ServeMark(world, &bar, "BallUi_Oppoenet", {140, 0});
}

void BuildMatchTexts(World& world, Node& match, UIManager& ui) {
    // Above the result panel, which opens over the middle of the screen.
    Node& result = MakeText(world, &match, "ResultText", {0, -640}, {1000, 160}, 110, kGold);
    result.text->bold = true;
    // Keeps the text component, where the fields below keep nodes. The result is therefore shown
    // by setting its words and stays active, while the other three are switched on and off.
    ui.ResultText = result.text.get();
    // Shares the place of the result text, so the two are not meant to be visible at the same
    // time.
    ui.DeuceTextObj = &MakeText(world, &match, "DeuceTextObj", {0, -640}, {1000, 124}, 80, kPaper);
    ui.GamePointTextObj = &MakeText(world, &match, "GamePointTextObj", {0, -540}, {1000, 100}, 64, kGold);
    ui.StartTextObj = &MakeText(world, &match, "StartTextObj", {0, -200}, {1000, 156}, 100, kPaper);
    for (Node* n : {ui.DeuceTextObj, ui.GamePointTextObj, ui.StartTextObj}) {
        n->text->bold = true;
        n->SetActive(false);
    }
    // The big calls sit over the crowd and the court's score board: a dark rim keeps them readable.
    for (Node* n : {&result, ui.DeuceTextObj, ui.GamePointTextObj, ui.StartTextObj}) n->text->outline = kInk;
}

// The coach's bubble and picture stay clear while the bubble has nothing to say: a point's
// reason without a comment of its own shows the bubble before any comment was made.
class CoachBubbleLook : public Behaviour {
public:
    // Copies the bubble's colour at creation; its alpha is the full value that Update returns to.
    // The bubble must therefore have its final colour before this behaviour is created.
    CoachBubbleLook(World& w, Node& b, Node& p, Node& t)
        : Behaviour(w, "CoachBubbleLook"), bubble(b), picture(p), text(t), bubbleColor(b.image->color) {}
    void Update() override {
        const float alpha = text.text->text.empty() ? 0.0f : 1.0f;
        // Exact comparison works here because the alpha was written by the same product. With 0.93
        // as the full value it is either 0.93 or 0. The picture is changed along with the bubble,
        // so a change to the picture's alpha alone would not be corrected.
        if (bubble.image->color.a == bubbleColor.a * alpha) return;
        bubble.image->color.a = bubbleColor.a * alpha;
        picture.image->color.a = alpha;
    }
    Node& bubble;
    Node& picture;
    Node& text;
    Color bubbleColor;
};

void BuildCoachTip(World& world, Node& match, UIManager& ui) {
    Node& coach = Backing(world, &match, "CoachTip", {0, 462}, {1020, 150}, Color::Hex(0xFFFFFF, 0.93f));
    ui.CoachTip = &coach;
    ui.CoachTipImage = &Backing(world, &coach, "CoachTipImage", {-430, 0}, {120, 120}, Color::White(),
                                ShapeKind::Ellipse);
    ui.CoachTipText = &MakeText(world, &coach, "CoachTipText", {70, 0}, {840, 140}, 32, kInk, TextAlign::Left);
    // Created after the picture and the text, since it keeps references to both.
    world.Create<CoachBubbleLook>(coach, *ui.CoachTipImage, *ui.CoachTipText);
    coach.SetActive(false);
    // Index g holds the sprite of item kind 3 in grade g, from 0 to 9. The entries are appended,
    // so a second call for the same UIManager would double the list.
    for (int g = 0; g < 10; ++g) ui.CoachSprite.push_back(panel::ItemSpriteName(3, g));
}

void BuildMatchUi(World& world, GameManager& game, UIManager& ui) {
    Node& match = Root(world, "MatchUI", 10);
    // LobbyUI and MatchUI have the same order and use the same bands. The match starts hidden, so
    // the lobby is what shows at first.
    game.MatchUI = &match;
    BuildScoreBar(world, match, game, ui);
    BuildMatchTexts(world, match, ui);
    BuildCoachTip(world, match, ui);
    Node& bottom = Group(world, &match, "MatchBottomBtns");
    // Has the place and size of the lobby's challenge button, so the middle of the action row
    // keeps its shape during a match.
    ui.GiveUpBtn = &LabelledButton(world, ui, &bottom, "GiveUpBtn", {0, layout::kActionRowY}, {460, 104},
                                   "GameManager.GiveUpBtn", 0, 14, kRed, 46);
    ui.GiveUpBtn->button->hasArgument = false;
    // The group goes into the list and not the button, so whatever is added to the group later
    // follows as well.
    ui.BottomFollowers.push_back(&bottom);
    match.SetActive(false);
}

// Auto play and double speed sit at both ends of the action row in the lobby and in a match.
void BuildSpeedControls(World& world, UIManager& ui) {
    // A separate root above the lobby and the match, so that these buttons outlast a change
    // between the two. They begin 280 from the middle, clear of the 460 wide centre button, which
    // ends at 230.
    Node& controls = Root(world, "PlayControls", 20);
    controls.size = {0, 0};
    Node& autoBtn = MakeButton(world, &controls, "AutoBtn", {-400, layout::kActionRowY}, {240, 104},
                               "GameManager.AutoBtn", 0, "", kGreen, 38);
    autoBtn.button->hasArgument = false;
    ui.AutoBtnText = ButtonLabel(autoBtn);
    Node& speed = LabelledButton(world, ui, &controls, "TimeScaleBtn", {400, layout::kActionRowY}, {240, 104},
                                 "GameManager.TimeScaleBtn", 0, 15, kBlue, 30);
    speed.button->hasArgument = false;
    Node* label = ButtonLabel(speed);
    // Two lines share the 104 high button: the label moves up to cover -42 to 8, and the state
    // text below it covers 7 to 47.
    label->localPosition = {0, -17};
    label->size = {228, 50};
    ui.TimeScaleStateText = &MakeText(world, &speed, "TimeScaleStateText", {0, 27}, {228, 40}, 26);
    ui.TimeScaleStateText->text->bold = true;
    ui.BottomFollowers.push_back(&controls);
}

void BuildBanner(World& world, UIManager& ui) {
    // Where an ad network's banner sits; the house banner draws itself on it.
    Node& banner = MakePanel(world, nullptr, "TempBanner", {0, layout::kBannerY}, {kScreenWidth, layout::kBannerHeight},
                             Color::Hex(0x1B4332), ShapeKind::Rect);
    banner.uiOrder = 25;
    ui.TempBanner = &banner;
    // The height is handed over together with the node, so the UIManager has the size of the band
    // the banner takes up.
    ui.bannerHeight = layout::kBannerHeight;
}

// ----- Panels -----------------------------------------------------------------------------------

// A small figure for the info and challenge panels.
// A panel figure: the eleven parts as pictures of one frame-indexed set seen from the front
// ("display_player_body_3"), kept on the frames of its owner.
class DisplayFigure : public Behaviour {
public:
    static constexpr float kPixelsPerUnit = 150.0f;
    static constexpr Vec2 kRacket{-0.66f, -0.1f};  // held beside the waist
    static constexpr Vec2 kCentre{-0.15f, 0.145f};  // the figure's middle, in figure units

    // The frames are kept as a pointer and not copied, so they must outlive the figure. A null
    // pointer is allowed and keeps all the parts on frame 0.
    DisplayFigure(World& w, Node& figureRoot, std::string setPrefix, const FigureFrames* figureFrames)
        : Behaviour(w, "DisplayFigure"), root(figureRoot), prefix(std::move(setPrefix)), frames(figureFrames) {
        const auto pose = FigurePose(kRacket, true);
        // A list of part numbers that is sorted in place of the parts themselves, so that pose and
        // parts can still be indexed by part number.
        std::array<int, kFigurePartCount> order{};
        for (int i = 0; i < kFigurePartCount; ++i) order[static_cast<std::size_t>(i)] = i;
        // Sorted by the pose's order value, so the pictures are created from the lowest to the
        // highest. The stable sort leaves parts of equal order in their numbering and keeps the
        // result the same on each run.
        std::stable_sort(order.begin(), order.end(), [&pose](int a, int b) {
            return pose[static_cast<std::size_t>(a)].order < pose[static_cast<std::size_t>(b)].order;
        });
        for (int i : order) {
            const PartPlacement& at = pose[static_cast<std::size_t>(i)];
            // Shifts the figure's middle to the root's origin and turns y over, since figure units
            // grow upwards and screen positions downwards. A part at (-0.15, 0.645) lands at x 0
            // and y -0.5 * 150 = -75.
            const Vec2 pixels{(at.center.x - kCentre.x) * kPixelsPerUnit, -(at.center.y - kCentre.y) * kPixelsPerUnit};
            Node& part = MakePicture(w, &root, root.name + std::string(kFigurePartNames[static_cast<std::size_t>(i)]),
                                     pixels, at.size * kPixelsPerUnit, Color::White(), ShapeKind::Ellipse);
            part.localRotation = at.rotationDeg;
            // Stored by part number although the pictures are created in drawing order; Update
            // depends on this to match parts with frames.
            parts[static_cast<std::size_t>(i)] = &part;
        }
        // Gives the parts their sprites at once. It has to happen while the root is still active,
        // since Update returns early for a hidden one; BuildDisplay hides the root afterwards.
        Update();
    }

    // Reads the owner's frames anew on each visible update, so a change of equipment or opponent
    // shows without a call to this class. A hidden figure catches up when it is shown again.
    void Update() override {
        if (!root.activeInHierarchy()) return;
        for (int i = 0; i < kFigurePartCount; ++i) {
            Node* part = parts[static_cast<std::size_t>(i)];
            const int frame = frames ? (*frames)[static_cast<std::size_t>(i)] : 0;
            if (part && part->image) WritePartSpriteName(part->image->sprite, prefix, static_cast<FigurePart>(i), frame);
        }
    }

private:
    Node& root;
    std::string prefix;
    const FigureFrames* frames;
    std::array<Node*, kFigurePartCount> parts{};
};

// The figure has no parent and an order of 65, which puts it over the panel sheet at 40 and the
// challenge canvas at 60. It therefore does not vanish with a panel and has to be hidden by
// itself.
Node& BuildDisplay(World& world, const std::string& name, const std::string& setPrefix, const FigureFrames* frames) {
    Node& root = world.CreateUINode(name, nullptr, {0, 0}, {180, 260});
    root.uiOrder = 65;
    world.Create<DisplayFigure>(root, setPrefix, frames);
    root.SetActive(false);
    return root;
}

// Placeholder sheets for panels nobody has built: the panel's title (its tab label entry).
Node* PlaceholderPanel(World& world, PanelOnOffManager& panels, int num) {
    // The title is read once, when the sheet is built, and MakeSheet receives it as a finished
    // text.
    const std::string title = LocalText(num);
    const std::string name = "Panel" + std::to_string(num);
    const bool challenge = num == PanelOnOffManager::kChallengePanel;
    // The challenge sheet goes on its own full-screen canvas, all others into the common panel
    // area.
    Node& sheet = MakeSheet(world, challenge ? panels.ChallengePanelCanvas : panels.PanelArea, name, title);
    // Other panels need nothing but the titled sheet; what follows adds the challenge panel's
    // start and close buttons.
    if (!challenge) return &sheet;
    sheet.localPosition = {0, 40};
    Node& start = MakeButton(world, &sheet, "ChallengeStartBtn", {-150, 330}, {280, 110}, "", 0, title, kGold, 46);
    // Closes the panels before it starts the fade. The handler refers to the world itself, which
    // therefore has to outlive the button.
    start.button->clickHandler = [&world] {
        world.operations.Call("PanelOnOffManager.AllPanelOff");
        world.operations.Call("GameManager.FadeOut");
    };
    panels.ChallengeStartText = ButtonLabel(start);
    MakeButton(world, &sheet, "ChallengeCloseBtn", {150, 330}, {280, 110}, "PanelOnOffManager.AllPanelOff", 0, "X",
               Color::Hex(0x3C4A5C), 46)
        .button->hasArgument = false;
    return &sheet;
}

void BuildPanelFrame(World& world, UIManager& ui, PanelOnOffManager& panels) {
    Node& area = world.CreateUINode("PanelPos", nullptr, {0, layout::kPanelSheetY}, layout::kPanelSheetSize);
    area.uiOrder = 40;
    ui.PanelPos = &area;
    panels.PanelArea = &area;
    panels.PanelImage = &MakeSheetFace(world, &area, "PanelImage", {0, 0}, layout::kPanelSheetSize);
    // An empty node that marks where the figure stands on the info panel; the figure is not its
    // child, as BuildDisplay makes it without a parent.
    panels.MyInfoDisplayPos = &Group(world, &area, "MyInfoDisplayPos", {350, -210});

    // One step above the panel area, so the close button stays over whichever sheet is open there.
    Node& closeLayer = Root(world, "PanelCloseLayer", 41);
    closeLayer.size = {0, 0};
    // The layer lies at the middle of the screen, so the sheet's upper right corner is worked out
    // here. The centre is 52 in from both edges, which leaves 10 between the 84 wide button and
    // the edge.
    Node& x = MakeButton(world, &closeLayer, "Xbtn", {layout::kPanelSheetSize.x * 0.5f - 52.0f,
                                                       layout::kPanelSheetY - layout::kPanelSheetSize.y * 0.5f + 52.0f},
                         {84, 84}, "PanelOnOffManager.AllPanelOff", 0, "X", kRed, 44);
    x.button->hasArgument = false;
    x.image->shape = ShapeKind::Ellipse;
    panels.Xbtn = &x;
    ui.BottomFollowers.push_back(&closeLayer);

    Node& canvas = MakePanel(world, nullptr, "ChallengePanelCanvas", {0, 0}, {kScreenWidth, kScreenHeight},
                             Color::Hex(0x000000, 0.6f), ShapeKind::Rect);
    canvas.uiOrder = 60;
    panels.ChallengePanelCanvas = &canvas;
    panels.ChallengePlayerDisplayPos = &Group(world, &canvas, "ChallengePlayerDisplayPos", {-300, -180});
    panels.ChallengeOpponentDisplayPos = &Group(world, &canvas, "ChallengeOpponentDisplayPos", {300, -180});
    canvas.SetActive(false);

    // The managers must exist before the HUD for the figures to follow them. Without one the
    // pointer is null, and that figure stays on frame 0.
    const FigureFrames* playerFrames = ItemManager::instance ? &ItemManager::instance->displayPlayerFrames : nullptr;
    const FigureFrames* opponentFrames = OpponentManager::instance ? &OpponentManager::instance->displayFrames : nullptr;
    panels.PlayerDisplay = &BuildDisplay(world, "PlayerDisplay", "display_player", playerFrames);
    panels.OpponentDisplay = &BuildDisplay(world, "OpponentDisplay", "display_opponent", opponentFrames);
    // Builds nothing now; the panel switch can call it with a panel's number when it has no sheet
    // for it. The references in it require that the world and the panels outlive the callback.
    panels.buildPlaceholder = [&world, &panels](int num) { return PlaceholderPanel(world, panels, num); };
}

// A full-screen dim layer that keeps taps away from the screen under a dialog.
Node& Modal(World& world, const std::string& name, int order) {
    // Callers put the card on this node as a child and switch the node itself, so the dimming and
    // the card come and go together.
    Node& root = MakePanel(world, nullptr, name, {0, 0}, {kScreenWidth, kScreenHeight}, Color::Hex(0x000000, 0.5f),
                           ShapeKind::Rect);
    root.uiOrder = order;
    return root;
}

void BuildSummaryPanels(World& world, UIManager& ui) {
    Node& lvUpRoot = Modal(world, "LvUpInfoPanel", 90);
    ui.LvUpInfoPanel = &lvUpRoot;
    Node& lvUp = MakeSheetFace(world, &lvUpRoot, "LvUpInfoCard", {0, -60}, {920, 860});
    ui.LvUpInfoNameText = &MakeText(world, &lvUp, "LvUpInfoNameText", {0, -350}, {860, 90}, 46, kGold);
    ui.LvUpInfoNameText->text->bold = true;
    ui.LvUpInfoText = &MakeText(world, &lvUp, "LvUpInfoText", {0, -20}, {860, 520}, 34, kPaper);
    Node& ok = MakeButton(world, &lvUp, "LvUpInfoOkBtn", {0, 330}, {320, 110}, "UIManager.LvUpInfoPanelOnOff", 0, "OK",
                          kBlue, 44);
    ok.button->hasArgument = false;
    ui.LvUpInfoOkBtnText = ButtonLabel(ok);
    lvUpRoot.SetActive(false);

    // At 95 against 90, the review request covers the level-up summary if both are open.
    Node& reviewRoot = Modal(world, "ReviewRequestPanel", 95);
    ui.ReviewRequestPanel = &reviewRoot;
    Node& review = MakeSheetFace(world, &reviewRoot, "ReviewRequestCard", {0, -60}, {920, 740});
    ui.ReviewRequestText = &MakeText(world, &review, "ReviewRequestText", {0, -110}, {840, 420}, 38, kPaper);
    Node& go = MakeButton(world, &review, "ReviewBtn", {-205, 250}, {380, 120}, "UIManager.GoToReviewBtn", 0, "", kGreen, 34);
    go.button->hasArgument = false;
    ui.ReviewBtnText = ButtonLabel(go);
    Node& later = MakeButton(world, &review, "CancleBtn", {205, 250}, {380, 120}, "UIManager.ReviewRequestPanelOnOff", 0,
                             "", Color::Hex(0x3C4A5C), 34);
    later.button->hasArgument = false;
    ui.CancleBtnText = ButtonLabel(later);
    reviewRoot.SetActive(false);
}

void BuildFade(World& world, GameManager& game) {
    // Starts fully transparent as well as inactive, so activating it does not darken the screen by
    // itself; the alpha has to be raised.
    Node& fade = MakePanel(world, nullptr, "FadeImage", {0, 0}, {kScreenWidth, kScreenHeight}, Color::Hex(0x000000, 0),
                           ShapeKind::Rect);
    fade.uiOrder = 200;
    // The fader gets the node it works on, and the GameManager keeps the same node, so both refer
    // to one fade layer. The info text is its child and is visible only while the layer is active.
    FadeOutInManager& fader = world.Create<FadeOutInManager>(fade);
    fader.GameInfoText = &MakeText(world, &fade, "GameInfoText", {0, 0}, {1000, 140}, 72, kPaper);
    fade.SetActive(false);
    game.FadeImage = &fade;
}

void BuildExitPanel(World& world, GameManager& game) {
    Node& panel = MakeSheetFace(world, nullptr, "ExitPanel", {0, 0}, {820, 420});
    panel.uiOrder = 150;
    MakeText(world, &panel, "ExitText", {0, -90}, {760, 120}, 48, kPaper).text->text = "Quit the game?";
    Node& stay = MakeButton(world, &panel, "ExitCancelBtn", {0, 100}, {300, 110}, "", 0, "NO", kBlue, 46);
    Node* p = &panel;
    // Hides the panel directly, without a named operation. The pointer stays good because the
    // button is a child of the panel it hides.
    stay.button->clickHandler = [p] { p->SetActive(false); };
    panel.SetActive(false);
    game.ExitPanel = &panel;
}

void BuildTestMode(World& world, GameManager& game, bool testMode) {
    Node& test = MakeText(world, nullptr, "TestMode", {370, -830}, {260, 40}, 26, Color::Hex(0xFF5A5A),
                          TextAlign::Right);
    test.text->text = "TEST MODE";
    test.uiOrder = 30;
    // The mark is built in either case and the option decides whether it shows, so game.TestMode
    // is set without test mode too.
    test.SetActive(testMode);
    game.TestMode = &test;
}

void BuildMessages(World& world) {
    Node& body = MakePopUp(world, nullptr, "MessagePopup", {0, -120}, {940, 180}, "MessageOn", 1.6f);
    // The order belongs on the outer node, since the body that MakePopUp returns is its child.
    body.parent()->uiOrder = 100;
    UIImage& back = body.AddImage();
    back.color = Color::Hex(0x000000, 0.82f);
    back.shape = ShapeKind::RoundedRect;
    Node& text = MakeText(world, &body, "MessageText", {0, 0}, {900, 170}, 40);
    // The manager gets the outer node to run the pop-up and the text node for the words.
    world.Create<MessageManager>(body.parent(), &text);
}

void FillFlagSprites(UIManager& ui) {
    // The names count from 1 but the list from 0, so "flag_1" is at index 0 and "flag_10" at index
    // 9.
    for (int i = 1; i <= 10; ++i) ui.FlagSprite.push_back("flag_" + std::to_string(i));
}

}  // namespace

void BuildHud(World& world, GameManager& game, UIManager& ui, const MainSceneOptions& options) {
    // Looked up by name, so the node has to be in the world before the HUD is built.
    ui.ScreenClickBtn = world.FindNode("ScreenClickBtn");
    // Created before the lobby because BuildTabs writes the tab buttons into it; BuildPanelFrame
    // adds the sheets and the close button later.
    PanelOnOffManager& panels = world.Create<PanelOnOffManager>();
    BuildLobbyUi(world, game, ui, panels);
    BuildGauges(world, ui);
    BuildMatchUi(world, game, ui);
    BuildSpeedControls(world, ui);
    BuildBanner(world, ui);
    BuildPanelFrame(world, ui, panels);
    BuildSummaryPanels(world, ui);
    BuildFade(world, game);
    BuildExitPanel(world, game);
    BuildTestMode(world, game, options.testMode);
    BuildMessages(world);
    FillFlagSprites(ui);
}

}  // namespace edgeball
