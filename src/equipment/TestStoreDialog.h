#pragma once
// The test store's own dialog: while the store waits for the player to confirm an offer it
// names the offer, says that no money is charged, and takes Buy or Cancel. Scripts answer it
// with the operation "TestStoreDialog.Confirm" (1 buy, 0 cancel).
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

class Purchase;

class TestStoreDialog : public Behaviour, public SingleInstance<TestStoreDialog> {
public:
    explicit TestStoreDialog(World& world);
    ~TestStoreDialog() override;
    void Update() override;
    void OnDestroy() override;

    // The player's answer: 1 buys (nothing is charged), anything else cancels.
    void Confirm(int buy);
    bool IsShown() const;
    // The product waiting for an answer ("" for none).
    std::string AwaitedProduct() const;

    // Screen objects (set with the scene).
    Node* Dialog = nullptr;
    Node* TitleText = nullptr;
    Node* OfferText = nullptr;
    Node* NoMoneyText = nullptr;
    Node* BuyBtnText = nullptr;
    Node* CancelBtnText = nullptr;

private:
    static Purchase* Store();

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(TestStoreDialog) {
        EDGEBALL_OPERATION(Confirm);
        EDGEBALL_FIELD_AS(shown, owner.IsShown());
        EDGEBALL_FIELD_AS(product, owner.AwaitedProduct());
    }
};

}  // namespace edgeball
