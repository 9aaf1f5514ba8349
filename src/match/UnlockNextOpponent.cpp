// Ladder progress after a won match.
#include "profile/DataCtrl.h"
#include "progression/OpponentManager.h"
#include "rally/BallControll.h"

namespace edgeball {

void BallControll::UnlockNextOpponent() {
    DataCtrl* d = DataCtrl::dataCtrl;
    if (d == nullptr) return;
    const int available = OpponentManager::instance != nullptr ? OpponentManager::instance->availableOpponent
                                                                : OpponentManager::kOpponentCount;
    // Only a win over the highest opened opponent advances the ladder: with maxOpponent 3 and
    // available 5, beating 3 gives 4, while beating 2 changes nothing.
    if (d->maxOpponent < available && d->currentOpponent == d->maxOpponent) d->maxOpponent += 1;
}

}  // namespace edgeball
