#pragma once
// The shop sheet of the "Main" scene (panel 5) and its ShopManager.
namespace edgeball {

class World;

// Creates the ShopManager and builds its sheet hidden: in the panel area of the panel switch
// as its panel 5 when the scene has one, alone on the screen otherwise. Call after the HUD.
// A second call in the same scene builds nothing.
void BuildShop(World& world);

}  // namespace edgeball
