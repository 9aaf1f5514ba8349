// Layout of the achievements on the 1040 x 850 panel sheet: eleven rows under the title,
// each with the track's title, its progress line and a claim button showing the gems.
// Shapes stand in for art.
#include "scenes/MainSceneAchievements.h"

#include <string>

#include "progression/AchieveManager.h"
#include "scenes/SceneKit.h"
#include "text/LanguageManager.h"
#include "ui/PanelKit.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball {

namespace {

const Color kSheet = Color::Hex(0x101C2B, 0.97f);
const Color kRow = Color::Hex(0x1C2B3D);
const Color kInk = Color::Hex(0x14213D);
const Color kPaper = Color::Hex(0xF4F1EA);
const Color kTitle = Color::Hex(0xFCC419);
const Color kGem = Color::Hex(0x4CC9F0);
constexpr int kLoneSheetOrder = 40;

constexpr Vec2 kRowSize{1000, 62};
constexpr float kFirstRowY = -300.0f;
constexpr float kRowStep = 67.0f;
constexpr Vec2 kClaimSize{170, 52};
constexpr float kClaimX = 400.0f;

std::string Num(const char* name, int i) { return name + std::to_string(i); }

Node& Sheet(World& world) {
    PanelOnOffManager* panels = PanelOnOffManager::instance;
    Node* area = panels != nullptr ? panels->PanelArea : nullptr;
    Node& sheet = MakeSheet(world, area, "AchievePanel", LocalText(AchieveManager::kAchievePanel));
    if (area == nullptr) {
        sheet.localPosition = {0, layout::kPanelSheetY};
        sheet.uiOrder = kLoneSheetOrder;
        sheet.AddImage().color = kSheet;
        sheet.image->shape = ShapeKind::RoundedRect;
    }
    if (panels != nullptr) panels->Panel[AchieveManager::kAchievePanel] = &sheet;
    return sheet;
}

// The claim button: a click claims once, a hold repeats after a short delay.
Node& ClaimButton(World& world, Node& row, AchieveManager& achieve, int track) {
    Node& b = MakeButton(world, &row, Num("AchieveBtn", track), {kClaimX, 0}, kClaimSize,
                         "AchieveManager.GetAchieveRewardBtn", track, "", panel::kBtnRed.color, 26);
    b.button->onDown = "AchieveManager.IsAchieveBtnDownBtn";
    b.button->onUp = "AchieveManager.IsAchieveBtnUp";
    Node* label = ButtonLabel(b);
    label->text->color = kInk;
    label->text->bold = true;
    label->localPosition = {18, 0};
    label->size = {120, 50};
    Node& gem = MakePanel(world, &b, Num("AchieveGemIcon", track), {-52, 0}, {30, 30}, kGem, ShapeKind::Ellipse);
    gem.image->raycastTarget = false;
    achieve.BtnImage[static_cast<std::size_t>(track)] = &b;
    achieve.BtnText[static_cast<std::size_t>(track)] = label;
    return b;
}

void BuildRow(World& world, Node& sheet, AchieveManager& achieve, int track) {
    const auto i = static_cast<std::size_t>(track);
    const float y = kFirstRowY + kRowStep * static_cast<float>(track);
    Node& row = MakePanel(world, &sheet, Num("AchieveRow", track), {0, y}, kRowSize, kRow);
    row.image->raycastTarget = false;
    Node& name = MakeText(world, &row, Num("AchieveNameText", track), {-315, 0}, {340, 56}, 26, kTitle,
                          TextAlign::Left);
    name.text->bold = true;
    achieve.NameText[i] = &name;
    achieve.InfoText[i] = &MakeText(world, &row, Num("AchieveInfoText", track), {90, 0}, {430, 56}, 24, kPaper,
                                    TextAlign::Left);
    ClaimButton(world, row, achieve, track);
}

}  // namespace

void BuildAchievements(World& world) {
    if (AchieveManager::instance != nullptr) return;
    AchieveManager& achieve = world.Create<AchieveManager>();
    Node& sheet = Sheet(world);
    achieve.AchievePanel = &sheet;
    for (int t = 0; t < AchieveManager::kTrackCount; ++t) BuildRow(world, sheet, achieve, t);
}

}  // namespace edgeball
