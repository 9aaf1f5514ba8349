#include "ads/HouseBanner.h"

#include <array>
#include <string>

#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "text/HouseTexts.h"
#include "text/LanguageManager.h"

namespace edgeball {

namespace {

// The names of the five ad boosts: gems, auto play, HP items, gold and experience, mental items.
constexpr std::array<int, 5> kBoostNames = {90, 92, 233, 96, 240};

}  // namespace

HouseBanner::HouseBanner(World& w) : Behaviour(w, "HouseBanner") {}

void HouseBanner::Update() {
    shownFor += world.time.unscaledDeltaTime;
    if (shownFor >= kSecondsPerBoost) {
        shownFor = 0.0f;
        shownBoost = (shownBoost + 1) % static_cast<int>(kBoostNames.size());
    }
    if (BannerText == nullptr) return;
    thread_local std::string line;   // composed in place: the banner allocates nothing per frame
    line.assign(HouseTextViewOf(HouseText::BannerLead));
    line += "  ";
    line += LocalText(kBoostNames[static_cast<std::size_t>(shownBoost)]);
    line += "  >";
    BannerText->AddText().text = line;
}

}  // namespace edgeball
