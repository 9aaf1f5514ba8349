// What the player reads in the lobby, in every panel, tab and pop-up panel and in a match,
// drawn in each language: a player who does not read Korean never meets a Korean word.
#include <string>
#include <vector>

#include "equipment/GachaManager.h"
#include "equipment/ItemManager.h"
#include "panels/panel_fixture.h"
#include "platform/runtime/DrawList.h"
#include "platform/runtime/Markup.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball::testing {
namespace {

bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF);
}

bool HasHangul(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        i += DecodeUtf8(text, i, c);
        if (IsHangul(c)) return true;
    }
    return false;
}

class ScreenLanguage : public PanelSceneTest {
protected:
    // The scene as a returning player past the tutorial finds it, built in one language.
    void LoadIn(int language) {
        data->serveLv = 4;
        data->blockLv = 4;
        data->cutLv = 4;
        data->strokeLv = 4;
        data->driveLv = 4;
        data->smashLv = 4;
        SetLanguage(language);
        world->LoadSceneNow("Main");
        Frames(2);
    }

    // Every text drawn now that holds Hangul, with where it was seen. The language list names
    // Korean in Korean, as it names every language in its own words.
    void CollectKorean(const std::string& where, std::vector<std::string>& found) const {
        DrawList list;
        world->BuildDrawList(list);
        const std::string& koreanName = table.Langs[0].langLocalize;
        for (const DrawCommand& c : list.commands) {
            if (c.kind != DrawCommand::Kind::Text || c.text == koreanName) continue;
            if (HasHangul(c.text)) found.push_back(where + ": " + c.text);
        }
    }

    void Call(const std::string& operation, int argument = 0) {
        ASSERT_TRUE(world->operations.Call(operation, argument)) << operation;
        Frames(2);
    }
};

TEST_F(ScreenLanguage, NoKoreanOutsideKorean) {
    for (int language = 1; language < LanguageManager::kLanguages; ++language) {
        SCOPED_TRACE(language);
        LoadIn(language);
        std::vector<std::string> found;
        CollectKorean("lobby", found);
        for (int panel = 0; panel < 9; ++panel) {
            Call("PanelOnOffManager.PanelOnOff", panel);
            if (panel == 3) {
                for (int tab = 0; tab < 4; ++tab) {
                    Call("ItemManager.TabChange", tab);
                    CollectKorean("item tab " + std::to_string(tab), found);
                }
            } else {
                CollectKorean("panel " + std::to_string(panel), found);
            }
            if (panel == GachaManager::kGachaPanel) {
                Call("GachaManager.GachaProbabilityPanelOnOff");
                CollectKorean("gacha odds", found);
                Call("GachaManager.GachaProbabilityPanelOnOff");
            }
            world->operations.Call("PanelOnOffManager.AllPanelOff");
        }
        Call("OptionManager.OptionPanelOnOff");
        CollectKorean("options", found);
        Call("OptionManager.OptionPanelOnOff");
        for (int page = 0; page < 3; ++page) {
            if (page == 0) Call("TutorialManager.GameHelpPanelOnOff");
            Call("TutorialManager.GameHelpChangeBtn", page);
            CollectKorean("help page " + std::to_string(page), found);
        }
        Call("TutorialManager.GameHelpPanelOnOff");
        Call("GameManager.GameStartBtn");
        Frames(120);
        EXPECT_TRUE(GameManager::instance->isMatch);
        CollectKorean("match", found);
        EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
    }
}

// Korean players keep the Korean labels of shoes and coach.
TEST_F(ScreenLanguage, KoreanKeepsTheShoesAndCoachLabels) {
    LoadIn(0);
    Call("PanelOnOffManager.PanelOnOff", 3);
    Call("ItemManager.TabChange", 2);
    const ItemManager& items = *ItemManager::instance;
    EXPECT_EQ(items.TabBtnText[2], "신발");
    EXPECT_EQ(items.TabBtnText[3], "코치");
    EXPECT_EQ(items.itemEffect, "이동속도");
    Call("ItemManager.TabChange", 3);
    EXPECT_EQ(items.itemEffect, "정신력");
    EXPECT_EQ(GachaManager::KindName(3), "신발 뽑기");
    EXPECT_EQ(GachaManager::KindName(4), "코치 뽑기");
}

}  // namespace
}  // namespace edgeball::testing
