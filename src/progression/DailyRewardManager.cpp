/*
 * Runs the attendance panel: opening it requests the date, the answer decides whether today's
 * reward is already taken, and a claim pays gems and saves that date. The profile's attendanceDay
 * is the next day to claim; it selects both the slot that answers and the slots shown as checked.
 * A claim needs the open panel and a known date, so the opening steps must come first. The reward
 * table repeats every kSlots days.
 */
#include "progression/DailyRewardManager.h"

#include <climits>

#include "match/GameManager.h"
#include "match/GameReaders.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/Feedback.h"
#include "progression/NetTimeFun.h"
#include "text/LanguageManager.h"
#include "text/NumberFormat.h"
#include "text/TextEntry.h"
#include "ui/MessageId.h"
#include "ui/PanelKit.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball {

namespace {

using panel::SetText;
using panel::Show;

void PanelSound() { feedback::PanelEfx("PanelOnEfx"); }

}  // namespace

DailyRewardManager::DailyRewardManager(World& w) : Behaviour(w, "DailyRewardManager"), SingleInstance(this) {
    RegisterContract(*this);
}

DailyRewardManager::~DailyRewardManager() = default;

void DailyRewardManager::OnDestroy() {
    LeaveInstance();
}

void DailyRewardManager::Start() {
    dailyReward = kRewardTable;
    // A second Start finds the nodes already exposed and skips them, but still resets the reward
    // table and redraws the texts.
    if (exposed.empty()) {
        Expose("DailyRewardPanel", DailyRewardPanel);
        Expose("NameText", NameText);
        for (std::size_t i = 0; i < kSlots; ++i) {
            const std::string n = std::to_string(i);
            Expose("RewardText" + n, RewardText[i]);
            Expose("DayText" + n, DayText[i]);
            Expose("CheckImage" + n, CheckImage[i]);
        }
    }
    UpdateDailyRewardPanelText();
}

void DailyRewardManager::Update() {
    if (PanelShown()) UpdateDailyRewardPanelText();
}

bool DailyRewardManager::PanelShown() const {
    return DailyRewardPanel != nullptr && DailyRewardPanel->activeSelf();
}

// Days count from 1. A missing profile or a smaller saved value reads as 1, which keeps next - 1
// from going negative in the slot calculation.
int DailyRewardManager::AttendanceDay() {
    const DataCtrl* data = DataCtrl::dataCtrl;
    const int day = data != nullptr ? static_cast<int>(data->attendanceDay) : 1;
    return day < 1 ? 1 : day;
}

// ---- Opening --------------------------------------------------------------------------

void DailyRewardManager::DailyRewardPanelOnOff() {
    // Closing is handled before the match test, so an open panel can still be closed during a
    // match.
    if (PanelShown()) {
        Show(DailyRewardPanel, false);
        PanelSound();
        return;
    }
    if (IsMatch()) {
        feedback::Message(kMessageNotInMatch);
        return;
    }
    if (PanelOnOffManager::instance != nullptr) PanelOnOffManager::instance->AllPanelOff();
    feedback::Message(kMessageFetchingDate);
    if (NetTimeFun::netTimeFun == nullptr) {
        feedback::Message(kMessageDateFailed);
        return;
    }
    ++timeRequests;
    // The answer may arrive after this object is gone. The callback holds a weak pointer, so a
    // late answer is dropped instead of reaching a destroyed manager.
    std::weak_ptr<DailyRewardManager*> weak = self;
    NetTimeFun::netTimeFun->GetNetTime([weak](bool ok) {
        if (const auto alive = weak.lock()) (*alive)->OnTimeAnswer(ok);
    });
}

bool DailyRewardManager::TakenOn(const DataCtrl& data, const NetTimeFun& time) {
    // A claim saved before the year was kept (year 0) compares day and month only.
    const bool sameYear = data.yearCheck == 0 || data.yearCheck == time.year;
    return sameYear && data.dayCheck == time.day && data.monthCheck == time.month;
}

void DailyRewardManager::OnTimeAnswer(bool ok) {
    if (!ok) {
        feedback::Message(kMessageDateFailed);
        return;
    }
    if (IsMatch()) {   // a match started while the date was on its way
        feedback::Message(kMessageNotInMatch);
        return;
    }
    Show(DailyRewardPanel, true);
    const NetTimeFun& time = *NetTimeFun::netTimeFun;
    if (DataCtrl* data = DataCtrl::dataCtrl) {
        // Recomputed from the saved date at every opening, which clears the flag left by a claim
        // on an earlier day.
        data->rewardReceived = TakenOn(*data, time) ? 1 : 0;
    }
    UpdateDailyRewardPanelText();
}

// ---- Claim ------------------------------------------------------------------------------

void DailyRewardManager::GetRewardBtn(int num) {
    // Buttons are numbered by day modulo kSlots, so the last slot is button 0. If kSlots is 7, day
    // 7 answers to button 0 and day 8 to button 1.
    const int next = AttendanceDay();
    DataCtrl* data = DataCtrl::dataCtrl;
    const NetTimeFun* time = NetTimeFun::netTimeFun;
    // Only the next day's slot answers, and only on a panel opened with today's date.
    if (num != next % kSlots || data == nullptr || !PanelShown() || time == nullptr || !time->hasDate) {
        feedback::Refuse();
        return;
    }
    if (data->rewardReceived != 0) {
        feedback::Message(kMessageAttendanceTaken);
        return;
    }
    // Table entries start at 0: button 1 pays entry 0, and button 0 pays the last entry.
    const int gems = dailyReward[static_cast<std::size_t>(num == 0 ? kSlots - 1 : num - 1)];
    const int gem = data->gem;
    // The room left is tested before adding, because gem + gems could overflow an int.
    data->gem = gem > INT_MAX - gems ? INT_MAX : gem + gems;
    // The flag stops a second claim while the panel stays open; the saved date lets the next
    // opening reach the same result.
    data->rewardReceived = 1;
    data->dayCheck = time->day;
    data->monthCheck = time->month;
    data->yearCheck = time->year;
    data->attendanceDay = next == INT_MAX ? next : next + 1;
    feedback::Message(kMessageAttendanceReward);
}

// ---- Slots ------------------------------------------------------------------------------

void DailyRewardManager::UpdateDailyRewardPanelText() {
    SetText(NameText, "<" + LocalText(entry::kAttendanceTitle) + ">");
    // Held in 64 bits so that day numbers near INT_MAX can pass it without overflowing.
    const std::int64_t next = AttendanceDay();
    // Integer division finds the first day of the current round. With 7 slots and next = 10, 9 / 7
    // * 7 + 1 = 8, so the panel shows days 8 to 14.
    const std::int64_t firstDay = (next - 1) / kSlots * kSlots + 1;
    for (std::size_t i = 0; i < kSlots; ++i) {
        const std::int64_t dayNumber = firstDay + static_cast<std::int64_t>(i);
        SetText(RewardText[i], "x" + FormatGrouped(static_cast<double>(dailyReward[i])));
        SetText(DayText[i], std::to_string(dayNumber) + LocalText(entry::kDaySuffix));
        // Days before the next one are checked: 8 and 9 when next is 10. Claiming the last slot
        // starts a new round, with no slot checked.
        Show(CheckImage[i], dayNumber < next);
    }
}

}  // namespace edgeball
