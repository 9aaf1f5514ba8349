#pragma once
// The whole "Main" scene with the shipped text table, a store page setting and taps on
// screen objects, for the HUD, the panel switch and the messages.
#include <memory>
#include <string>

#include "match/main_scene_fixture.h"
#include "platform/Settings.h"
#include "text/LanguageManager.h"
#include "text/LanguageObject.h"
#include "ui/MessageManager.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball::testing {

class HudTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        data->Language = 1;
        data->isEfx = 1;
        texts = std::make_unique<LanguageManager>();
        texts->Register();
        ASSERT_TRUE(texts->SetLangList(ReadShippedTable()));
        texts->currentLanguage = [] { return DataCtrl::dataCtrl ? DataCtrl::dataCtrl->Language.Get() : 1; };
        texts->LocalizeChanged();
        settings.Set(Settings::kStorePageUrl, "https://store.example/edgeball");
        world->services.settings = &settings;
    }

    void TearDown() override {
        MainSceneTest::TearDown();
        texts.reset();
    }

    // Loads the scene as a player past the tutorial sees it (every main button shown).
    void LoadPastTutorial() {
        data->serveLv = 4;
        Load();
        panels = PanelOnOffManager::instance;
        messages = MessageManager::instance;
        ASSERT_NE(panels, nullptr);
        ASSERT_NE(messages, nullptr);
    }

    static std::string Str(int entry) { return LocalText(entry); }
    static std::string TextOf(const Node* node) { return node && node->text ? node->text->text : std::string{}; }

    Settings settings;
    std::unique_ptr<LanguageManager> texts;
    PanelOnOffManager* panels = nullptr;
    MessageManager* messages = nullptr;
};

}  // namespace edgeball::testing
