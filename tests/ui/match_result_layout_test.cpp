// The match result can be read: its lines are drawn at a size a phone screen shows legibly,
// the result line and the coach's tip stay clear of the panel, and Give Up is gone.
#include <string>
#include <vector>

#include "match/GameManager.h"
#include "ui/hud_fixture.h"
#include "ui/layout_check.h"

namespace edgeball::testing {
namespace {

using namespace layout_check;

// A line of the 1080 x 1920 screen shorter than this is too small to read on a phone.
constexpr float kReadableLineHeight = 36.0f;

// The trace in the layout test prints these as numbers: a failure under "ending 2" is GivenUp.
enum class Ending { Won, Lost, GivenUp };

class MatchResultLayout : public HudTest {
protected:
    // Plays no rally: it either presses Give Up or scores the points directly. The caller must
    // have loaded the scene past the tutorial. The ASSERT only leaves this helper, so the calling
    // test still runs on after a failure here.
    void EndMatch(Ending ending) {
        StartMatch(1);
        Frames(1);
        if (ending == Ending::GivenUp) {
            game->GiveUpBtn();
        } else {
            // One side takes every point, 1 for the player's win and 2 for a loss, so maxScore
            // passes are enough to decide the match.
            for (int point = 0; point < game->maxScore; ++point) {
                ball->isFinish = true;
                ball->WinLoseFun(ending == Ending::Won ? 1 : 2);
            }
        }
        // The loop stops at the first frame that shows the panel and gives up after 900.
        for (int frame = 0; frame < 900 && !ui->IsMatchResultPanelShown(); ++frame) Frames(1);
        ASSERT_TRUE(ui->IsMatchResultPanelShown()) << "the end animation opens the result panel";
        Frames(1);
    }

    // The rendered lines of the reward text, as the renderer lays them out in its box.
    std::vector<LayoutLine> RewardLines() {
        // The runs are built the same way as in Fit, line breaks included. Keep the two in step,
        // or the line heights and the fit would be measured on different layouts.
        const UIText& t = *ui->RewardInfoText;
        fonts.SetBold(t.bold);
        std::vector<LayoutRun> runs;
        for (const MarkupRun& run : ParseMarkup(t.text, t.fontSize, t.color)) {
            if (run.lineBreak) runs.push_back(LayoutRun{"", run.size, run.color, 0, true});
            else
                for (LayoutRun& piece : fonts.SplitByFace(run.text, run.size, run.color)) runs.push_back(piece);
        }
        return LayoutText(runs, RewardBox().x, fonts).lines;
    }
    Vec2 RewardBox() const { return world->FindNode("RewardInfoText")->screenRect().size; }

    // A member of the fixture object, so it outlives the TearDown and SetUp the layout test calls
    // between its cases.
    FontSet fonts;
};

TEST_F(MatchResultLayout, EveryLineIsReadableAndNothingHidesTheResult) {
    if (!fonts.Available()) GTEST_SKIP() << "no font to measure with";
    struct Case { Ending ending; int lines; };
    // The second number is the least count of small lines expected; the 0 for GivenUp asks for
    // none.
    const Case cases[] = {{Ending::Won, 7}, {Ending::Lost, 6}, {Ending::GivenUp, 0}};
    for (int language : {0, 1, 2, 4, 6, 8}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("language " + std::to_string(language) + ", ending " + std::to_string(static_cast<int>(c.ending)));
            // The framework has already run SetUp once before the body, so every case first closes
            // the open scene and then starts a fresh one. The framework's own TearDown closes the
            // last.
            TearDown();
            SetUp();
            data->Language = language;
            texts->LocalizeChanged();
            LoadPastTutorial();
            EndMatch(c.ending);

            int rewardLines = 0;
            for (const LayoutLine& line : RewardLines()) {
                // An empty line has no first run, and front() below needs one.
                if (line.runs.empty()) continue;
                EXPECT_GE(line.height, kReadableLineHeight) << "'" << line.runs.front().text << "'";
                // The title is drawn at the full font size, so only lines that start with a
                // smaller run are counted.
                if (line.runs.front().size < ui->RewardInfoText->fontSize) ++rewardLines;
            }
            EXPECT_GE(rewardLines, c.lines) << "gold and experience lines, smaller than the title";
            // Fit returns an empty string when nothing is wrong. The words are checked without
            // markup, and those with ideographs or kana may wrap inside.
            EXPECT_EQ(Fit(fonts, "RewardInfoText", *ui->RewardInfoText, ui->RewardInfoText->fontSize, RewardBox(),
                          {true, true}),
                      "");

            const Rect panel = ui->MatchResultPanel->screenRect();
            const Node* result = world->FindNode("ResultText");
            ASSERT_NE(result, nullptr);
            if (c.ending == Ending::Won) {
                EXPECT_EQ(ui->ResultText->text, Str(188));
            }
            EXPECT_FALSE(Overlap(result->screenRect(), panel)) << "the result line is above the panel";
            if (ui->CoachTip->activeInHierarchy()) {
                EXPECT_FALSE(Overlap(ui->CoachTip->screenRect(), panel)) << "the coach's tip is below it";
            }
            EXPECT_FALSE(ui->GiveUpBtn->activeInHierarchy()) << "nothing is left to give up";
        }
    }
}

// The result screen hides Give Up, so this takes the reward and starts a second match to see the
// button return.
TEST_F(MatchResultLayout, GiveUpIsBackForTheNextMatch) {
    LoadPastTutorial();
    EndMatch(Ending::Won);
    ui->GetReward();
    Frames(2);
    StartMatch(1);
    Frames(2);
    EXPECT_TRUE(ui->GiveUpBtn->activeInHierarchy());
}

}  // namespace
}  // namespace edgeball::testing
