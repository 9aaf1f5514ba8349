// The HUD fits the screen in every language: with the longest values it can show, no text
// runs out of its box, no box leaves the screen and no two boxes of the HUD overlap.
#include <cmath>
#include <sstream>

#include "equipment/ItemManager.h"
#include "progression/AbilityManager.h"
#include "progression/HitKindProperties.h"
#include "progression/TrainingManager.h"
#include "ui/hud_fixture.h"
#include "ui/layout_check.h"

namespace edgeball::testing {
namespace {

using namespace layout_check;

constexpr double kHuge = 9.99e50;   // unit form at its widest

// Stored values are filled once before the scene loads, while the values held by the managers and
// the reward texts are set again just before measuring, because frames run in between. The checks
// collect the visible boxes and return their problems as text, so one failure lists everything
// that is wrong in that language.
class HudLayoutTest : public HudTest {
protected:
    void FillWithLongestValues() {
        for (int k = 0; k < 6; ++k) {
            hit_kind::Lv(*data, k) = 999;
            hit_kind::Exp(*data, k) = kHuge * 0.5;
        }
        data->serveLv = 999;
        data->gold = 9.99e120;   // past the last unit: every digit above it in the top group
        // This is the largest signed 32-bit value, ten digits before any separators.
        data->gem = 2147483647;
        data->recoveryHpItem = 2147483647;
        data->recoveryMentalItem = 2147483647;
        data->currentHp = kHuge;
        data->currentMental = kHuge;
        // One second short of ten hours, so the remaining time has as many digits as it can before
        // that.
        data->adsAutoTouchRemainTime = 35999;
        data->userName = "WWWWWWWWWWWW";
    }
    void HugeNumbers() {
        // Either manager may be absent, so each is looked up and skipped when null.
        if (ItemManager* items = ItemManager::instance) items->playerLvSum.fill(kHuge);
        if (AbilityManager* ability = AbilityManager::instance) {
            ability->opponentHp = kHuge;
            // A float ends at about 3.4e38, so this stays finite where kHuge would not fit.
            ability->opponentMental = 3.0e38f;
        }
    }
    // Reward numbers fade out within a second or so, so they are shown anew for each measurement
    // instead of once per test.
    void ShowRewards() {
        UIManager::ShowRewardNumber(ui->TrainingGoldRewardText, "+" + ui->Amount(kHuge));
        UIManager::ShowRewardNumber(ui->TrainingExpRewardText, "+" + ui->Amount(kHuge));
        for (Node* t : ui->ExpRewardText) UIManager::ShowRewardNumber(t, "+" + ui->Amount(kHuge));
    }

    // Walks the tree depth first and gathers nodes with a non-empty text or a button. An inactive
    // node ends the walk for its whole subtree, since nothing below it is drawn. Plain containers
    // and pictures are not gathered, but their children are still visited.
    void Collect(const Node& node, std::vector<const Node*>& boxes) {
        if (!node.activeSelf()) return;
        if ((node.text && !node.text->text.empty()) || node.button) boxes.push_back(&node);
        for (const Node* c : node.children()) Collect(*c, boxes);
    }

    // Returns one line per problem and an empty string when everything fits, which is why callers
    // compare with "". Null roots are skipped, so a lookup that found nothing adds no boxes.
    std::string Problems(const std::vector<const Node*>& roots) {
        std::ostringstream out;
        std::vector<const Node*> boxes;
        for (const Node* r : roots)
            if (r) Collect(*r, boxes);
        // A Rect is given by its centre and size, so the screen's centre is half its width and
        // height.
        const Rect screen{{kScreenWidth * 0.5f, kScreenHeight * 0.5f}, {kScreenWidth, kScreenHeight}};
        for (const Node* n : boxes) {
            if (!Inside(n->screenRect(), screen)) out << n->name << " leaves the screen\n";
            if (n->text && !n->text->text.empty()) out << Fit(*n);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Node* a = boxes[i];
                const Node* b = boxes[j];
                // A button and the label inside it overlap by design, so a pair where one contains
                // the other in the tree is left out.
                if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
                if (Overlap(a->screenRect(), b->screenRect())) out << a->name << " overlaps " << b->name << "\n";
            }
        return out.str();
    }

    // Lays the text out as the renderer does and checks it against its box.
    std::string Fit(const Node& n) {
        const UIText& t = *n.text;
        const Vec2 scale = n.lossyScale();
        // The box is measured on the screen, so the font size has to be scaled the same way: size
        // 40 under a scale of 0.5 is laid out at 20. The cast drops any fraction.
        const int size = static_cast<int>(static_cast<float>(t.fontSize) * scale.y);
        return layout_check::Fit(fonts, n.name, t, size, n.screenRect().size, {true, true});
    }

    void SetLanguage(int language) {
        // The text table asks the stored data for the current language, so this has to be written
        // before LocalizeChanged. The training names and the HUD's labels are then rebuilt from
        // the new texts.
        data->Language = language;
        texts->LocalizeChanged();
        if (TrainingManager::instance) TrainingManager::instance->HitKindNameSetting();
        ui->UpdateText();
    }

    std::vector<const Node*> HudRoots() const {
        // The banner is one of the roots, so a HUD box that slides under it is reported as an
        // overlap.
        return {game->LobbyUI, game->MatchUI, world->FindNode("Gauges"), world->FindNode("PlayControls"),
                ui->TempBanner};
    }

    void CheckLanguage(int language) {
        SetLanguage(language);
        // Training 3 shows the single progress bar and 6, free training, shows six bars instead,
        // so both layouts are measured.
        for (int training : {3, 6}) {
            data->currentTraining = training;
            Frames(1);
            HugeNumbers();
            ShowRewards();
            // This is the form TipTextUpdate writes, put in directly so that no serve has to be
            // set up; the parent is switched on because it holds the line's visibility.
            ui->TipText->text->text = "*" + Str(410) + " " + Str(403);
            ui->TipText->parent()->SetActive(true);
            Frames(1);
            EXPECT_EQ(Problems(HudRoots()), "") << "language " << language << " lobby, training " << training;
        }
        // Over a minute remains, so the button shows the seconds modulo 60, here two digits
        // followed by the unit text. The step is called directly, and the time is cleared
        // afterwards so that the next language starts with the normal label.
        data->challengeRemainTime = 75;
        ui->ChallengeCoolDownStep();
        EXPECT_EQ(Problems(HudRoots()), "") << "language " << language << " cool-down";
        data->challengeRemainTime = 0;

        ui->lvTemp = {1, 1, 1, 1, 1, 1};
        // These panel calls toggle: the first opens, the second closes. Each panel is closed again
        // before the next one is measured.
        ui->LvUpInfoPanelOnOff();
        EXPECT_EQ(Problems({ui->LvUpInfoPanel}), "") << "language " << language << " level-up summary";
        ui->LvUpInfoPanelOnOff();
        ui->ReviewRequestPanelOnOff();
        EXPECT_EQ(Problems({ui->ReviewRequestPanel}), "") << "language " << language << " review request";
        ui->ReviewRequestPanelOnOff();

        for (int id = 1; id <= 54; ++id) {   // every id a message may have
            messages->MessageOn(id);
            EXPECT_EQ(Fit(*messages->MessageText), "") << "language " << language << " message " << id;
        }
    }

    void CheckMatch(int language) {
        SetLanguage(language);
        for (int opponent : {1, 15, 27, 60}) {
            StartMatch(opponent);
            game->PlayerScore = 88;
            game->OpponentScore = 88;
            // Set before the frame and again after it, so that UpdateSlider works from the long
            // values whatever the frame did to them.
            HugeNumbers();
            Frames(1);
            HugeNumbers();
            ui->UpdateSlider();
            for (Node* t : {ui->DeuceTextObj, ui->GamePointTextObj, ui->StartTextObj}) t->SetActive(true);
            ui->CoachTipOn(1);
            // Numbers 1 to 11 are the ones that have a comment; a number outside that range leaves
            // the text as it was.
            for (int n = 1; n <= 11; ++n) {
                ui->CoachTipOn(n);
                EXPECT_EQ(Fit(*ui->CoachTipText), "") << "language " << language << " coach " << n;
            }
            // The big match texts sit over the court on purpose; the rest must not collide.
            for (Node* t : {ui->DeuceTextObj, ui->GamePointTextObj, ui->StartTextObj}) {
                EXPECT_EQ(Fit(*t), "") << "language " << language;
                // Switched off before Problems runs, because Collect skips inactive nodes and
                // these texts would otherwise be reported as overlaps.
                t->SetActive(false);
            }
            EXPECT_EQ(Problems(HudRoots()), "") << "language " << language << " match " << opponent;
        }
    }

    FontSet fonts;
};

TEST_F(HudLayoutTest, LobbyAndPanelsFitInEveryLanguage) {
    if (!fonts.Available()) GTEST_SKIP() << "no font to measure with";
    // Filled before the scene loads, so that its start already builds the HUD from the long
    // values.
    FillWithLongestValues();
    LoadPastTutorial();
    for (int language = 0; language < LanguageManager::kLanguages; ++language) CheckLanguage(language);
}

TEST_F(HudLayoutTest, MatchFitsInEveryLanguage) {
    if (!fonts.Available()) GTEST_SKIP() << "no font to measure with";
    FillWithLongestValues();
    LoadPastTutorial();
    for (int language = 0; language < LanguageManager::kLanguages; ++language) CheckMatch(language);
}

// The attention dots on the corners of the lobby's buttons stay on the screen and off every
// text of the HUD but their own button's label.
TEST_F(HudLayoutTest, AttentionDotsStayOffTheTextsBesideThem) {
    FillWithLongestValues();
    LoadPastTutorial();
    data->currentTraining = 6;  // free training: a name beside each side button
    Frames(1);
    // The boxes are gathered once, before the test switches the dots on. Only rectangles are
    // compared here, so this test needs no font and does not skip without one.
    std::vector<const Node*> boxes;
    for (const Node* root : HudRoots())
        if (root) Collect(*root, boxes);
    const Rect screen{{kScreenWidth * 0.5f, kScreenHeight * 0.5f}, {kScreenWidth, kScreenHeight}};
    for (const char* name : {"CallIconAchieve", "CallIconOpponent"}) {
        Node* dot = world->FindNode(name);
        ASSERT_NE(dot, nullptr) << name;
        dot->SetActive(true);
        EXPECT_TRUE(Inside(dot->screenRect(), screen)) << name;
        for (const Node* box : boxes) {
            // Left out are boxes without a text, the nodes that contain the dot, and everything
            // under the dot's own parent, which is how the button's own label may be touched.
            if (!box->text || IsAncestor(box, dot) || IsAncestor(dot->parent(), box)) continue;
            EXPECT_FALSE(Overlap(dot->screenRect(), box->screenRect())) << name << " covers " << box->name;
        }
    }
}

}  // namespace
}  // namespace edgeball::testing
