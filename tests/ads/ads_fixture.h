#pragma once
// The whole "Main" scene with a scripted ad service that keeps each video on screen until
// the test ends it.
#include <memory>
#include <string>

#include "ads/AdsBuffManager.h"
#include "ads/CallIconManager.h"
#include "ads/Implementation.h"
#include "match/main_scene_fixture.h"
#include "platform/Ads.h"
#include "text/LanguageManager.h"
#include "text/LanguageObject.h"
#include "ui/MessageManager.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball::testing {

class AdsTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        world->services.ads = &service;
        data->Language = 1;
        texts = std::make_unique<LanguageManager>();
        texts->Register();
        ASSERT_TRUE(texts->SetLangList(ReadShippedTable()));
        texts->currentLanguage = [] { return DataCtrl::dataCtrl ? DataCtrl::dataCtrl->Language.Get() : 1; };
        texts->LocalizeChanged();
    }

    void TearDown() override {
        MainSceneTest::TearDown();
        texts.reset();
    }

    void LoadAds() {
        Load();
        boosts = AdsBuffManager::instance;
        bridge = Implementation::implementation;
        ASSERT_NE(boosts, nullptr);
        ASSERT_NE(bridge, nullptr);
    }

    // Ends the video on screen as watched (true) or closed early (false).
    // False when no video was on screen.
    bool EndVideo(bool watched) {
        const bool showing = service.VideoShowing();
        world->operations.Call("Implementation.CompleteRewardedVideo", watched ? 1 : 0);
        return showing;
    }
    long VideosAsked() const { return std::count(service.calls.begin(), service.calls.end(), "ShowRewardedVideo"); }
    int LastMessage() const { return MessageManager::instance ? MessageManager::instance->lastMessageKind : 0; }
    static bool Shown(const Node* node) { return node != nullptr && node->activeSelf(); }
    static std::string TextOf(const Node* node) { return node && node->text ? node->text->text : std::string{}; }

    ScriptedAds service;
    std::unique_ptr<LanguageManager> texts;
    AdsBuffManager* boosts = nullptr;
    Implementation* bridge = nullptr;
};

}  // namespace edgeball::testing
