#pragma once
// The tutorial's screen objects of the "Main" scene: the coach's dialogue box, the how-to
// panel, the goal frame, the skip confirmation and the help panel, with TutorialManager.
namespace edgeball {

class World;

// Creates TutorialManager and its screen objects. Call after the HUD, so that the dialogue
// box moves with the bottom rows when the banner goes.
void BuildTutorial(World& world);

}  // namespace edgeball
