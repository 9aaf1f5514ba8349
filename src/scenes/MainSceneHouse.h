#pragma once
// Our own desktop providers on the "Main" screen: the house advertisement's card, the house
// banner's face and the test store's confirmation dialog.
namespace edgeball {

class World;

// Builds the three, hidden until their service needs them. Call after the HUD, the ads and
// the shop. A second call in the same scene builds nothing.
void BuildHouseProviders(World& world);

}  // namespace edgeball
