// The shop panel's texts and button faces, rebuilt from the profile on every refresh.
#include <algorithm>

#include "equipment/ShopManager.h"
#include "profile/DataCtrl.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "text/UnitNumber.h"

namespace edgeball {

namespace {

// The step over the previous tier and the gems of the next tier, by tier count t (0 to 6;
// the last tier shows its own values again).
constexpr const char* kStepFactor[] = {" x2", " x3", " x5", " x10", " x30", " x100", " x100"};
// Written out separately from kPackageTiers, so a changed grant has to be changed here too. The
// seventh entry exists because t reaches 6 once all tiers are taken.
constexpr const char* kTierGems[] = {" 1,000", " 2,000", " 3,000", " 4,000", " 5,000", " 6,000", " 6,000"};
// Price labels of the package button by tier count (entry 136, "purchased", at the top).
constexpr int kPackagePriceEntry[] = {86, 87, 88, 89, 89, 89, 136};

// Display data only; the amounts actually granted come from kGemPacks.
struct StaticRow {
    int row;
    int priceEntry;
    const char* gems;    // granted gems as the row shows them
    const char* bonus;   // "" for a pack without bonus
};
// Shows base and bonus apart, and the two must add up to the grant: 1,000 and 300 for a pack that
// gives 1,300.
constexpr StaticRow kGemRows[] = {{ShopManager::kGem100Row, 83, " 100", ""},
                                  {ShopManager::kGem500Row, 84, " 500", " 100"},
                                  {ShopManager::kGem1000Row, 85, " 1,000", " 300"},
                                  {ShopManager::kGem5000Row, 88, " 5,000", " 3,000"},
                                  {ShopManager::kGem10000Row, 89, " 10,000", " 8,000"}};

}  // namespace

// Describes the gain of one step, not the running total, so the factors and increments are
// relative to the tier already held.
std::string ShopManager::PackageTierText(int t) {
    t = std::clamp(t, 0, kMaxPackageLv);
    const auto i = static_cast<std::size_t>(t);
    const std::string& times = LocalText(entry::kTimesSuffix);
    std::string text;
    // Only the first tier switches on auto play, so later tiers leave this line out.
    if (t == 0) text += LocalText(entry::kUnlimitedAutoPlay) + "\n";
    text += LocalText(entry::kPower) + ", " + LocalText(entry::kHp) + kStepFactor[i] + times + "\n";
    text += LocalText(entry::kExp) + ", " + LocalText(entry::kGold) + kStepFactor[i] + times + "\n";
    text += LocalText(entry::kMental) + " +20 / " + LocalText(entry::kLuck) + " +1%\n";
    // The fixed steps here and in the next line mirror PurchasePackageItem, where each tier adds 3
    // seconds and takes 5 off the fever count.
    text += LocalText(entry::kFeverTime) + " +3" + LocalText(entry::kSecondsSuffix) + "\n";
    text += LocalText(entry::kFeverGauge) + " -5" + LocalText(entry::kHitsSuffix) + "\n";
    // The factor is the next tier plus one: x2 with no tier taken and x7 with five. At six there
    // is no next tier, so t + 1 keeps it at x7.
    text += LocalText(entry::kLobbyHpRecovery) + " " + std::to_string(t == kMaxPackageLv ? t + 1 : t + 2) + times;
    text += "\n+" + LocalText(entry::kGems) + kTierGems[i];
    return text;
}

// Reads the tier once and passes it on, so texts and faces of one refresh agree.
void ShopManager::UpdatePanel() {
    const int t = PackageLv();
    panel::SetText(WarningText, LocalText(entry::kNoRefunds));
    panel::SetText(PackageNameText, LocalText(71 + std::min(t, kMaxPackageLv - 1)));
    // Previews the coach of the next tier: sprite kind 3 at grade t + 1, held at 6 once the ladder
    // is complete.
    if (CoachItemImage != nullptr && CoachItemImage->image)
        CoachItemImage->image->sprite = panel::ItemSpriteName(3, std::min(t + 1, kMaxPackageLv));
    // Has to come before FillRowTexts, which prints purchasedGold in the gold row.
    PurchaseGoldCal();
    FillRowTexts(t);
    FillButtonFaces(t);
}

void ShopManager::FillRowTexts(int t) {
    const DataCtrl* data = DataCtrl::dataCtrl;
    const bool bannerRemoved = data != nullptr && data->purchaseRemoveBanner == 1;
    // Writes a row's info and button text together, so neither can be left from an earlier state.
    auto set = [this](int row, const std::string& info, const std::string& button) {
        panel::SetText(InfoText[static_cast<std::size_t>(row)], info);
        panel::SetText(BtnText[static_cast<std::size_t>(row)], button);
    };
    set(kGoldRow, LocalText(entry::kGold) + " " + AmountText(purchasedGold), std::to_string(gemToGoldCost));
    set(kPackageRow, PackageTierText(t), LocalText(kPackagePriceEntry[static_cast<std::size_t>(t)]));
    set(kBannerRow, LocalText(entry::kRemoveBannerAds) + "\n+" + LocalText(entry::kGems) + " 500", LocalText(bannerRemoved ? entry::kPurchased : entry::kBannerPrice));
    for (const StaticRow& r : kGemRows) {
        std::string info = LocalText(entry::kGems) + r.gems;
        // An empty bonus drops the whole second line, as for the 100 pack.
        if (*r.bonus != '\0') info += "\n+" + LocalText(entry::kBonus) + r.bonus;
        set(r.row, info, LocalText(r.priceEntry));
    }
    set(kHpItemRow, LocalText(entry::kHpPotionInfo), std::to_string(recoveryItemCost));
    set(kMentalItemRow, LocalText(entry::kMentalPotionInfo), std::to_string(recoveryItemCost));
}

void ShopManager::FillButtonFaces(int t) {
    const DataCtrl* data = DataCtrl::dataCtrl;
    // Without a profile the balance counts as zero, which turns the gem-priced buttons red as long
    // as their prices are positive.
    const int gem = data != nullptr ? static_cast<int>(data->gem) : 0;
    auto face = [this](int row, const panel::ButtonFace& f) { panel::SetFace(BtnImage[static_cast<std::size_t>(row)], f); };
    // Every button starts purple and the lines below override some of them, so this loop must run
    // first. The gem packs keep purple.
    for (int row = 0; row < kRowCount; ++row) face(row, BtnPurple);
    face(kGoldRow, gem < gemToGoldCost ? BtnRed : BtnWhite);
    face(kHpItemRow, gem < recoveryItemCost ? BtnRed : BtnWhite);
    face(kMentalItemRow, gem < recoveryItemCost ? BtnRed : BtnWhite);
    // Yellow marks an offer that is used up: the package at its last tier and, below, the banner
    // removal.
    if (t == kMaxPackageLv) face(kPackageRow, BtnYellow);
    if (data != nullptr && data->purchaseRemoveBanner == 1) face(kBannerRow, BtnYellow);
}

}  // namespace edgeball
