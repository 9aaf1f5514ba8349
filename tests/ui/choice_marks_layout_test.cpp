// The check marks of the input-scheme, control-style and language choices, on the sign-up
// screen and in the options, never touch their labels in any language: each label stays in
// its box, and the box lies clear of the mark.
#include <sstream>

#include "e2e/scripted_game.h"
#include "platform/runtime/World.h"
#include "scenes/SceneKit.h"
#include "ui/OptionManager.h"
#include "ui/TitleManager.h"
#include "ui/layout_check.h"

namespace edgeball::testing {
namespace {

using namespace layout_check;

class ChoiceMarks : public ScriptedGame {
protected:
    // A problem line when the label runs out of its box or its box meets the mark.
    std::string Check(const Node* label, const Node* mark) {
        std::ostringstream problems;
        if (label == nullptr || mark == nullptr || !label->text) return "missing label or mark\n";
        problems << Fit(fonts, label->name, *label->text, label->text->fontSize, label->size);
        if (Overlap(label->screenRect(), mark->screenRect())) problems << label->name << " meets " << mark->name << "\n";
        return problems.str();
    }

    FontSet fonts;
};

TEST_F(ChoiceMarks, MarksStayClearOfTheirLabelsInEveryLanguage) {
    if (!fonts.Available()) GTEST_SKIP() << "no font to measure with";
    for (int language = 0; language < 10; ++language) {
        SCOPED_TRACE(language);
        StartGame();
        Run("set Language " + std::to_string(language) +
            "\nframes 10\ntap 540 960\nframes 10\ncall TitleManager.SelectTouchKind 1\nframes 2\n");
        const TitleManager& title = *TitleManager::instance;
        EXPECT_EQ(Check(title.CheckText01, title.Check01) + Check(title.CheckText02, title.Check02), "");

        Run("set userName Mina\nset userNation 1\nset touchKind 1\nset serveLv 4\nscene Main\nframes 3\n"
            "call OptionManager.OptionPanelOnOff\nframes 2\n");
        const OptionManager& options = *OptionManager::instance;
        const std::pair<int, Node*> choices[] = {{18, options.ControlAutoCheck}, {19, options.ControlManualCheck},
                                                  {12, options.TouchCheck},       {13, options.MouseCheck}};
        for (const auto& [entry, mark] : choices)
            EXPECT_EQ(Check(options.OptionText[static_cast<std::size_t>(entry)], mark), "") << "label " << entry;
        for (Node* mark : options.LanguageCheck)
            EXPECT_EQ(Check(ButtonLabel(*mark->parent()), mark), "") << "language button";
    }
}

// The sign-up's flags: only the chosen one wears the ring, which surrounds its flag; a
// new choice moves the ring, and the title loaded again marks the stored choice.
TEST_F(ChoiceMarks, OnlyTheChosenFlagWearsTheRing) {
    StartGame();
    auto marked = [] {
        std::string shown;
        const TitleManager& title = *TitleManager::instance;
        for (std::size_t i = 0; i < title.FlagMark.size(); ++i) {
            const Node* mark = title.FlagMark[i];
            if (!mark->activeInHierarchy()) continue;
            shown += std::to_string(i + 1) + " ";
            const Rect flag = title.FlagImage[i]->screenRect(), ring = mark->screenRect();
            EXPECT_LT(Distance(ring.center, flag.center), 1.0f) << "the ring sits on flag " << i + 1;
            EXPECT_GT(ring.size.x, flag.size.x) << "the ring surrounds flag " << i + 1;
            EXPECT_GT(ring.size.y, flag.size.y) << "the ring surrounds flag " << i + 1;
        }
        return shown;
    };
    Run("frames 10\ntap 540 960\nframes 10\n");
    ASSERT_EQ(TitleManager::instance->FlagMark.size(), TitleManager::instance->FlagImage.size());
    EXPECT_EQ(marked(), "") << "no nation chosen yet";
    Run("call TitleManager.SelectNation 3\nframes 2\n");
    EXPECT_EQ(marked(), "3 ");
    Run("call TitleManager.SelectNation 12\nframes 2\n");
    EXPECT_EQ(marked(), "12 ");
    Run("scene Title\nframes 10\ntap 540 960\nframes 10\n");
    EXPECT_EQ(marked(), "12 ") << "the title loaded again";
}

}  // namespace
}  // namespace edgeball::testing
