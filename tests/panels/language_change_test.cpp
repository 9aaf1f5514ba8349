// A language change while the main scene runs: the table object's refresh reaches every
// text that is set once and then stands (sheet titles, the challenge start label, the tab
// labels), and the panels refilled each frame take the new names.
#include "match/main_scene_fixture.h"
#include "platform/net/ScriptedHttp.h"
#include "platform/runtime/DrawList.h"
#include "progression/TrainingManager.h"
#include "scenes/MainScenePanels.h"
#include "scenes/SceneKit.h"
#include "text/LanguageManager.h"
#include "text/LanguageObject.h"
#include "ui/MyInfoManager.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball::testing {
namespace {

class LanguageChangeTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        data->Language = 1;
        data->serveLv = 4;   // past the tutorial: every main button shown
        // The text table object starts with the title scene and outlives it.
        world->RegisterScene("Title", [](World& w) { w.Create<LanguageObject>(); });
        world->RegisterScene("Main", [this](World& w) {
            BuildMainScene(w, options);
            if (MyInfoManager::instance == nullptr) BuildPanels(w);
        });
        world->LoadSceneNow("Title");
        Frames(1);
    }

    // What the options panel does: store the language, then ask the table to follow it.
    void ChangeLanguage(int language) {
        data->Language = language;
        world->operations.Call("LanguageManager.LocalizeChanged");
    }

    static std::string Text(const Node* node) { return node != nullptr && node->text ? node->text->text : "<none>"; }
};

TEST_F(LanguageChangeTest, StandingTextsFollowTheNewLanguage) {
    Load();
    ASSERT_TRUE(world->operations.Has("LanguageManager.LocalizeChanged"));
    PanelOnOffManager& panels = *PanelOnOffManager::instance;
    ASSERT_EQ(Text(panels.PanelTitle[1]), "Training");

    for (int language : {4, 2, 1}) {
        SCOPED_TRACE(language);
        ChangeLanguage(language);
        for (int n = 0; n < PanelOnOffManager::kPanelCount; ++n) {
            const Node* title = panels.PanelTitle[static_cast<std::size_t>(n)];
            ASSERT_NE(title, nullptr) << "panel " << n;
            EXPECT_EQ(Text(title), LocalText(n)) << "panel " << n;
        }
        EXPECT_EQ(Text(panels.ChallengeStartText), LocalText(PanelOnOffManager::kChallengePanel));
        for (int tab = 0; tab < PanelOnOffManager::kTabCount; ++tab) {
            EXPECT_EQ(Text(ButtonLabel(*panels.BtnImage[static_cast<std::size_t>(tab)])), LocalText(tab)) << "tab " << tab;
        }
        panels.PanelOnOff(1);
        Frames(1);
        const std::string stroke = Text(TrainingManager::instance->NameText[3]);
        EXPECT_EQ(stroke.substr(0, LocalText(15).size()), LocalText(15));
        panels.AllPanelOff();
    }
    ChangeLanguage(4);
    EXPECT_EQ(Text(panels.PanelTitle[1]), "Тренировка");
    EXPECT_EQ(Text(panels.ChallengeStartText), "Вызов");
}

// The refresh keeps the cool-down count on the challenge button while it runs.
TEST_F(LanguageChangeTest, ChallengeCoolDownSurvivesALanguageChange) {
    data->challengeRemainTime = 30;
    Load();
    Seconds(1.05f);
    UIManager& hud = *UIManager::instance;
    const std::string counting = Text(hud.BtnText[6]);
    ASSERT_NE(counting, LocalText(6));
    ChangeLanguage(4);
    EXPECT_EQ(Text(hud.BtnText[6]), counting);
    EXPECT_EQ(Text(PanelOnOffManager::instance->PanelTitle[6]), "Вызов");
}

// Every text drawn on the screen now, in drawing order.
std::vector<std::string> DrawnTexts(const World& world) {
    DrawList list;
    world.BuildDrawList(list);
    std::vector<std::string> texts;
    for (const DrawCommand& c : list.commands)
        if (c.kind == DrawCommand::Kind::Text) texts.push_back(c.text);
    return texts;
}

// A table fetched from its published address and taken while the lobby and a panel are on
// screen: every text stays, and the fetched texts are the ones shown.
TEST_F(LanguageChangeTest, TextsStayAfterAFetchedTable) {
    const std::string url = "https://tables.invalid/lang.tsv";
    ScriptedHttp http;
    world->services.http = &http;
    Load();
    LanguageManager::languageManager->langURL = url;
    std::string table = ReadShippedTable();
    const std::string trainingRow = "\n훈련\tTraining\t";   // the training tab's row
    const std::size_t row = table.find(trainingRow);
    ASSERT_NE(row, std::string::npos);
    http.Answer(url, {true, 200, table, ""});

    for (int panel : {-1, 1, 3}) {
        SCOPED_TRACE(panel);
        PanelOnOffManager::instance->AllPanelOff();
        if (panel >= 0) PanelOnOffManager::instance->PanelOnOff(panel);
        Frames(2);
        const std::vector<std::string> before = DrawnTexts(*world);
        ASSERT_TRUE(world->operations.Call("LanguageManager.GetLang"));
        http.Poll();
        Frames(2);
        EXPECT_EQ(DrawnTexts(*world), before);
    }

    // A fetched table with another word for the training tab shows that word.
    table.replace(row, trainingRow.size(), "\n훈련\tPractice\t");
    http.Answer(url, {true, 200, table, ""});
    world->operations.Call("LanguageManager.GetLang");
    http.Poll();
    Frames(1);
    EXPECT_EQ(LocalText(1), "Practice");
    EXPECT_EQ(Text(ButtonLabel(*PanelOnOffManager::instance->BtnImage[1])), "Practice");
}

}  // namespace
}  // namespace edgeball::testing
