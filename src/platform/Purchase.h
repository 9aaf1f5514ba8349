#pragma once
// The store that sells the real-money offers (gem packs, banner removal, package tiers).
// The game asks for a product and grants its goods only when the store answers Success.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace edgeball {

enum class PurchaseResult {
    Success,        // paid: the goods are due
    Cancelled,      // the player closed the store's dialog
    Failed,         // the store refused or the payment did not go through
    NotAvailable,   // this device has no store
};

class Purchase {
public:
    using Completion = std::function<void(PurchaseResult)>;
    virtual ~Purchase() = default;
    // Whether this device has a store that can sell.
    virtual bool IsAvailable() const = 0;
    // Asks the store to sell `productId`. `done` is called exactly once, on the main loop,
    // possibly before Buy returns.
    virtual void Buy(const std::string& productId, Completion done) = 0;
    // A store whose own dialog the game draws: the product waiting for the player's answer,
    // or nullptr. Confirm gives that answer; false when nothing waits.
    virtual const std::string* AwaitingConfirmation() const { return nullptr; }
    virtual bool Confirm(bool /*buy*/) { return false; }
};

// A store for trying every offer without money: each request waits until the player answers
// the game's confirmation dialog (which says that nothing is charged); buying succeeds,
// anything else is Cancelled. One request at a time: a second one fails at once.
class TestStore final : public Purchase {
public:
    bool IsAvailable() const override { return true; }
    void Buy(const std::string& productId, Completion done) override {
        if (waiting) {
            if (done) done(PurchaseResult::Failed);
            return;
        }
        product = productId;
        completion = std::move(done);
        waiting = true;
    }
    const std::string* AwaitingConfirmation() const override { return waiting ? &product : nullptr; }
    bool Confirm(bool buy) override {
        if (!waiting) return false;
        waiting = false;
        Completion done = std::move(completion);
        completion = nullptr;
        if (done) done(buy ? PurchaseResult::Success : PurchaseResult::Cancelled);
        return true;
    }

private:
    bool waiting = false;
    std::string product;
    Completion completion;
};

// Desktops have no store: every request is answered NotAvailable at once.
class DesktopPurchase final : public Purchase {
public:
    bool IsAvailable() const override { return false; }
    void Buy(const std::string&, Completion done) override {
        if (done) done(PurchaseResult::NotAvailable);
    }
};

// A store for tests and scripts: answers every request with `answerAtOnce`, or, while that
// is empty, keeps the requests until Answer is called.
class ScriptedPurchase final : public Purchase {
public:
    bool IsAvailable() const override { return available; }
    void Buy(const std::string& productId, Completion done) override {
        requested.push_back(productId);
        held.push_back(std::move(done));
        if (answerAtOnce) Answer(*answerAtOnce);
    }
    // Answers the oldest held request; false when none is held.
    bool Answer(PurchaseResult result) {
        if (held.empty()) return false;
        Completion done = std::move(held.front());
        held.pop_front();
        if (done) done(result);
        return true;
    }
    std::size_t HeldCount() const { return held.size(); }

    bool available = true;
    std::optional<PurchaseResult> answerAtOnce = PurchaseResult::Success;
    std::vector<std::string> requested;   // product ids, in order

private:
    std::deque<Completion> held;
};

}  // namespace edgeball
