// Serve or swing by input: the one-tap operation of the whole-screen control and the serve
// or stroke chosen by the pointer reader.
#include "rally/BallControll.h"
#include "progression/TrainingMode.h"
#include "rally/BallLinks.h"
#include "rally/HitKind.h"

namespace edgeball {

using namespace ball;

void BallControll::ScreenClick() {
    if (ControlKind() == 1) return;
    if (IsAuto() && isStart) return;
    ScreenClick(0);
}

void BallControll::ScreenClick(int num) {
    if (IsIdle()) {
        isLobing = false;
        if (IsPlayerServe() && !PlayerSwinging()) {
            if (PlayerAniController::instance != nullptr) PlayerAniController::instance->isSwingRaket = true;
            CancelInvoke("InvokePlayerServe");   // served by hand before the delayed serve came
            PlayerTrigger("Serve");
            OpponentTrigger("Idle");
        }
        return;
    }
    RaketControll* raket = RaketControll::instance;
    if (raket == nullptr) return;
    // In serve training the player does not answer the partner's return of the player's own serve.
    if (InMatch() || CurrentTraining() != kServeTraining || raket->ballKind[2] != kServe || !IsPlayerServe()) {
        raket->hitKind = num;
        raket->PlayerHitKindUpdate();
        raket->HiBallWhenHitPosFun();
    }
}

}  // namespace edgeball
