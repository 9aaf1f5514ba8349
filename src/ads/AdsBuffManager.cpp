/*
 * Turns a finished rewarded video into its reward and runs the timed boosts that follow. AdsBtn
 * stores the kind in adsKind and asks for a video; AdsResult later reads that field, clears it and
 * hands over to the matching grant. The timers live in the saved profile, while isGoldExpBuff and
 * adsGoldExpBuff are rebuilt from them by the once-per-second step. Update runs each frame and
 * refreshes the court and the open panel from that state. Start has to come first, since it starts
 * the step and registers the amounts that messages show.
 */
#include "ads/AdsBuffManager.h"

#include <algorithm>
#include <string>

#include "ads/Implementation.h"
#include "equipment/GachaManager.h"
#include "match/GameManager.h"
#include "match/GameReaders.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/Feedback.h"
#include "progression/TrainingManager.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "ui/BgManager.h"
#include "ui/MessageId.h"
#include "ui/MessageManager.h"
#include "ui/OptionManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

constexpr float kDimmedAlpha = 0.5f;

DataCtrl* Profile() { return DataCtrl::dataCtrl; }
bool HasPackage() { return Profile() != nullptr && Profile()->packageItemLv != 0; }

void SetGameAuto(bool on) {
    if (GameManager::instance != nullptr) GameManager::instance->isAuto = on;
}

void SetAlpha(Node* image, float alpha) {
    if (image != nullptr && image->image) image->image->color.a = alpha;
}

void CostUpdate() {
    if (TrainingManager::instance != nullptr) TrainingManager::instance->CostUpdate();
}

void SetAdsCourt(bool on) {
    BgManager* bg = BgManager::instance;
    if (bg == nullptr) return;
    bg->isAdsBg = on;
    bg->BgChange();
}

// A timer lowered by one second and clamped at 0.
void CountDown(Saved<int>& timer) {
    // A timer already at 0 is not assigned again, so an idle boost causes no write to its saved
    // value.
    const int left = timer;
    if (left > 0) timer = left - 1;
    else if (left < 0) timer = 0;
}

}  // namespace

AdsBuffManager::AdsBuffManager(World& w) : Behaviour(w, "AdsBuffManager"), SingleInstance(this) {
    RegisterContract(*this);
}

AdsBuffManager::~AdsBuffManager() = default;

void AdsBuffManager::OnDestroy() {
    // An object that is not the current instance must leave the message values alone, because they
    // serve the one that is.
    if (!IsInstance()) return;
    LeaveInstance();
    if (MessageManager* messages = MessageManager::instance) {
        messages->values.erase("AdsBuffManager.adsGem");
        messages->values.erase("AdsBuffManager.adsRecoveryItem");
    }
}

void AdsBuffManager::Start() {
    if (MessageManager* messages = MessageManager::instance) {
        // Captures nothing and looks the instance up at each call, so the text follows the latest
        // reward and reads 0 when there is no instance.
        messages->values["AdsBuffManager.adsGem"] = [] {
            return std::to_string(instance != nullptr ? instance->adsGem : 0);
        };
        messages->values["AdsBuffManager.adsRecoveryItem"] = [] {
            return std::to_string(instance != nullptr ? instance->adsRecoveryItem : 0);
        };
    }
    if (UIManager* ui = UIManager::instance) {
        BtnWhite = ui->BtnWhite;
        BtnYellow = ui->BtnYellow;
    }
    adsCoolTimeMax = 300;
    AdsCoolTime();
    UpdateAdsBuff();
    RestoreAutoPlay();
}

// A package tier holds auto-play for good; a video's auto-play survives a restart while
// its time lasts.
void AdsBuffManager::RestoreAutoPlay() {
    DataCtrl* d = Profile();
    if (d == nullptr) return;
    if (d->packageItemLv >= 1) {
        SetAutoPlay(true);
        // The step does not count this timer down while a package is held, so it stays at the full
        // value until AutoOnOff changes it.
        d->adsAutoTouchRemainTime = adsCoolTimeMax;
        return;
    }
    SetAutoPlay(d->adsAutoTouchRemainTime >= 1);
}

void AdsBuffManager::SetAutoPlay(bool on) {
    SetGameAuto(on);
    if (AutoBtn != nullptr) AutoBtn->SetActive(on);
    // Undoes the dimming AutoOnOff may have left. Switching off hides the button here, so its
    // alpha does not matter then.
    if (on) SetAlpha(AutoBtnImage, 1.0f);
}

void AdsBuffManager::Update() {
    UpdateAdsBuff();
    if (IsPanelOpen()) UpdatePanel();
}

bool AdsBuffManager::IsPanelOpen() const {
    // The panel manager's answer wins; the node's own state counts only when there is no manager.
    if (PanelOnOffManager* panels = PanelOnOffManager::instance) return panels->IsShown(kAdsPanel);
    return AdsPanel != nullptr && AdsPanel->activeInHierarchy();
}

// ---- Asking and granting ----------------------------------------------------------------

bool AdsBuffManager::IsRefused(int num) {
    const DataCtrl* d = Profile();
    if (d == nullptr) return true;
    switch (num) {
    case 1: return d->adsRandomGemRemainTime > 0;
    case 2: return d->adsAutoTouchRemainTime > 0 || d->packageItemLv > 0;
    case 3: return d->adsRandomRecoveryHpRemainTime > 0;
    case 4: return d->adsX2GoldExpRemainTime > 0;
    case 11: return d->adsRandomRecoveryMentalRemainTime > 0;
    default: return false;
    }
}

void AdsBuffManager::AdsBtn(int num) {
    if (IsRefused(num)) {
        feedback::Refuse();
        return;
    }
    // Stored before the video is requested, so AdsResult finds the kind however soon it is called.
    // A further request replaces a kind still pending.
    adsKind = num;
    if (Implementation::implementation != nullptr) Implementation::implementation->ShowRewardedVideo();
}

void AdsBuffManager::AdsResult() {
    DataCtrl* d = Profile();
    const int kind = adsKind;
    // Cleared before anything is granted, so a second call for the same video sees 0 and stops at
    // the range check below.
    adsKind = 0;
    if (d == nullptr || kind < 1 || kind > 11) return;
    d->adsSum += 1;
    switch (kind) {
    case 1: GrantGems(); break;
    case 2: GrantAutoPlay(); break;
    case 3: GrantRecoveryItems(true); break;
    case 4: GrantGoldExpBuff(); break;
    case 5:
        // The match result is paid only while the UI still marks it as pending, though the video
        // has already been counted in adsSum.
        if (UIManager* ui = UIManager::instance; ui != nullptr && ui->isAdsRewardPending) ui->AdsRewardResult();
        break;
    case 6:
        if (OptionManager* options = OptionManager::instance) options->AdsCouponReward();
        break;
    case 11: GrantRecoveryItems(false); break;
    // The range check leaves only 7 to 10 for this branch.
    default: GrantFreeGachaCard(kind); break;
    }
}

void AdsBuffManager::GrantGems() {
    DataCtrl* d = Profile();
    d->adsRandomGemRemainTime = adsCoolTimeMax;
    adsGem = world.random.Range(10, 51);
    const int gem = d->gem;
    // Compares before adding, since the sum could overflow. With adsGem 50 the limit is
    // 2147483597, so 2147483600 gems become 2147483647 instead of wrapping.
    d->gem = gem > INT32_MAX - adsGem ? INT32_MAX : gem + adsGem;
    feedback::Message(kMessageAdsGems);
}

void AdsBuffManager::GrantAutoPlay() {
    Profile()->adsAutoTouchRemainTime = adsCoolTimeMax;
    SetAutoPlay(true);
    feedback::Message(kMessageAdsAutoPlay);
}

void AdsBuffManager::GrantRecoveryItems(bool hp) {
    DataCtrl* d = Profile();
    (hp ? d->adsRandomRecoveryHpRemainTime : d->adsRandomRecoveryMentalRemainTime) = adsCoolTimeMax;
    adsRecoveryItem = world.random.Range(1, 6);
    // A reference to the saved item count, so the assignment below changes the profile itself.
    Saved<int>& items = hp ? d->recoveryHpItem : d->recoveryMentalItem;
    const int have = items;
    items = have > INT32_MAX - adsRecoveryItem ? INT32_MAX : have + adsRecoveryItem;
    feedback::Message(hp ? kMessageAdsHpPotions : kMessageAdsMentalPotions);
}

void AdsBuffManager::GrantGoldExpBuff() {
    Profile()->adsX2GoldExpRemainTime = adsCoolTimeMax;
    // Flag and factor are set here rather than left to the next step, so CostUpdate already runs
    // with the boosted factor.
    isGoldExpBuff = true;
    adsGoldExpBuff = kBoostFactor;
    CostUpdate();
    SetAdsCourt(true);
    feedback::Message(kMessageAdsGoldExp);
}

void AdsBuffManager::GrantFreeGachaCard(int kind) {
    if (GachaManager* gacha = GachaManager::instance) gacha->AdsVideoCompleted(kind);
}

// ---- Auto-play switch --------------------------------------------------------------------

void AdsBuffManager::AutoOnOff() {
    if (IsMatch()) {
        feedback::Message(kMessageNotInMatch);
        return;
    }
    const bool turnOn = !IsAuto();
    SetGameAuto(turnOn);
    // With a package the timer mirrors the switch: full when on, 0 when off. Without one it is
    // left alone, so time granted by a video keeps running down while auto-play is switched off.
    if (HasPackage()) Profile()->adsAutoTouchRemainTime = turnOn ? adsCoolTimeMax : 0;
    SetAlpha(AutoBtnImage, turnOn ? 1.0f : kDimmedAlpha);
    feedback::Message(turnOn ? kMessageAutoOn : kMessageAutoOff);
    feedback::Efx("TurnOff");
}

// ---- Cool-downs ----------------------------------------------------------------------------

void AdsBuffManager::AdsCoolTime() {
    // The step runs first and the returned 1.0f is the wait in seconds until the next one.
    StartCoroutine("AdsCoolTime", 0.0f, [this] {
        AdsCoolTimeStep();
        return 1.0f;
    });
}

void AdsBuffManager::AdsCoolTimeStep() {
    DataCtrl* d = Profile();
    if (d == nullptr) return;
    CountDown(d->adsRandomGemRemainTime);
    CountDown(d->adsRandomRecoveryHpRemainTime);
    CountDown(d->adsRandomRecoveryMentalRemainTime);
    // Auto-play time stands still during a match, and a package never uses it up.
    if (d->packageItemLv == 0 && !IsMatch()) CountAutoPlayDown();
    CountGoldExpDown();
}

void AdsBuffManager::CountAutoPlayDown() {
    Saved<int>& timer = Profile()->adsAutoTouchRemainTime;
    if (timer > 0) CountDown(timer);
    // Tested again after the countdown, so a timer going from 1 to 0 switches auto-play off and
    // hides its button in the same step.
    if (timer <= 0) {
        timer = 0;
        SetGameAuto(false);
        if (AutoBtn != nullptr) AutoBtn->SetActive(false);
    }
}

void AdsBuffManager::CountGoldExpDown() {
    Saved<int>& timer = Profile()->adsX2GoldExpRemainTime;
    // Reached when the boost was already over before this step. It resets only the flag and
    // factor; costs and court were handled by EndGoldExpBuff in the step that hit 0.
    if (timer <= 0) {
        timer = 0;
        isGoldExpBuff = false;
        adsGoldExpBuff = 1;
        return;
    }
    CountDown(timer);
    // Also brings the boost back after a restart, when the saved timer is still running but the
    // flag starts out false.
    isGoldExpBuff = true;
    adsGoldExpBuff = kBoostFactor;
    if (timer == 0) EndGoldExpBuff();
}

void AdsBuffManager::EndGoldExpBuff() {
    isGoldExpBuff = false;
    adsGoldExpBuff = 1;
    CostUpdate();
    SetAdsCourt(false);
}

void AdsBuffManager::UpdateAdsBuff() {
    // Leaves the court as it is; EndGoldExpBuff is what takes the ad court away.
    if (!isGoldExpBuff) {
        adsGoldExpBuff = 1;
        return;
    }
    adsGoldExpBuff = kBoostFactor;
    SetAdsCourt(true);
}

// ---- Panel ------------------------------------------------------------------------------

std::string AdsBuffManager::RemainText(int seconds) {
    // Negative times count as 0. For 125 seconds, 125 / 60 gives 2 and the rest is 5, padded to
    // "2:05".
    const int s = std::max(0, seconds);
    const int rest = s % 60;
    return std::to_string(s / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void AdsBuffManager::UpdatePanel() {
    const DataCtrl* d = Profile();
    if (d == nullptr) return;
    // Text numbers of the row names, in the same row order as info and timers below.
    constexpr int kName[kRowCount] = {90, 92, 233, 96, 240};
    const std::string info[kRowCount] = {LocalText(entry::kAdGemsOffer), LocalText(entry::kAdAutoPlayOffer), LocalText(entry::kAdHpPotionsOffer),
                                         LocalText(entry::kTripleGoldExpAd) + "\n" + LocalText(entry::kOfTrainingFiveMinutes), LocalText(entry::kAdMentalPotionsOffer)};
    const bool package = d->packageItemLv != 0;
    // A package keeps its saved timer at the full value while auto-play is on, so 0 is used here
    // to let the row show the unlimited text instead of a countdown.
    const int timers[kRowCount] = {d->adsRandomGemRemainTime, package ? 0 : d->adsAutoTouchRemainTime.Get(),
                                   d->adsRandomRecoveryHpRemainTime, d->adsX2GoldExpRemainTime,
                                   d->adsRandomRecoveryMentalRemainTime};
    for (int r = 0; r < kRowCount; ++r) {
        const auto i = static_cast<std::size_t>(r);
        panel::SetText(AdsNameText[i], LocalText(kName[r]));
        panel::SetText(AdsInfoText[i], info[r]);
        const bool held = r == 1 && package;
        panel::SetText(AdsBtnText[i], LocalText(held ? entry::kUnlimited : entry::kWatchAd));
        panel::SetFace(AdsBtnImage[i], held ? BtnYellow : BtnWhite);
        // A running timer replaces the button text and face set just above.
        if (timers[r] > 0) {
            panel::SetText(AdsBtnText[i], RemainText(timers[r]));
            panel::SetFace(AdsBtnImage[i], BtnYellow);
        }
    }
}

}  // namespace edgeball
