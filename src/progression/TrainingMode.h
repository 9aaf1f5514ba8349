#pragma once
// What the lobby's partner trains (DataCtrl.currentTraining): one hit kind, numbered as the
// hit kinds are, or all of them.
#include "rally/HitKind.h"

namespace edgeball {

enum TrainingMode : int {
    kServeTraining = kServe,
    kBlockTraining = kBlock,
    kCutTraining = kCut,
    kStrokeTraining = kStroke,
    kDriveTraining = kDrive,
    kSmashTraining = kSmash,
    kFreeTraining = 6,
};

}  // namespace edgeball
