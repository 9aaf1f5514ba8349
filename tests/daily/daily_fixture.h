#pragma once
// The whole "Main" scene in English with a scripted network time source and the attendance
// panel; dates are given in UTC.
#include <string>

#include "match/main_scene_fixture.h"
#include "platform/net/ScriptedNetworkTime.h"
#include "progression/DailyRewardManager.h"
#include "progression/NetTimeFun.h"
#include "text/LanguageManager.h"
#include "text/LanguageObject.h"
#include "ui/MessageManager.h"

namespace edgeball::testing {

class DailyRewardTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        data->Language = 1;
        data->isEfx = 1;
        data->serveLv = 4;   // past the tutorial
        world->services.networkTime = &time;
        world->Create<LanguageObject>();
    }

    void LoadDaily() {
        Load();
        daily = DailyRewardManager::instance;
        messages = MessageManager::instance;
        ASSERT_NE(daily, nullptr);
        ASSERT_NE(messages, nullptr);
        ASSERT_NE(NetTimeFun::netTimeFun, nullptr);
    }

    // Lets the answers of the time source arrive, as the main loop would.
    void Deliver() {
        for (int i = 0; i < 3; ++i) {
            time.Poll();
            Frames(1);
        }
    }
    // Presses the attendance button with the network answering this UTC time.
    void OpenAt(int year, int month, int day, int hour, int minute = 0) {
        time.answer = ScriptedNetworkTime::At(year, month, day, hour, minute);
        daily->DailyRewardPanelOnOff();
        Deliver();
    }
    // Opens at the given time (closing first if shown) and presses the next day's slot.
    void ClaimAt(int year, int month, int day, int hour, int minute = 0) {
        if (Shown()) daily->DailyRewardPanelOnOff();
        OpenAt(year, month, day, hour, minute);
        daily->GetRewardBtn(data->attendanceDay % 10);
    }

    bool Shown() const { return daily->DailyRewardPanel->activeSelf(); }
    int Gems() const { return data->gem; }
    int LastMessage() const { return messages->lastMessageKind; }
    static std::string Text(const Node* node) { return node != nullptr && node->text ? node->text->text : "<none>"; }

    ScriptedNetworkTime time;
    DailyRewardManager* daily = nullptr;
    MessageManager* messages = nullptr;
};

}  // namespace edgeball::testing
