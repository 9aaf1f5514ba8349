// The headless renderer draws the lobby and a match to PNG, HUD included.
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/DrawList.h"
#include "ui/hud_fixture.h"

namespace edgeball::testing {
namespace {

class HudScreenshot : public HudTest {
protected:
    // Draws the current frame to `name`.png and returns the colour at a screen point.
    Uint32 Shoot(const std::string& name, int x, int y) {
        namespace fs = std::filesystem;
        const char* keep = std::getenv("EDGEBALL_HUD_SHOTS");
        const fs::path dir = keep != nullptr ? fs::path(keep) : fs::temp_directory_path() / "edgeball_hud_shots";
        fs::create_directories(dir);
        DrawList list;
        world->BuildDrawList(list);
        const fs::path file = dir / (name + ".png");
        EXPECT_TRUE(backend->Screenshot(list, file.string()));
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (loaded == nullptr) {
            ADD_FAILURE() << "cannot read " << file;
            return 0;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        EXPECT_EQ(argb->w, 1080);
        EXPECT_EQ(argb->h, 1920);
        const Uint32 pixel = static_cast<Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x];
        SDL_FreeSurface(argb);
        SDL_FreeSurface(loaded);
        return pixel;
    }

    void SetUp() override {
        HudTest::SetUp();
        BackendOptions backendOptions;
        backendOptions.headless = true;
        backendOptions.assetDir = EDGEBALL_ASSET_DIR;
        backend = std::make_unique<HeadlessBackend>(backendOptions);
    }

    std::unique_ptr<HeadlessBackend> backend;
};

TEST_F(HudScreenshot, LobbyAndMatchDrawWithTheirMainButton) {
    data->gold = 123456789.0;
    LoadPastTutorial();
    Frames(2);
    // Left of the label on the action row's middle button: challenge gold, give-up red.
    EXPECT_EQ(Shoot("lobby", 330, 1580), 0xFFFCA311u);
    StartMatch(1);
    Frames(2);
    ui->CoachTipOn(1);
    ui->GamePointTextObj->SetActive(true);
    EXPECT_EQ(Shoot("match", 330, 1580), 0xFFC0392Bu);
}

TEST_F(HudScreenshot, SummaryAndMessageDrawOverTheLobby) {
    data->maxOpponent = 3;
    LoadPastTutorial();
    ui->lvTemp = {1, 0, 0, 1, 0, 0};
    ui->LvUpInfoPanelOnOff();
    messages->MessageOn(1);
    Frames(20);
    // The summary's OK button in the middle, under the text.
    EXPECT_EQ(Shoot("summary", 540 - 130, 960 - 60 + 330), 0xFF2F6FD6u);
}

}  // namespace
}  // namespace edgeball::testing
