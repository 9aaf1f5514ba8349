#pragma once
// The daily attendance reward: a ten-slot table of gems that repeats every ten claims, one
// claim per calendar day (UTC+9) as the network time says, taken from its panel. The panel
// opens only after a good time answer, so nothing is ever paid on the device clock.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

class DataCtrl;
class NetTimeFun;
class Node;

class DailyRewardManager : public Behaviour, public SingleInstance<DailyRewardManager> {
public:
    static constexpr int kSlots = 10;
    static constexpr std::array<int, kSlots> kRewardTable = {100, 200, 200, 300, 500, 100, 200, 300, 300, 1000};

    explicit DailyRewardManager(World& world);
    ~DailyRewardManager() override;

    // Fills the table and refreshes the slots.
    void Start() override;
    // Refreshes the slots while the panel is shown.
    void Update() override;
    void OnDestroy() override;

    // --- Operations bound to controls ------------------------------------------------
    // Closes the panel, or asks the network for today's date and opens it when the answer
    // is good (message 17 while asking, 18 when it fails, 15 during a match).
    void DailyRewardPanelOnOff();
    // Slot k (1 to 10) passes k mod 10. Pays the next attendance day's gems once per date
    // (message 19), or message 20 when today's reward was taken; other slots only refuse.
    void GetRewardBtn(int num);
    // The title, each slot's gems and day number, and the marks of the days taken.
    void UpdateDailyRewardPanelText();

    // --- Table and screen objects (set by the scene builder; any may be missing) -------
    std::array<int, kSlots> dailyReward{};
    Node* DailyRewardPanel = nullptr;
    std::array<Node*, kSlots> RewardText{};
    std::array<Node*, kSlots> DayText{};
    std::array<Node*, kSlots> CheckImage{};
    Node* NameText = nullptr;

    int timeRequests = 0;   // date requests sent from the panel button

private:
    void OnTimeAnswer(bool ok);
    // Whether the last claim fell on the date of the time answer.
    static bool TakenOn(const DataCtrl& data, const NetTimeFun& time);
    bool PanelShown() const;
    // The saved next attendance day; a damaged value below 1 reads as 1.
    static int AttendanceDay();

    std::shared_ptr<DailyRewardManager*> self = std::make_shared<DailyRewardManager*>(this);

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(DailyRewardManager) {
        EDGEBALL_OPERATION(DailyRewardPanelOnOff);
        EDGEBALL_OPERATION(GetRewardBtn);
        EDGEBALL_OPERATION(UpdateDailyRewardPanelText);
        EDGEBALL_FIELD(dailyReward);
        EDGEBALL_FIELD_AS(panelShown, owner.PanelShown());
        EDGEBALL_FIELD(timeRequests);
    }
};

}  // namespace edgeball
