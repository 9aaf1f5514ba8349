/*
 * Checks the backend that runs the game without a window. Its clock hands out the configured frame
 * time instead of measuring one, and it asks for no drawing during the run. A picture is made only
 * on request: Screenshot paints a draw list and writes a PNG, which the test loads back and
 * compares by pixel.
 */
#include "platform/headless/HeadlessBackend.h"

#include <filesystem>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "scoped_env.h"

namespace edgeball {
namespace {

namespace fs = std::filesystem;

TEST(HeadlessBackend, RunsOnAFixedStepWithoutDrawing) {
    BackendOptions options;
    options.frameTime = 0.02f;
    auto backend = MakeHeadlessBackend(options);
    EXPECT_FLOAT_EQ(backend->NextFrameDelta(), 0.02f);
    EXPECT_FLOAT_EQ(backend->NextFrameDelta(), 0.02f);
    EXPECT_FALSE(backend->WantsDrawing());
    double before = backend->RealSeconds();
    EXPECT_GE(backend->RealSeconds(), before);
}

TEST(HeadlessBackend, ScreenshotNeedsNoDisplay) {
    ScopedEnv noDisplay("DISPLAY", nullptr);
    ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv noDriver("SDL_VIDEODRIVER", nullptr);
    BackendOptions options;
    options.assetDir = (fs::temp_directory_path() / "edgeball_no_assets").string();
    HeadlessBackend backend(options);

    DrawList list;
    list.clearColor = Color::Hex(0x000080);
    DrawCommand rect;
    rect.rect = {{540, 960}, {100, 100}};
    rect.color = Color::Hex(0x00FF00);
    list.commands.push_back(rect);
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.rect = {{540, 400}, {900, 200}};
    // The text mixes a size tag, Korean and Latin letters; no pixel of it is checked, only that
    // the screenshot succeeds.
    text.text = "<size=80>점수</size> Score 11 : 9";
    list.commands.push_back(text);

    // The process id keeps test runs going on at the same time from sharing a file.
    fs::path png = fs::temp_directory_path() / ("edgeball_headless_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(backend.Screenshot(list, png.string()));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    // Converting fixes the pixel layout, whatever format the PNG loads as.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(argb->w, 1080);
    EXPECT_EQ(argb->h, 1920);
    auto at = [&](int x, int y) { return static_cast<Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x]; };
    EXPECT_EQ(at(540, 960), 0xFF00FF00u);
    EXPECT_EQ(at(10, 10), 0xFF000080u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
    fs::remove(png);

    EXPECT_FALSE(backend.Screenshot(list, "/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace edgeball
