// The shop sheet fits in every language: each text, laid out as the renderer lays it out,
// stays inside its box for every package tier and the largest gold amount.
#include <sstream>
#include <vector>

#include "equipment/ShopManager.h"
#include "panels/panel_fixture.h"
#include "profile/ItemProperties.h"
#include "ui/layout_check.h"

namespace edgeball::testing {
namespace {

using namespace layout_check;

class ShopLayoutTest : public PanelSceneTest {
protected:
    // Collects, depth first, the nodes below the given one that show a text. An inactive child is
    // skipped with its whole subtree, so a hidden row's texts are not measured; the root's own
    // active state and text are not looked at.
    void Texts(const Node& node, std::vector<const Node*>& out) {
        for (const Node* c : node.children()) {
            if (!c->activeInHierarchy()) continue;
            if (c->text && !c->text->text.empty()) out.push_back(c);
            Texts(*c, out);
        }
    }

    // Returns an empty string when the text fits, so Problems() can join the results and the test
    // can compare them with "".
    std::string Fit(const Node& n) {
        std::ostringstream out;
        out << layout_check::Fit(fonts, n.name, *n.text, n.text->fontSize, n.size);
        if (n.parent() != nullptr && !Inside(n.screenRect(), n.parent()->screenRect()))
            out << n.name << " leaves its row\n";
        return out.str();
    }

    std::string Problems() {
        const Node& sheet = *ShopManager::instance->ShopPanel;
        std::vector<const Node*> texts;
        Texts(sheet, texts);
        std::ostringstream out;
        // Without this floor a closed or empty sheet would yield no texts, hence no problems, and
        // the test would pass without measuring anything.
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
            // The buff multiplies the gold of an exchange, so the top tier's 900000 yields the
            // widest gold amount. The sheet takes up the new tier in the frame that follows.
            data->packageItemBuff = tier == 6 ? 900000 : 1;
            data->purchaseRemoveBanner = tier == 6 ? 1 : 0;
            Frames(1);
            EXPECT_EQ(Problems(), "") << "language " << language << " tier " << tier;
        }
    }
}

}  // namespace
}  // namespace edgeball::testing
