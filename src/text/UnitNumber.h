#pragma once
// The unit form of large amounts: at most two four-digit groups, each followed by a unit
// word of the player's language (123456789 -> "1억 2,345만", "1億 2,345万", "1B 2,345A").
#include <array>
#include <string>
#include <string_view>

namespace edgeball {

constexpr int kUnitCount = 27;   // units up to 10^104: numbers of up to 108 digits
using UnitList = std::array<std::string_view, kUnitCount>;

// The unit words of a language index: Korean (0), Japanese and Chinese (2, 3), letters otherwise.
const UnitList& UnitsFor(int language);

// `digits` is a whole non-negative number as "{0:#0}" renders it. Groups below the second
// are dropped, not rounded. A text that is not plain digits (a sign, a NaN text) comes back
// as it is; a number of more than 108 digits keeps every digit above
// 10^104 in its top group ("10,000Z Y" for 10^108).
std::string ChangeNumber(std::string_view digits, const UnitList& unit);
inline std::string ChangeNumber(std::string_view digits, int language) {
    return ChangeNumber(digits, UnitsFor(language));
}

// A whole amount ("{0:#0}") in unit form for a language index.
std::string AmountText(double amount, int language);
// The same in the profile's language (English without a profile).
std::string AmountText(double amount);
// A float keeps its 7 significant digits ("{0:#0}" of a float).
std::string AmountText(float amount);

}  // namespace edgeball
