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

using namespace palette;

constexpr Vec2 kRowSize{1000, 62};
constexpr float kFirstRowY = -300.0f;
constexpr float kRowStep = 67.0f;
constexpr Vec2 kClaimSize{170, 52};
constexpr float kClaimX = 400.0f;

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
    MakeIcon(world, &b, Num("AchieveGemIcon", track), "icon_gem", {-52, 0}, {34, 34});
    achieve.BtnImage[static_cast<std::size_t>(track)] = &b;
    achieve.BtnText[static_cast<std::size_t>(track)] = label;
    return b;
}

void BuildRow(World& world, Node& sheet, AchieveManager& achieve, int track) {
    const auto i = static_cast<std::size_t>(track);
    const float y = kFirstRowY + kRowStep * static_cast<float>(track);
    Node& row = MakePicture(world, &sheet, Num("AchieveRow", track), {0, y}, kRowSize, kRow);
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
    Node& sheet = MakePanelSheet(world, "AchievePanel", AchieveManager::kAchievePanel, AchieveManager::kAchievePanel);
    achieve.AchievePanel = &sheet;
    for (int t = 0; t < AchieveManager::kTrackCount; ++t) BuildRow(world, sheet, achieve, t);
}

}  // namespace edgeball
