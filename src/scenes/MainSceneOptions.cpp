// Layout of the options dialog (a card over a dimmed screen: sound switches and the music
// volume, control style and swipe mapping, languages, the coupon field, the player code
// and exit), the exit panel and the reset view. Shapes stand in for art.
#include "scenes/MainSceneOptions.h"

#include <array>
#include <string>

#include "match/GameManager.h"
#include "platform/runtime/World.h"
#include "scenes/SceneKit.h"
#include "text/LanguageManager.h"
#include "ui/OptionManager.h"

namespace edgeball {

namespace {

using palette::kPaper;
using palette::kRed;
using palette::kTitle;
const Color kDim = palette::kDialogDim;
const Color kBox = Color::Hex(0x24344A);
const Color kMuted = Color::Hex(0x9AA5B4);
const Color kBlue = Color::Hex(0x2F6FD6);
const Color kGreen = Color::Hex(0x2E8B57);
const Color kPurple = Color::Hex(0x7B4FC9);
const Color kGrey = Color::Hex(0x3C4A5C);

// Above the lobby's panels and summaries, under the messages; the exit panel above the
// messages; the reset view above everything but the fade.
constexpr int kOptionOrder = 70;
constexpr int kExitOrder = 150;
constexpr int kResetOrder = 190;

// The card's children are placed from its centre, so x from -500 to 500 and y from -765 to 765
// keeps them on it.
constexpr Vec2 kCardSize{1000.0f, 1530.0f};
// With kLabelSize the labels run from -470 to -70, which leaves 55 units before the first switch
// and 50 before the first choice.
constexpr float kLabelX = -270.0f;   // centre of the left-aligned row labels
constexpr Vec2 kLabelSize{400.0f, 64.0f};
// Column centres: the 230-wide switches cover -15 to 215 and 235 to 465. The wider choices use
// centres of the same values, with 10 units left between them.
constexpr float kOnX = 100.0f;
constexpr float kOffX = 350.0f;
constexpr Vec2 kSwitchSize{230.0f, 62.0f};
constexpr float kFirstChoiceX = 100.0f;
constexpr float kSecondChoiceX = 350.0f;
constexpr Vec2 kChoiceSize{240.0f, 72.0f};   // room for a label on two lines
constexpr int kVolumeSteps = 10;

// Row heights from the card's centre (y down).
namespace row {
constexpr float kTitle = -715.0f;
constexpr float kOnOffHeader = -640.0f;
constexpr float kMusic = -580.0f;
constexpr float kVolume = -512.0f;
constexpr float kEffects = -445.0f;
constexpr float kTips = -375.0f;
constexpr float kControl = -290.0f;
constexpr float kSwipeMapping = -210.0f;
constexpr float kHint = -148.0f;
constexpr float kLanguage = -82.0f;
constexpr float kLanguageFirst = -14.0f;
// Boxes are 64 high, so the two rows of five, at -14 and 62, stand 12 apart and the lower one ends
// at 94, above the coupon label's top edge at 118.
constexpr float kLanguageStep = 76.0f;
constexpr float kCoupon = 150.0f;
constexpr float kCouponField = 228.0f;
constexpr float kCouponAds = 318.0f;
constexpr float kCodeAndExit = 430.0f;
constexpr float kOk = 560.0f;
constexpr float kVersion = 680.0f;
}  // namespace row

// The languages' own names, used when the text table has none.
constexpr std::array<const char*, OptionManager::kLanguages> kLanguageNames = {
    "한국어", "English", "日本語", "中文", "Русский", "Español", "Français", "Українська", "Tiếng Việt", "Português"};

// Builds a full-screen root with no parent, ranked by order and inactive from the start, so the
// children added afterwards stay hidden until something activates the root.
Node& Modal(World& world, const std::string& name, int order, Color color) {
    Node& root = MakePanel(world, nullptr, name, {0, 0}, {kScreenWidth, kScreenHeight}, color, ShapeKind::Rect);
    root.uiOrder = order;
    root.SetActive(false);
    return root;
}

Node& Label(World& world, Node* parent, const std::string& name, Vec2 at, Vec2 size, int font,
            TextAlign align = TextAlign::Left, Color color = kPaper) {
    return MakeText(world, parent, name, at, size, font, color, align);
}

// Creates the button with an empty label, which callers fetch through ButtonLabel to fill or to
// hand to the manager. withArgument overwrites hasArgument: the check boxes need their number
// passed, while plain actions give 0 only to fill the parameter.
Node& Button(World& world, Node* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& op,
             int argument, Color color, int font, bool withArgument = true) {
    Node& b = MakeButton(world, parent, name, at, size, op, argument, "", color, font);
    b.button->hasArgument = withArgument;
    return b;
}

// A box that calls `op` with `argument` and holds a check mark, hidden until the state shows it.
Node* CheckBox(World& world, Node* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& op,
               int argument, Vec2 markAt = {}) {
    // The mark takes the plain name and the box gets the suffix: BGMOnCheck is the mark inside
    // BGMOnCheckBox. Callers receive the mark and reach the box through its parent.
    Node& box = Button(world, parent, name + "Box", at, size, op, argument, kBox, 26);
    Node& mark = MakeIcon(world, &box, name, "icon_check", markAt, {40, 40});
    mark.SetActive(false);
    return &mark;
}

// A row of two check boxes under the "On" and "Off" columns.
void OnOffRow(World& world, Node& card, const std::string& name, float y, const std::string& op, Node*& onMark,
              Node*& offMark) {
    // Both marks are written straight into the OptionManager fields passed by reference. The
    // argument tells the two boxes of one operation apart: 1 for on, 0 for off.
    onMark = CheckBox(world, &card, name + "OnCheck", {kOnX, y}, kSwitchSize, op, 1);
    offMark = CheckBox(world, &card, name + "OffCheck", {kOffX, y}, kSwitchSize, op, 0);
}

// Two labelled choices with a mark at their left; the labels are OptionText entries.
void ChoiceRow(World& world, Node& card, OptionManager& options, float y, const std::string& op,
               std::array<const char*, 2> marks, std::array<int, 2> labels, std::array<Node**, 2> markOut) {
    const float xs[2] = {kFirstChoiceX, kSecondChoiceX};
    // The position doubles as the operation's argument, so swapping the entries of marks also
    // changes what a tap sends for that mark: the first sends 0, the second 1.
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string name = marks[i];
        *markOut[i] = CheckBox(world, &card, name, {xs[i], y}, kChoiceSize, op, static_cast<int>(i), {-96, 0});
        Node* box = (*markOut[i])->parent();
        Node* text = ButtonLabel(*box);
        // In the 240-wide box the mark covers -116 to -76 and the label -68 to 116, so they stay 8
        // units apart.
        text->localPosition = {24, 0};   // clear of the mark
        text->size = {184, kChoiceSize.y};
        text->text->fontSize = OptionManager::kChoiceFontSize;
        options.OptionText[static_cast<std::size_t>(labels[i])] = text;
    }
}

// entry is both the index into OptionText and the end of the node's name. It must be a valid index
// that no other builder uses, or the later one replaces the pointer.
void RowLabel(World& world, Node& card, OptionManager& options, int entry, float y) {
    options.OptionText[static_cast<std::size_t>(entry)] =
        &Label(world, &card, "OptionText" + std::to_string(entry), {kLabelX, y}, kLabelSize, 30);
}

void BuildSound(World& world, Node& card, OptionManager& options) {
    options.OptionText[16] = &Label(world, &card, "OptionText16", {kOnX, row::kOnOffHeader}, {230, 50}, 26,
                                    TextAlign::Center, kMuted);
    options.OptionText[17] = &Label(world, &card, "OptionText17", {kOffX, row::kOnOffHeader}, {230, 50}, 26,
                                    TextAlign::Center, kMuted);
    RowLabel(world, card, options, 1, row::kMusic);
    OnOffRow(world, card, "BGM", row::kMusic, "OptionManager.BGMOnOffBtn", options.BGMOnCheck, options.BGMOffCheck);

    // The volume bar: taps on its eleven segments set the volume from 0 to 1.
    constexpr Vec2 kBarSize{480.0f, 30.0f};
    // Centred on 225, the bar runs from -15 to 465, flush with the outer edges of the On and Off
    // boxes.
    constexpr float kBarX = 225.0f;
    Node& bar = MakePicture(world, &card, "BGMSlider", {kBarX, row::kVolume}, kBarSize, Color::Hex(0x000000, 0.0f));
    UISlider& slider = bar.AddSlider();
    slider.fillColor = kBlue;
    options.BGMSlider = &bar;
    const float segment = kBarSize.x / static_cast<float>(kVolumeSteps + 1);
    for (int step = 0; step <= kVolumeSteps; ++step) {
        // The half step puts each node on its segment's centre: step 0 lies at about -218, step 5
        // at 0 and step 10 at about 218.
        const float x = -kBarSize.x * 0.5f + segment * (static_cast<float>(step) + 0.5f);
        // The tap area is 64 high against the bar's 30, which makes it easier to hit and still
        // leaves 5 units to the music boxes above and 4 to the effects boxes below.
        Node& tap = world.CreateUINode("BGMVolumeStep" + std::to_string(step), &bar, {x, 0}, {segment, 64});
        // A bare button without face or label, so its operation and argument are set by hand. The
        // argument is the step number from 0 to 10, not the volume itself.
        UIButton& b = tap.AddButton();
        b.onClick = "OptionManager.BGMVolumeStep";
        b.argument = step;
        b.hasArgument = true;
    }

    RowLabel(world, card, options, 2, row::kEffects);
    OnOffRow(world, card, "Efx", row::kEffects, "OptionManager.EfxOnOffBtn", options.EfxOnCheck, options.EfxOffCheck);
    RowLabel(world, card, options, 3, row::kTips);
    OnOffRow(world, card, "Tip", row::kTips, "OptionManager.TipTextOnOff", options.TipOnCheck, options.TipOffCheck);
}

void BuildControls(World& world, Node& card, OptionManager& options) {
    RowLabel(world, card, options, 14, row::kControl);
    ChoiceRow(world, card, options, row::kControl, "OptionManager.ChangeControlKind",
              {"ControlAutoCheck", "ControlManualCheck"}, {18, 19},
              {&options.ControlAutoCheck, &options.ControlManualCheck});
    RowLabel(world, card, options, 11, row::kSwipeMapping);
    ChoiceRow(world, card, options, row::kSwipeMapping, "OptionManager.ChangeTouchKind", {"TouchCheck", "MouseCheck"},
              {12, 13}, {&options.TouchCheck, &options.MouseCheck});
    options.OptionText[20] =
        &Label(world, &card, "OptionText20", {0, row::kHint}, {920, 50}, 24, TextAlign::Center, kMuted);
}

// Prefers the text table and falls back to the built-in list. language must lie from 0 to
// kLanguages - 1, because the fallback indexes the list without a check.
std::string LanguageName(int language) {
    const LanguageManager* table = LanguageManager::languageManager;
    const auto i = static_cast<std::size_t>(language);
    // Three cases fall through to the built-in name: no table object, a table with fewer
    // languages, and an entry left empty.
    if (table != nullptr && i < table->Langs.size() && !table->Langs[i].langLocalize.empty())
        return table->Langs[i].langLocalize;
    return kLanguageNames[i];
}

void BuildLanguages(World& world, Node& card, OptionManager& options) {
    RowLabel(world, card, options, 4, row::kLanguage);
    constexpr int kPerRow = 5;
    constexpr Vec2 kSize{184.0f, 64.0f};
    constexpr float kStep = 192.0f;
    for (int language = 0; language < OptionManager::kLanguages; ++language) {
        // Columns sit at -384, -192, 0, 192 and 384, and the integer division below picks the row:
        // language 7 has remainder 2 and quotient 1, so it goes to x 0, y 62.
        const float x = (static_cast<float>(language % kPerRow) - 2.0f) * kStep;
        const float y = row::kLanguageFirst + row::kLanguageStep * static_cast<float>(language / kPerRow);
        const std::string n = std::to_string(language);
        Node* mark = CheckBox(world, &card, "LanguageCheck" + n, {x, y}, kSize, "OptionManager.SelectLanguage", language,
                              {-74, 0});
        mark->size = {28, 28};  // the check in its own proportions, left of the name's box
        Node* text = ButtonLabel(*mark->parent());
        // Filled in here and not stored in OptionText, so these labels keep the name read at build
        // time unless something changes the node directly.
        text->text->text = LanguageName(language);
        text->text->fontSize = 24;
        text->localPosition = {16, 0};
        text->size = {144, kSize.y};
        options.LanguageCheck[static_cast<std::size_t>(language)] = mark;
    }
}

void BuildCoupon(World& world, Node& card, OptionManager& options) {
    RowLabel(world, card, options, 6, row::kCoupon);
    options.CouponCodeText =
        &Label(world, &card, "CouponCodeText", {170, row::kCoupon}, {560, 64}, 28, TextAlign::Right, kTitle);
    Node& field = world.CreateUINode("inputField", &card, {-110, row::kCouponField}, {700, 80});
    UIInputField& input = field.AddInputField();
    input.characterLimit = 20;
    input.fontSize = 36;
    options.inputField = &field;
    Node& apply = Button(world, &card, "CuponApplyBtn", {370, row::kCouponField}, {220, 80},
                         "OptionManager.CuponApplyBtn", 0, kGreen, 30, false);
    options.OptionText[7] = ButtonLabel(apply);
    Node& ads = Button(world, &card, "CouponAdsBtn", {0, row::kCouponAds}, {700, 78}, "OptionManager.AdsCouponBtn", 0,
                       kPurple, 28, false);
    options.CouponAdsBtn = &ads;
    options.OptionText[15] = ButtonLabel(ads);
}

void BuildFooter(World& world, Node& card, OptionManager& options) {
    Node& code = Button(world, &card, "UserCodeCheckBtn", {-245, row::kCodeAndExit}, {430, 90},
                        "OptionManager.UserCodeCheck", 0, kGrey, 30, false);
    options.OptionText[5] = ButtonLabel(code);
    Node& exit = Button(world, &card, "ExitPanelBtn", {245, row::kCodeAndExit}, {430, 90}, "OptionManager.ExitPanelBtn",
                        0, kRed, 30, false);
    options.OptionText[10] = ButtonLabel(exit);
    // The switches and choices above call their own operations when tapped, so OK has no values to
    // hand over and just calls the panel's on/off operation.
    Node& ok = Button(world, &card, "OptionOkBtn", {0, row::kOk}, {380, 110}, "OptionManager.OptionPanelOnOff", 0,
                      kBlue, 44, false);
    options.OptionText[8] = ButtonLabel(ok);
    options.VersionText = &Label(world, &card, "VersionText", {280, row::kVersion}, {380, 50}, 24, TextAlign::Right,
                                 kMuted);
}

void BuildOptionPanel(World& world, OptionManager& options) {
    Node& root = Modal(world, "OptionPanel", kOptionOrder, kDim);
    options.OptionPanel = &root;
    Node& card = MakeSheetFace(world, &root, "OptionCard", {0, 0}, kCardSize);
    Node& title = Label(world, &card, "OptionText0", {0, row::kTitle}, {800, 80}, 52, TextAlign::Center, kTitle);
    title.text->bold = true;
    options.OptionText[0] = &title;
    BuildSound(world, card, options);
    BuildControls(world, card, options);
    BuildLanguages(world, card, options);
    BuildCoupon(world, card, options);
    BuildFooter(world, card, options);
}

void BuildExitPanel(World& world, OptionManager& options) {
    Node& root = Modal(world, "ExitPanel", kExitOrder, kDim);
    options.ExitPanel = &root;
    // The frame is 16 units larger than the card both ways, which shows as an 8-unit rim in the
    // title colour.
    Node& frame = MakePanel(world, &root, "ExitFrame", {0, 0}, {876, 456}, kTitle);
    Node& card = MakeSheetFace(world, &frame, "ExitCard", {0, 0}, {860, 440});
    options.ExitText[0] = &Label(world, &card, "ExitText0", {0, -90}, {800, 140}, 44, TextAlign::Center);
    Node& quit = Button(world, &card, "ExitBtn", {-200, 120}, {340, 110}, "OptionManager.ExitBtn", 0, kRed, 42, false);
    options.ExitText[1] = ButtonLabel(quit);
    Node& stay = Button(world, &card, "CancleExit", {200, 120}, {340, 110}, "OptionManager.CancleExit", 0, kBlue, 42,
                        false);
    options.ExitText[2] = ButtonLabel(stay);
    if (GameManager* game = GameManager::instance) {
        // The old panel is destroyed before its pointer is replaced, since afterwards this
        // function could no longer reach it. The HUD has to be built first for its panel to be
        // found here.
        if (game->ExitPanel != nullptr) world.Destroy(*game->ExitPanel);   // the HUD's stand-in
        // From here GameManager and OptionManager refer to the same root, so code that destroys it
        // has to clear both fields.
        game->ExitPanel = &root;
    }
}

void BuildResetView(World& world, OptionManager& options) {
    Node& root = Modal(world, "ResetDataPanel", kResetOrder, Color::Hex(0x05090F));
    options.ResetDataPanel = &root;
    // The title and the button's word are fixed here, while the info text is left empty and handed
    // to OptionManager.
    Label(world, &root, "ResetDataTitle", {0, -300}, {900, 90}, 56, TextAlign::Center, kTitle).text->text = "DATA RESET";
    options.resetInfoText = &Label(world, &root, "resetInfoText", {0, -100}, {1000, 200}, 30, TextAlign::Center);
    Node& reset = Button(world, &root, "ResetBtn", {0, 160}, {420, 120}, "GameManager.ResetBtn", 0, kRed, 46, false);
    ButtonLabel(reset)->text->text = "RESET";
}

}  // namespace

// Call it once per scene: there is no check for dialogs built earlier, and a second call would
// build another set and point the manager at that one.
void BuildOptions(World& world) {
    OptionManager* options = OptionManager::instance;
    if (options == nullptr) options = &world.Create<OptionManager>();
    BuildOptionPanel(world, *options);
    BuildExitPanel(world, *options);
    BuildResetView(world, *options);
}

}  // namespace edgeball
