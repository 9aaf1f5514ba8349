// Layout of the attendance panel: a card over a dimmed screen with the title, ten day
// slots in two rows of five (the tenth, the big one, in gold) and a close button. Each
// slot is a button with its day, a gem, the reward and a mark over the days taken.
#include "scenes/MainSceneDaily.h"

#include <string>

#include "progression/DailyRewardManager.h"
#include "progression/NetTimeFun.h"
#include "scenes/SceneKit.h"

namespace edgeball {

namespace {

using namespace palette;
const Color kSlot = Color::Hex(0x24344A);
const Color kBigSlot = Color::Hex(0x7A5A12);
const Color kTaken = Color::Hex(0x000000, 0.55f);

// Above the lobby's panels, under the messages (like the options dialog).
constexpr int kPanelOrder = 70;
constexpr Vec2 kCardSize{1000.0f, 860.0f};
constexpr Vec2 kSlotSize{176.0f, 300.0f};
constexpr float kSlotStep = 190.0f;
constexpr float kFirstRowY = -80.0f;
constexpr float kRowStep = 330.0f;
constexpr const char* kOnOff = "DailyRewardManager.DailyRewardPanelOnOff";

void BuildSlot(World& world, Node& card, DailyRewardManager& daily, int i) {
    const auto s = static_cast<std::size_t>(i);
    const std::string n = std::to_string(i);
    const Vec2 at{kSlotStep * static_cast<float>(i % 5 - 2), kFirstRowY + kRowStep * static_cast<float>(i / 5)};
    const bool big = i == DailyRewardManager::kSlots - 1;
    Node& slot = MakeButton(world, &card, "RewardSlot" + n, at, kSlotSize, "DailyRewardManager.GetRewardBtn",
                            (i + 1) % DailyRewardManager::kSlots, "", big ? kBigSlot : kSlot, 24);
    daily.DayText[s] = &MakeText(world, &slot, "DayText" + n, {0, -112}, {168, 50}, 30, kTitle);
    daily.DayText[s]->text->bold = true;
    MakeIcon(world, &slot, "GemImage" + n, "icon_gem", {0, -10}, big ? Vec2{96, 96} : Vec2{72, 72});
    daily.RewardText[s] = &MakeText(world, &slot, "RewardText" + n, {0, 96}, {168, 50}, 30, kPaper);
    Node& taken = MakePicture(world, &slot, "CheckImage" + n, {0, 0}, kSlotSize, kTaken);
    MakeIcon(world, &taken, "CheckMark" + n, "icon_check", {0, -10}, {110, 110});
    taken.SetActive(false);
    daily.CheckImage[s] = &taken;
}

}  // namespace

void BuildDailyReward(World& world) {
    if (DailyRewardManager::instance != nullptr) return;
    if (NetTimeFun::netTimeFun == nullptr) world.Create<NetTimeFun>();
    DailyRewardManager& daily = world.Create<DailyRewardManager>();

    Node& root = MakePanel(world, nullptr, "DailyRewardPanel", {0, 0}, {kScreenWidth, kScreenHeight}, kDialogDim,
                           ShapeKind::Rect);
    root.uiOrder = kPanelOrder;
    daily.DailyRewardPanel = &root;
    Node& card = MakeSheetFace(world, &root, "DailyRewardCard", {0, 0}, kCardSize);
    daily.NameText = &MakeText(world, &card, "NameText", {0, -350}, {800, 80}, 52, kTitle);
    daily.NameText->text->bold = true;
    for (int i = 0; i < DailyRewardManager::kSlots; ++i) BuildSlot(world, card, daily, i);
    Node& close = MakeButton(world, &card, "DailyRewardCloseBtn", {430, -360}, {96, 96}, kOnOff, 0, "X", kRed, 48);
    close.button->hasArgument = false;
    root.SetActive(false);
}

}  // namespace edgeball
