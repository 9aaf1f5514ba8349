#include <cstdlib>
#include <filesystem>

#include "panels/panel_fixture.h"
#include "platform/Backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/DrawList.h"

namespace edgeball::testing {
namespace {

// Every panel drawn by the headless renderer to PNG. EDGEBALL_PANEL_SHOTS names a folder
// to keep the pictures in (to look at them); otherwise they go to a temporary folder.
TEST_F(PanelSceneTest, EveryPanelDrawsToAPicture) {
    namespace fs = std::filesystem;
    const char* keep = std::getenv("EDGEBALL_PANEL_SHOTS");
    const fs::path dir = keep != nullptr ? fs::path(keep) : fs::temp_directory_path() / "edgeball_panel_shots";
    fs::create_directories(dir);
    BackendOptions backendOptions;
    backendOptions.headless = true;
    backendOptions.assetDir = EDGEBALL_ASSET_DIR;
    HeadlessBackend backend(backendOptions);
    Load();
    for (int panel : {0, 1, 2, 3, 6}) {
        SCOPED_TRACE(panel);
        Open(panel);
        DrawList list;
        world->BuildDrawList(list);
        const fs::path file = dir / ("panel" + std::to_string(panel) + ".png");
        ASSERT_TRUE(backend.Screenshot(list, file.string()));
        EXPECT_GT(fs::file_size(file), 1000u);
    }
}

}  // namespace
}  // namespace edgeball::testing
