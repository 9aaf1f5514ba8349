// The achievement sheet fits in every language: with the longest values the tracks can
// show, every text stays on one line inside its box and no box leaves its row.
#include <climits>
#include <sstream>
#include <string>

#include "panels/panel_fixture.h"
#include "platform/runtime/Markup.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/TextLayout.h"
#include "progression/AchieveManager.h"
#include "progression/OpponentManager.h"
#include "ui/layout_check.h"

namespace edgeball::testing {
namespace {

using namespace layout_check;

class AchievementLayoutTest : public PanelSceneTest {
protected:
    // Problems of one text box: wider than its box (it would wrap) or leaving its row.
    std::string Problems(const Node& box) {
        std::ostringstream out;
        if (!Inside(box.screenRect(), box.parent()->screenRect())) out << box.name << " leaves its row\n";
        const UIText& t = *box.text;
        fonts.SetBold(t.bold);
        std::vector<LayoutRun> runs;
        for (const MarkupRun& run : ParseMarkup(t.text, t.fontSize, t.color))
            for (LayoutRun& piece : fonts.SplitByFace(run.text, run.size, run.color)) runs.push_back(piece);
        const TextBlock block = LayoutText(runs, 0.0f, fonts);
        if (block.width > box.size.x + kSlack)
            out << box.name << " '" << t.text << "' is " << block.width << " wide in " << box.size.x << "\n";
        return out.str();
    }

    void CheckRows(int language) {
        AchieveManager& a = *AchieveManager::instance;
        for (int t = 0; t < AchieveManager::kTrackCount; ++t) {
            const auto i = static_cast<std::size_t>(t);
            for (const Node* box : {a.NameText[i], a.InfoText[i], a.BtnText[i]}) {
                const std::string problems = Problems(*box);
                if (!problems.empty()) ADD_FAILURE() << "language " << language << ": " << problems;
            }
        }
    }

    FontSet fonts;
};

TEST_F(AchievementLayoutTest, LongestValuesFitInEveryLanguage) {
    if (!fonts.Available()) GTEST_SKIP() << "no font to measure with";
    data->serveLv = 4;
    Load();
    Open(AchieveManager::kAchievePanel);
    for (const char* key : {"achieveLv", "achieveServeLv", "achieveBlockLv", "achieveCutLv", "achieveStrokeLv",
                            "achieveDriveLv", "achieveSmashLv", "gachaSum", "achieveGachaSum", "adsSum",
                            "achieveAdsSum", "playTime", "achievePlayTime"})
        ASSERT_TRUE(data->SetPropertyFromText(key, std::to_string(INT_MAX - 1))) << key;
    for (int language = 0; language < LanguageManager::kLanguages; ++language) {
        SetLanguage(language);
        OpponentManager::instance->UpdateText();
        AchieveManager::instance->UpdatePanel();
        CheckRows(language);
        // The opponent track names the next opponent to beat: every name of the ladder.
        const Node& info = *AchieveManager::instance->InfoText[AchieveManager::kOpponentTrack];
        for (int opponent = 1; opponent <= OpponentManager::kOpponentCount; ++opponent) {
            data->achieveOpponentLv = opponent;
            AchieveManager::instance->UpdatePanel();
            EXPECT_EQ(Problems(info), "") << "language " << language;
        }
    }
}

}  // namespace
}  // namespace edgeball::testing
