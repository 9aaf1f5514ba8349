// Objects that survive a scene change never reach the objects of the scene that went
// (clean under the address sanitizer, which reports any such read).
#include "e2e/scripted_game.h"
#include "ui/TitleManager.h"

namespace edgeball::testing {
namespace {

class SceneLifetime : public ScriptedGame {
protected:
    SceneLifetime() { StartGame(); }
};

TEST_F(SceneLifetime, TheTitleManagerInTheMainSceneHoldsNoTitleObjects) {
    Run("frames 2\n"
        "scene Main\n"
        "frames 2\n"
        "call TitleManager.SelectNation 1\n"
        "call TitleManager.SelectTouchKind 1\n"
        "call TitleManager.OkBtn\n"
        "call TitleManager.ScreenClick\n"
        "frames 2\n");
    ASSERT_NE(TitleManager::instance, nullptr);
    EXPECT_TRUE(TitleManager::instance->FlagImage.empty());
    EXPECT_EQ(TitleManager::instance->UserNamePanel, nullptr);
    EXPECT_EQ(Dump().at("scene"), "Main");
    Run("scene Title\n"
        "frames 2\n");
    EXPECT_FALSE(TitleManager::instance->FlagImage.empty()) << "the new title attaches its own flags";
}

TEST_F(SceneLifetime, SceneLoadsWithoutAFrameBetweenLeaveNothingDangling) {
    World& world = app->world();
    for (const char* scene : {"Title", "Main", "Title", "Title", "Main"}) world.LoadSceneNow(scene);
    const nlohmann::json dump = Dump();
    EXPECT_EQ(dump.at("scene"), "Main");
    Run("frames 3\n"
        "call TitleManager.SelectNation 2\n"
        "scene Title\n"
        "frames 2\n");
    EXPECT_EQ(Dump().at("scene"), "Title");
}

}  // namespace
}  // namespace edgeball::testing
