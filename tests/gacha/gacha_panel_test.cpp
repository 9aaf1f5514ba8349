// The gacha panel: fixed texts, button faces from the gems held, the free-draw timers, the
// probability panel, the level slider and its place, and the picture of the panel.
#include <filesystem>

#include "gacha/gacha_fixture.h"
#include "platform/Backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/DrawList.h"
#include "text/LanguageObject.h"

namespace edgeball::testing {
namespace {

using GachaPanel = GachaSceneTest;

// A missing node or image gives a readable text in place of a null pointer, so the comparison
// fails with a message. The pointer refers to the sprite's own string and holds only until the
// sprite changes, so compare it at once.
const char* Face(const Node* node) { return node != nullptr && node->image ? node->image->sprite.c_str() : "<none>"; }

TEST_F(GachaPanel, ProbabilityPanelListsTheSevenGradesOfTheLevel) {
    LoadGacha();
    struct Case {
        int gachaSum;
        const char* text;
    };
    // The first grade listed is level - 1. A sum of 2500 is level 4, so its list starts at A,
    // grade 3, and ends six steps higher at L.
    const Case cases[] = {
        {0, "Lv.1  Gacha Probabilities\n\nD: 47%\nC: 33%\nB: 12%\nA: 6%\nAA: 1.5%\nS: 0.4%\nSS: 0.1%\n"},
        {2500, "Lv.4  Gacha Probabilities\n\nA: 47%\nAA: 33%\nS: 12%\nSS: 6%\nR: 1.5%\nRR: 0.4%\nL: 0.1%\n"},
        {12000, "Lv.9  Gacha Probabilities\n\nRR: 47%\nL: 33%\nLL: 12%\nM: 6%\nMM: 1.5%\nU: 0.4%\nUU: 0.1%\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gachaSum);
        data->gachaSum = c.gachaSum;
        // Writing the sum does not move the level by itself; this call works it out anew.
        gacha->UpdateGachaLv();
        gacha->GachaProbabilityPanelOnOff();
        EXPECT_TRUE(Shown(gacha->GachaProbabilityPanel));
        EXPECT_EQ(Text(gacha->GachaProbabilityInfoText01), c.text);
        EXPECT_EQ(Text(gacha->GachaProbabilityInfoText02), LocalText(254));
        EXPECT_EQ(Text(gacha->GachaProbabilityPanelOffBtn), "OK");
        // The same button closes the panel, which also brings it back to the closed state the next
        // case starts from.
        gacha->GachaProbabilityPanelOnOff();
        EXPECT_FALSE(Shown(gacha->GachaProbabilityPanel));
    }
}

TEST_F(GachaPanel, FixedTextsFollowTheLanguage) {
    LoadGacha();
    EXPECT_EQ(Text(gacha->GachaNameText[0]), "Racket Draw");
    EXPECT_EQ(Text(gacha->GachaNameText[1]), "Costume Draw");
    EXPECT_EQ(Text(gacha->GachaNameText[2]), "Shoes Draw");
    EXPECT_EQ(Text(gacha->GachaNameText[3]), "Coach Draw");
    EXPECT_EQ(Text(gacha->Gacha11InfoText[2]), "Draw 11 items");
    // The number on a draw button is its price in gems, not the count of items: 11 items show
    // x100.
    EXPECT_EQ(Text(gacha->Gacha1BtnText[0]), "x10");
    EXPECT_EQ(Text(gacha->Gacha11BtnText[0]), "x100");
    EXPECT_EQ(Text(gacha->Gacha55BtnText[3]), "x500");
    EXPECT_EQ(Text(gacha->Gacha55ReBtnText), "x500");
    EXPECT_EQ(Text(gacha->GachaProbabilityPanelTabBtnText), "Gacha Probabilities");
    SetLanguage(4);
    EXPECT_TRUE(world->operations.Call("GachaManager.UpdateGachaPanelText"));   // the language refresh's call
    EXPECT_EQ(Text(gacha->GachaNameText[0]), LocalText(28) + " " + LocalText(4));
    EXPECT_EQ(Text(gacha->Gacha1OkBtnText), LocalText(69));
    // This guards against a language switch without effect, where the table lookups above could
    // match the English texts as well.
    EXPECT_NE(Text(gacha->GachaNameText[0]), "Racket Draw");
    // The language refresh finds its targets by name, so the name called above has to stand in
    // this list, or the panel would keep its old texts.
    const auto& refresh = LanguageObject::kMainRefresh;
    EXPECT_NE(std::find(std::begin(refresh), std::end(refresh), std::string("GachaManager.UpdateGachaPanelText")),
              std::end(refresh));
}

TEST_F(GachaPanel, ButtonFacesShowWhatTheGemsPayFor) {
    LoadGacha();
    struct Case {
        int gems;
        bool one, eleven, fiftyFive;
    };
    // The rows sit on the edges of the prices 10, 100 and 500: a button turns white at exactly its
    // price and is still red one gem below.
    const Case cases[] = {{9, false, false, false}, {10, true, false, false}, {100, true, true, false},
                          {499, true, true, false}, {500, true, true, true}};
    Open(GachaManager::kGachaPanel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        data->gem = c.gems;
        // The faces are renewed as frames pass with the panel open, not when the gems are written.
        Frames(1);
        for (int k = 0; k < 4; ++k) {
            EXPECT_STREQ(Face(gacha->Gacha1BtnImage[k]), c.one ? "BtnWhite" : "BtnRed");
            EXPECT_STREQ(Face(gacha->Gacha11BtnImage[k]), c.eleven ? "BtnWhite" : "BtnRed");
            EXPECT_STREQ(Face(gacha->Gacha55BtnImage[k]), c.fiftyFive ? "BtnWhite" : "BtnRed");
        }
        EXPECT_STREQ(Face(gacha->Gacha11ReBtnImage), c.eleven ? "BtnWhite" : "BtnRed");
    }
}

TEST_F(GachaPanel, AFreeDrawCoolingDownShowsItsTime) {
    data->adsGachaCostumeRemainTime = 125;
    LoadGacha();
    Open(GachaManager::kGachaPanel);
    // The cool-down took its first step at start: 124 seconds left.
    EXPECT_EQ(Text(gacha->GachaAdsBtnText[1]), "2:04");
    // The time takes the place of the video picture on the button, so only one of the two is
    // visible. Index 0 has no cool-down and shows the opposite state.
    EXPECT_FALSE(Shown(gacha->GachaAdsImageObj[1]));
    EXPECT_STREQ(Face(gacha->GachaAdsBtnImage[1]), "BtnRed");
    EXPECT_EQ(Text(gacha->GachaAdsBtnText[0]), "");
    EXPECT_TRUE(Shown(gacha->GachaAdsImageObj[0]));
    EXPECT_STREQ(Face(gacha->GachaAdsBtnImage[0]), "BtnWhite");
    // Minutes are not padded but seconds always take two digits, as in 61 seconds, shown as 1:01.
    EXPECT_EQ(GachaManager::CoolTimeText(600), "10:00");
    EXPECT_EQ(GachaManager::CoolTimeText(59), "0:59");
    EXPECT_EQ(GachaManager::CoolTimeText(61), "1:01");
}

TEST_F(GachaPanel, LevelSliderShowsProgressTowardsTheNextLevel) {
    LoadGacha();
    struct Case {
        int gachaSum;
        const char *current, *next;
        float value, maximum;
    };
    // The slider counts from the start of the level, not from zero: 1500 is 500 into level 3,
    // which runs from 1000 to 2000. At the last level there is no next goal, so it stands full at
    // 100 of 100 with an empty label.
    const Case cases[] = {{0, "Lv.1", "Lv.2", 0, 300},        {150, "Lv.1", "Lv.2", 150, 300},
                          {1500, "Lv.3", "Lv.4", 500, 1000}, {11999, "Lv.8", "Lv.9", 1999, 2000},
                          {12000, "Lv.9", "", 100, 100},     {50000, "Lv.9", "", 100, 100}};
    Open(GachaManager::kGachaPanel);
    ASSERT_TRUE(Shown(gacha->LvSliderObj));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gachaSum);
        data->gachaSum = c.gachaSum;
        gacha->UpdateGachaLv();
        Frames(1);
        EXPECT_EQ(Text(gacha->CurrentLvText), c.current);
        EXPECT_EQ(Text(gacha->NextLvText), c.next);
        EXPECT_EQ(gacha->lvSliderValue, c.value);
        EXPECT_EQ(gacha->lvSliderMaxValue, c.maximum);
        // The slider node takes a fraction, so 500 of 1000 has to arrive as 0.5.
        EXPECT_FLOAT_EQ(gacha->LvSlider->slider->value, c.value / c.maximum);
    }
}

TEST_F(GachaPanel, SliderSitsInThePanelAndMovesAboveTheResults) {
    LoadGacha();
    Open(GachaManager::kGachaPanel);
    // The slider has two places: the marker inside the panel, and its original position, used
    // while the results or the probabilities are open. Each opening and closing has to move it.
    EXPECT_EQ(gacha->LvSliderObj->position(), gacha->LvSliderPanelPos->position());
    data->gem = 10;
    gacha->GachaHairBtn(1);
    EXPECT_EQ(gacha->LvSliderObj->position(), gacha->LvSliderOriginalPos);
    // The results cannot be closed before the lock ends, and the slider would then stay above
    // them.
    Seconds(1.3f);
    gacha->GachaResultPanelOff();
    EXPECT_EQ(gacha->LvSliderObj->position(), gacha->LvSliderPanelPos->position());
    gacha->GachaProbabilityPanelOnOff();
    EXPECT_EQ(gacha->LvSliderObj->position(), gacha->LvSliderOriginalPos);
    world->operations.Call("PanelOnOffManager.PanelOnOff", GachaManager::kGachaPanel);   // closes
    EXPECT_FALSE(Shown(gacha->LvSliderObj));
}

TEST_F(GachaPanel, TappingTheDrawButtonsDrawsTheirKindAndSize) {
    LoadGacha();
    data->gem = 1000;
    Open(GachaManager::kGachaPanel);
    // The tap goes through the button itself, so its wiring is tested along with the draw. Index 2
    // stands for kind 3, since the arrays count from 0.
    Tap(*gacha->Gacha11BtnImage[2]);   // shoes, 11
    EXPECT_EQ(gacha->gachaKind, 3);
    EXPECT_EQ(static_cast<int>(data->gem), 900);
    EXPECT_TRUE(Shown(gacha->Gacha11ResultPanel));
    // Without this wait the redraw button would be ignored and the balance would stay at 900.
    Seconds(1.3f);
    Tap(*gacha->Gacha11ReBtnImage);
    EXPECT_EQ(static_cast<int>(data->gem), 800);
    EXPECT_EQ(static_cast<int>(data->gachaSum), 22);
}

TEST_F(GachaPanel, CardsRevealWithSoundsAndBursts) {
    LoadGacha();
    SetLevel(9);   // every card beats the equipped D
    data->gem = 100;
    gacha->GachaHairBtn(11);
    Frames(1);
    EXPECT_EQ(Played("GachaRoll"), 1);
    Seconds(1.0f);
    EXPECT_EQ(Played("GachaResult"), 1);
    int bursts = 0;
    // Bursts are added as children of the card backgrounds. Those already marked dead are left
    // out, so the count covers bursts still present after the reveal.
    for (const Node* card : gacha->Gacha11BgImage)
        for (const Node* child : card->children()) bursts += child->name == "GachaBurst" && !child->dead ? 1 : 0;
    EXPECT_GT(bursts, 0);
}

TEST_F(GachaPanel, PanelDrawsToAPicture) {
    namespace fs = std::filesystem;
    BackendOptions backendOptions;
    backendOptions.headless = true;
    backendOptions.assetDir = EDGEBALL_ASSET_DIR;
    // The backend is created before the scene loads and stays alive for both pictures.
    HeadlessBackend backend(backendOptions);
    LoadGacha();
    data->gem = 500;
    Open(GachaManager::kGachaPanel);
    const fs::path dir = fs::temp_directory_path() / "edgeball_gacha_shots";
    fs::create_directories(dir);
    // Code 0 stands for the panel without a draw. 155 then spends all 500 gems on 55 rackets and
    // pictures the largest result.
    for (int code : {0, 155}) {
        if (code != 0) gacha->GachaBtn(code);
        // The wait lets the cards finish their reveal before the draw list is built.
        Seconds(1.5f);
        DrawList list;
        world->BuildDrawList(list);
        const fs::path file = dir / ("gacha" + std::to_string(code) + ".png");
        ASSERT_TRUE(backend.Screenshot(list, file.string()));
        // Only the size of the file is checked, which shows that a picture was written but says
        // nothing about its content.
        EXPECT_GT(fs::file_size(file), 1000u);
    }
}

}  // namespace
}  // namespace edgeball::testing
