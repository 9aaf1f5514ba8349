/*
 * Turns numbers into text with rounding, thousands commas and an optional decimal, working on
 * decimal digits rather than on binary fractions. Format is the common path: ToDecimal prints the
 * value and rounds it to its significant digits, KeepDigits rounds again to the decimals wanted,
 * and the pieces are then joined with sign, commas and point. The public functions differ only in
 * the Pattern they pass.
 */
#include "text/NumberFormat.h"

#include <charconv>
#include <algorithm>
#include <cmath>

#include "platform/runtime/FloatChars.h"

namespace edgeball {

namespace {

constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
// Digits printed before cutting: far more than any cut needs, so that the first digit
// dropped is the true one and not a rounded one.
constexpr int kPrintedDigits = 40;

// The digits of a Decimal, in place: a number is formatted without touching the heap.
class Digits {
public:
    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }
    char operator[](std::size_t i) const { return text[i]; }
    char& back() { return text[length - 1]; }
    void pop_back() { --length; }
    void resize(std::size_t n) { length = std::min(n, length); }   // only ever shortens
    // Digits beyond the capacity are dropped without notice. ToDecimal appends 1 and then 39,
    // which fills the 40 places exactly.
    void append(std::string_view more) {
        const std::size_t n = std::min(more.size(), kCapacity - length);
        more.copy(text + length, n);
        length += n;
    }
    Digits& operator=(std::string_view one) {
        length = 0;
        append(one);
        return *this;
    }

private:
    static constexpr std::size_t kCapacity = kPrintedDigits;
    char text[kCapacity] = {};
    std::size_t length = 0;
};

// |value| = 0.digits x 10^pointPos; digits holds no leading zero and is empty for zero.
struct Decimal {
    // 123.45 is held as digits 12345 with pointPos 3, and 0.05 as digit 5 with pointPos -1.
    bool negative = false;
    Digits digits;
    int pointPos = 0;
};

// Keeps the first `keep` digits and rounds the rest away, halves away from zero.
void KeepDigits(Decimal& d, int keep) {
    // A negative keep means that the value lies more than one place below the last digit kept, so
    // it drops to zero without rounding up. With keep 0 the first digit decides: 0.6 becomes 1 and
    // 0.4 becomes 0.
    if (keep >= static_cast<int>(d.digits.size())) return;
    const bool up = keep >= 0 && d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep < 0 ? 0 : keep));
    if (!up) return;
    while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
    // Only nines were kept, so the carry adds a place: 9.96 to one decimal keeps 99, which becomes
    // digit 1 with pointPos 2 and prints as 10.0. Nines removed behind another digit come back as
    // zeros from DigitAt.
    if (d.digits.empty()) {
        d.digits = "1";
        ++d.pointPos;
    } else {
        ++d.digits.back();
    }
}

Decimal ToDecimal(double value, int significant) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0.0) return d;
    char buffer[64];
    const auto result = FloatToChars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kPrintedDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t ePos = text.find('e');
    d.digits.append(text.substr(0, 1));
    // Starts at 2 to skip the decimal point.
    d.digits.append(text.substr(2, ePos - 2));
    std::string_view exponentText = text.substr(ePos + 1);
    // from_chars does not accept a plus sign.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Scientific form has one digit before the point and Decimal has none, so 1234, printed with
    // exponent 3, gets pointPos 4.
    d.pointPos = exponent + 1;
    KeepDigits(d, significant);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Places outside the stored digits read as zero. So 5000, held as digit 5 with pointPos 4, gets
// its zeros back, and 0.05 gets the zero after its point.
char DigitAt(const Decimal& d, int index) {
    if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

std::string IntegerDigits(const Decimal& d) {
    if (d.digits.empty() || d.pointPos <= 0) return "0";
    std::string out;
    out.reserve(static_cast<std::size_t>(d.pointPos));
    for (int i = 0; i < d.pointPos; ++i) out += DigitAt(d, i);
    return out;
}

bool NonFinite(double value, std::string& out) {
    if (std::isnan(value)) out = "NaN";
    else if (std::isinf(value)) out = value < 0 ? "-Infinity" : "Infinity";
    else return false;
    return true;
}

// The functions below fill this by position, so the order of the fields matters.
struct Pattern {
    int significant = kDoubleDigits;
    int decimals = 0;
    bool grouped = false;
    bool blankZero = false;
};

std::string Format(double value, const Pattern& p) {
    std::string special;
    if (NonFinite(value, special)) return special;
    Decimal d = ToDecimal(value, p.significant);
    // The second rounding works on the result of the first: 2.4999999999999996 becomes 2.5 at 15
    // digits and then prints as 3.
    KeepDigits(d, d.pointPos + p.decimals);
    // Tested after rounding, so -0.4 as a whole number prints 0 without a sign, and 0.4 is blank
    // where blankZero is set.
    const bool zero = d.digits.empty();
    if (zero && p.blankZero) return {};
    std::string out = zero || !d.negative ? "" : "-";
    const std::string whole = IntegerDigits(d);
    out += p.grouped ? GroupDigits(whole, false) : whole;
    if (p.decimals > 0) {
        out += '.';
        for (int k = 0; k < p.decimals; ++k) out += DigitAt(d, d.pointPos + k);
    }
    return out;
}

}  // namespace

std::string FormatWhole(double value) { return Format(value, {}); }

// Seven digits are kept, so 16777216 prints as 16777220.
std::string FormatWhole(float value) {
    return Format(static_cast<double>(value), {kFloatDigits, 0, false, false});
}

std::string FormatGrouped(double value) { return Format(value, {kDoubleDigits, 0, true, false}); }

std::string FormatGroupedOneDecimal(double value) {
    return Format(value, {kDoubleDigits, 1, true, false});
}

std::string FormatGroupedOrBlank(double value) {
    return Format(value, {kDoubleDigits, 0, true, true});
}

// Expects digits only; Format writes the sign before calling it.
std::string GroupDigits(std::string_view digits, bool blankZero) {
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    if (digits.empty()) return blankZero ? "" : "0";
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    // The first group takes what is left over by threes: 1234567 has a head of 1 and gives
    // 1,234,567, while 123456 has a head of 3 and gives 123,456.
    const std::size_t head = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits.substr(0, head));
    for (std::size_t i = head; i < digits.size(); i += 3) {
        out += ',';
        out.append(digits.substr(i, 3));
    }
    return out;
}

}  // namespace edgeball
