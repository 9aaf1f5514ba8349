#include "text/UnitNumber.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "profile/DataCtrl.h"
#include "text/NumberFormat.h"

namespace edgeball {

namespace {

constexpr UnitList kKorean = {"",   "만", "억", "조", "경", "해", "자", "양", "구", "간", "정", "재", "극", "항",
                              "아", "사", "승", "기", "나", "유", "타", "불", "가", "의", "무", "량", "수"};
constexpr UnitList kJapaneseChinese = {"",   "万", "億", "兆", "頃", "年", "字", "両", "旧", "間", "錠", "再", "極", "項",
                                       "項", "項", "項", "項", "項", "項", "項", "項", "可", "義", "項", "項", "項"};
constexpr UnitList kLetters = {"",  "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                               "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const UnitList& UnitsFor(int language) {
    if (language == 0) return kKorean;
    if (language == 2 || language == 3) return kJapaneseChinese;
    return kLetters;
}

std::string ChangeNumber(std::string_view digits, const UnitList& unit) {
    if (!AllDigits(digits)) return std::string(digits);
    // Groups of four from the right; the top group keeps the 1 to 4 digits that remain.
    // Past the last unit every digit above it stays in the top group, so the value reads true.
    constexpr std::size_t kTopUnit = kUnitCount - 1;
    std::array<std::string_view, kUnitCount> groups;
    std::size_t top = 0;
    while (digits.size() >= 5 && top < kTopUnit) {
        groups[top++] = digits.substr(digits.size() - 4);
        digits.remove_suffix(4);
    }
    groups[top] = digits;
    if (top == 0) return GroupDigits(groups[0], false);
    std::string out = GroupDigits(groups[top], true);
    out += unit[top];
    out += ' ';
    out += GroupDigits(groups[top - 1], true);
    out += unit[top - 1];
    return out;
}

namespace {

// The texts of the last amounts asked for: the HUD shows the same few every frame, and a
// text is formatted again only when its amount (or the language) changes.
class AmountTexts {
public:
    const std::string& Get(double amount, int language) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &amount, sizeof bits);
        Slot& slot = slots[SlotOf(bits, language)];
        if (!slot.used || slot.bits != bits || slot.language != language) {
            slot = {bits, language, true, ChangeNumber(FormatWhole(amount), language)};
        }
        return slot.text;
    }

private:
    static constexpr std::size_t kSlots = 64;
    // Whole amounts differ only in their high bits: every bit is mixed into the slot.
    static std::size_t SlotOf(std::uint64_t bits, int language) {
        std::uint64_t h = bits ^ (static_cast<std::uint64_t>(language) << 7);
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return static_cast<std::size_t>(h % kSlots);
    }
    struct Slot {
        std::uint64_t bits = 0;
        int language = 0;
        bool used = false;
        std::string text;
    };
    std::array<Slot, kSlots> slots{};
};

}  // namespace

std::string AmountText(double amount, int language) {
    static AmountTexts recent;
    return recent.Get(amount, language);
}

namespace {
int ProfileLanguage() { return DataCtrl::dataCtrl ? DataCtrl::dataCtrl->Language.Get() : 1; }
}  // namespace

std::string AmountText(float amount) { return ChangeNumber(FormatWhole(amount), ProfileLanguage()); }

std::string AmountText(double amount) {
    return AmountText(amount, ProfileLanguage());
}

}  // namespace edgeball
