// Fever mode: the gauge filled by the player's hits, the drain-and-blink routine and the end.
#include "match/GameManager.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/TrainingManager.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

const char* const kFeverRoutine = "FeverModeOn";

Color& Fill(UIImage* image, Color& fallback) { return image != nullptr ? image->color : fallback; }

void PlayFeverMusic(const std::string& clip) {
    if (AudioManager* audio = AudioManager::instance) {
        audio->StopMusic();
        if (!clip.empty()) audio->PlayMusic(clip);
    }
}

// The music after fever: none while the fade into a match covers the screen.
std::string MusicAfterFever() {
    const GameManager* game = GameManager::instance;
    const AudioManager* audio = AudioManager::instance;
    if (audio == nullptr) return {};
    if (game != nullptr && game->FadeImage != nullptr && game->FadeImage->activeSelf()) return {};
    return game != nullptr && game->isMatch ? audio->MatchBGM : audio->TrainingBGM;
}

}  // namespace

void UIManager::FeverCountAdd() {
    if (DataCtrl::dataCtrl == nullptr || isFever) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    if (d.serveLv < TrainingManager::TutorialMaxLv()) return;
    d.feverCount += 1.0f;
    const float full = static_cast<float>(static_cast<int>(d.maxFeverCount));
    if (d.feverCount < full) return;
    d.feverCount = full;
    isFever = true;
    feverBuff = 2.0f;
    PlayFeverMusic(AudioManager::instance != nullptr ? AudioManager::instance->FeverBGM : std::string());
    // The routine runs from the scene's start; start it here if nothing did.
    if (!IsInvoking(kFeverRoutine)) FeverModeOn();
}

void UIManager::FeverModeOn() {
    StartCoroutine(kFeverRoutine, 0.0f, [this] {
        FeverStep();
        return kFeverStep;
    });
}

void UIManager::FeverStep() {
    if (!isFever || DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    const float full = static_cast<float>(static_cast<int>(d.maxFeverCount));
    const float seconds = d.feverTime;
    // A full gauge empties in feverTime seconds; a zero time empties it at once.
    const float drain = seconds > 0.0f ? full / seconds * -kFeverStep : -full;
    d.feverCount += drain;

    Color& fever = Fill(FeverSliderColor, feverFillColor);
    Color& hp = Fill(HpSliderColor, hpFillColor);
    Color& mental = Fill(MentalSliderColor, mentalFillColor);
    if (fever == kFeverRed) {
        fever = hp = mental = Color::White();
    } else {
        fever = kFeverRed;
        hp = HpSliderOriginalColor;
        mental = MentalSliderOriginalColor;
    }

    if (!(d.feverCount > 0.0f)) {
        d.feverCount = 0.0f;
        FeverModeOff();
    }
}

void UIManager::FeverModeOff() {
    isFever = false;
    feverBuff = 1.0f;
    Fill(FeverSliderColor, feverFillColor) = kFeverRed;
    Fill(HpSliderColor, hpFillColor) = HpSliderOriginalColor;
    Fill(MentalSliderColor, mentalFillColor) = MentalSliderOriginalColor;
    PlayFeverMusic(MusicAfterFever());
}

}  // namespace edgeball
