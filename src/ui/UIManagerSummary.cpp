// The level-up summary after a match reward and the one-time review request.
#include "platform/Device.h"
#include "platform/Settings.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/HitKindProperties.h"
#include "progression/TrainingManager.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

#include <spdlog/spdlog.h>

namespace edgeball {

namespace {

using panel::SetText;

// Both panels here play it when they close; opening them is silent in this code. Without an audio
// manager nothing plays.
void PanelSound() {
    if (AudioManager* audio = AudioManager::instance) audio->PanelEfx(audio->PanelOnEfx);
}

// The summary lists Stroke, Block, Cut, Drive, Smash, Serve.
constexpr int kSummaryOrder[6] = {3, 1, 2, 4, 5, 0};

}  // namespace

// A toggle: opening shows the panel and fills its text, closing may lead on to the review request.
void UIManager::LvUpInfoPanelOnOff() {
    if (LvUpInfoPanel == nullptr) return;
    if (!LvUpInfoPanel->activeSelf()) {
        LvUpInfoPanel->SetActive(true);
        UpdateLvUpInfoPanelText();
        return;
    }
    LvUpInfoPanel->SetActive(false);
    PanelSound();
    DataCtrl* d = DataCtrl::dataCtrl;
    // Asks only when the summary closes while maxOpponent is exactly 3; at 2 or 4 nothing is
    // asked. The flag is set before the panel opens, so later closes don't ask again.
    if (d != nullptr && d->maxOpponent == 3 && d->isReviewRequest == 0) {
        d->isReviewRequest = 1;
        ReviewRequestPanelOnOff();
    }
}

void UIManager::UpdateLvUpInfoPanelText() {
    DataCtrl* d = DataCtrl::dataCtrl;
    if (d == nullptr) return;
    const TrainingManager* training = TrainingManager::instance;
    std::string lines;
    for (int kind = 0; kind < hit_kind::kCount; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        // lvTemp holds the levels to compare with and isn't changed here. From 4 to 6 the suffix
        // is a green +2; with no gain it is emptied, which also wipes the text of an earlier
        // summary.
        playerLv[k] = hit_kind::Lv(*d, kind);
        const int gain = playerLv[k] - lvTemp[k];
        lvUpValue[k] = gain <= 0 ? std::string{} : " (<color=#71FF00>+" + std::to_string(gain) + "</color>)";
    }
    for (int i = 0; i < 6; ++i) {
        // Maps a row to its hit kind: row 0 shows kind 3 and row 5 shows kind 0. The arrays stay
        // indexed by kind, and only the order of display differs.
        const auto k = static_cast<std::size_t>(kSummaryOrder[i]);
        if (i > 0) lines += "\n";
        lines += (training ? training->HitKindName[k] : std::string{}) + " Lv." + std::to_string(lvTemp[k]) +
                 "   =>   Lv." + std::to_string(playerLv[k]) + lvUpValue[k];
    }
    SetText(LvUpInfoNameText, LocalText(entry::kLevelUpResults));
    SetText(LvUpInfoText, lines);
}

// Opening sets the texts afresh each time, so they follow the current language.
void UIManager::ReviewRequestPanelOnOff() {
    if (ReviewRequestPanel == nullptr) return;
    if (ReviewRequestPanel->activeSelf()) {
        ReviewRequestPanel->SetActive(false);
        PanelSound();
        return;
    }
    ReviewRequestPanel->SetActive(true);
    SetText(ReviewRequestText, LocalText(entry::kEnjoyingGame) + "\n" + LocalText(entry::kLeaveReview) + "\n\n" + LocalText(entry::kReviewHelps));
    SetText(ReviewBtnText, LocalText(entry::kWriteReview));
    SetText(CancleBtnText, LocalText(entry::kLater));
}

// The device is checked before it is used, and the address is remembered only when OpenURL reports
// success.
void UIManager::GoToReviewBtn() {
    const Settings* settings = world.services.settings;
    const std::string address = settings ? settings->Get(Settings::kStorePageUrl) : std::string{};
    // Only an https address reaches the browser; a bad setting is logged, never opened.
    if (IsSafeBrowserUrl(address) && world.services.device && world.device().OpenURL(address))
        lastOpenedStorePage = address;
    else
        spdlog::warn("the store page setting is not an https address; not opened");
    // Closes the request whether or not the page opened. The active check matters because the call
    // toggles and would otherwise open a closed panel.
    if (ReviewRequestPanel && ReviewRequestPanel->activeSelf()) ReviewRequestPanelOnOff();
}

}  // namespace edgeball
