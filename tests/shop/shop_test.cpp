/*
 * Drives the ShopManager of a loaded scene and reads the results back from the saved data, the
 * message popup, the played sounds and the panel's nodes. Spending gems changes the data within
 * the call itself, while a store offer goes through BuyOffer() to a Purchase bridge and grants its
 * goods when the bridge answers Success. A scripted bridge plays the store: it answers at once
 * unless a test makes it hold the request. Each test calls LoadShop() before it touches the shop,
 * and a frame has to run before the open panel reflects changed data.
 */
#include <climits>
#include <string>
#include <vector>

#include "equipment/ItemManager.h"
#include "equipment/ShopManager.h"
#include "panels/panel_fixture.h"
#include "platform/Purchase.h"
#include "profile/ItemProperties.h"
#include "text/HouseTexts.h"
#include "text/LanguageManager.h"
#include "text/UnitNumber.h"
#include "ui/MessageManager.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball::testing {
namespace {

class ShopTest : public PanelSceneTest {
protected:
    // Loads the scene with a profile past the tutorial and connects the scripted store. The level
    // is written before Load() so that the scene starts with it, and the bridge is set afterwards
    // because it goes into the ShopManager that the loaded scene provides. Tests that need other
    // levels set them after this call.
    void LoadShop() {
        data->serveLv = 4;   // past the tutorial
        Load();
        ASSERT_NE(ShopManager::instance, nullptr);
        shop().purchase = &bridge;
    }
    ShopManager& shop() { return *ShopManager::instance; }
    MessageManager& messages() { return *MessageManager::instance; }
    int LastMessage() { return messages().lastMessageKind; }
    int Shown() { return messages().shownCount; }
    std::string MessageText() { return Text(messages().MessageText); }
    void SetLevels(int level) {
        for (Saved<int>* lv : {&data->serveLv, &data->blockLv, &data->cutLv, &data->strokeLv, &data->driveLv,
                               &data->smashLv})
            *lv = level;
    }
    const Node* Info(int row) { return shop().InfoText[static_cast<std::size_t>(row)]; }
    const Node* Button(int row) { return shop().BtnText[static_cast<std::size_t>(row)]; }
    std::string Face(int row) { return shop().BtnImage[static_cast<std::size_t>(row)]->image->sprite; }
    // The frame after opening lets the panel refresh its texts and button faces from the data
    // before a test reads them.
    void OpenShop() {
        shop().OpenShopPanel();
        Frames(1);
    }

    // Records each product id it is asked for in requested. With answerAtOnce set, the result
    // arrives inside BuyOffer(); with it reset, the request is held until Answer() is called.
    ScriptedPurchase bridge;
};

// ---- Bought with gems ---------------------------------------------------------------------

TEST_F(ShopTest, GemPurchasesTakeTheirPriceGiveTheirGoodsAndRefuseWhenShort) {
    LoadShop();
    SetLevels(1);
    struct Case {
        const char* name;
        int price;
        std::function<void(ShopManager&)> buy;
        std::function<double(DataCtrl&)> goods;
        double granted;
        int message;
    };
    // With all levels at 1, an exchange yields 110 gold on this fresh profile; message is the
    // popup kind expected after a successful purchase.
    const Case cases[] = {
        {"gold", 50, [](ShopManager& s) { s.PurchaseGold(); }, [](DataCtrl& d) { return d.gold.Get(); }, 110.0, 13},
        {"HP item", 10, [](ShopManager& s) { s.PurchaseRecoveryItem(1); },
         [](DataCtrl& d) { return static_cast<double>(d.recoveryHpItem.Get()); }, 1.0, 35},
        {"mental item", 10, [](ShopManager& s) { s.PurchaseRecoveryItem(2); },
         [](DataCtrl& d) { return static_cast<double>(d.recoveryMentalItem.Get()); }, 1.0, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One gem short is the tightest refusal, and the exact price further down must be
        // accepted, which pins the comparison to "at least the price". For gold that is 49 against
        // 50.
        data->gem = c.price - 1;
        const double before = c.goods(*data);
        const long refusals = Played("BtnNo01Efx");
        c.buy(shop());
        EXPECT_EQ(data->gem, c.price - 1);
        EXPECT_EQ(c.goods(*data), before);
        EXPECT_EQ(LastMessage(), 2);
        EXPECT_EQ(Played("BtnNo01Efx"), refusals + 1);

        data->gem = c.price;
        c.buy(shop());
        EXPECT_EQ(data->gem, 0);
        EXPECT_EQ(c.goods(*data), before + c.granted);
        EXPECT_EQ(LastMessage(), c.message);
    }
    EXPECT_EQ(Played("PurchaseGold"), 1);
    EXPECT_EQ(Played("PurchaseItem"), 2);
}

TEST_F(ShopTest, GoldMessageShowsTheAmountInUnitForm) {
    LoadShop();
    // An average level of 1000 times the ladder value 700 for maxOpponent 60 gives 700000, large
    // enough to check the popup's amount in the form AmountText() gives it.
    SetLevels(1000);
    data->maxOpponent = 60;
    data->gem = 50;
    shop().PurchaseGold();
    EXPECT_EQ(shop().purchasedGold, 1000.0 * 700.0);
    EXPECT_EQ(data->gold, 700000.0);
    EXPECT_EQ(MessageText(), AmountText(700000.0) + " " + LocalText(80) + " " + LocalText(136) + "!");
}

TEST_F(ShopTest, GoldPerExchangeFollowsLevelsCostumeBuffAndLadder) {
    // Gold is the whole-number average of the six levels, times the ladder value for maxOpponent,
    // times the package buff, times the costume factor. Row three gives 36 / 6 = 6, times 210 =
    // 1260; row four gives 1 * 110 * 900000 = 99000000.
    struct Case {
        std::vector<int> levels;   // serve, block, cut, stroke, drive, smash
        int costume;
        int buff;
        int maxOpponent;
        double gold;
    };
    // The costume row multiplies in float before widening: that rounds to exactly 638, while 5.8f
    // widened first would give slightly more and fail the exact comparison. In the last row -60 /
    // 6 = -10 would give -1100, which must be held at 0.
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 1}, 0, 1, 1, 110.0},
        {{1, 1, 0, 0, 0, 0}, 0, 1, 1, 0.0},     // 2 / 6 drops to 0
        {{6, 7, 5, 6, 6, 6}, 0, 1, 11, 1260.0},  // 36 / 6 = 6, ladder 210
        {{1, 1, 1, 1, 1, 1}, 0, 900000, 1, 99000000.0},
        {{1, 1, 1, 1, 1, 1}, 1, 1, 1, static_cast<double>(5.8f * 110.0f)},
        {{-60, 0, 0, 0, 0, 0}, 0, 1, 1, 0.0},   // a tampered level never takes gold away
    };
    ItemProperties(store).costumeSumC = 1;
    LoadShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        Saved<int>* levels[] = {&data->serveLv, &data->blockLv, &data->cutLv, &data->strokeLv, &data->driveLv,
                                &data->smashLv};
        for (std::size_t k = 0; k < 6; ++k) *levels[k] = c.levels[k];
        ItemManager::instance->currentCostume = c.costume;
        ItemManager::instance->AbilitySum();
        data->packageItemBuff = c.buff;
        data->maxOpponent = c.maxOpponent;
        shop().PurchaseGoldCal();
        EXPECT_EQ(shop().purchasedGold, c.gold);
    }
}

TEST_F(ShopTest, FailedGemCheckFreezesTheGameAndSpendsNothing) {
    LoadShop();
    SetLevels(1);
    // One balance below zero and one implausibly large. Neither may be treated as merely short of
    // gems or as rich enough: no message appears, and the balance, gold and items stay put while
    // the game's clock stops.
    for (int gems : {-100, 200'000'000}) {
        SCOPED_TRACE(gems);
        data->gem = gems;
        // Restored for each case, because the one before it left the clock at 0 and the check
        // below would then pass by itself.
        world->time.timeScale = 1.0f;
        const int shown = Shown();
        shop().PurchaseGold();
        shop().PurchaseRecoveryItem(1);
        shop().PurchaseRecoveryItem(2);
        EXPECT_EQ(world->time.timeScale, 0.0f);
        EXPECT_EQ(data->gem, gems);
        EXPECT_EQ(data->gold, 0.0);
        EXPECT_EQ(data->recoveryHpItem, 0);
        EXPECT_EQ(data->recoveryMentalItem, 0);
        EXPECT_EQ(Shown(), shown);
    }
    // A plausible balance lets the game run again at normal speed.
    data->gem = 60;
    // Starts at double speed to show that a passed check sets the speed to 1 rather than leaving
    // it alone; 60 - 10 leaves 50 gems.
    world->time.timeScale = 2.0f;
    shop().PurchaseRecoveryItem(1);
    EXPECT_EQ(world->time.timeScale, 1.0f);
    EXPECT_EQ(data->gem, 50);
}

TEST_F(ShopTest, RecoveryItemOfAnUnknownKindCostsNothing) {
    LoadShop();
    data->gem = 100;
    for (int kind : {0, 3, -1}) shop().PurchaseRecoveryItem(kind);
    EXPECT_EQ(data->gem, 100);
    EXPECT_EQ(data->recoveryHpItem, 0);
    EXPECT_EQ(data->recoveryMentalItem, 0);
}

// ---- Package ladder -----------------------------------------------------------------------

TEST_F(ShopTest, PackageTiersInOrderWithTheirGoodsAndTheAbilitySum) {
    LoadShop();
    data->maxOpponent = 60;
    struct Tier {
        int buff;
        int gems;
        double maxMental;
    };
    // Index n - 1 holds tier n. The buff is the value in force after the purchase, the gems are
    // added to the balance, and maxMental follows 100 + 20 * n, so tier 3 gives 160.
    const Tier tiers[] = {{2, 1000, 120}, {6, 2000, 140}, {30, 3000, 160},
                          {300, 4000, 180}, {9000, 5000, 200}, {900000, 6000, 220}};
    ItemManager& items = *ItemManager::instance;
    // Taken before the first purchase, while no package buff is in force. Each tier's sum is this
    // value times that tier's buff alone: buffs replace one another and do not multiply up, so
    // tier 2 gives times 6, not times 12.
    const double unscaled = static_cast<double>(data->serveLv) * data->serveAttackLv;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const Tier& t = tiers[n - 1];
        const int gems = data->gem;
        const int paid = data->paySum;
        shop().BuyOffer(ShopManager::kPackageRow);
        EXPECT_EQ(bridge.requested.back(), "package_tier_" + std::to_string(n));
        EXPECT_EQ(data->packageItemLv, n);
        EXPECT_EQ(data->packageItemBuff, t.buff);
        EXPECT_EQ(data->gem, gems + t.gems);
        EXPECT_GT(data->paySum, paid);
        EXPECT_EQ(data->maxMental, t.maxMental);
        EXPECT_EQ(data->luck, 1 + n);
        EXPECT_EQ(data->maxFeverCount, 100 - 5 * n);
        EXPECT_EQ(data->feverTime, static_cast<float>(3 * n + 10));
        EXPECT_EQ(items.currentCoach, n);                               // the coach follows the tier
        EXPECT_EQ(items.playerLvSum[0], unscaled * t.buff);              // the ability sum ran
        EXPECT_EQ(LastMessage(), 11);
        EXPECT_EQ(MessageText(), LocalText(70 + n) + " " + LocalText(136) + "!");
    }
    // Nothing above the last tier: only the refusal sound, no payment asked for.
    const std::size_t requests = bridge.requested.size();
    const long refusals = Played("BtnNo01Efx");
    shop().BuyOffer(ShopManager::kPackageRow);
    shop().PurchasePackageItem();
    EXPECT_EQ(bridge.requested.size(), requests);
    EXPECT_EQ(Played("BtnNo01Efx"), refusals + 2);
    EXPECT_EQ(data->packageItemLv, 6);
    EXPECT_EQ(data->maxFeverCount, 70);
    EXPECT_EQ(data->feverTime, 28.0f);
}

TEST_F(ShopTest, FirstTierTurnsOnAutoPlayForGood) {
    LoadShop();
    Node* autoBtn = world->FindNode("AutoBtn");
    ASSERT_NE(autoBtn, nullptr);
    autoBtn->image->color.a = 0.5f;
    game->isAuto = false;
    shop().BuyOffer(ShopManager::kPackageRow);
    EXPECT_TRUE(game->isAuto);
    EXPECT_EQ(data->adsAutoTouchRemainTime, 300);
    EXPECT_TRUE(autoBtn->activeSelf());
    EXPECT_EQ(autoBtn->image->color.a, 1.0f);
}

TEST_F(ShopTest, PackageGateNeedsTheStageOfTheTier) {
    struct Case {
        int maxOpponent;
        int tiers;
        bool open;
    };
    // The next tier opens at maxOpponent 10 * tiers + 1: with one tier owned, 10 is refused and 11
    // is accepted; with none, 1 is enough. At six tiers no stage helps, since nothing is left to
    // sell.
    const Case cases[] = {{1, 0, true},  {10, 1, false}, {11, 1, true}, {20, 2, false},
                          {21, 2, true}, {51, 5, true},  {50, 5, false}, {60, 6, false}};
    LoadShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "maxOpponent " << c.maxOpponent << ", tiers " << c.tiers);
        data->maxOpponent = c.maxOpponent;
        data->packageItemLv = c.tiers;
        const std::size_t requests = bridge.requested.size();
        const int shown = Shown();
        shop().BuyOffer(ShopManager::kPackageRow);
        EXPECT_EQ(bridge.requested.size(), requests + (c.open ? 1 : 0));
        EXPECT_EQ(data->packageItemLv, c.tiers + (c.open ? 1 : 0));
        if (!c.open && c.tiers < 6) {
            EXPECT_EQ(LastMessage(), 25);
        } else if (!c.open) {
            EXPECT_EQ(Shown(), shown);   // the top tier: sound only
        }
    }
}

// ---- Store-bought offers ------------------------------------------------------------------

TEST_F(ShopTest, BannerRemovalThroughASuccessfulPurchase) {
    LoadShop();
    ASSERT_TRUE(ui->TempBanner->activeSelf());
    // A balance other than zero shows that the 500 gems are added and not just set: 7 + 500 = 507.
    data->gem = 7;
    shop().BuyOffer(ShopManager::kBannerRow);
    EXPECT_EQ(bridge.requested, std::vector<std::string>{"remove_banner"});
    EXPECT_EQ(data->purchaseRemoveBanner, 1);
    EXPECT_EQ(data->gem, 507);
    EXPECT_GT(data->paySum, 0);
    EXPECT_FALSE(ui->TempBanner->activeSelf());
    EXPECT_EQ(LastMessage(), 26);

    OpenShop();
    EXPECT_EQ(Text(Button(ShopManager::kBannerRow)), LocalText(136));
    EXPECT_EQ(Face(ShopManager::kBannerRow), shop().BtnYellow.sprite);
    // Taken once: never sold again.
    const long refusals = Played("BtnNo01Efx");
    shop().BuyOffer(ShopManager::kBannerRow);
    EXPECT_EQ(bridge.requested.size(), 1u);
    EXPECT_EQ(data->gem, 507);
    EXPECT_EQ(Played("BtnNo01Efx"), refusals + 1);
}

TEST_F(ShopTest, NoGoodsWithoutASuccessfulPayment) {
    LoadShop();
    // Stage 60 keeps the package gate open, so that row too fails on the payment and not on the
    // stage.
    data->maxOpponent = 60;
    DesktopPurchase desktop;
    struct Case {
        const char* name;
        Purchase* bridge;
        PurchaseResult answer;
        bool refusalSound;
        bool notAvailableMessage;   // the player reads that this device does not sell
    };
    // Cancelling is the player's own choice and stays silent, a failure plays the refusal sound,
    // and a device that cannot sell adds a message. The desktop bridge gives its own answer; the
    // one listed in its row goes to the scripted bridge, which is not asked in that case.
    const Case cases[] = {{"failed", &bridge, PurchaseResult::Failed, true, false},
                          {"cancelled", &bridge, PurchaseResult::Cancelled, false, false},
                          {"not available", &bridge, PurchaseResult::NotAvailable, true, true},
                          {"desktop", &desktop, PurchaseResult::NotAvailable, true, true}};
    for (const Case& c : cases) {
        for (int row = ShopManager::kPackageRow; row <= ShopManager::kGem10000Row; ++row) {
            SCOPED_TRACE(::testing::Message() << c.name << ", row " << row);
            shop().purchase = c.bridge;
            bridge.answerAtOnce = c.answer;
            const long refusals = Played("BtnNo01Efx");
            const int shown = Shown();
            shop().BuyOffer(row);
            EXPECT_EQ(data->gem, 0);
            EXPECT_EQ(data->paySum, 0);
            EXPECT_EQ(data->packageItemLv, 0);
            EXPECT_EQ(data->purchaseRemoveBanner, 0);
            EXPECT_EQ(Shown(), shown + (c.notAvailableMessage ? 1 : 0));
            if (c.notAvailableMessage) {
                EXPECT_EQ(Text(messages().MessageText), HouseTextOf(HouseText::StoreNotAvailable));
            }
            EXPECT_EQ(Played("BtnNo01Efx"), refusals + (c.refusalSound ? 1 : 0));
            // -1 means that no payment is open. An offer that brought no goods must clear it too,
            // or the next row would be turned away before it reached the bridge.
            EXPECT_EQ(shop().pendingOffer, -1);
        }
    }
    EXPECT_TRUE(ui->TempBanner->activeSelf());
    EXPECT_FALSE(game->isAuto);
}

TEST_F(ShopTest, GemPacksGrantTheirGemsWithMessage12) {
    LoadShop();
    struct Case {
        int row;
        const char* product;
        int gems;
    };
    // gems counts the pack together with its bonus, as the panel row advertises it: gems_500 gives
    // 500 + 100 = 600 and gems_10000 gives 10,000 + 8,000 = 18000.
    const Case cases[] = {{ShopManager::kGem100Row, "gems_100", 100},
                          {ShopManager::kGem500Row, "gems_500", 600},
                          {ShopManager::kGem1000Row, "gems_1000", 1300},
                          {ShopManager::kGem5000Row, "gems_5000", 8000},
                          {ShopManager::kGem10000Row, "gems_10000", 18000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        data->gem = 5;
        const int paid = data->paySum;
        shop().BuyOffer(c.row);
        EXPECT_EQ(bridge.requested.back(), c.product);
        EXPECT_EQ(data->gem, 5 + c.gems);
        EXPECT_EQ(shop().purchasedGem, c.gems);
        EXPECT_GT(data->paySum, paid);
        EXPECT_EQ(LastMessage(), 12);
        EXPECT_EQ(MessageText(), LocalText(79) + " " + AmountText(static_cast<double>(c.gems)) + LocalText(165) + " " +
                                     LocalText(136) + "!");
    }
}

TEST_F(ShopTest, AnOpenPaymentHoldsOffTheNextOfferUntilTheStoreAnswers) {
    LoadShop();
    // Holds requests from here on. The second offer must be turned away before it reaches the
    // bridge, so requested keeps a single entry.
    bridge.answerAtOnce.reset();
    shop().BuyOffer(ShopManager::kGem100Row);
    shop().BuyOffer(ShopManager::kGem500Row);   // refused while the first is open
    EXPECT_EQ(bridge.requested, std::vector<std::string>{"gems_100"});
    EXPECT_EQ(data->gem, 0);
    Frames(10);
    ASSERT_TRUE(bridge.Answer(PurchaseResult::Success));
    EXPECT_EQ(data->gem, 100);
    EXPECT_EQ(shop().pendingOffer, -1);
    shop().BuyOffer(ShopManager::kGem500Row);
    EXPECT_EQ(bridge.HeldCount(), 1u);
}

TEST_F(ShopTest, GemsStopAtTheTopOfTheirRange) {
    LoadShop();
    // From 10 below the limit, 18000 more gems would overflow a signed int; the grant has to stop
    // at INT_MAX instead of wrapping to a negative balance.
    data->gem = INT_MAX - 10;
    shop().BuyOffer(ShopManager::kGem10000Row);
    EXPECT_EQ(data->gem, INT_MAX);
}

// ---- Panel --------------------------------------------------------------------------------

TEST_F(ShopTest, SceneStartFillsThePanelBeforeItIsOpened) {
    LoadShop();
    ASSERT_FALSE(PanelOnOffManager::instance->IsShown(ShopManager::kShopPanel));
    EXPECT_EQ(Text(Info(ShopManager::kGem100Row)), LocalText(79) + " 100");
    EXPECT_EQ(Text(shop().WarningText), LocalText(70));
}

TEST_F(ShopTest, HudShopButtonsOpenTheShopAndKeepItOpen) {
    LoadShop();
    // The second button is clicked with the shop already open, so a handler that toggled the panel
    // would close it and fail here.
    for (Node* button : {ui->GoldShopBtn, ui->GemShopBtn}) {
        button->button->clickHandler();
        Frames(1);
        EXPECT_EQ(PanelOnOffManager::instance->OpenPanel(), ShopManager::kShopPanel);
    }
    const long panelSounds = Played("PanelOnEfx");
    shop().OpenShopPanel();
    EXPECT_EQ(Played("PanelOnEfx"), panelSounds + 1);
    EXPECT_TRUE(PanelOnOffManager::instance->IsShown(ShopManager::kShopPanel));
}

TEST_F(ShopTest, RowTextsAndFaces) {
    LoadShop();
    SetLevels(1);
    data->gem = 10;
    OpenShop();
    using S = ShopManager;
    const std::pair<int, std::string> infos[] = {
        {S::kGoldRow, LocalText(80) + " 110"},
        {S::kBannerRow, LocalText(81) + "\n+" + LocalText(79) + " 500"},
        {S::kGem500Row, LocalText(79) + " 500\n+" + LocalText(82) + " 100"},
        {S::kGem10000Row, LocalText(79) + " 10,000\n+" + LocalText(82) + " 8,000"},
        {S::kHpItemRow, LocalText(231)},
        {S::kMentalItemRow, LocalText(238)}};
    for (const auto& [row, text] : infos) EXPECT_EQ(Text(Info(row)), text) << "row " << row;
    const std::pair<int, std::string> buttons[] = {{S::kGoldRow, "50"},         {S::kPackageRow, LocalText(86)},
                                                   {S::kBannerRow, LocalText(84)}, {S::kGem100Row, LocalText(83)},
                                                   {S::kGem5000Row, LocalText(88)}, {S::kHpItemRow, "10"}};
    for (const auto& [row, text] : buttons) EXPECT_EQ(Text(Button(row)), text) << "row " << row;
    // 10 gems: enough for a recovery item, not for gold.
    EXPECT_EQ(Face(S::kGoldRow), shop().BtnRed.sprite);
    EXPECT_EQ(Face(S::kHpItemRow), shop().BtnWhite.sprite);
    EXPECT_EQ(Face(S::kMentalItemRow), shop().BtnWhite.sprite);
    for (int row = S::kPackageRow; row <= S::kGem10000Row; ++row) EXPECT_EQ(Face(row), shop().BtnPurple.sprite);
    // 9 is one below the item's price; the open panel picks the change up in the next frame.
    data->gem = 9;
    Frames(1);
    EXPECT_EQ(Face(S::kHpItemRow), shop().BtnRed.sprite);
}

TEST_F(ShopTest, PackageRowDescribesTheNextTier) {
    LoadShop();
    OpenShop();
    const std::string fresh = Text(Info(ShopManager::kPackageRow));
    EXPECT_EQ(fresh, ShopManager::PackageTierText(0));
    // rfind with position 0 tests for a prefix: it can match at index 0 or not at all. The x2 is
    // the first tier's buff of 2 over the starting buff of 1.
    EXPECT_EQ(fresh.rfind(LocalText(77) + "\n" + LocalText(30) + ", " + LocalText(18) + " x2" + LocalText(31), 0), 0u);
    EXPECT_NE(fresh.find(LocalText(227) + " 2" + LocalText(31) + "\n+" + LocalText(79) + " 1,000"), std::string::npos);
    EXPECT_EQ(Text(shop().PackageNameText), LocalText(71));
    EXPECT_EQ(shop().CoachItemImage->image->sprite, "CoachSprite_1");

    struct Case {
        int tiers;
        const char* step;
        const char* recovery;
        const char* gems;
        int name;
        int button;
        const char* coach;
    };
    // The row describes tier tiers + 1, held at 6. The step is that tier's buff over the current
    // one, so 300 / 30 = x10 after three tiers and 900000 / 9000 = x100 after five; the recovery
    // figure is the described tier plus one. With all six owned, the sixth tier's description
    // stays and the button text changes from 89 to 136.
    const Case cases[] = {{3, " x10", " 5", " 4,000", 74, 89, "CoachSprite_4"},
                          {5, " x100", " 7", " 6,000", 76, 89, "CoachSprite_6"},
                          {6, " x100", " 7", " 6,000", 76, 136, "CoachSprite_6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tiers);
        data->packageItemLv = c.tiers;
        Frames(1);
        const std::string text = Text(Info(ShopManager::kPackageRow));
        EXPECT_EQ(text.find(LocalText(77)), std::string::npos);
        EXPECT_NE(text.find(LocalText(78) + ", " + LocalText(80) + c.step + LocalText(31)), std::string::npos);
        EXPECT_NE(text.find(LocalText(227) + c.recovery + LocalText(31)), std::string::npos);
        EXPECT_NE(text.find("+" + LocalText(79) + c.gems), std::string::npos);
        EXPECT_EQ(Text(shop().PackageNameText), LocalText(c.name));
        EXPECT_EQ(Text(Button(ShopManager::kPackageRow)), LocalText(c.button));
        EXPECT_EQ(shop().CoachItemImage->image->sprite, c.coach);
    }
    EXPECT_EQ(Face(ShopManager::kPackageRow), shop().BtnYellow.sprite);
}

TEST_F(ShopTest, PanelButtonsReachTheirOperations) {
    LoadShop();
    SetLevels(1);
    data->gem = 200;
    OpenShop();
    // Taps go through the panel's buttons instead of calling the ShopManager, so a button wired to
    // the wrong operation shows up as the wrong goods. In total 200 - 50 - 10 + 1300 = 1440 gems
    // remain.
    Tap(*shop().BtnImage[ShopManager::kGoldRow]);
    EXPECT_EQ(data->gold, 110.0);
    Tap(*shop().BtnImage[ShopManager::kMentalItemRow]);
    EXPECT_EQ(data->recoveryMentalItem, 1);
    Tap(*shop().BtnImage[ShopManager::kGem1000Row]);
    EXPECT_EQ(bridge.requested, std::vector<std::string>{"gems_1000"});
    EXPECT_EQ(data->gem, 200 - 50 - 10 + 1300);
}

}  // namespace
}  // namespace edgeball::testing
