#pragma once
// The "Title" scene: the profile, the localization table, the title screen and its
// sign-up panel.
namespace edgeball {

class World;

void BuildTitleScene(World& world);

}  // namespace edgeball
