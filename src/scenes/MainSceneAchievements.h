#pragma once
// The achievement sheet of the "Main" scene (panel 8) and its AchieveManager.
namespace edgeball {

class World;

// Creates the AchieveManager and builds its sheet hidden: in the panel area of the panel
// switch as its panel 8 when the scene has one, alone on the screen otherwise. Call after
// the HUD. A second call in the same scene builds nothing.
void BuildAchievements(World& world);

}  // namespace edgeball
