/*
 * Runs the achievement tracks from one table that pairs a progress value with a saved threshold.
 * Texts, button faces and claims all look a track up there by its number, and a claim moves the
 * threshold on before it pays. Pressing a claim button starts a timer, the timer sets a hold flag,
 * and Update then claims once per frame while the flag stands. Thresholds and gems are saved
 * properties, so a claim needs no separate save step here.
 */
#include "progression/AchieveManager.h"

#include <algorithm>
#include <climits>

#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/Feedback.h"
#include "progression/OpponentManager.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "text/UnitNumber.h"
#include "ui/MessageId.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

constexpr int kFirstPlayTimeStep = 600;          // 10 minutes, then 30, then whole hours
constexpr int kSecondPlayTimeStep = 1800;
constexpr int kHour = 3600;
constexpr int kCountStep = 10;                   // gacha draws and ads per claim

// Progress value and saved threshold of each track, with its title text.
struct Track {
    // These are pointers to members, not values: the table can be constant and is applied to
    // whichever profile exists at the call.
    Saved<int> DataCtrl::*progress;
    Saved<int> DataCtrl::*threshold;
    int titleText;
};
// The row index is the track number. The track constants, the per-track node arrays and the level
// texts rely on this order, so a moved row would show and pay under another track's number.
constexpr Track kTracks[AchieveManager::kTrackCount] = {
    {&DataCtrl::playerLv, &DataCtrl::achieveLv, 101},
    {&DataCtrl::serveLv, &DataCtrl::achieveServeLv, 102},
    {&DataCtrl::blockLv, &DataCtrl::achieveBlockLv, 103},
    {&DataCtrl::cutLv, &DataCtrl::achieveCutLv, 104},
    {&DataCtrl::strokeLv, &DataCtrl::achieveStrokeLv, 105},
    {&DataCtrl::driveLv, &DataCtrl::achieveDriveLv, 106},
    {&DataCtrl::smashLv, &DataCtrl::achieveSmashLv, 107},
    {&DataCtrl::maxOpponent, &DataCtrl::achieveOpponentLv, 109},
    {&DataCtrl::gachaSum, &DataCtrl::achieveGachaSum, 111},
    {&DataCtrl::adsSum, &DataCtrl::achieveAdsSum, 113},
    {&DataCtrl::playTime, &DataCtrl::achievePlayTime, 114},
};

bool Valid(int num) { return num >= 0 && num < AchieveManager::kTrackCount; }

// Indexes without a check; callers test Valid first.
const Track& TrackOf(int num) { return kTracks[num]; }
int Progress(DataCtrl& d, int num) { return (d.*(TrackOf(num).progress)).Get(); }
int Threshold(DataCtrl& d, int num) { return (d.*(TrackOf(num).threshold)).Get(); }

// Saved counts stop at the int range instead of wrapping around.
int AddSaturated(int value, long long add) {
    // The sum is made in 64 bits before clamping: INT_MAX + 10 gives INT_MAX.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(value) + add, INT_MIN, INT_MAX));
}

std::string Amount(int value) { return AmountText(static_cast<double>(value)); }

std::string OpponentNameOf(int number) {
    const OpponentManager* ladder = OpponentManager::instance;
    // Opponent numbers start at 1 while the name array starts at 0; without a ladder, or outside
    // the range, the name is empty.
    if (ladder == nullptr || number < 1 || number > OpponentManager::kOpponentCount) return {};
    return ladder->OpponentName[static_cast<std::size_t>(number - 1)];
}

// The first two steps are shown in minutes, later ones in hours and minutes. 5400 seconds against
// a threshold of 7200 reads 1 hour 30 minutes of 2 hours; 1500 seconds against 600 reads 25 of 10
// minutes, as progress is not capped.
std::string PlayTimeText(int seconds, int threshold) {
    const std::string minute = LocalText(entry::kMinutes);
    const std::string hour = LocalText(entry::kHours);
    if (threshold == kFirstPlayTimeStep) return std::to_string(seconds / 60) + minute + " / 10" + minute;
    if (threshold == kSecondPlayTimeStep) return std::to_string(seconds / 60) + minute + " / 30" + minute;
    return std::to_string(seconds / kHour) + hour + " " + std::to_string((seconds % kHour) / 60) + minute + " / " +
           std::to_string(threshold / kHour) + hour;
}

}  // namespace

AchieveManager::AchieveManager(World& w) : Behaviour(w, "AchieveManager"), SingleInstance(this) {
    RegisterContract(*this);
}

AchieveManager::~AchieveManager() = default;

void AchieveManager::OnDestroy() {
    LeaveInstance();
}

void AchieveManager::Start() {
    rewardGem = 3;
    isAchieveBtnDown.fill(false);
    // Without a HUD the faces keep the defaults from their declarations.
    if (const UIManager* ui = UIManager::instance) {
        BtnWhite = ui->BtnWhite;
        BtnRed = ui->BtnRed;
        BtnYellow = ui->BtnYellow;
        BtnBlue = ui->BtnBlue;
    }
    // Must follow the assignment of rewardGem, which RewardOf reads. UpdatePanel does not touch
    // these labels.
    SetButtonLabels();
    if (AchievePanel) Expose("AchievePanel", AchievePanel);
    for (int t = 0; t < kTrackCount; ++t) {
        const auto i = static_cast<std::size_t>(t);
        const std::string n = std::to_string(t);
        if (NameText[i]) Expose("AchieveNameText" + n, NameText[i]);
        if (InfoText[i]) Expose("AchieveInfoText" + n, InfoText[i]);
        if (BtnImage[i]) Expose("AchieveBtnImage" + n, BtnImage[i]);
    }
}

void AchieveManager::Update() {
    if (!IsPanelShown()) return;
    // The refresh comes first, so a claim made by the held button shows in the texts on the next
    // frame.
    UpdatePanel();
    UpdateAchieveContinue();
}

bool AchieveManager::IsPanelShown() const {
    // When a panel switch exists its answer is final; the sheet's own active state is not
    // consulted.
    if (const PanelOnOffManager* panels = PanelOnOffManager::instance) return panels->IsShown(kAchievePanel);
    return AchievePanel != nullptr && AchievePanel->activeSelf();
}

int AchieveManager::RewardOf(int num) const {
    if (num == kOpponentTrack) return kOpponentGem;
    if (num == kPlayTimeTrack) return kPlayTimeGem;
    return rewardGem;
}

std::array<bool, AchieveManager::kTrackCount> AchieveManager::ClaimableTracks() {
    std::array<bool, kTrackCount> claimable{};
    for (int t = 0; t < kTrackCount; ++t) claimable[static_cast<std::size_t>(t)] = IsClaimable(t);
    return claimable;
}

bool AchieveManager::IsClaimable(int num) {
    if (!Valid(num) || DataCtrl::dataCtrl == nullptr) return false;
    DataCtrl& d = *DataCtrl::dataCtrl;
    // The opponent track counts beaten opponents: number `threshold` is beaten once a higher one is open.
    if (num == kOpponentTrack) return Threshold(d, num) < Progress(d, num);
    // Here reaching the threshold is enough: level 5 claims threshold 5, while the opponent track
    // needs opponent 6 open to claim threshold 5.
    return Progress(d, num) >= Threshold(d, num);
}

bool AchieveManager::AnyClaimable() {
    for (int t = 0; t < kTrackCount; ++t)
        if (IsClaimable(t)) return true;
    return false;
}

// Play time goes 600, 1800, 3600, then 7200 and on by the hour; draws and ads go 10, 20, 30; the
// other tracks rise by one.
int AchieveManager::NextThreshold(int num, int threshold) {
    if (num == kGachaTrack || num == kAdsTrack) return AddSaturated(threshold, kCountStep);
    if (num == kPlayTimeTrack) {
        if (threshold == kFirstPlayTimeStep) return kSecondPlayTimeStep;
        if (threshold == kSecondPlayTimeStep) return kHour;
        return AddSaturated(threshold, kHour);
    }
    return AddSaturated(threshold, 1);
}

void AchieveManager::GetAchieveRewardBtn(int num) {
    if (!Valid(num) || DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    const int threshold = Threshold(d, num);
    const int next = NextThreshold(num, threshold);
    // A threshold stuck at the top of the int range would pay on every press without moving.
    if (!IsClaimable(num) || next == threshold) {
        feedback::Refuse();
        return;
    }
    // One claim moves one step, so progress far ahead pays several times: level 8 with threshold 5
    // allows four claims, for 5, 6, 7 and 8, and stops at 9.
    d.*(TrackOf(num).threshold) = next;
    // Gems stop at INT_MAX, so a claim near the limit still moves its threshold but adds less than
    // its full reward.
    d.gem = AddSaturated(d.gem, RewardOf(num));
    feedback::Message(kMessageAchievementReward);
}

// Clears every flag and drops the pending timer, so just the latest button can repeat. The
// callback reads achieveBtnNum when it fires; a timer left from an earlier press would start the
// new button's repeat too soon.
void AchieveManager::IsAchieveBtnDownBtn(int num) {
    if (!Valid(num)) return;
    isAchieveBtnDown.fill(false);
    achieveBtnNum = num;
    CancelInvoke("IsAchieveBtnDownTrue");
    Invoke("IsAchieveBtnDownTrue", kHoldDelay, [this] { IsAchieveBtnDownTrue(); });
}

void AchieveManager::IsAchieveBtnDownTrue() {
    if (Valid(achieveBtnNum)) isAchieveBtnDown[static_cast<std::size_t>(achieveBtnNum)] = true;
}

// Cancelling matters for a release within the 0.2 seconds: the timer would otherwise set the flag
// with no button held.
void AchieveManager::IsAchieveBtnUp() {
    isAchieveBtnDown.fill(false);
    CancelInvoke("IsAchieveBtnDownTrue");
}

// Each repeat goes through the full claim, with its own threshold check, so holding the button
// cannot pay for progress not yet made.
void AchieveManager::UpdateAchieveContinue() {
    if (Valid(achieveBtnNum) && isAchieveBtnDown[static_cast<std::size_t>(achieveBtnNum)])
        GetAchieveRewardBtn(achieveBtnNum);
}

std::string AchieveManager::TitleText(int num) {
    if (!Valid(num)) return {};
    return "<" + LocalText(TrackOf(num).titleText) + ">";
}

std::string AchieveManager::ProgressText(int num) {
    if (!Valid(num) || DataCtrl::dataCtrl == nullptr) return {};
    DataCtrl& d = *DataCtrl::dataCtrl;
    const int threshold = Threshold(d, num);
    // Names the opponent whose defeat is needed, since the threshold is an opponent number rather
    // than an amount.
    if (num == kOpponentTrack) return LocalText(entry::kOpponentTrack) + ": " + OpponentNameOf(threshold);
    if (num == kGachaTrack || num == kAdsTrack) {
        const std::string unit = LocalText(entry::kCountUnit);
        return Amount(Progress(d, num)) + unit + " / " + Amount(threshold) + unit;
    }
    if (num == kPlayTimeTrack) return PlayTimeText(Progress(d, num), threshold);
    // The level tracks are 0 to 6, so their text entries must follow one another in track order
    // from kFirstLevelTrack.
    return LocalText(entry::kFirstLevelTrack + num) + ": Lv." + Amount(threshold);
}

void AchieveManager::UpdatePanel() {
    for (int t = 0; t < kTrackCount; ++t) {
        const auto i = static_cast<std::size_t>(t);
        panel::SetText(NameText[i], TitleText(t));
        panel::SetText(InfoText[i], ProgressText(t));
        // The white face marks a claimable track, the red one a track still below its goal.
        panel::SetFace(BtnImage[i], IsClaimable(t) ? BtnWhite : BtnRed);
    }
}

void AchieveManager::SetButtonLabels() {
    for (int t = 0; t < kTrackCount; ++t)
        panel::SetText(BtnText[static_cast<std::size_t>(t)], "x " + std::to_string(RewardOf(t)));
}

}  // namespace edgeball
