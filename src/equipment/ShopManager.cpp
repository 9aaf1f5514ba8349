/*
 * Sells gold and recovery items for gems and other offers for real money, writing the results into
 * the shared DataCtrl profile. Gem purchases check the running state and the balance, then take
 * effect at once. A real-money offer goes from BuyOffer to the store, and its goods arrive only
 * when OnStoreAnswer receives Success and passes the row to Grant. Between those two steps
 * pendingOffer holds the row and blocks a second payment. Each successful purchase ends with a
 * player message, and the amounts in purchasedGold and purchasedGem feed the message texts.
 */
#include "equipment/ShopManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <spdlog/spdlog.h>

#include "ads/AdsBuffManager.h"
#include "ads/Implementation.h"
#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "platform/Purchase.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/Feedback.h"
#include "progression/OpponentManager.h"
#include "text/HouseTexts.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "text/UnitNumber.h"
#include "ui/MessageId.h"
#include "ui/MessageManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

// Can be null; the methods here test the result before using it.
DataCtrl* Profile() { return DataCtrl::dataCtrl; }

// Built on first use and kept until the program exits, so the pointer a shop holds stays valid
// when scenes and their shops are destroyed.
Purchase& DesktopStore() {
    static DesktopPurchase store;
    return store;
}

// What taking package tier n (1 to 6) sets; the tally is the price in cents.
struct PackageTier {
    // Replaces the profile's package buff; it is not added to or multiplied with the old one.
    int buff;
    int gems;
    double maxMental;
    int tally;
};
// Indexed by tier minus one. The buffs are totals, each the previous one times the step the panel
// shows: 2, then 2 x 3 = 6, 6 x 5 = 30, 30 x 10 = 300, 300 x 30 = 9000 and 9000 x 100 = 900000.
constexpr PackageTier kPackageTiers[ShopManager::kMaxPackageLv] = {
    {2, 1000, 120.0, 299},   {6, 2000, 140.0, 1999},    {30, 3000, 160.0, 4999},
    {300, 4000, 180.0, 9999}, {9000, 5000, 200.0, 9999}, {900000, 6000, 220.0, 9999},
};

// Gems granted by the packs of rows 3 to 7, with the tally (price in cents).
struct GemPack {
    int gems;
    int tally;
};
// In row order, bonus included: the 500 pack grants 500 + 100 = 600 and the 10000 pack 10000 +
// 8000 = 18000.
constexpr GemPack kGemPacks[] = {{100, 99}, {600, 499}, {1300, 999}, {8000, 4999}, {18000, 9999}};
constexpr int kBannerGems = 500;
constexpr int kBannerTally = 499;

// Saved counts stop at the int range instead of wrapping around.
int AddSaturated(int value, int add) {
    // Widened before adding, so the sum itself cannot overflow: INT_MAX plus 1 is computed exactly
    // and then held at INT_MAX.
    const long long sum = static_cast<long long>(value) + add;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

// Uses the store supplied by the world's services and falls back to the shared desktop store when
// there is none.
ShopManager::ShopManager(World& w)
    : Behaviour(w, "ShopManager"), SingleInstance(this), purchase(w.services.purchase != nullptr ? w.services.purchase : &DesktopStore()) {
    RegisterContract(*this);
}

ShopManager::~ShopManager() = default;

void ShopManager::OnDestroy() {
    // A shop that is not the registered instance must leave the message values alone, as they
    // serve the live one.
    if (!IsInstance()) return;
    LeaveInstance();
    if (MessageManager* messages = MessageManager::instance) {
        messages->values.erase("ShopManager.purchasedGem");
        messages->values.erase("ShopManager.purchasedGold");
    }
}

// Resets both gem prices, takes over the HUD's button faces and exposes the scene objects that
// exist. Without a UIManager the default faces from the class stay in place.
void ShopManager::Start() {
    gemToGoldCost = 50;
    recoveryItemCost = 10;
    if (const UIManager* ui = UIManager::instance) {
        BtnWhite = ui->BtnWhite;
        BtnRed = ui->BtnRed;
        BtnYellow = ui->BtnYellow;
        BtnPurple = ui->BtnPurple;
    }
    RegisterMessageValues();
    const std::pair<const char*, Node*> objects[] = {
        {"ShopPanel", ShopPanel}, {"WarningText", WarningText}, {"PackageNameText", PackageNameText},
        {"CoachItemImage", CoachItemImage}};
    for (auto [name, node] : objects)
        if (node) Expose(name, node);
    for (int r = 0; r < kRowCount; ++r) {
        const auto i = static_cast<std::size_t>(r);
        if (InfoText[i]) Expose("InfoText" + std::to_string(r), InfoText[i]);
        if (BtnText[i]) Expose("BtnText" + std::to_string(r), BtnText[i]);
    }
}

// The callbacks capture no shop; they look up the live instance each time a message is built. They
// therefore hold no pointer to a destroyed shop, and give an empty text when none is live.
void ShopManager::RegisterMessageValues() {
    MessageManager* messages = MessageManager::instance;
    if (messages == nullptr) return;
    messages->values["ShopManager.purchasedGem"] = [] {
        return instance ? AmountText(static_cast<double>(instance->purchasedGem)) : std::string{};
    };
    messages->values["ShopManager.purchasedGold"] = [] {
        return instance ? AmountText(instance->purchasedGold) : std::string{};
    };
}

// Rebuilding on each update while the panel is shown lets spent gems and new tiers appear without
// any purchase method refreshing it.
void ShopManager::Update() {
    if (IsPanelShown()) UpdatePanel();
}

// The panel switch decides when there is one; the sheet's own active flag counts only without it.
bool ShopManager::IsPanelShown() const {
    if (const PanelOnOffManager* panels = PanelOnOffManager::instance) return panels->IsShown(kShopPanel);
    return ShopPanel != nullptr && ShopPanel->activeSelf();
}

void ShopManager::OpenShopPanel() {
    if (IsPanelShown()) {
        feedback::PanelEfx("PanelOnEfx");
        return;
    }
    // The state test above matters because the switch call is reached only with the panel closed.
    if (PanelOnOffManager* panels = PanelOnOffManager::instance) {
        panels->PanelOnOff(kShopPanel);
    } else if (ShopPanel != nullptr) {
        ShopPanel->SetActive(true);
    }
    // Fills the texts right away, so the opened panel does not wait for the next Update.
    UpdatePanel();
}

// ---- Bought with gems -------------------------------------------------------------------

// The gem plausibility check, then whether the game still runs.
bool ShopManager::GemSpendAllowed() {
    // The check comes before the balance is read by the callers, and it also runs while the game
    // is stopped.
    if (GameManager* game = GameManager::instance) game->GemCheck();
    // A time scale of zero means a stopped game; callers then return without a message or a
    // charge.
    return world.time.timeScale != 0.0f;
}

// Multiplies four factors. With a costume multiplier of 1.5, six levels summing to 72, a package
// buff of 2 and maxOpponent 5, the result is 1.5 x 12 x 2 x 150 = 5400. Without a profile or an
// item manager the amount is zero.
void ShopManager::PurchaseGoldCal() {
    const DataCtrl* data = Profile();
    const ItemManager* items = ItemManager::instance;
    if (data == nullptr || items == nullptr) {
        purchasedGold = 0.0;
        return;
    }
    // Keeps the index inside expBuff whatever costume number is stored.
    const int costume = std::clamp(static_cast<int>(items->currentCostume), 0, ItemManager::kGradeCount - 1);
    const float multiplier = items->expBuff[static_cast<std::size_t>(costume)] + items->costumeNumExpBuff;
    // The first term is widened so that the whole sum runs in 64 bits and large levels cannot
    // overflow an int.
    const long long levels = static_cast<long long>(data->serveLv) + data->blockLv + data->cutLv + data->strokeLv +
                             data->driveLv + data->smashLv;
    // The division is done in integers before the conversion, so a level sum of 17 counts as 2,
    // not 2.83.
    const auto average = static_cast<float>(levels / 6);
    const auto buff = static_cast<float>(static_cast<int>(data->packageItemBuff));
    const auto ladder = static_cast<float>(static_cast<long long>(data->maxOpponent) * 10 + 100);
    const float gold = multiplier * average * buff * ladder;
    // A tampered profile (negative levels, a huge buff) must not take gold away or write infinity.
    purchasedGold = std::isfinite(gold) && gold > 0.0f ? static_cast<double>(gold) : 0.0;
}

void ShopManager::PurchaseGold() {
    if (!GemSpendAllowed()) return;
    DataCtrl* data = Profile();
    if (data == nullptr) return;
    if (data->gem < gemToGoldCost) {
        feedback::Message(kMessageNotEnoughGems);
        return;
    }
    // Recomputed just before paying, so the gold granted, and the amount the message reads, match
    // the current levels and buffs and not the last panel refresh.
    PurchaseGoldCal();
    data->gem -= gemToGoldCost;
    data->gold += purchasedGold;
    feedback::Message(kMessageGoldPurchased);
}

void ShopManager::PurchaseRecoveryItem(int kind) {
    // Unknown kinds leave before the gem check, so they have no effect at all.
    if (kind != 1 && kind != 2) return;
    if (!GemSpendAllowed()) return;
    DataCtrl* data = Profile();
    if (data == nullptr) return;
    if (data->gem < recoveryItemCost) {
        feedback::Message(kMessageNotEnoughGems);
        return;
    }
    data->gem -= recoveryItemCost;
    if (kind == 2) {
        // The count is saturated, so a purchase at the int limit cannot turn it negative.
        data->recoveryMentalItem = AddSaturated(data->recoveryMentalItem, 1);
        feedback::Message(kMessageMentalPotionBought);
    } else {
        data->recoveryHpItem = AddSaturated(data->recoveryHpItem, 1);
        feedback::Message(kMessageHpPotionBought);
    }
}

// ---- Real-money offers ------------------------------------------------------------------

int ShopManager::PackageLv() const {
    const DataCtrl* data = Profile();
    // Clamping here lets callers index the tier tables with the result, even if the stored level
    // is out of range.
    return data ? std::clamp(static_cast<int>(data->packageItemLv), 0, kMaxPackageLv) : 0;
}

bool ShopManager::PurchasePackageItemLvStageCheck() {
    const DataCtrl* data = Profile();
    if (data == nullptr) return false;
    const int t = PackageLv();
    if (t == kMaxPackageLv) {
        feedback::Refuse();
        return false;
    }
    // Integer division gives the stage: two tiers taken need maxOpponent 21 or more, since (21 -
    // 1) / 10 = 2, while 20 gives 1 and is refused. The first tier is open from opponent 1.
    if ((data->maxOpponent - 1) / 10 < t) {
        feedback::Message(kMessageOfferLocked);
        return false;
    }
    return true;
}

// An empty id marks a row that has no real-money product, and BuyOffer relies on that to ignore
// it. At the top level the clamp keeps the package id at tier 6. The number in a gem id is the
// base size without the bonus.
std::string ShopManager::ProductId(int row, int packageLv) {
    switch (row) {
        case kPackageRow: return "package_tier_" + std::to_string(std::clamp(packageLv + 1, 1, kMaxPackageLv));
        case kBannerRow: return "remove_banner";
        case kGem100Row: return "gems_100";
        case kGem500Row: return "gems_500";
        case kGem1000Row: return "gems_1000";
        case kGem5000Row: return "gems_5000";
        case kGem10000Row: return "gems_10000";
        default: return {};
    }
}

// Runs the cheap refusals first and contacts the store last, so a refused offer never sets
// pendingOffer.
void ShopManager::BuyOffer(int row) {
    const DataCtrl* data = Profile();
    const std::string product = ProductId(row, PackageLv());
    if (data == nullptr || product.empty()) return;
    if (pendingOffer >= 0 || (row == kBannerRow && data->purchaseRemoveBanner == 1)) {
        feedback::Refuse();
        return;
    }
    if (row == kPackageRow && !PurchasePackageItemLvStageCheck()) return;
    if (purchase == nullptr) {
        feedback::Refuse();
        return;
    }
    // Set before Buy, because an answer delivered inside that call clears it; setting it
    // afterwards would leave the shop blocked with no payment open.
    pendingOffer = row;
    // The answer may come after this scene is gone: the goods go to the shop live then.
    purchase->Buy(product, [row, product](PurchaseResult result) {
        if (ShopManager* shop = instance) shop->OnStoreAnswer(row, result);
        else spdlog::error("store answered for {} with no shop live; nothing granted", product);
    });
}

// Handles every outcome of a payment; only Success reaches Grant.
void ShopManager::OnStoreAnswer(int row, PurchaseResult result) {
    // Cleared before anything else, so the next offer can be taken whether this one succeeded or
    // not.
    pendingOffer = -1;
    if (result == PurchaseResult::Success) {
        Grant(row);
        return;
    }
    spdlog::info("purchase of {} not completed ({})", ProductId(row, PackageLv()), static_cast<int>(result));
    if (result == PurchaseResult::NotAvailable) {
        if (MessageManager* messages = MessageManager::instance)
            messages->TextOn(HouseTextOf(HouseText::StoreNotAvailable), {});
    }
    // Cancelling was the player's own choice and gets no refusal sound.
    if (result != PurchaseResult::Cancelled) feedback::Refuse();
}

std::string ShopManager::OfferName(int row) const {
    // Names the next tier; at the top the index stays at 5, so the last tier's name is shown
    // again.
    if (row == kPackageRow) return LocalText(entry::kFirstPackageName + std::min(PackageLv(), kMaxPackageLv - 1));
    // Covers the -1 that pendingOffer holds when nothing is open.
    if (row < 0 || row >= kRowCount) return {};
    const Node* info = InfoText[static_cast<std::size_t>(row)];
    // Takes the text already on the panel, and falls back to the product id when the row has no
    // text node.
    std::string name = info != nullptr && info->text ? info->text->text : ProductId(row, PackageLv());
    std::replace(name.begin(), name.end(), '\n', ' ');
    return name;
}

// Rows sold for gems fall through to the default and grant nothing.
void ShopManager::Grant(int row) {
    switch (row) {
        case kPackageRow: PurchasePackageItem(); break;
        case kBannerRow: PurchaseRemoveBanner(); break;
        case kGem100Row: PurchaseGem100(); break;
        case kGem500Row: PurchaseGem500(); break;
        case kGem1000Row: PurchaseGem1000(); break;
        case kGem5000Row: PurchaseGem5000(); break;
        case kGem10000Row: PurchaseGem10000(); break;
        default: break;
    }
}

// Raises the package by one tier. The first tier gives a fever count of 95 and a fever time of 13,
// the sixth 70 and 28. The ladder stage is not tested again here, because BuyOffer did that before
// the payment.
void ShopManager::PurchasePackageItem() {
    DataCtrl* data = Profile();
    if (data == nullptr) return;
    if (PackageLv() == kMaxPackageLv) {
        feedback::Refuse();
        return;
    }
    const int tier = PackageLv() + 1;
    const PackageTier& p = kPackageTiers[tier - 1];
    data->packageItemLv = tier;
    data->packageItemBuff = p.buff;
    data->gem = AddSaturated(data->gem, p.gems);
    data->paySum = AddSaturated(data->paySum, p.tally);
    data->maxMental = p.maxMental;
    data->luck = AddSaturated(data->luck, 1);
    if (tier == 1) TurnOnAutoPlay();
    data->maxFeverCount = 100 - 5 * tier;
    data->feverTime = static_cast<float>(tier * 3 + 10);
    // Runs after the profile fields are written, so the sum is taken with the new tier in place.
    if (ItemManager* items = ItemManager::instance) items->AbilitySum();
    if (OpponentManager* ladder = OpponentManager::instance) ladder->OpponentSpriteUpdate();
    feedback::Message(kMessagePackagePurchased);
}

// Auto play for good: on now, and the switch shown at full strength.
void ShopManager::TurnOnAutoPlay() {
    const AdsBuffManager* ads = AdsBuffManager::instance;
    if (GameManager* game = GameManager::instance) game->isAuto = true;
    // The ads manager's button is used when that manager exists; the shop's own AutoBtn stands in
    // otherwise, here and for the image below.
    if (Node* button = ads != nullptr ? ads->AutoBtn : AutoBtn) button->SetActive(true);
    if (Node* image = ads != nullptr ? ads->AutoBtnImage : AutoBtn; image != nullptr && image->image)
        image->image->color.a = 1.0f;
    if (DataCtrl* data = Profile()) data->adsAutoTouchRemainTime = ads != nullptr ? ads->adsCoolTimeMax : kAutoPlaySeconds;
}

void ShopManager::GrantGems(int gems, int tally) {
    DataCtrl* data = Profile();
    if (data == nullptr) return;
    // Stored before the message is sent, because the message text reads this value.
    purchasedGem = gems;
    data->gem = AddSaturated(data->gem, gems);
    data->paySum = AddSaturated(data->paySum, tally);
    feedback::Message(kMessageGemsPurchased);
}

// Method names carry the base size, while the table entry includes the bonus, so PurchaseGem500
// grants 600. The indices must follow the order of kGemPacks.
void ShopManager::PurchaseGem100() { GrantGems(kGemPacks[0].gems, kGemPacks[0].tally); }
void ShopManager::PurchaseGem500() { GrantGems(kGemPacks[1].gems, kGemPacks[1].tally); }
void ShopManager::PurchaseGem1000() { GrantGems(kGemPacks[2].gems, kGemPacks[2].tally); }
void ShopManager::PurchaseGem5000() { GrantGems(kGemPacks[3].gems, kGemPacks[3].tally); }
void ShopManager::PurchaseGem10000() { GrantGems(kGemPacks[4].gems, kGemPacks[4].tally); }

void ShopManager::PurchaseRemoveBanner() {
    DataCtrl* data = Profile();
    if (data == nullptr) return;
    // The value 1 is what BuyOffer and the panel test for to treat the removal as already bought.
    data->purchaseRemoveBanner = 1;
    // Added directly and not through GrantGems, so purchasedGem keeps the size of the last pack
    // and only the banner message appears.
    data->gem = AddSaturated(data->gem, kBannerGems);
    data->paySum = AddSaturated(data->paySum, kBannerTally);
    if (Implementation* bridge = Implementation::implementation) bridge->HideBanner();
    if (UIManager* ui = UIManager::instance) ui->UpdateBannerPos();
    feedback::Message(kMessageBannerRemoved);
}

}  // namespace edgeball
