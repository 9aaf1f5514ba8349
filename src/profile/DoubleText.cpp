/*
 * Writes doubles in one fixed text form and reads them back from several. Writing fills a small
 * buffer in place, which FormatDouble copies into a string. Reading first offers the trimmed text
 * to the standard reader. What that does not take whole is tested for the NaN and infinity words,
 * then split into mantissa and exponent, rewritten with "." as decimal point and without group
 * separators, and read again.
 */
#include "profile/DoubleText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <limits>
#include <system_error>

#include "platform/runtime/FloatChars.h"

namespace edgeball {

namespace {

// A decimal number of up to 15 significant digits survives the trip through a double unchanged.
// The last bits of a computed double may not: 0.1 + 0.2 is written "0.3".
constexpr int kSignificantDigits = 15;

// The largest doubles are written rounded up past the largest double, as
// "1.79769313486232E+308": such a text reads back as the largest double; anything beyond it
// is out of range.
std::optional<double> LargestWritten(const std::string& clean) {
    // The limit is the rounded-up text itself, slightly above the largest double (about
    // 1.7976931348623157E+308), so the comparison needs the wider type. "1.8E+308" lies beyond it
    // and gives nullopt.
    constexpr long double kLargestText = 1.79769313486232e308L;
    const long double wide = std::strtold(clean.c_str(), nullptr);
    if (std::fabs(wide) > kLargestText) return std::nullopt;
    const double largest = std::numeric_limits<double>::max();
    return wide < 0 ? -largest : largest;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Only `text` is folded to lower case, and only its ASCII letters; `lower` must already be lower
// case or nothing matches.
bool EqualsNoCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

// Expects the sign to be stripped already. It matters for infinity only: "-nan" gives the same NaN
// as "nan".
std::optional<double> ParseSpecial(std::string_view body, bool negative) {
    if (EqualsNoCase(body, "nan")) return std::numeric_limits<double>::quiet_NaN();
    if (EqualsNoCase(body, "infinity") || EqualsNoCase(body, "inf")) {
        const double inf = std::numeric_limits<double>::infinity();
        return negative ? -inf : inf;
    }
    return std::nullopt;
}

// The roles of '.' and ',' in a mantissa; '\0' where a role is unused.
struct Separators {
    char decimal = '\0';
    char group = '\0';
};

// Decides the roles by counting: "1,234.5" has "." as decimal and "," as group, "1.234,5" the
// reverse. A lone "1,234" is read as 1.234, while "1,234,567" is 1234567.
std::optional<Separators> FindSeparators(std::string_view mantissa) {
    int dots = 0, commas = 0;
    char last = '\0';
    for (char c : mantissa) {
        if (c == '.') ++dots;
        if (c == ',') ++commas;
        if (c == '.' || c == ',') last = c;
    }
    if (dots > 0 && commas > 0) {
        const Separators roles{last, last == '.' ? ',' : '.'};
        // With both signs present, the last one is the decimal separator and may appear only once,
        // so "1,234.5.6" is malformed.
        if ((last == '.' ? dots : commas) > 1) return std::nullopt;
        return roles;
    }
    if (dots + commas == 0) return Separators{};
    const char used = dots > 0 ? '.' : ',';
    if (dots + commas == 1) return Separators{used, '\0'};
    return Separators{'\0', used};
}

// Appends the mantissa's digits and decimal point to `out`; false if malformed.
bool AppendMantissa(std::string_view mantissa, Separators roles, std::string& out) {
    bool seenDecimal = false;
    int digits = 0;
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        const char c = mantissa[i];
        if (IsDigit(c)) {
            out += c;
            ++digits;
        } else if (c == roles.decimal && !seenDecimal) {
            out += '.';
            seenDecimal = true;
        } else if (c == roles.group && !seenDecimal) {
            // A group separator needs a digit on both sides, but the size of the groups is not
            // checked: "1,2,3" reads as 123. It is dropped from the output.
            const bool betweenDigits = i > 0 && IsDigit(mantissa[i - 1]) && i + 1 < mantissa.size() &&
                                       IsDigit(mantissa[i + 1]);
            if (!betweenDigits) return false;
        } else {
            return false;
        }
    }
    // Digits on one side of the point are enough, as in ".5" or "5."; a lone "." or an empty
    // mantissa fails.
    return digits > 0;
}

// Appends "e", the exponent's sign and digits; false if malformed.
bool AppendExponent(std::string_view exponent, std::string& out) {
    out += 'e';
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        out += exponent.front();
        exponent.remove_prefix(1);
    }
    // Checked after the sign is removed, so both "1e" and "1e+" are refused.
    if (exponent.empty()) return false;
    for (char c : exponent) {
        if (!IsDigit(c)) return false;
        out += c;
    }
    return true;
}

}  // namespace

// The longest finite text, such as "-1.23456789012345E-308", has 22 characters, so the 32-byte
// buffer holds every result. The text has no terminating zero of its own to rely on; use `size` or
// view().
DoubleChars FormatDoubleChars(double value) {
    DoubleChars out;
    auto put = [&out](std::string_view text) { out.size = text.copy(out.text, sizeof out.text); };
    if (std::isnan(value)) put("NaN");
    else if (std::isinf(value)) put(value > 0 ? "Infinity" : "-Infinity");
    else {
        const auto result = FloatToChars(out.text, out.text + sizeof out.text, value, std::chars_format::general,
                                          kSignificantDigits);
        out.size = static_cast<std::size_t>(result.ptr - out.text);
        std::replace(out.text, out.text + out.size, 'e', 'E');
    }
    return out;
}

std::string FormatDouble(double value) { return std::string(FormatDoubleChars(value).view()); }

// For example "1.234,5e3" stops the quick read at the comma. Its mantissa "1.234,5" has "," as
// decimal, so `clean` becomes "1234.5e3" and the result is 1234500.
std::optional<double> ParseDouble(std::string_view text) {
    std::string_view body = Trim(text);
    // Plain text such as FormatDouble writes needs no rewriting: a number that the standard
    // reader takes whole is read the same way by the rules below.
    double plain = 0.0;
    const auto quick = FloatFromChars(body.data(), body.data() + body.size(), plain);
    // The check of the last character keeps words such as "inf" and "nan" out of this path, since
    // they end in a letter; ParseSpecial handles them below.
    if (quick.ec == std::errc{} && quick.ptr == body.data() + body.size() && !body.empty() &&
        (IsDigit(body.back()) || body.back() == '.')) {
        return plain;
    }
    bool negative = false;
    // The sign comes off before the word and separator checks, which do not expect one. Only a
    // minus is put back into `clean`; a plus is dropped.
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (auto special = ParseSpecial(body, negative)) return special;

    const std::size_t e = body.find_first_of("eE");
    // Without an exponent `e` is npos, and substr then takes the whole body as mantissa.
    const std::string_view mantissa = body.substr(0, e);
    const auto roles = FindSeparators(mantissa);
    if (!roles) return std::nullopt;

    std::string clean;
    clean.reserve(body.size() + 2);
    if (negative) clean += '-';
    if (!AppendMantissa(mantissa, *roles, clean)) return std::nullopt;
    if (e != std::string_view::npos && !AppendExponent(body.substr(e + 1), clean)) return std::nullopt;

    double value = 0.0;
    const char* end = clean.data() + clean.size();
    const auto result = FloatFromChars(clean.data(), end, value);
    if (result.ec == std::errc::result_out_of_range && result.ptr == end) return LargestWritten(clean);
    if (result.ec != std::errc{} || result.ptr != end) return std::nullopt;
    return value;
}

}  // namespace edgeball
