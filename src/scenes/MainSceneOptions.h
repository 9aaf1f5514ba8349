#pragma once
// The options of the "Main" scene: the options dialog over the lobby, the exit panel and
// the reset view, handed to OptionManager (and the exit panel to GameManager's back key).
namespace edgeball {

class World;

// Call after the HUD and the panels: builds the three dialogs hidden, each above the
// lobby's panels; creates OptionManager if the scene has none yet.
void BuildOptions(World& world);

}  // namespace edgeball
