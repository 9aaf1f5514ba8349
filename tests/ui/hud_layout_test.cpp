// The HUD fits the screen in every language: with the longest values it can show, no text
// runs out of its box, no box leaves the screen and no two boxes of the HUD overlap.
#include <cmath>
#include <sstream>

#include "equipment/ItemManager.h"
#include "platform/runtime/Markup.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/TextLayout.h"
#include "progression/AbilityManager.h"
#include "progression/HitKindProperties.h"
#include "progression/TrainingManager.h"
#include "ui/hud_fixture.h"

namespace edgeball::testing {
namespace {

constexpr double kHuge = 9.99e50;   // unit form at its widest
constexpr float kSlack = 1.0f;

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.center.x - inner.size.x * 0.5f >= outer.center.x - outer.size.x * 0.5f - kSlack &&
           inner.center.x + inner.size.x * 0.5f <= outer.center.x + outer.size.x * 0.5f + kSlack &&
           inner.center.y - inner.size.y * 0.5f >= outer.center.y - outer.size.y * 0.5f - kSlack &&
           inner.center.y + inner.size.y * 0.5f <= outer.center.y + outer.size.y * 0.5f + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return std::fabs(a.center.x - b.center.x) * 2.0f < a.size.x + b.size.x - 2.0f * kSlack &&
           std::fabs(a.center.y - b.center.y) * 2.0f < a.size.y + b.size.y - 2.0f * kSlack;
}

// Text without spaces between ideographs and kana wraps between characters, so such a
// "word" may be wider than its box.
bool HasCjk(const std::string& word) {
    for (std::size_t i = 0; i < word.size();) {
        char32_t c = 0;
        i += DecodeUtf8(word, i, c);
        if (c >= 0x2E80) return true;
    }
    return false;
}

bool IsAncestor(const Node* a, const Node* b) {
    for (const Node* p = b->parent(); p != nullptr; p = p->parent())
        if (p == a) return true;
    return false;
}

class HudLayoutTest : public HudTest {
protected:
    void FillWithLongestValues() {
        for (int k = 0; k < 6; ++k) {
            hit_kind::Lv(*data, k) = 999;
            hit_kind::Exp(*data, k) = kHuge * 0.5;
        }
        data->serveLv = 999;
        data->gold = kHuge;
        data->gem = 2147483647;
        data->recoveryHpItem = 2147483647;
        data->recoveryMentalItem = 2147483647;
        data->currentHp = kHuge;
        data->currentMental = kHuge;
        data->adsAutoTouchRemainTime = 35999;
        data->userName = "WWWWWWWWWWWW";
    }
    void HugeNumbers() {
        if (ItemManager* items = ItemManager::instance) items->playerLvSum.fill(kHuge);
        if (AbilityManager* ability = AbilityManager::instance) {
            ability->opponentHp = kHuge;
            ability->opponentMental = 3.0e38f;
        }
    }
    void ShowRewards() {
        UIManager::ShowRewardNumber(ui->TrainingGoldRewardText, "+" + ui->Amount(kHuge));
        UIManager::ShowRewardNumber(ui->TrainingExpRewardText, "+" + ui->Amount(kHuge));
        for (Node* t : ui->ExpRewardText) UIManager::ShowRewardNumber(t, "+" + ui->Amount(kHuge));
    }

    void Collect(const Node& node, std::vector<const Node*>& boxes) {
        if (!node.activeSelf()) return;
        if ((node.text && !node.text->text.empty()) || node.button) boxes.push_back(&node);
        for (const Node* c : node.children()) Collect(*c, boxes);
    }

    std::string Problems(const std::vector<const Node*>& roots) {
        std::ostringstream out;
        std::vector<const Node*> boxes;
        for (const Node* r : roots)
            if (r) Collect(*r, boxes);
        const Rect screen{{kScreenWidth * 0.5f, kScreenHeight * 0.5f}, {kScreenWidth, kScreenHeight}};
        for (const Node* n : boxes) {
            if (!Inside(n->screenRect(), screen)) out << n->name << " leaves the screen\n";
            if (n->text && !n->text->text.empty()) out << Fit(*n);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Node* a = boxes[i];
                const Node* b = boxes[j];
                if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
                if (Overlap(a->screenRect(), b->screenRect())) out << a->name << " overlaps " << b->name << "\n";
            }
        return out.str();
    }

    // Lays the text out as the renderer does and checks it against its box.
    std::string Fit(const Node& n) {
        const UIText& t = *n.text;
        const Vec2 scale = n.lossyScale();
        const int size = static_cast<int>(static_cast<float>(t.fontSize) * scale.y);
        fonts.SetBold(t.bold);
        std::vector<LayoutRun> runs;
        for (const MarkupRun& run : ParseMarkup(t.text, size, t.color)) {
            if (run.lineBreak) {
                runs.push_back(LayoutRun{"", run.size, run.color, 0, true});
                continue;
            }
            for (LayoutRun& piece : fonts.SplitByFace(run.text, run.size, run.color)) runs.push_back(piece);
        }
        const Rect box = n.screenRect();
        const TextBlock block = LayoutText(runs, box.size.x, fonts);
        std::ostringstream out;
        if (block.height > box.size.y + kSlack)
            out << n.name << " '" << t.text << "' is " << block.height << " tall in " << box.size.y << "\n";
        std::istringstream words(StripMarkup(t.text));
        for (std::string word; words >> word;)
            if (!HasCjk(word) && fonts.Width(word, size, 0) > box.size.x + kSlack) out << n.name << " breaks '" << word << "'\n";
        return out.str();
    }

    void SetLanguage(int language) {
        data->Language = language;
        texts->LocalizeChanged();
        if (TrainingManager::instance) TrainingManager::instance->HitKindNameSetting();
        ui->UpdateText();
    }

    std::vector<const Node*> HudRoots() const {
        return {game->LobbyUI, game->MatchUI, world->FindNode("Gauges"), world->FindNode("PlayControls"),
                ui->TempBanner};
    }

    void CheckLanguage(int language) {
        SetLanguage(language);
        for (int training : {3, 6}) {
            data->currentTraining = training;
            Frames(1);
            HugeNumbers();
            ShowRewards();
            ui->TipText->text->text = "*" + Str(410) + " " + Str(403);
            ui->TipText->parent()->SetActive(true);
            Frames(1);
            EXPECT_EQ(Problems(HudRoots()), "") << "language " << language << " lobby, training " << training;
        }
        data->challengeRemainTime = 75;
        ui->ChallengeCoolDownStep();
        EXPECT_EQ(Problems(HudRoots()), "") << "language " << language << " cool-down";
        data->challengeRemainTime = 0;

        ui->lvTemp = {1, 1, 1, 1, 1, 1};
        ui->LvUpInfoPanelOnOff();
        EXPECT_EQ(Problems({ui->LvUpInfoPanel}), "") << "language " << language << " level-up summary";
        ui->LvUpInfoPanelOnOff();
        ui->ReviewRequestPanelOnOff();
        EXPECT_EQ(Problems({ui->ReviewRequestPanel}), "") << "language " << language << " review request";
        ui->ReviewRequestPanelOnOff();

        for (int id = 1; id <= 47; ++id) {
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
            HugeNumbers();
            Frames(1);
            HugeNumbers();
            ui->UpdateSlider();
            for (Node* t : {ui->DeuceTextObj, ui->GamePointTextObj, ui->StartTextObj}) t->SetActive(true);
            ui->CoachTipOn(1);
            for (int n = 1; n <= 11; ++n) {
                ui->CoachTipOn(n);
                EXPECT_EQ(Fit(*ui->CoachTipText), "") << "language " << language << " coach " << n;
            }
            // The big match texts sit over the court on purpose; the rest must not collide.
            for (Node* t : {ui->DeuceTextObj, ui->GamePointTextObj, ui->StartTextObj}) {
                EXPECT_EQ(Fit(*t), "") << "language " << language;
                t->SetActive(false);
            }
            EXPECT_EQ(Problems(HudRoots()), "") << "language " << language << " match " << opponent;
        }
    }

    FontSet fonts;
};

TEST_F(HudLayoutTest, LobbyAndPanelsFitInEveryLanguage) {
    if (!fonts.Available()) GTEST_SKIP() << "no font to measure with";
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

}  // namespace
}  // namespace edgeball::testing
