// The tutorial's screen objects. The goal frame sits under the top bar; the dialogue box
// takes the bottom band that the panel tabs leave empty during the tutorial, between the
// action row and the banner, so the court stays free for the rally. The how-to panel, the
// skip confirmation and the help panel are dialogs over a dimmed screen.
#include "scenes/MainSceneTutorial.h"

#include <string>

#include "scenes/SceneKit.h"
#include "ui/PanelKit.h"
#include "ui/TutorialManager.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

const Color kFrame = Color::Hex(0x0B1622, 0.86f);
const Color kBubble = Color::Hex(0xFFFFFF, 0.95f);
const Color kInk = Color::Hex(0x14213D);
const Color kPaper = Color::Hex(0xF4F1EA);
const Color kMuted = Color::Hex(0xAEB6C2);
const Color kBlue = Color::Hex(0x2F6FD6);
const Color kRed = Color::Hex(0xC0392B);
const Color kGrey = Color::Hex(0x3C4A5C);
const Color kCoach = Color::Hex(0x8E6E53);

// Above the HUD and the panels, below the messages (100).
constexpr int kGoalFrameOrder = 35;
// Higher than a lone panel sheet (40), so the coach stays readable over one, while the goal frame
// at 35 goes beneath it.
constexpr int kDialogueOrder = 45;
constexpr int kHelpOrder = 70;
constexpr int kHowToOrder = 80;
// Highest of the tutorial's layers, so the skip question is drawn over the how-to and help dialogs
// if they are open.
constexpr int kSkipOrder = 85;

// The band between the action row (bottom edge 672) and the banner (top edge 810).
constexpr Vec2 kDialogueSize{1040.0f, 132.0f};
// Halfway between 672 and 810. With a height of 132 the box covers 675 to 807, which leaves 3
// pixels on each side, so a taller box would touch its neighbours.
constexpr float kDialogueY = 741.0f;
// Under the top bar and the training bar, above the opponent.
constexpr Vec2 kGoalFrameSize{1000.0f, 120.0f};
constexpr float kGoalFrameY = -502.0f;   // clear of the training partner below it

// Wraps MakeButton for operations that take no argument: it clears the hasArgument flag that
// MakeButton sets. The label starts empty and comes back through the reference, for the caller to
// fill or to hand to TutorialManager.
Node& Button(World& world, Node* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& op,
             Color color, int font, Node*& label) {
    Node& b = MakeButton(world, parent, name, at, size, op, 0, "", color, font);
    b.button->hasArgument = false;
    label = ButtonLabel(b);
    return b;
}

// The root covers the whole screen and keeps the tap target that MakePanel switches on, so taps
// beside the card do not pass to the screen below. It starts hidden, and hiding or showing the
// root takes the card with it.
Node& Modal(World& world, const std::string& name, int order) {
    Node& root = MakePanel(world, nullptr, name, {0, 0}, {kScreenWidth, kScreenHeight}, Color::Hex(0x000000, 0.55f),
                           ShapeKind::Rect);
    root.uiOrder = order;
    root.SetActive(false);
    return root;
}

void BuildDialogue(World& world, TutorialManager& t) {
    // The layer has no size or picture of its own. It carries the drawing order and is what moves
    // with the bottom rows, while the box inside it is switched on and off separately.
    Node& layer = world.CreateUINode("CoachTutorialLayer", nullptr, {0, 0}, {0, 0});
    layer.uiOrder = kDialogueOrder;
    // The whole bubble is the button that advances the text, with its own label left empty; the
    // visible words go into CoachText.
    Node& box = MakeButton(world, &layer, "CoachTutorialPanel", {0, kDialogueY}, kDialogueSize,
                           "TutorialManager.NextText", 0, "", kBubble, 20);
    box.button->hasArgument = false;
    t.CoachTutorialPanel = &box;
    t.CoachImage = &MakePanel(world, &box, "CoachImage", {-455, 0}, {110, 110}, Color::White(), ShapeKind::Ellipse);
    // The portrait lies on top of the bubble, so it must let taps through or tapping the coach
    // would not advance the dialogue.
    t.CoachImage->image->raycastTarget = false;
    t.CoachImage->image->sprite = panel::ItemSpriteName(3, 0);
    // Laid out to fit between its neighbours: the portrait ends at -400, the text covers -390 to
    // 300, and the skip button starts at 330.
    t.CoachText = &MakeText(world, &box, "CoachText", {-45, 0}, {690, 124}, 28, kInk, TextAlign::Left);
    Node* label = nullptr;
    t.DialogueSkipBtn = &Button(world, &box, "DialogueSkipBtn", {420, 0}, {180, 76},
                                "TutorialManager.SkipTutorialPanelOnOff", kGrey, 22, label);
    t.SkipTutorialPanelBtnText = label;
    box.SetActive(false);
    // The layer is registered rather than the box, so the box keeps its place within the layer.
    // Without a UIManager the dialogue is still built but simply stays where it is.
    if (UIManager* ui = UIManager::instance) ui->BottomFollowers.push_back(&layer);
}

void BuildGoalFrame(World& world, TutorialManager& t) {
    Node& frame = MakePanel(world, nullptr, "TutorialGoalFrame", {0, kGoalFrameY}, kGoalFrameSize, kFrame);
    frame.uiOrder = kGoalFrameOrder;
    t.TutorialGoalFrame = &frame;
    Node* label = nullptr;
    Node& howTo = Button(world, &frame, "HowToBtn", {-430, 0}, {96, 96}, "TutorialManager.HowToPanelOn", kBlue, 52,
                         label);
    howTo.image->shape = ShapeKind::Ellipse;
    // Set this before the next Button call, which points the same variable at another label.
    label->text->text = "?";
    t.TutorialGoalText = &MakeText(world, &frame, "TutorialGoalText", {-30, 0}, {660, 116}, 30, kPaper);
    t.TutorialGoalText->text->bold = true;
    Button(world, &frame, "GoalSkipBtn", {395, 0}, {190, 76}, "TutorialManager.SkipTutorialPanelOnOff", kGrey, 22,
           label);
    // Both skip buttons run the same operation, but each has a label of its own, so
    // TutorialManager holds two pointers and must write the text to both.
    t.SkipTutorialPanelBtnText02 = label;
    frame.SetActive(false);
}

void BuildHowToPanel(World& world, TutorialManager& t) {
    Node& root = Modal(world, "TutorialPanel", kHowToOrder);
    t.TutorialPanel = &root;
    Node& card = MakeSheetFace(world, &root, "TutorialCard", {0, -60}, {940, 800});
    // This disc and the rule below are decoration, so neither takes taps. The disc ends at -260,
    // above the main text that starts at -230.
    MakePanel(world, &card, "TutorialCardCoach", {0, -320}, {120, 120}, kCoach, ShapeKind::Ellipse)
        .image->raycastTarget = false;
    t.TutorialInfoText01 = &MakeText(world, &card, "TutorialInfoText01", {0, -40}, {860, 380}, 36, kPaper);
    MakePanel(world, &card, "TutorialCardRule", {0, 160}, {820, 4}, kMuted, ShapeKind::Rect).image->raycastTarget = false;
    t.TutorialInfoText02 = &MakeText(world, &card, "TutorialInfoText02", {0, 215}, {860, 90}, 28, kMuted);
    Node* label = nullptr;
    Button(world, &card, "TutorialOkBtn", {0, 335}, {320, 100}, "TutorialManager.OkBtn", kBlue, 40, label);
    t.TutorialOkBtnText = label;
}

void BuildSkipPanel(World& world, TutorialManager& t) {
    Node& root = Modal(world, "SkipTutorialPanel", kSkipOrder);
    t.SkipTutorialPanel = &root;
    Node& card = MakeSheetFace(world, &root, "SkipTutorialCard", {0, -60}, {900, 540});
    t.SkipTutorialInfoText = &MakeText(world, &card, "SkipTutorialInfoText", {0, -100}, {820, 240}, 38, kPaper);
    Node* label = nullptr;
    Button(world, &card, "SkipBtn", {-200, 160}, {340, 110}, "TutorialManager.SkipTutorialBtn", kRed, 40, label);
    t.SkipBtnText = label;
    // Declining runs the same operation as the skip buttons on the goal frame and the dialogue, so
    // one switch handles both opening and closing.
    Button(world, &card, "NoSkipBtn", {200, 160}, {340, 110}, "TutorialManager.SkipTutorialPanelOnOff", kBlue, 40,
           label);
    t.NoSkipBtnText = label;
}

void BuildHelpPanel(World& world, TutorialManager& t) {
    Node& root = Modal(world, "GameHelpPanel", kHelpOrder);
    t.GameHelpPanel = &root;
    Node& card = MakeSheetFace(world, &root, "GameHelpCard", {0, 0}, {1020, 1600});
    // Addresses of the three separate label fields, so the loop can fill them by index. The list
    // must have at least kHelpPages entries; raising that count needs another field and entry
    // here.
    Node** labels[] = {&t.GameHelpBtn01Text, &t.GameHelpBtn02Text, &t.GameHelpBtn03Text};
    for (int k = 0; k < TutorialManager::kHelpPages; ++k) {
        const std::string name = "GameHelpBtn0" + std::to_string(k + 1);
        // Uses MakeButton directly because the page index k has to reach the operation as its
        // argument. The tabs are centred at -330, -30 and 270; the last ends at 410, just before
        // the close button's edge at 418.
        Node& b = MakeButton(world, &card, name, {-330.0f + 300.0f * static_cast<float>(k), -720}, {280, 96},
                             "TutorialManager.GameHelpChangeBtn", k, "", panel::kBtnWhite.color, 28);
        ButtonLabel(b)->text->color = kInk;
        *labels[k] = ButtonLabel(b);
        t.GameHelpBtnImage[static_cast<std::size_t>(k)] = &b;
    }
    Node* label = nullptr;
    Node& close = Button(world, &card, "GameHelpCloseBtn", {460, -720}, {84, 84}, "TutorialManager.GameHelpPanelOnOff",
                         kRed, 44, label);
    close.image->shape = ShapeKind::Ellipse;
    label->text->text = "X";
    // The text covers -660 to 780 on a card that ends at 800, starting 12 below the tabs, whose
    // lower edge is at -672.
    t.GameHelpText = &MakeText(world, &card, "GameHelpText", {0, 60}, {940, 1440}, 29, kPaper, TextAlign::Left);
}

}  // namespace

// The manager comes first because each builder stores its nodes in it. No builder reads what
// another made, and the layers are stacked by uiOrder, so the order of these calls does not decide
// what is drawn on top.
void BuildTutorial(World& world) {
    TutorialManager& tutorial = world.Create<TutorialManager>();
    BuildGoalFrame(world, tutorial);
    BuildDialogue(world, tutorial);
    BuildHelpPanel(world, tutorial);
    BuildHowToPanel(world, tutorial);
    BuildSkipPanel(world, tutorial);
}

}  // namespace edgeball
