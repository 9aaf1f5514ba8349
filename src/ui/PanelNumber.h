#pragma once
// The lobby's tabbed panels by number (PanelOnOffManager.PanelOnOff's argument). Panels 0 to
// 5 have tabs; a panel's number is also the text entry of its title.
namespace edgeball {

enum PanelNumber : int {
    kMyInfoPanel = 0,
    kTrainingPanel = 1,
    kOpponentPanel = 2,
    kItemPanel = 3,
    kGachaPanel = 4,
    kShopPanel = 5,
    kChallengePanel = 6,
    kAdsPanel = 7,
    kAchievePanel = 8,
};
inline constexpr int kPanelCount = 9;
inline constexpr int kTabCount = 6;

}  // namespace edgeball
