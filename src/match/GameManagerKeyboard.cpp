// The developer shortcuts of test mode.
#include <algorithm>

#include <spdlog/spdlog.h>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/OpponentManager.h"
#include "rally/BallControll.h"
#include "ui/BgManager.h"

namespace edgeball {

namespace {

// Any value other than 0 goes back to 0, so an unexpected one also returns to the two-state
// toggle.
void ToggleTouchKind(DataCtrl& data) {
    if (data.touchKind != 0) {
        data.touchKind = 0;
        spdlog::info("터치 컨트롤");
    } else {
        data.touchKind = 1;
        spdlog::info("마우스 컨트롤");
    }
}

// Changes every grade count of the shown item kind by `delta(count)`, then saves them.
template <typename Delta>
void ChangeShownItems(Delta delta) {
    ItemManager* items = ItemManager::instance;
    if (items == nullptr) return;
    // Clamped before the cast, since a negative itemNum would become a huge unsigned count and the
    // loop would run past itemSum.
    const std::size_t shown = static_cast<std::size_t>(std::clamp(items->itemNum, 0, static_cast<int>(items->itemSum.size())));
    // The delta sees the old count and its result is added to it, so a callback returns a change,
    // not a new total.
    for (std::size_t i = 0; i < shown; ++i) items->itemSum[i] += delta(items->itemSum[i]);
    items->ItemSumSet(items->currentItemKind);
}

void ToggleAdsBg() {
    if (BgManager* bg = BgManager::instance) {
        bg->isAdsBg = !bg->isAdsBg;
        bg->BgChange();
    }
    if (BallControll::instance) BallControll::instance->BallColorSetting();
}

// Moves the newest opponent reached by one step up or down the ladder.
void StepMaxOpponent(DataCtrl& data, int step) {
    // The value stays between 1 and the number of available opponents. With 12 available, 11 steps
    // to 12, and a further step up returns before ball speed and panel are refreshed.
    const OpponentManager* ladder = OpponentManager::instance;
    const int available = ladder ? ladder->availableOpponent : OpponentManager::kOpponentCount;
    const int current = data.maxOpponent;
    if (step > 0 && current < available) data.maxOpponent = current + 1;
    else if (step < 0 && current >= 2) data.maxOpponent = current - 1;
    else return;
    if (BallControll::instance) BallControll::instance->BallSpeedSetting();
    if (OpponentManager::instance) OpponentManager::instance->UpdatePanel();
}

}  // namespace

void GameManager::Keyboard() {
    DataCtrl* data = DataCtrl::dataCtrl;
    if (!isTest || data == nullptr) return;
    const Input& keys = world.input;
    if (keys.GetKeyDown("A")) isAuto = !isAuto;
    if (keys.GetKeyDown("R")) {
        // Returns at once so that no other key pressed in this frame writes into the profile just
        // cleared.
        ResetBtn();
        return;
    }
    if (keys.GetKeyDown("T")) ToggleTouchKind(*data);
    // The amount is drawn anew for each count.
    if (keys.GetKeyDown("I")) ChangeShownItems([this](int) { return world.random.Range(1, 10); });
    // Takes one from each count but stops at zero: 3 becomes 2, 0 stays 0.
    if (keys.GetKeyDown("J")) ChangeShownItems([](int count) { return count >= 1 ? -1 : 0; });
    if (keys.GetKeyDown("S")) ToggleAdsBg();
    // Up and Down act while held, so each frame moves one step, up to 60 a second at 60 frames per
    // second. The other keys act once per press.
    if (keys.GetKey("Up")) StepMaxOpponent(*data, +1);
    if (keys.GetKey("Down")) StepMaxOpponent(*data, -1);
}

}  // namespace edgeball
