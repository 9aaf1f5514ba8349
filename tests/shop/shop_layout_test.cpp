// The shop sheet fits in every language: each text, laid out as the renderer lays it out,
// stays inside its box for every package tier and the largest gold amount.
#include <sstream>
#include <vector>

#include "equipment/ShopManager.h"
#include "panels/panel_fixture.h"
#include "platform/runtime/Markup.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/TextLayout.h"
#include "profile/ItemProperties.h"

namespace edgeball::testing {
namespace {

constexpr float kSlack = 1.0f;

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.center.x - inner.size.x * 0.5f >= outer.center.x - outer.size.x * 0.5f - kSlack &&
           inner.center.x + inner.size.x * 0.5f <= outer.center.x + outer.size.x * 0.5f + kSlack &&
           inner.center.y - inner.size.y * 0.5f >= outer.center.y - outer.size.y * 0.5f - kSlack &&
           inner.center.y + inner.size.y * 0.5f <= outer.center.y + outer.size.y * 0.5f + kSlack;
}

class ShopLayoutTest : public PanelSceneTest {
protected:
    void Texts(const Node& node, std::vector<const Node*>& out) {
        for (const Node* c : node.children()) {
            if (!c->activeInHierarchy()) continue;
            if (c->text && !c->text->text.empty()) out.push_back(c);
            Texts(*c, out);
        }
    }

    std::string Fit(const Node& n) {
        const UIText& t = *n.text;
        fonts.SetBold(t.bold);
        std::vector<LayoutRun> runs;
        for (const MarkupRun& run : ParseMarkup(t.text, t.fontSize, t.color)) {
            if (run.lineBreak) {
                runs.push_back(LayoutRun{"", run.size, run.color, 0, true});
                continue;
            }
            for (LayoutRun& piece : fonts.SplitByFace(run.text, run.size, run.color)) runs.push_back(piece);
        }
        const TextBlock block = LayoutText(runs, n.size.x, fonts);
        std::ostringstream out;
        if (block.height > n.size.y + kSlack) {
            out << n.name << " '" << t.text << "' is " << block.height << " tall in " << n.size.y << "\n";
        }
        std::istringstream words(t.text);
        for (std::string word; words >> word;) {
            if (fonts.Width(word, t.fontSize, 0) > n.size.x + kSlack) out << n.name << " breaks '" << word << "'\n";
        }
        if (n.parent() != nullptr && !Inside(n.screenRect(), n.parent()->screenRect()))
            out << n.name << " leaves its row\n";
        return out.str();
    }

    std::string Problems() {
        const Node& sheet = *ShopManager::instance->ShopPanel;
        std::vector<const Node*> texts;
        Texts(sheet, texts);
        std::ostringstream out;
        if (texts.size() < 20) out << "only " << texts.size() << " texts shown\n";
        for (const Node* n : texts) out << Fit(*n);
        return out.str();
    }

    FontSet fonts;
};

TEST_F(ShopLayoutTest, EveryTierFitsInEveryLanguage) {
    if (!fonts.Available()) GTEST_SKIP() << "no font to measure with";
    ItemProperties props(store);
    props.currentCostume = 18;
    props.costumeSumOO = 99999;
    data->serveLv = 999;
    data->maxOpponent = 60;
    Load();
    world->operations.Call("ItemManager.AbilitySum");
    ShopManager::instance->OpenShopPanel();
    for (int language = 0; language < LanguageManager::kLanguages; ++language) {
        SetLanguage(language);
        for (int tier : {0, 1, 3, 6}) {
            data->packageItemLv = tier;
            data->packageItemBuff = tier == 6 ? 900000 : 1;
            data->purchaseRemoveBanner = tier == 6 ? 1 : 0;
            Frames(1);
            EXPECT_EQ(Problems(), "") << "language " << language << " tier " << tier;
        }
    }
}

}  // namespace
}  // namespace edgeball::testing
