#pragma once
// The daily attendance panel of the "Main" scene, with DailyRewardManager and NetTimeFun.
namespace edgeball {

class World;

// Creates both managers and builds the panel hidden, a dialog over the lobby's panels.
// A second call in the same scene builds nothing.
void BuildDailyReward(World& world);

}  // namespace edgeball
