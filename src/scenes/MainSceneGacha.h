#pragma once
// The gacha of the "Main" scene (panel 4): its GachaManager, the sheet with one row per
// item kind, the level slider, the result panels with their cards and the probability panel.
namespace edgeball {

class World;

// Creates the GachaManager and builds its screen objects hidden: the sheet in the panel area
// of the panel switch as its panel 4 (and the level slider as the switch's LvSliderObj) when
// the scene has one, alone on the screen otherwise. Call after the HUD. A second call in the
// same scene builds nothing.
void BuildGacha(World& world);

}  // namespace edgeball
