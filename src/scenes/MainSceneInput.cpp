// Input of the "Main" scene: the swipe reader and, for one-tap control, the whole-screen
// tap area under every other control (UIManager.ScreenClickBtn finds it by name).
#include "platform/runtime/Node.h"
#include "rally/TouchManager.h"
#include "scenes/MainSceneParts.h"
#include "ui/OptionManager.h"

namespace edgeball {

namespace {

// Below every HUD root, so that any control or panel over it takes the press first.
constexpr int kClickScreenOrder = -1000;

Node& BuildClickScreen(World& world) {
    Node& screen = world.CreateUINode("ScreenClickBtn", nullptr, {0.0f, 0.0f}, {kScreenWidth, kScreenHeight});
    screen.uiOrder = kClickScreenOrder;
    UIButton& tap = screen.AddButton();
    tap.onClick = "BallControll.ScreenClick";
    tap.belowAll = true;
    return screen;
}

}  // namespace

void BuildInput(World& world) {
    world.Create<TouchManager>();
    OptionManager& options = world.Create<OptionManager>();
    options.ClickScreen = &BuildClickScreen(world);
}

}  // namespace edgeball
