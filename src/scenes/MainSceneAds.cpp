// Layout of the ad boosts on the 1040 x 850 panel sheet: five rows, each an icon, the
// boost's name and what it gives, and the button that asks for the video (or shows the
// cool-down). Shapes stand in for art.
#include "scenes/MainSceneAds.h"

#include <string>

#include "ads/AdsBuffManager.h"
#include "ads/CallIconManager.h"
#include "ads/Implementation.h"
#include "scenes/SceneKit.h"
#include "text/LanguageManager.h"
#include "ui/PanelKit.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball {

namespace {

using namespace palette;

constexpr float kFirstRowY = -250.0f;
constexpr float kRowStep = 146.0f;
constexpr Vec2 kRowSize{1000, 136};
constexpr Vec2 kIconSize{84, 84};
constexpr Vec2 kButtonSize{284, 88};

// The reward kind each row asks for, and its icon colour.
struct RowLook {
    int adsKind;
    const char* icon;
};
constexpr RowLook kRows[AdsBuffManager::kRowCount] = {
    {1, "icon_gem"},       // gems
    {2, "icon_ad"},        // auto-play
    {3, "icon_hp"},        // HP items
    {4, "icon_gold"},      // gold and experience
    {11, "icon_mental"},   // mental items
};

void BuildRow(World& world, Node& sheet, AdsBuffManager& ads, int r) {
    const auto i = static_cast<std::size_t>(r);
    const float y = kFirstRowY + kRowStep * static_cast<float>(r);
    Node& row = MakePanel(world, &sheet, Num("AdsRow", r), {0, y}, kRowSize, kRow);
    MakeIcon(world, &row, Num("AdsIcon", r), kRows[i].icon, {-440, 0}, kIconSize);
    ads.AdsNameText[i] = &MakeText(world, &row, Num("AdsNameText", r), {-140, -36}, {500, 44}, 30, kPaper,
                                   TextAlign::Left);
    ads.AdsNameText[i]->text->bold = true;
    ads.AdsInfoText[i] = &MakeText(world, &row, Num("AdsInfoText", r), {-140, 22}, {500, 72}, 20, kMuted,
                                   TextAlign::Left);
    Node& button = MakeButton(world, &row, Num("AdsBtn", r), {348, 0}, kButtonSize, "AdsBuffManager.AdsBtn",
                              kRows[i].adsKind, "", panel::kBtnWhite.color, 25);
    ads.AdsBtnImage[i] = &button;
    ads.AdsBtnText[i] = ButtonLabel(button);
    ads.AdsBtnText[i]->text->color = kInk;
    for (auto [name, node] : {std::pair<const char*, Node*>{"AdsNameText", ads.AdsNameText[i]},
                              {"AdsInfoText", ads.AdsInfoText[i]}, {"AdsBtnText", ads.AdsBtnText[i]},
                              {"AdsBtnImage", ads.AdsBtnImage[i]}})
        ads.Expose(Num(name, r), node);
}

// The auto-play switch of the HUD becomes the boost manager's.
void WireAutoButton(World& world, AdsBuffManager& ads) {
    Node* autoBtn = world.FindNode("AutoBtn");
    if (autoBtn == nullptr) return;
    ads.AutoBtn = autoBtn;
    ads.AutoBtnImage = autoBtn;
    if (autoBtn->button) {
        autoBtn->button->onClick = "AdsBuffManager.AutoOnOff";
        autoBtn->button->hasArgument = false;
    }
    ads.Expose("AutoBtn", autoBtn);
}

// A red dot at the top corner of a lobby button on the screen's edge side (the left column's
// buttons have the training bars' names beside their right corner).
Node* AttentionIcon(World& world, const char* buttonName, const char* iconName) {
    Node* button = world.FindNode(buttonName);
    if (button == nullptr) return nullptr;
    const float side = button->position().x < kScreenWidth * 0.5f ? -1.0f : 1.0f;
    const Vec2 corner{side * (button->size.x * 0.5f - 14.0f), -button->size.y * 0.5f + 14.0f};
    Node& icon = MakeIcon(world, button, iconName, "icon_attention", corner, {36, 36});
    icon.SetActive(false);
    return &icon;
}

void BuildCallIcons(World& world) {
    CallIconManager& icons = world.Create<CallIconManager>();
    icons.CallIconOpponent = AttentionIcon(world, "OpponentBtn", "CallIconOpponent");
    icons.CallIconAchieve = AttentionIcon(world, "AchieveBtn", "CallIconAchieve");
    icons.Expose("CallIconOpponent", icons.CallIconOpponent);
    icons.Expose("CallIconAchieve", icons.CallIconAchieve);
}

}  // namespace

void BuildAds(World& world) {
    if (AdsBuffManager::instance != nullptr) return;
    world.Create<Implementation>();
    AdsBuffManager& ads = world.Create<AdsBuffManager>();
    Node& sheet = MakePanelSheet(world, "AdsPanel", AdsBuffManager::kAdsPanel, AdsBuffManager::kAdsPanel);
    ads.AdsPanel = &sheet;
    for (int r = 0; r < AdsBuffManager::kRowCount; ++r) BuildRow(world, sheet, ads, r);
    WireAutoButton(world, ads);
    BuildCallIcons(world);
}

}  // namespace edgeball
