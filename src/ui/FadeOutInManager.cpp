/*
 * Drives the fade from a clock that runs while fadeImage is active, so showing that node is the
 * trigger. Update sets the opacity, calls GameStart when the clock passes coverTime and
 * FadeImageOff when it reaches clearTime. If the node is hidden early the run ends, and the next
 * showing starts from zero.
 */
#include "ui/FadeOutInManager.h"

#include <algorithm>

#include "match/GameManager.h"
#include "match/MatchText.h"
#include "platform/runtime/World.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace edgeball {

FadeOutInManager::FadeOutInManager(World& w, Node& image) : Behaviour(w, "FadeOutInManager"), SingleInstance(this), fadeImage(image) {
    RegisterContract(*this);
}

FadeOutInManager::~FadeOutInManager() = default;

void FadeOutInManager::OnDestroy() {
    LeaveInstance();
}

void FadeOutInManager::Start() {
    if (GameInfoText) GameInfoText->AddText().text.clear();
}

void FadeOutInManager::Update() {
    if (!fadeImage.activeSelf()) {
        running = false;
        return;
    }
    if (!running) {
        running = true;
        elapsed = 0.0f;
    }
    const float before = elapsed;
    elapsed += world.time.deltaTime;
    // Darkens to opaque by coverTime, stays a moment, clears by clearTime.
    const float fadeIn = Clamp01(elapsed / coverTime);
    // With 0.6 and 1.6 this stays 1 until 1.1 seconds, is 0.5 at 1.35 and 0 at 1.6; clearTime must
    // be greater than coverTime.
    const float fadeOut = Clamp01((clearTime - elapsed) / (clearTime - coverTime) * 2.0f);
    SetOpacity(std::min(fadeIn, fadeOut));
    // Comparing with the time before this frame starts the match once per fade; a long frame from
    // 0.5 to 1.7 still runs GameStart before FadeImageOff.
    if (before < coverTime && elapsed >= coverTime) GameStart();
    if (elapsed >= clearTime) FadeImageOff();
}

void FadeOutInManager::SetOpacity(float alpha) {
    if (fadeImage.image) fadeImage.image->color.a = alpha;
    if (GameInfoText && GameInfoText->text) GameInfoText->text->color.a = alpha;
}

void FadeOutInManager::GameStart() {
    GameManager* game = GameManager::instance;
    if (!game) return;
    // Runs before maxScore is read, so the text shows the value that holds after the start.
    game->GameStartBtn();
    if (GameInfoText) GameInfoText->AddText().text = std::to_string(game->maxScore) + MatchText(kTextPointsToWin);
}

void FadeOutInManager::FadeImageOff() {
    if (GameInfoText) GameInfoText->AddText().text.clear();
    fadeImage.SetActive(false);
    running = false;
    if (UIManager::instance && UIManager::instance->StartTextObj) UIManager::instance->StartTextObj->SetActive(true);
    if (AudioManager::instance) AudioManager::instance->PlayEfx(AudioManager::instance->GameStart);
}

}  // namespace edgeball
