/*
 * Registers the builders of both scenes and sets the two profile hooks, then loads Title at once,
 * which is why its registration has to come first.
 */
#include "scenes/Game.h"

#include "platform/Application.h"
#include "profile/DataCtrl.h"
#include "scenes/MainScene.h"
#include "scenes/TitleScene.h"

namespace edgeball {

void InstallGame(Application& app, const GameOptions& options) {
    World& world = app.world();
    world.RegisterScene("Title", [options](World& w) {
        BuildTitleScene(w);
        if (options.language >= 0 && DataCtrl::dataCtrl) DataCtrl::dataCtrl->Language = options.language;
    });
    world.RegisterScene("Main", [options](World& w) { BuildMainScene(w, MainSceneOptions{options.testMode}); });
    // Both hooks look DataCtrl up when they are called; without one, the dump writes nothing and
    // setting a property returns false.
    app.profileDump = [](FieldVisitor& out) {
        if (DataCtrl::dataCtrl) DataCtrl::dataCtrl->DumpProfile(out);
    };
    app.setProperty = [](const std::string& name, const std::string& value) {
        return DataCtrl::dataCtrl && DataCtrl::dataCtrl->SetPropertyFromText(name, value);
    };
    world.LoadSceneNow("Title");
}

}  // namespace edgeball
