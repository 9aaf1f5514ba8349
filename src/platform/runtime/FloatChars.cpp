/*
 * Converts floating-point numbers to and from characters, using the standard library's own
 * functions where it offers them for floats and otherwise portable ones built on snprintf, strtof
 * and strtod. The portable float writer searches for the fewest digits that read back as the same
 * value, then picks the shorter of fixed and scientific notation. Results carry an end pointer and
 * an error code, and the written text has no terminating zero.
 */
#include "platform/runtime/FloatChars.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace edgeball {

namespace portable_chars {

namespace {

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    // The size is checked before the first character is copied, so a buffer that is too small
    // stays untouched.
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, std::errc::value_too_large};
    for (char c : text) *first++ = c;
    return {first, std::errc{}};
}

std::string Printf(const char* pattern, int precision, double value) {
    const int size = std::snprintf(nullptr, 0, pattern, precision, value);
    // The extra character is room for the terminating zero snprintf writes; pop_back removes it
    // again.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, precision, value);
    text.pop_back();
    return text;
}

// Significant digits (no trailing zeros) and the power of ten of the first one.
struct Digits {
    // The point is implied after the first digit: "125" with exponent 1 means 12.5.
    std::string digits;
    int exponent = 0;
};

// The decimal of `count` digits nearest to value, as digits and exponent.
Digits Nearest(float value, int count) {
    // The pattern counts digits after the point, hence count - 1. With count 3, 0.15625 prints as
    // 1.56e-01 and gives digits "156" and exponent -1.
    const std::string text = Printf("%.*e", count - 1, static_cast<double>(value));
    const std::size_t e = text.find('e');
    Digits d;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] >= '0' && text[i] <= '9') d.digits += text[i];
    }
    d.exponent = std::atoi(text.c_str() + e + 1);
    return d;
}

// The number one unit of the last digit above (step 1) or below (step -1).
Digits Neighbour(Digits d, int step) {
    std::string& s = d.digits;
    if (step > 0) {
        // Carries through trailing nines, so "199" becomes "200". When all are nines, "999"
        // becomes "100" with the exponent one higher, which keeps the number of digits.
        std::size_t i = s.size();
        while (i > 0 && s[i - 1] == '9') s[--i] = '0';
        if (i == 0) {
            s.insert(s.begin(), '1');
            s.pop_back();
            ++d.exponent;
        } else {
            ++s[i - 1];
        }
    } else {
        // Borrows through trailing zeros, so "200" becomes "199". A leading digit that drops to
        // zero is replaced by a nine at the end: "100" becomes "999" with the exponent one lower.
        std::size_t i = s.size();
        while (i > 0 && s[i - 1] == '0') s[--i] = '9';
        if (i == 0) return d;   // never asked for zero's neighbour
        --s[i - 1];
        if (s.front() == '0') {
            s.erase(s.begin());
            s += '9';
            --d.exponent;
        }
    }
    return d;
}

std::string Scientific(const Digits& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += '.' + d.digits.substr(1);
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    text += d.exponent < 0 ? "e-" : "e+";
    // The exponent has at least two digits, as printf writes it: 1e+05.
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
}

std::string Fixed(const Digits& d) {
    const int count = static_cast<int>(d.digits.size());
    // Leading zeros for small numbers: "125" with exponent -3 gives 0.00125.
    if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    // No fraction is left, so zeros fill up to the units: "12" with exponent 3 gives 1200.
    if (count <= d.exponent + 1) return d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - count), '0');
    const auto point = static_cast<std::size_t>(d.exponent + 1);
    return d.digits.substr(0, point) + '.' + d.digits.substr(point);
}

Digits Trimmed(Digits d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

bool ReadsBackAs(const Digits& d, float value) {
    // Exact equality is meant here: the digits must lead back to this very float.
    return std::strtof(Scientific(d).c_str(), nullptr) == value;
}

// The fewest digits that read back as value; of those, the nearest to it.
Digits Shortest(float value) {
    for (int count = 1; count < 9; ++count) {
        const Digits nearest = Nearest(value, count);
        if (ReadsBackAs(nearest, value)) return Trimmed(nearest);
        // The nearest decimal can fail where a neighbour succeeds: floats lie closer together
        // below a power of two than above it, so a decimal just below may miss while a farther one
        // above still reads back.
        for (int step : {-1, 1}) {
            const Digits other = Neighbour(nearest, step);
            if (ReadsBackAs(other, value)) return Trimmed(other);
        }
    }
    return Trimmed(Nearest(value, 9));   // nine digits always read back
}

bool StartsWithNoCase(const char* p, const char* last, const char* lower) {
    // Only the text is folded, so the pattern must be lower case. Text that ends before the
    // pattern does is no match.
    for (; *lower; ++p, ++lower) {
        if (p == last) return false;
        char c = *p;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != *lower) return false;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNanChar(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Past "inf", "infinity", "nan" or "nan(chars)", or nullptr.
const char* SkipSpecial(const char* p, const char* last, double& value, bool negative) {
    if (StartsWithNoCase(p, last, "inf")) {
        p += 3;
        // The longer word is optional: "info" is read as infinity and stops before the "o".
        if (StartsWithNoCase(p, last, "inity")) p += 5;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return p;
    }
    if (!StartsWithNoCase(p, last, "nan")) return nullptr;
    p += 3;
    if (p != last && *p == '(') {
        const char* q = p + 1;
        while (q != last && IsNanChar(*q)) ++q;
        // Without a closing bracket right after the allowed characters, only "nan" is consumed and
        // the bracket is left unread.
        if (q != last && *q == ')') p = q + 1;
    }
    value = negative ? -std::nan("") : std::nan("");
    return p;
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, float value) {
    // Zero, infinity and nan have no digits to search for, so printf spells them; negative zero
    // keeps its sign as "-0".
    if (!std::isfinite(value) || value == 0.0f) return Put(first, last, Printf("%.*g", 1, static_cast<double>(value)));
    const Digits d = Shortest(std::fabs(value));
    std::string fixed = Fixed(d);
    const std::string scientific = Scientific(d);
    // A tie goes to fixed: 10000 is as long as 1e+04 and stays fixed, while 100000 is longer than
    // 1e+05 and turns scientific.
    if (fixed.size() > scientific.size()) return Put(first, last, (std::signbit(value) ? "-" : "") + scientific);
    // A whole number in fixed notation is written exactly, not padded with zeros.
    if (d.exponent + 1 > static_cast<int>(d.digits.size())) return Put(first, last, Printf("%.*f", 0, value));
    return Put(first, last, (std::signbit(value) ? "-" : "") + fixed);
}

std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    const char* pattern = format == std::chars_format::scientific ? "%.*e"
                          : format == std::chars_format::fixed    ? "%.*f"
                                                                  : "%.*g";
    // A negative precision becomes six, printf's default.
    return Put(first, last, Printf(pattern, precision < 0 ? 6 : precision, value));
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (const char* end = SkipSpecial(p, last, value, negative)) return {end, std::errc{}};
    // The number is scanned here before strtod sees it, because the input need not end in a zero
    // and strtod would also take leading spaces, a plus sign and hexadecimal.
    bool anyDigit = false, nonZero = false;
    auto digits = [&] {
        for (; p != last && IsDigit(*p); ++p) {
            anyDigit = true;
            nonZero = nonZero || *p != '0';
        }
    };
    digits();
    if (p != last && *p == '.') {
        ++p;
        digits();
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, "-" and "." do
    // not.
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        // The exponent is consumed only if a digit follows: "2e+" reads as 2 and stops before the
        // "e".
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    const std::string text(first, p);
    const double read = std::strtod(text.c_str(), nullptr);
    // nonZero tells a number too small to hold, such as 1e-999, from a written zero like 0.000.
    // The pointer still moves past the number.
    if (std::isinf(read) || (read == 0.0 && nonZero)) return {p, std::errc::result_out_of_range};
    value = read;
    return {p, std::errc{}};
}

}  // namespace portable_chars

// libstdc++ and MSVC announce floating-point support with the feature macro; libc++ 14 lacks it.
#if defined(__cpp_lib_to_chars) && !defined(_LIBCPP_VERSION)

std::to_chars_result FloatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }

std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return std::to_chars(first, last, value, format, precision);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    // The general format takes numbers with or without an exponent, as the portable reader does.
    return std::from_chars(first, last, value, std::chars_format::general);
}

#else

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return portable_chars::ToChars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return portable_chars::ToChars(first, last, value, format, precision);
}

// On an error value keeps what it held before, so a caller can set a default first.
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return portable_chars::FromChars(first, last, value);
}

#endif

}  // namespace edgeball
