// The panels fit the screen in every language: with the longest values the game can show,
// no text runs out of its box, no box leaves its sheet, and no two boxes overlap.
#include <sstream>

#include "equipment/ItemManager.h"
#include "panels/panel_fixture.h"
#include "profile/ItemProperties.h"
#include "progression/HitKindProperties.h"
#include "progression/OpponentManager.h"
#include "progression/TrainingManager.h"
#include "rally/BallControll.h"
#include "text/UnitNumber.h"
#include "ui/layout_check.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball::testing {
namespace {

using namespace layout_check;

constexpr double kHuge = 9.99e50;   // unit form with the most units: two groups with units
constexpr double kWidest = 9999.9999e12;   // unit form at its widest: two full four-digit groups

// A lock cover lies over its row on purpose.
bool UnderCover(const Node* n) {
    // The walk starts at the node itself, so the cover counts as well as its contents. The prefix
    // match takes in numbered names such as LockImage0.
    for (const Node* p = n; p != nullptr; p = p->parent()) {
        if (p->name.rfind("LockImage", 0) == 0) return true;
    }
    return false;
}

// Fills the game with extreme values and collects layout faults as text, so an empty string means
// a sheet fits and a failure lists every fault at once. FillWithLongestValues writes the profile
// and store before Load; HugeNumbers and WidestExperience write to managers of the running scene
// and so come after it.
class PanelLayoutTest : public PanelSceneTest {
protected:
    void FillWithLongestValues() {
        for (int k = 0; k < 6; ++k) {
            hit_kind::Lv(*data, k) = 999;
            hit_kind::Exp(*data, k) = kHuge;
        }
        data->userName = "WWWWWWWWWWWW";
        data->packageItemLv = 6;
        data->luck = 100;
        data->maxFeverCount = 1000;
        data->maxOpponent = 60;
        data->unlockOpponent = 60;
        ItemProperties props(store);
        props.maxRacketGrade = 18;
        props.maxCostumeGrade = 18;
        props.currentRacket = 18;
        props.currentCostume = 18;
        for (int g = 0; g < ItemManager::kGradeCount; ++g) {
            // GradeSum may give a null pointer, and that pair is then skipped. The value is the
            // largest 32-bit int, ten digits long.
            for (int kind = 0; kind < ItemManager::kItemKindCount; ++kind)
                if (Saved<int>* sum = props.GradeSum(kind, g)) *sum = 2147483647;
        }
    }
    void HugeNumbers(double amount = kHuge) {
        TrainingManager& t = *TrainingManager::instance;
        t.traning1Cost.fill(amount);
        for (int k = 0; k < 6; ++k) hit_kind::AttackCost(*data, k) = amount;
        ItemManager& items = *ItemManager::instance;
        items.playerLvSum.fill(amount);
        items.playerMaxHpSum = amount;
        BallControll::instance->opponentDisplayLv.fill(amount);
    }
    // Experience and requirement both in the widest unit form, below the top level, so the
    // experience texts show "amount / amount" rather than the top-level text.
    void WidestExperience() {
        TrainingManager& t = *TrainingManager::instance;
        // Finds the first level whose requirement reaches 2e15. With the requirement below 1e16,
        // both it and 99 percent of it fill two four-digit groups: 2e15 gives 1.98e15, which still
        // has sixteen digits.
        int level = 1;
        while (level < TrainingManager::kMaxLv && t.lvExp[level] < 2e15) ++level;
        ASSERT_LT(t.lvExp[level], 1e16);
        for (int k = 0; k < 6; ++k) {
            hit_kind::Lv(*data, k) = level;
            hit_kind::Exp(*data, k) = t.lvExp[level] * 0.99;
        }
        t.DestiExpSetting();
        t.CostUpdate();
    }

    // Every problem of the open sheet, one line each.
    std::string Problems(const Node& sheet) {
        std::ostringstream out;
        std::vector<const Node*> boxes;
        Collect(sheet, boxes);
        // A sheet that came up empty would pass every other check, so too few boxes is a problem
        // in itself.
        if (boxes.size() < 10) out << sheet.name << " shows only " << boxes.size() << " boxes\n";
        const Rect screen{{kScreenWidth * 0.5f, kScreenHeight * 0.5f}, {kScreenWidth, kScreenHeight}};
        if (!Inside(sheet.screenRect(), screen)) out << sheet.name << " leaves the screen\n";
        for (const Node* n : boxes) {
            if (!Inside(n->screenRect(), sheet.screenRect())) out << n->name << " leaves its sheet\n";
            // Buttons without text are collected for their position only; there is nothing in them
            // to measure.
            if (n->text && !n->text->text.empty()) out << Fit(*n);
        }
        const PanelOnOffManager* panels = PanelOnOffManager::instance;
        if (panels != nullptr && panels->Xbtn != nullptr && panels->Xbtn->activeInHierarchy()) {
            for (const Node* n : boxes) {
                if (Overlap(n->screenRect(), panels->Xbtn->screenRect())) out << n->name << " lies under the close button\n";
            }
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Node* a = boxes[i];
                const Node* b = boxes[j];
                // A label necessarily overlaps the button that contains it, and a cover overlaps
                // the row below it, so those pairs are skipped. Two boxes that are both under
                // covers, or both outside them, are still compared.
                if (IsAncestor(a, b) || IsAncestor(b, a) || UnderCover(a) != UnderCover(b)) continue;
                if (Overlap(a->screenRect(), b->screenRect())) out << a->name << " overlaps " << b->name << "\n";
            }
        }
        return out.str();
    }

    // Gathers visible texts and buttons below the node, not the node itself. An inactive child
    // drops its whole subtree, while an active one that is neither text nor button is still
    // searched for boxes deeper down.
    void Collect(const Node& node, std::vector<const Node*>& boxes) {
        for (const Node* c : node.children()) {
            if (!c->activeInHierarchy()) continue;
            if ((c->text && !c->text->text.empty()) || c->button) boxes.push_back(c);
            Collect(*c, boxes);
        }
    }

    std::string Fit(const Node& n) { return layout_check::Fit(fonts, n.name, *n.text, n.text->fontSize, n.size); }

    // Panels 0, 1 and 6 are checked in a single view; the opponent sheet is walked by stage and
    // the item sheet by tab and page, since each of those shows other texts.
    void CheckEveryPanel(int language) {
        SetLanguage(language);
        GameManager::instance->isAuto = false;   // the package turns auto play on; the challenge panel refuses it
        if (TrainingManager::instance) TrainingManager::instance->HitKindNameSetting();
        if (OpponentManager::instance) OpponentManager::instance->UpdateText();
        for (int panel : {0, 1, 6}) {
            Open(panel);
            EXPECT_EQ(Problems(*Sheet(panel)), "") << "language " << language << " panel " << panel;
        }
        Open(2);
        for (int stage = 0; stage < OpponentManager::kStageCount; ++stage) {
            // The stage is set on the manager rather than by tapping its tab, so stages whose tab
            // is hidden on this profile are measured too. The frame after it lets the sheet
            // refresh before it is read.
            OpponentManager::instance->CurrentStage = stage;
            Frames(1);
            EXPECT_EQ(Problems(*Sheet(2)), "") << "language " << language << " stage " << stage;
        }
        Open(3);
        for (int kind = 0; kind < ItemManager::kItemKindCount; ++kind) {
            world->operations.Call("ItemManager.TabChange", kind);
            for (int page = 0; page < 4; ++page) {
                ItemManager::instance->rowPage = page;
                Frames(1);
                EXPECT_EQ(Problems(*Sheet(3)), "") << "language " << language << " tab " << kind << " page " << page;
            }
        }
    }

    // The measurements are real: a known text has a width and a line height.
    void ExpectMeasuring() {
        // If the font measured everything as zero, every text would seem to fit and the layout
        // tests would pass without checking anything.
        EXPECT_GT(fonts.Width("Opens at Stroke Lv.4", 32, 0), 200.0f);
        EXPECT_GT(fonts.Metrics(32, 0).lineSkip, 30.0f);
    }

    FontSet fonts;
};

TEST_F(PanelLayoutTest, FreshProfileFitsInEveryLanguage) {
    if (!fonts.Available()) GTEST_SKIP() << "no font to measure with";
    ExpectMeasuring();
    Load();
    for (int language = 0; language < LanguageManager::kLanguages; ++language) CheckEveryPanel(language);
}

TEST_F(PanelLayoutTest, WidestNumbersFitInEveryLanguage) {
    if (!fonts.Available()) GTEST_SKIP() << "no font to measure with";
    FillWithLongestValues();
    Load();
    WidestExperience();
    // Comes after WidestExperience, so its CostUpdate has already run when these amounts are
    // written.
    HugeNumbers(kWidest);
    Open(1);
    // Proves that the panel shows the amount pair before the layout is judged; with a shorter text
    // the fit would say little.
    const std::string exp = TrainingManager::instance->ExpText[0]->text->text;
    ASSERT_EQ(exp, AmountText(data->serveExp.Get()) + " / " + AmountText(TrainingManager::instance->lvExp[data->serveLv]));
    ASSERT_EQ(AmountText(data->serveExp.Get()).size(), AmountText(kWidest).size()) << exp;   // both groups full
    for (int language = 0; language < LanguageManager::kLanguages; ++language) CheckEveryPanel(language);
}

// The player's name, however wide its letters, ends before the racket's picture.
TEST_F(PanelLayoutTest, TheLongestNameEndsBeforeTheRacket) {
    if (!fonts.Available()) GTEST_SKIP() << "no font to measure with";
    Load();
    Open(0);
    const MyInfoManager& info = *MyInfoManager::instance;
    // The names mix wide Latin and Cyrillic capitals, Hangul blocks and letters with stacked
    // accents, because the widest name depends on the script.
    for (const char* name : {"WWWWWWWWWWWW", "MMMMMMMMMMMM", "ЖЖЖЖЖЖЖЖЖЖЖЖ", "가나다라마바사아자차카타", "Ngô Đức Thắng"}) {
        SCOPED_TRACE(name);
        data->userName = std::string(name);
        Frames(1);
        ASSERT_EQ(Text(info.PlayerNameText), name);
        EXPECT_EQ(Fit(*info.PlayerNameText), "");
        EXPECT_FALSE(Overlap(info.PlayerNameText->screenRect(), info.ItemBgImage[0]->screenRect()));
    }
}

TEST_F(PanelLayoutTest, LongestValuesFitInEveryLanguage) {
    if (!fonts.Available()) GTEST_SKIP() << "no font to measure with";
    FillWithLongestValues();
    Load();
    // Uses the default kHuge, which has the most units, where the widest-number test has the most
    // digits. WidestExperience is not called, so the levels stay at 999.
    HugeNumbers();
    for (int language = 0; language < LanguageManager::kLanguages; ++language) CheckEveryPanel(language);
}

}  // namespace
}  // namespace edgeball::testing
