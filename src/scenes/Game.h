#pragma once
// Wires the game into an application: its scenes, the profile hooks of the automation
// interface and the options of this run.
namespace edgeball {

class Application;

struct GameOptions {
    bool testMode = false;   // the test keys and tenfold lobby experience
    int language = -1;       // force an interface language for this run (-1: the profile's)
};

void InstallGame(Application& app, const GameOptions& options);

}  // namespace edgeball
