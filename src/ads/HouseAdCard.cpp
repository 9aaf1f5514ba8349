/*
 * Mirrors the ad service's running video onto a card by polling it in Update. The seconds left
 * come through Implementation and decide whether the card shows, what number it prints and how
 * full the bar is.
 */
#include "ads/HouseAdCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/Implementation.h"
#include "platform/Ads.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "text/HouseTexts.h"

namespace edgeball {

namespace {

void SetText(Node* node, const std::string& text) {
    if (node != nullptr) node->AddText().text = text;
}

}  // namespace

HouseAdCard::HouseAdCard(World& w) : Behaviour(w, "HouseAdCard"), SingleInstance(this) {
    RegisterContract(*this);
}

HouseAdCard::~HouseAdCard() = default;

void HouseAdCard::OnDestroy() {
    LeaveInstance();
}

void HouseAdCard::Update() {
    if (Card == nullptr) return;
    Implementation* bridge = Implementation::implementation;
    // -1 means no video, so a video with exactly 0 seconds left still counts as shown.
    const double left = bridge != nullptr && bridge->service().VideoShowing() ? bridge->service().VideoSecondsLeft() : -1.0;
    const bool shown = left >= 0.0;
    // Has to come before SetActive, which would erase the hidden-to-shown change tested here. The
    // floor of 1 keeps the bar's division away from zero.
    if (shown && !Card->activeSelf()) startSeconds = std::max(left, 1.0);
    Card->SetActive(shown);
    if (!shown) return;
    SetText(TitleText, HouseTextOf(HouseText::AdTitle));
    SetText(RewardLineText, HouseTextOf(HouseText::AdRewardLine));
    SetText(CloseLineText, HouseTextOf(HouseText::AdCloseLine));
    // Rounds up, so 4.2 seconds left reads 5.
    SetText(CountdownText, std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0)))));
    if (CountdownFill != nullptr && CountdownFill->image)
        CountdownFill->image->fillAmount = static_cast<float>(std::clamp(left / startSeconds, 0.0, 1.0));
}

bool HouseAdCard::IsShown() const { return Card != nullptr && Card->activeSelf(); }

}  // namespace edgeball
