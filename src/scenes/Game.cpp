#include "scenes/Game.h"

#include <nlohmann/json.hpp>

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
    app.profileDump = [] { return DataCtrl::dataCtrl ? DataCtrl::dataCtrl->DumpProfile() : nlohmann::json::object(); };
    app.setProperty = [](const std::string& name, const std::string& value) {
        return DataCtrl::dataCtrl && DataCtrl::dataCtrl->SetPropertyFromText(name, value);
    };
    world.LoadSceneNow("Title");
}

}  // namespace edgeball
