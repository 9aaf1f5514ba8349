/*
 * Shows a confirmation dialog while the shop's store waits for the player's answer, and passes
 * that answer back. Update polls the store and shows or hides the dialog to match; Confirm
 * delivers the choice, after which the store's result reaches the shop through its purchase
 * callback.
 */
#include "equipment/TestStoreDialog.h"

#include <string>

#include "equipment/ShopManager.h"
#include "platform/Purchase.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "text/HouseTexts.h"

namespace edgeball {

namespace {

// Works through AddText, and skips labels the scene does not provide.
void SetText(Node* node, const std::string& text) {
    if (node != nullptr) node->AddText().text = text;
}

}  // namespace

TestStoreDialog::TestStoreDialog(World& w) : Behaviour(w, "TestStoreDialog"), SingleInstance(this) {
    RegisterContract(*this);
}

TestStoreDialog::~TestStoreDialog() = default;

void TestStoreDialog::OnDestroy() {
    LeaveInstance();
}

// Looked up anew on each call, so no pointer outlives a replaced shop.
Purchase* TestStoreDialog::Store() { return ShopManager::instance != nullptr ? ShopManager::instance->purchase : nullptr; }

void TestStoreDialog::Update() {
    if (Dialog == nullptr) return;
    const Purchase* store = Store();
    const bool waiting = store != nullptr && store->AwaitingConfirmation() != nullptr;
    Dialog->SetActive(waiting);
    if (!waiting) return;
    // The instance exists here, because waiting is true only when Store found a shop.
    const ShopManager& shop = *ShopManager::instance;
    SetText(TitleText, HouseTextOf(HouseText::TestStoreTitle));
    SetText(OfferText, shop.OfferName(shop.pendingOffer));
    SetText(NoMoneyText, HouseTextOf(HouseText::TestStoreNoMoney));
    SetText(BuyBtnText, HouseTextOf(HouseText::TestStoreBuy));
    SetText(CancelBtnText, HouseTextOf(HouseText::TestStoreCancel));
}

// A value of 1 buys; any other value declines.
void TestStoreDialog::Confirm(int buy) {
    if (Purchase* store = Store()) store->Confirm(buy == 1);
    // Hides the dialog at once instead of at the next Update.
    if (Dialog != nullptr) Dialog->SetActive(false);
}

// Empty when no payment awaits confirmation.
std::string TestStoreDialog::AwaitedProduct() const {
    const Purchase* store = Store();
    const std::string* product = store != nullptr ? store->AwaitingConfirmation() : nullptr;
    return product != nullptr ? *product : std::string();
}

bool TestStoreDialog::IsShown() const { return Dialog != nullptr && Dialog->activeSelf(); }

}  // namespace edgeball
