#pragma once
// Texts of our own desktop providers (the house advertisement, the house banner, the store
// answers and the test store's dialog) in the ten languages, in the language order of the
// text table. They live beside the game, not in the shared table a fetch may replace.
#include <string>
#include <string_view>

namespace edgeball {

enum class HouseText {
    AdTitle,          // heading of the house advertisement
    AdRewardLine,     // the reward comes when the countdown ends
    AdCloseLine,      // closing early pays nothing
    BannerLead,       // the house banner's lead-in before a boost's name
    StoreNotAvailable,
    TestStoreTitle,
    TestStoreNoMoney,
    TestStoreBuy,
    TestStoreCancel,
};

// The text in language `language` (0 Korean .. 9 Portuguese); English for any other value.
std::string HouseTextIn(HouseText text, int language);
// The text in the profile's language.
std::string HouseTextOf(HouseText text);
// The text in the profile's language, without a copy.
std::string_view HouseTextViewOf(HouseText text);

}  // namespace edgeball
