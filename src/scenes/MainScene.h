#pragma once
// The "Main" scene: the table, the ball, both characters, every manager of the rally and
// the lobby and match HUDs.
namespace edgeball {

class World;

struct MainSceneOptions {
    bool testMode = false;   // shows the TestMode object, which turns on the test keys
};

void BuildMainScene(World& world, const MainSceneOptions& options);

}  // namespace edgeball
