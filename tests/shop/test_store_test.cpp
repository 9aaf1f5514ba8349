// The test store, selected by a setting: every package tier, gem pack and the banner removal
// can be taken by a player (tapping the dialog) or a script, after a dialog that says no
// money is charged; without the setting a desktop answers with a visible message.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "e2e/scripted_game.h"
#include "text/HouseTexts.h"
#include "ui/MessageManager.h"

namespace edgeball::testing {
namespace {

using nlohmann::json;

// Both taps depend on where the dialog draws its buttons, so moving a button means changing the
// coordinates here. The frame after the tap lets the dialog react before the next dump.
constexpr const char* kTapBuy = "tap 340 1160\nframes 1\n";      // the dialog's Buy button
constexpr const char* kTapCancel = "tap 740 1160\nframes 1\n";   // its Cancel button

class TestStoreGame : public ScriptedGame {
protected:
    // The setting goes in before StartGame(), since the settings are handed over there. Language 1
    // has to match the 1 given to HouseTextIn() in the checks, and maxOpponent 60 keeps the
    // package gate from refusing a tier.
    void Start(bool testStore) {
        Settings settings;
        if (testStore) settings.Set(Settings::kTestStore, "1");
        StartGame({}, settings);
        Run("scene Main\nframes 2\nset userName Tester\nset Language 1\nset gem 0\nset maxOpponent 60\nframes 2\n");
    }
    // With the test store on, this just opens the dialog; the goods come after its Buy button or
    // TestStoreDialog.Confirm 1.
    void Offer(int row) { Run("call ShopManager.BuyOffer " + std::to_string(row) + "\nframes 1\n"); }
    static int Profile(const json& dump, const char* key) { return dump.at("profile").at(key).get<int>(); }
    static const json& Object(const json& dump, const char* name) { return dump.at("objects").at(name); }
    void ExpectDialogFor(const std::string& product) {
        const json dump = Dump();
        EXPECT_TRUE(Object(dump, "TestStoreDialog.Dialog").at("active").get<bool>());
        EXPECT_EQ(dump.at("fields").at("TestStoreDialog.product"), product);
        EXPECT_EQ(Object(dump, "TestStoreDialog.NoMoneyText").at("text"), HouseTextIn(HouseText::TestStoreNoMoney, 1));
        EXPECT_FALSE(Object(dump, "TestStoreDialog.OfferText").at("text").get<std::string>().empty());
    }
};

TEST_F(TestStoreGame, EveryPackageTierThroughTheTestStore) {
    Start(true);
    struct Tier { int buff; int gems; };
    // The gems are running totals, as the balance is not reset between tiers: 1000, then 1000 +
    // 2000 = 3000, up to 21000 after tier 6.
    const Tier tiers[] = {{2, 1000}, {6, 3000}, {30, 6000}, {300, 10000}, {9000, 15000}, {900000, 21000}};
    for (int t = 1; t <= 6; ++t) {
        SCOPED_TRACE("tier " + std::to_string(t));
        Offer(1);
        ExpectDialogFor("package_tier_" + std::to_string(t));
        Run(t % 2 == 1 ? kTapBuy : "call TestStoreDialog.Confirm 1\nframes 1\n");   // by hand and by script
        const json dump = Dump();
        EXPECT_EQ(Profile(dump, "packageItemLv"), t);
        EXPECT_EQ(Profile(dump, "packageItemBuff"), tiers[t - 1].buff);
        EXPECT_EQ(Profile(dump, "gem"), tiers[t - 1].gems);
        EXPECT_FALSE(Object(dump, "TestStoreDialog.Dialog").at("active").get<bool>());
    }
}

TEST_F(TestStoreGame, GemPacksAndTheBannerRemovalThroughTheTestStore) {
    Start(true);
    struct Pack { int row; const char* product; int gems; };
    // Here gems is what each purchase adds; the running sum in the loop ends at 500 + 100 + 600 +
    // 1300 + 8000 + 18000 = 28500. The banner removal brings 500 gems of its own.
    const Pack packs[] = {{2, "remove_banner", 500}, {3, "gems_100", 100},    {4, "gems_500", 600},
                          {5, "gems_1000", 1300},    {6, "gems_5000", 8000}, {7, "gems_10000", 18000}};
    int gems = 0;
    for (const Pack& p : packs) {
        SCOPED_TRACE(p.product);
        Offer(p.row);
        ExpectDialogFor(p.product);
        Run(kTapBuy);
        gems += p.gems;
        EXPECT_EQ(Profile(Dump(), "gem"), gems);
    }
    const json dump = Dump();
    EXPECT_EQ(Profile(dump, "purchaseRemoveBanner"), 1);
    EXPECT_EQ(dump.at("fields").at("Implementation.bannerShown"), false);
}

TEST_F(TestStoreGame, CancellingTheTestStoreGrantsNothing) {
    Start(true);
    Offer(7);
    ExpectDialogFor("gems_10000");
    Run(kTapCancel);
    const json dump = Dump();
    EXPECT_EQ(Profile(dump, "gem"), 0);
    EXPECT_EQ(Profile(dump, "paySum"), 0);
    EXPECT_FALSE(Object(dump, "TestStoreDialog.Dialog").at("active").get<bool>());
    // Cancelling must also release the shop: were the payment still pending, this offer would be
    // refused and no dialog would open for it.
    Offer(3);   // the shop takes the next offer
    ExpectDialogFor("gems_100");
}

TEST_F(TestStoreGame, WithoutTheTestStoreADesktopSaysThatOffersAreNotAvailable) {
    Start(false);
    for (int row = 1; row <= 7; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        Offer(row);
        const json dump = Dump();
        EXPECT_FALSE(Object(dump, "TestStoreDialog.Dialog").at("active").get<bool>());
        EXPECT_EQ(Profile(dump, "gem"), 0);
        // The popup is read straight from the manager, which works because the game runs in the
        // test's own process; the assertion stops on a missing manager before it is dereferenced.
        ASSERT_NE(MessageManager::instance, nullptr);
        EXPECT_TRUE(MessageManager::instance->IsShown());
        EXPECT_EQ(MessageManager::instance->MessageText->text->text, HouseTextIn(HouseText::StoreNotAvailable, 1));
    }
}

}  // namespace
}  // namespace edgeball::testing
