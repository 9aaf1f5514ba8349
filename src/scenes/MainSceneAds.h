#pragma once
// The ad boosts of the "Main" scene: the ad bridge, the boost panel (panel 7) with its
// AdsBuffManager, the auto-play switch's wiring and the lobby's attention icons.
namespace edgeball {

class World;

// Creates Implementation, AdsBuffManager and CallIconManager and builds the boost panel
// hidden, in the panel area of the panel switch when the scene has one. Call after the
// HUD and the panels. A second call in the same scene builds nothing.
void BuildAds(World& world);

}  // namespace edgeball
