#pragma once
// The shop panel (panel 5) and its offers: gold and the two recovery items bought with
// gems, and the real-money offers sold through the store bridge — the six-tier package
// ladder, the banner removal and five gem packs. A real-money offer grants its goods only
// when the store reports a successful payment.
//
// Rows: 0 gold, 1 package, 2 banner removal, 3 to 7 gem packs (100, 500, 1000, 5000,
// 10000), 8 HP recovery item, 9 mental recovery item.
#include <array>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"
#include "ui/PanelKit.h"
#include "ui/PanelNumber.h"

namespace edgeball {

class Purchase;
enum class PurchaseResult;

class ShopManager : public Behaviour, public SingleInstance<ShopManager> {
public:
    static constexpr int kRowCount = 10;
    static constexpr int kShopPanel = edgeball::kShopPanel;   // panel number of the panel switch
    static constexpr int kMaxPackageLv = 6;
    static constexpr int kAutoPlaySeconds = 300;   // auto-play time the first tier starts with
    enum Row {
        kGoldRow = 0, kPackageRow = 1, kBannerRow = 2, kGem100Row = 3, kGem500Row = 4, kGem1000Row = 5,
        kGem5000Row = 6, kGem10000Row = 7, kHpItemRow = 8, kMentalItemRow = 9,
    };

    explicit ShopManager(World& world);
    ~ShopManager() override;

    // Gem costs, button faces from the HUD, the live values of messages 12 and 13.
    void Start() override;
    // Refreshes the panel while it is shown.
    void Update() override;
    void OnDestroy() override;

    // --- Operations ---------------------------------------------------------------------
    // Opens the shop panel if it is not open; otherwise only plays the panel sound.
    void OpenShopPanel();
    // Gold for gemToGoldCost gems (message 13), or message 2 with too few gems.
    void PurchaseGold();
    // A recovery item for recoveryItemCost gems: kind 1 HP (message 35), 2 mental (42).
    // Too few gems: message 2. Any other kind does nothing.
    void PurchaseRecoveryItem(int kind);
    // The package gate: the refusal sound at the last tier, message 25 while the ladder's
    // stage is below the current tier. Returns whether the next tier may be taken.
    bool PurchasePackageItemLvStageCheck();
    // Takes the real-money offer of a row (1 to 7) through the store; its grant handler runs
    // when the store answers Success. Refused with the refusal sound while another payment
    // is open, for a banner removal already taken, and when the store does not sell.
    void BuyOffer(int row);

    // --- Grant handlers (the whole effect of a taken offer) -----------------------------
    // The next package tier: buff, gems, mental, luck, fever, auto play at tier 1, the
    // ability sum and the coach (message 11). At the last tier only the refusal sound.
    void PurchasePackageItem();
    void PurchaseGem100();
    void PurchaseGem500();
    void PurchaseGem1000();
    void PurchaseGem5000();
    void PurchaseGem10000();
    // Banner gone for good, 500 gems, the bottom rows moved down (message 26).
    void PurchaseRemoveBanner();

    // Recomputes purchasedGold: gold multiplier x (level sum / 6) x package buff x
    // (maxOpponent x 10 + 100), in single precision.
    void PurchaseGoldCal();
    // Rebuilds every text and button face of the panel.
    void UpdatePanel();

    // The store's product id of an offer row (the package row names the next tier); "" for
    // rows sold for gems.
    static std::string ProductId(int row, int packageLv);
    // What an offer row sells, in the player's language: the next tier's name for the package,
    // the row's info text on one line for the others.
    std::string OfferName(int row) const;
    // The text of the package row for a tier count t (0 to 6): what the next tier brings.
    static std::string PackageTierText(int t);

    // --- State ---------------------------------------------------------------------------
    int gemToGoldCost = 50;
    int recoveryItemCost = 10;
    double purchasedGold = 0.0;           // gold one exchange gives
    int purchasedGem = 0;                 // gems of the last gem pack (message 12)
    int pendingOffer = -1;                // row waiting for the store's answer, -1 for none
    Purchase* purchase;                   // the store; desktops have none

    panel::ButtonFace BtnWhite = panel::kBtnWhite, BtnRed = panel::kBtnRed, BtnYellow = panel::kBtnYellow,
                      BtnPurple{"BtnPurple", Color::Hex(0x9B6BDF)};

    // --- Scene objects -------------------------------------------------------------------
    Node* ShopPanel = nullptr;            // the sheet, shown when no panel switch exists
    Node* WarningText = nullptr;
    Node* PackageNameText = nullptr;
    Node* CoachItemImage = nullptr;
    std::array<Node*, kRowCount> InfoText{}, BtnText{}, BtnImage{};
    Node* AutoBtn = nullptr;              // the auto-play switch the first tier shows

private:
    bool IsPanelShown() const;
    bool GemSpendAllowed();
    int PackageLv() const;
    void OnStoreAnswer(int row, PurchaseResult result);
    void Grant(int row);
    void GrantGems(int gems, int tally);
    void TurnOnAutoPlay();
    void FillRowTexts(int t);
    void FillButtonFaces(int t);
    void RegisterMessageValues();

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(ShopManager) {
        EDGEBALL_OPERATION(OpenShopPanel);
        EDGEBALL_OPERATION(PurchaseGold);
        EDGEBALL_OPERATION(PurchaseRecoveryItem);
        EDGEBALL_OPERATION(PurchasePackageItemLvStageCheck);
        EDGEBALL_OPERATION(BuyOffer);
        EDGEBALL_OPERATION(PurchaseGoldCal);
        EDGEBALL_OPERATION(UpdatePanel);
        EDGEBALL_FIELD(gemToGoldCost);
        EDGEBALL_FIELD(recoveryItemCost);
        EDGEBALL_FIELD(purchasedGold);
        EDGEBALL_FIELD(purchasedGem);
        EDGEBALL_FIELD(pendingOffer);
        EDGEBALL_FIELD_AS(storeAvailable, owner.purchase != nullptr && owner.purchase->IsAvailable());
    }
};

}  // namespace edgeball
