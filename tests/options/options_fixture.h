#pragma once
// The whole "Main" scene with the shipped text table (as the title scene leaves it), a
// scripted coupon server, the reset code setting and taps on screen objects.
#include <string>

#include "match/main_scene_fixture.h"
#include "platform/Settings.h"
#include "platform/net/ScriptedHttp.h"
#include "text/LanguageManager.h"
#include "text/LanguageObject.h"
#include "ui/MessageManager.h"
#include "ui/OptionManager.h"

namespace edgeball::testing {

class OptionsTest : public MainSceneTest {
protected:
    static constexpr const char* kCouponUrl = "https://coupons.example/current.tsv";
    static constexpr const char* kResetCode = "wipe-4471";

    void SetUp() override {
        MainSceneTest::SetUp();
        data->Language = 1;
        data->isEfx = 1;
        data->serveLv = 4;   // past the tutorial
        settings.Set(Settings::kCouponTableUrl, kCouponUrl);
        settings.Set(Settings::kDataResetCode, kResetCode);
        world->services.settings = &settings;
        world->services.http = &http;
        world->Create<LanguageObject>();
    }

    void LoadOptions() {
        Load();
        options = OptionManager::instance;
        messages = MessageManager::instance;
        ASSERT_NE(options, nullptr);
        ASSERT_NE(messages, nullptr);
    }

    // Opens the panel, lets the coupon answer arrive and runs a frame.
    void OpenWithAnswer() {
        options->OptionPanelOnOff();
        http.Poll();
        Frames(1);
    }

    void AnswerCoupon(const std::string& body) {
        HttpAnswer answer;
        answer.ok = true;
        answer.status = 200;
        answer.body = body;
        http.Answer(kCouponUrl, answer);
    }

    // Types into the coupon field and submits it.
    void Submit(const std::string& text) {
        options->inputField->input->text = text;
        options->CuponApplyBtn();
    }

    // Taps the box a check mark sits in.
    void TapBoxOf(const Node* mark) {
        ASSERT_NE(mark, nullptr);
        Tap(mark->parent());
    }

    void PressKey(const std::string& key) {
        world->input.Push({InputEvent::Kind::KeyDown, {}, 0, key, {}});
        Frames(1);
        world->input.Push({InputEvent::Kind::KeyUp, {}, 0, key, {}});
        Frames(1);
    }

    static bool Shown(const Node* node) { return node != nullptr && node->activeSelf(); }
    static std::string TextOf(const Node* node) { return node && node->text ? node->text->text : std::string{}; }
    int LastMessage() const { return messages->lastMessageKind; }

    Settings settings;
    ScriptedHttp http;
    OptionManager* options = nullptr;
    MessageManager* messages = nullptr;
};

}  // namespace edgeball::testing
